// Reader: accepted syntax, rejected syntax with its position, and the trees built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vx_lw_xml_reader.h"
#include "vx_lw_xml_util.h"
#include "xml_test_support.h"

namespace {

// Runs the XML reader over small inputs and compares the result code, the error position and a
// text picture of the tree with what is expected. One table of inputs feeds two tests:
// ReaderCaseTest reads each row from a memory stream, and a later test reads the rows again
// through ChunkedIStream, which splits the bytes into small windows. Both go through
// ExpectReadsAsTheCase, so a new row is checked both ways. Other tests cover positions after
// longer runs, depths, long texts and deep nesting. The LoadTest group reads real files through
// VxLwXMLUtil and checks what the document keeps after success, failure or truncation.
struct ReaderCase {
  // Also the source of the test's name: CaseName turns it into an identifier, so two rows must
  // still differ once their punctuation has become underscores.
  const char* what;
  // A std::string, not a plain pointer, so that an input can hold a zero byte; such a row must
  // pass its length, as the one with 10 bytes does.
  std::string input;
  int32_t result;
  // Line and column count from 1; both are 0 when the input is accepted.
  int32_t line;
  int32_t column;
  const char* tree;  // DumpChildren of the root; "<none>" when none is returned
};

// The column is that of the character at which reading stopped. In "<a></b>" the b is the sixth
// character, hence 1:6; in "<a></abc>" the a still matches and the b does not, hence 1:7. A
// repeated attribute is reported only at the closing quote of its value: column 14 in "<a x='1'
// x='2'/>". Input that ends too early is reported one past its last character, so the 10
// characters of "<a><b></b>" give column 11.
const ReaderCase kReaderCases[] = {
    {"empty file", "", kVxOk, 0, 0, ""},
    {"whitespace only", " \t\r\n\v\f", kVxOk, 0, 0, ""},
    {"empty-element tag", "<a/>", kVxOk, 0, 0, "a"},
    {"empty-element tag with space", "<a />", kVxOk, 0, 0, "a"},
    {"slash apart from >", "<a / >", kVxSyntaxError, 1, 5, "<none>"},
    {"space before >", "<a ></a>", kVxOk, 0, 0, "a"},
    {"attribute then space", "<a x='1' ></a>", kVxOk, 0, 0, "a[x='1']"},
    {"text collapsed and trimmed", "<a>  two   words  </a>", kVxOk, 0, 0, "a{two words}"},
    {"attribute over two lines", "<a x=\"one\n  two\"/>", kVxOk, 0, 0, "a[x=\"one two\"]"},
    {"attribute value trimmed", "<a x=' v '/>", kVxOk, 0, 0, "a[x='v']"},
    {"empty attribute value", "<a x=\"\"/>", kVxOk, 0, 0, "a[x=\"\"]"},
    {"text after a child", "<a><b/>tail</a>", kVxSyntaxError, 1, 8, "<none>"},
    {"text before a child", "<a>head<b/></a>", kVxOk, 0, 0, "a{head}(b)"},
    {"comment with a dash", "<!--x-y-->", kVxOk, 0, 0, "<!--x-y-->"},
    {"double dash inside a comment", "<!--x--y-->", kVxSyntaxError, 1, 8, "<none>"},
    {"empty comment dropped", "<!---->", kVxOk, 0, 0, ""},
    {"comment keeps its spaces", "<!--  a  b -->", kVxOk, 0, 0, "<!--  a  b -->"},
    {"comment holding markup", "<!--<a x='1'>-->", kVxOk, 0, 0, "<!--<a x='1'>-->"},
    {"comment needs two dashes", "<!-x-->", kVxSyntaxError, 1, 4, "<none>"},
    {"XML declaration", "<?xml version=\"1.0\"?><a/>", kVxSyntaxError, 1, 2, "<none>"},
    {"document type", "<!DOCTYPE a><a/>", kVxSyntaxError, 1, 3, "<none>"},
    {"CDATA section", "<a><![CDATA[x]]></a>", kVxSyntaxError, 1, 6, "<none>"},
    {"wrong end tag", "<a></b>", kVxSyntaxError, 1, 6, "<none>"},
    {"end tag too long", "<a></abc>", kVxSyntaxError, 1, 7, "<none>"},
    {"end tag too short", "<ab></a>", kVxSyntaxError, 1, 8, "<none>"},
    {"end tag with spaces", "<a></ a >", kVxOk, 0, 0, "a"},
    {"end tag with no element open", "</>", kVxSyntaxError, 1, 3, "<none>"},
    {"stray end tag", "<a/></a>", kVxSyntaxError, 1, 7, "<none>"},
    {"repeated attribute", "<a x='1' x='2'/>", kVxSyntaxError, 1, 14, "<none>"},
    {"attributes not apart", "<a x=\"1\"y=\"2\"/>", kVxSyntaxError, 1, 9, "<none>"},
    {"< in an attribute value", "<a x=\"a<b\"/>", kVxSyntaxError, 1, 8, "<none>"},
    {"> and other quote in a value", "<a x='>\"'/>", kVxOk, 0, 0, "a[x='>\"']"},
    {"attribute name broken by spaces", "<a x y=\"1\"/>", kVxOk, 0, 0, "a[xy=\"1\"]"},
    {"attribute without =", "<a x/>", kVxSyntaxError, 1, 5, "<none>"},
    {"unquoted attribute value", "<a x=1/>", kVxSyntaxError, 1, 6, "<none>"},
    {"space after <", "< a/>", kVxSyntaxError, 1, 2, "<none>"},
    {"byte above 127 in a name", "<\xE9/>", kVxSyntaxError, 1, 2, "<none>"},
    {"byte 0xFF in a text", "<a>\xFF</a>", kVxOk, 0, 0, "a{\xFF}"},
    {"no entity decoding", "<a t='&lt;'>1 &amp; 2</a>", kVxOk, 0, 0, "a[t='&lt;']{1 &amp; 2}"},
    {"text outside elements", "<a>x</a>junk", kVxSyntaxError, 1, 9, "<none>"},
    {"text at the start", "junk<a/>", kVxSyntaxError, 1, 1, "<none>"},
    {"text after a comment", "<a><!--c-->t</a>", kVxSyntaxError, 1, 13, "<none>"},
    {"comment after text", "<a>t<!--c--></a>", kVxOk, 0, 0, "a{t}(<!--c-->)"},
    {"several top-level nodes", "<a>x</a>\n<!--c-->\n<b/>", kVxOk, 0, 0, "a{x},<!--c-->,b"},
    {"free whitespace", "<a\tx = \"1\"\r\n y='2'>\r\n\t<b>x</b>\r\n</a>", kVxOk, 0, 0,
     "a[x=\"1\" y='2'](b{x})"},
    {"lines counted", "<a>\n<b>\n</c>", kVxSyntaxError, 3, 3, "<none>"},
    {"carriage return takes no column", "<a>\r\r</b>", kVxSyntaxError, 1, 6, "<none>"},
    {"tab counts four columns", "\t<a></b>", kVxSyntaxError, 1, 10, "<none>"},
    // The '>' of "-->" is read ahead and then again: it counts twice.
    {"position after a comment", "<!--x-->Z", kVxSyntaxError, 1, 10, "<none>"},
    {"zero byte dropped from a text", std::string("<a>b\0c</a>", 10), kVxOk, 0, 0, "a{bc}"},
    // Input that ends inside markup keeps what was read.
    {"ends with an element open", "<a><b></b>", kVxSyntaxError, 1, 11, "a(b)"},
    {"ends inside a start tag", "<a x=\"1\">", kVxSyntaxError, 1, 10, "#[x=\"1\"]"},
    {"ends inside a comment", "<a/><!--x", kVxSyntaxError, 1, 10, "a"},
    {"ends inside a name", "<abc", kVxSyntaxError, 1, 5, "#"},
};

class ReaderCaseTest : public testing::TestWithParam<ReaderCase> {};

// Reads the case's input from the stream and checks the result, the position and the tree;
// returns the tree read, for the caller to check further and delete.
VxLwXMLElement* ExpectReadsAsTheCase(_vxxmlIStream* stream, const ReaderCase& c) {
  // The callers make the stream with new and do not delete it after handing it over. The reader is
  // gone when this function returns, so the tree must be able to outlive it.
  VxLwXMLReader reader(stream);
  VxLwXMLElement* root = nullptr;
  int32_t result = reader.Read(&root);
  // Comparing names makes a failure readable. One side is a std::string because EXPECT_EQ on two
  // char pointers would compare addresses, not texts.
  EXPECT_EQ(VxLwXMLResultName(result), std::string(VxLwXMLResultName(c.result)));
  EXPECT_EQ(reader.Line(), c.line);
  EXPECT_EQ(reader.Column(), c.column);
  EXPECT_EQ(xmltest::DumpChildren(root), c.tree);
  return root;
}

TEST_P(ReaderCaseTest, ResultPositionAndTree) {
  const ReaderCase& c = GetParam();
  VxLwXMLElement* root =
      ExpectReadsAsTheCase(new _vxxmlMemIStream(c.input.data(), c.input.size()), c);
  // The root is a container that is not in the input: it has a fixed name and depth 0, and the
  // top-level nodes are its children. Rejected markup leaves it null, and deleting null is
  // harmless.
  if (root) {
    EXPECT_STREQ(root->Name(), kVxRootName);
    EXPECT_EQ(root->Depth(), 0);
  }
  delete root;
}

// Googletest accepts only letters, digits and underscores here. "< in an attribute value" becomes
// "__in_an_attribute_value".
std::string CaseName(const testing::TestParamInfo<ReaderCase>& info) {
  std::string name;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (const char* p = info.param.what; *p; ++p) name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderCaseTest, testing::ValuesIn(kReaderCases), CaseName);

// Hands out its bytes a few at a time, as a file's buffer does at its end: every run that
// the reader takes from the stream's window meets the window's end somewhere.
class ChunkedIStream : public _vxxmlIStream {
 public:
  // The window size must be at least 1, since ReadChar takes a byte from a fresh window without
  // checking that it has one.
  ChunkedIStream(const std::string& data, size_t chunk) : data_(data), chunk_(chunk) {}
  // Serves bytes from the current window and opens the next one when it is used up. With "<a/>"
  // and a chunk of 3 the windows are "<a/" and ">", and the call after that returns the end of
  // input. Bytes are read as unsigned, so 0xFF comes back as 255.
  int ReadChar() override {
    if (window_ < windowEnd_) return *window_++;
    const unsigned char* base = reinterpret_cast<const unsigned char*>(data_.data());
    // The position is derived from window_ itself; null means that nothing has been read yet. At
    // the end of the input the window is left as it is, so further calls report the end again.
    size_t at = window_ ? static_cast<size_t>(window_ - base) : 0;
    if (at >= data_.size()) return kEndOfInput;
    window_ = base + at;
    windowEnd_ = base + std::min(at + chunk_, data_.size());
    return *window_++;
  }
  // The reader only steps back over the character it has just read.
  int32_t Seek(long offset, int origin) override {
    if (origin != SEEK_CUR || offset != -1 || !window_) return -1;
    // One step back stays inside the data even just after a refill, because ReadChar has by then
    // taken at least one byte from the new window.
    --window_;
    return 0;
  }

 private:
  // An own copy: the windows point into it, so it must not change while the stream is in use.
  std::string data_;
  size_t chunk_;
};

TEST(ReaderTest, EveryCaseReadsTheSameWhateverTheStreamsWindow) {
  // With 1, each byte is a window of its own, so names, values and the "-->" of a comment are all
  // cut; with 16, a short input such as "<a/>" fits whole.
  for (size_t chunk : {1, 2, 3, 5, 16}) {
    for (const ReaderCase& c : kReaderCases) {
      // The rows run inside one test here, so the trace is what tells which row and window size
      // failed.
      SCOPED_TRACE(std::string(c.what) + ", window of " + std::to_string(chunk));
      delete ExpectReadsAsTheCase(new ChunkedIStream(c.input, chunk), c);
    }
  }
}

// Positions counted over runs of plain characters, tabs and line breaks among them.
TEST(ReaderTest, ErrorPositionsAfterLongRuns) {
  struct {
    std::string input;
    int32_t line, column;
  } cases[] = {
      {"<abcdefgh x='12345678'>text\tand\ttext</abcdefgX>", 1, 52},
      {"<a>\n\t\t<bb>\n\t\t\tone two\n\t\t</bc>", 4, 12},
      {"<!--abc\tdef\nghi--x-->", 2, 6},
      {"<a x='one\ttwo\nthree'>t</a>$", 2, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    VxLwXMLReader reader(new _vxxmlMemIStream(c.input.data(), c.input.size()));
    VxLwXMLElement* root = nullptr;
    EXPECT_EQ(reader.Read(&root), kVxSyntaxError);
    EXPECT_EQ(reader.Line(), c.line);
    EXPECT_EQ(reader.Column(), c.column);
    // These inputs are wrong, not cut short, so no partial tree may come back.
    EXPECT_EQ(root, nullptr);
  }
}

TEST(ReaderTest, ElementsReadWithAnEmptyValueAndTheirDepth) {
  const char text[] = "<a><b><c/></b></a>";
  // The size leaves out the array's terminating zero, which would otherwise be a byte of the
  // input.
  VxLwXMLReader reader(new _vxxmlMemIStream(text, sizeof text - 1));
  VxLwXMLElement* root = nullptr;
  ASSERT_EQ(reader.Read(&root), kVxOk);
  VxLwXMLElement* a = root->FirstChildElement();
  VxLwXMLElement* c = a->FirstChildElement()->FirstChildElement();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(a->Depth(), 1);
  EXPECT_EQ(c->Depth(), 3);
  EXPECT_EQ(a->ValueSize(), 1u);  // the empty text
  // The value must be a real empty text: EXPECT_STREQ does not accept a null pointer as equal to
  // "".
  EXPECT_STREQ(static_cast<const char*>(c->Value()), "");
  delete root;
}

// The lengths go past the block sizes of the arena: 5000 is more than the first block's 4096
// bytes, and 100000 more than the largest regular block's 65536.
TEST(ReaderTest, LongTextsHaveNoLengthLimit) {
  std::string name(5000, 'n');
  std::string value(100000, 'v');
  std::string text = "<" + name + " " + name + "='" + value + "'>" + value + "</" + name + ">";
  VxLwXMLReader reader(new _vxxmlMemIStream(text.data(), text.size()));
  VxLwXMLElement* root = nullptr;
  ASSERT_EQ(reader.Read(&root), kVxOk);
  VxLwXMLElement* e = root->FirstChildElement();
  EXPECT_EQ(e->Name(), name);
  EXPECT_EQ(xmltest::ValueText(e), value);
  EXPECT_EQ(xmltest::ValueText(e->GetAttribute(name.c_str())), value);
  delete root;
}

// Deleting one destructor call inside another would nest 200000 deep here; ~VxLwXMLNode flattens
// the tree instead.
TEST(ReaderTest, DeepNestingReadsAndDeletes) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "<a>";
  VxLwXMLReader reader(new _vxxmlMemIStream(text.data(), text.size()));
  VxLwXMLElement* root = nullptr;
  EXPECT_EQ(reader.Read(&root), kVxSyntaxError);  // all still open
  // The partial tree is kept because the input merely ended. It is not dumped, since Dump calls
  // itself for each level and would go just as deep.
  ASSERT_NE(root, nullptr);
  delete root;  // must not exhaust the stack
}

// ---- Load through files

TEST(LoadTest, MissingFile) {
  xmltest::ScratchDir dir("xml-load");
  VxLwXMLUtil doc;
  EXPECT_EQ(doc.Load(dir.Path("absent.xml").c_str()), kVxFileError);
  EXPECT_EQ(doc.Root(), nullptr);
  // An empty or null path counts as a file that cannot be read, whereas SaveAs answers
  // kVxInvalidArgument to both.
  EXPECT_EQ(doc.Load(""), kVxFileError);
  EXPECT_EQ(doc.Load(nullptr), kVxFileError);
}

TEST(LoadTest, FixtureWithCommentsAndQuotes) {
  VxLwXMLUtil doc;
  // The folder macro is joined to the name without a separator, so it has to end in one.
  std::string path = std::string(PW_XML_TEST_DATA) + "mixed.xml";
  ASSERT_EQ(doc.Load(path.c_str()), kVxOk);
  EXPECT_STREQ(doc.Name(), path.c_str());
  EXPECT_EQ(doc.ErrorLine(), 0);
  EXPECT_EQ(doc.ErrorColumn(), 0);
  // Each attribute keeps the quote it was read with, even two kinds in one element, and comments
  // keep their place among the elements.
  EXPECT_EQ(xmltest::DumpChildren(doc.Root()),
            "<!-- kept settings -->,"
            "root(alluser(user[id=\"7\"](<!--Tasks-->,"
            "sync[creator='PTod' product=\"OutlookDuo\"](temp{FastSync},perm{PCToHH})))),"
            "extra[note='say \"hi\"']{two words}");
}

TEST(LoadTest, SyntaxErrorRecordsPositionAndDropsTree) {
  VxLwXMLUtil doc;
  std::string path = std::string(PW_XML_TEST_DATA) + "declaration.xml";
  EXPECT_EQ(doc.Load(path.c_str()), kVxSyntaxError);
  // Unlike a truncated file, a file with wrong markup leaves no tree; the position stays available
  // from the document.
  EXPECT_EQ(doc.Root(), nullptr);
  EXPECT_EQ(doc.ErrorLine(), 1);
  EXPECT_EQ(doc.ErrorColumn(), 2);
}

TEST(LoadTest, TruncatedFileKeepsPartialTree) {
  VxLwXMLUtil doc;
  std::string path = std::string(PW_XML_TEST_DATA) + "truncated.xml";
  EXPECT_EQ(doc.Load(path.c_str()), kVxSyntaxError);
  // The input ends while perm is open: perm is already in the tree but has no value, and the
  // elements around it are kept without their end tags.
  EXPECT_EQ(xmltest::DumpChildren(doc.Root()),
            "root(alluser(user[id=\"7\"](sync[creator=\"PTod\" product=\"OutlookDuo\"]("
            "temp{FastSync},perm))))");
  EXPECT_EQ(doc.ErrorLine(), 7);
  EXPECT_STREQ(doc.Name(), "");  // the path is kept only on success
}

TEST(LoadTest, LoadReplacesThePreviousTree) {
  VxLwXMLUtil doc;
  ASSERT_EQ(doc.New("first.xml"), kVxOk);
  doc.Root()->AppendChild(CreateElement("old"));
  std::string path = std::string(PW_XML_TEST_DATA) + "mixed.xml";
  ASSERT_EQ(doc.Load(path.c_str()), kVxOk);
  // This works only while no name or text in mixed.xml contains "old".
  EXPECT_EQ(xmltest::DumpChildren(doc.Root()).find("old"), std::string::npos);
  doc.Reset();
  EXPECT_EQ(doc.Root(), nullptr);
  EXPECT_STREQ(doc.Name(), "");
}

// A read tree is carved from blocks shared by many nodes: what is taken out of it stays
// whole after the rest of the document is gone, and it can still change and be deleted.
TEST(LoadTest, RemovedElementOutlivesItsDocument) {
  xmltest::ScratchDir dir("xml-load");
  ASSERT_TRUE(dir.ok());
  // A user takes about 48 bytes of text, which makes some 140 KB for 3000 of them, so the tree
  // cannot fit into one arena block of 65536 bytes.
  std::string text = "<all>";
  for (int i = 0; i < 3000; ++i)
    text += "\n\t<user id=\"" + std::to_string(i) + "\"><m>Fast" + std::to_string(i) +
            "</m><!--c--></user>";
  text += "\n</all>";
  std::string path = dir.Path("many.xml");
  ASSERT_TRUE(xmltest::WriteFile(path, text));  // far larger than a file's read buffer

  VxLwXMLUtil* doc = new VxLwXMLUtil;
  ASSERT_EQ(doc->Load(path.c_str()), kVxOk);
  VxLwXMLElement* all = doc->Root()->FirstChildElement();
  ASSERT_EQ(all->ChildCount(), 3000);
  int i = 0;
  VxLwXMLElement* kept = nullptr;
  for (VxLwXMLElement* user = all->FirstChildElement(); user; user = user->NextSiblingElement()) {
    std::string n = std::to_string(i);
    ASSERT_EQ(xmltest::Dump(user), "user[id=\"" + n + "\"](m{Fast" + n + "},<!--c-->)");
    // Index 1500 lies in the middle, with neighbours on both sides. It is only remembered here,
    // because RemoveChild clears the sibling link that the loop follows.
    if (i++ == 1500) kept = user;
  }
  // Must come before the document is deleted: from here on the element belongs to the test, and
  // the tree's destructor no longer reaches it.
  ASSERT_EQ(all->RemoveChild(kept), kept);
  delete doc;

  EXPECT_EQ(xmltest::Dump(kept), "user[id=\"1500\"](m{Fast1500},<!--c-->)");
  // Texts replaced by copies of themselves, by new ones, and cut to empty in place.
  EXPECT_EQ(kept->SetName(kept->Name()), kVxOk);
  VxLwXMLAttribute* id = kept->GetAttribute("id");
  EXPECT_EQ(id->SetValue(id->Value(), -1), kVxOk);
  VxLwXMLElement* m = kept->FirstChildElement();
  EXPECT_EQ(m->SetValue("PCToHH", -1), kVxOk);
  // An empty name cuts the existing one in place, and the dump then shows the element as "#".
  EXPECT_EQ(m->SetName(""), kVxOk);
  EXPECT_EQ(kept->AddAttribute("extra")->SetValue("1", -1), kVxOk);
  kept->AppendChild(CreateElement("new"));
  EXPECT_EQ(xmltest::Dump(kept), "user[id=\"1500\" extra=\"1\"](#{PCToHH},<!--c-->,new)");
  // The element now mixes parts from arena blocks and from the heap; each object's header tells
  // delete where it goes back.
  delete kept;
}

}  // namespace
