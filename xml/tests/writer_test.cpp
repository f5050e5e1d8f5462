// Writer: the exact layout, failures that leave the old file, and round trips.
#include <gtest/gtest.h>

#include <string>

#include "vx_lw_xml_util.h"
#include "vx_lw_xml_writer.h"
#include "xml_test_support.h"

namespace {

// Builds small trees in memory, saves them and compares the file byte for byte with the expected
// layout. The fixture ties a document to a path in a scratch folder; a test adds nodes with Add,
// and Saved writes the document and returns the file's content. Other tests make a save fail and
// check that the earlier file is untouched and no temporary file is left. The round-trip tests
// load fixtures, save them elsewhere and compare either the bytes or the dumped trees.
class WriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_EQ(doc_.New(path_.c_str()), kVxOk);
  }
  // Returns the new element, so calls can be nested to go one level deeper. Without a value none
  // is set, which differs in memory from setting "". The parent takes over the element.
  VxLwXMLElement* Add(VxLwXMLNode* parent, const char* name, const char* value = nullptr) {
    VxLwXMLElement* e = CreateElement(name);
    if (value) e->SetValue(value, -1);
    parent->AppendChild(e);
    return e;
  }
  std::string Saved() {
    EXPECT_EQ(doc_.Save(), kVxOk);
    // If the file does not exist this gives "<missing>", so a test that expects "" also proves
    // that a file was written.
    return xmltest::ReadFile(path_);
  }

  // The order of these members matters: path_ is built from dir_, and the folder is removed last,
  // after the document is gone.
  xmltest::ScratchDir dir_{"xml-writer"};
  std::string path_ = dir_.Path("out.xml");
  VxLwXMLUtil doc_;
};

TEST_F(WriterTest, EmptyDocumentGivesAnEmptyFile) {
  EXPECT_EQ(Saved(), "");
}

// A line break and the indentation come before each node and nothing follows the last one, so the
// file starts with "\r\n" and ends right after "</a>".
TEST_F(WriterTest, ChildWithValueOnOneLine) {
  VxLwXMLElement* a = Add(doc_.Root(), "a");
  Add(a, "b", "x");
  EXPECT_EQ(Saved(), "\r\n<a>\r\n\t<b>x</b>\r\n</a>");
}

// An element gets one tab less than its depth: a has depth 1 and no tab, d has depth 4 and three
// tabs.
TEST_F(WriterTest, IndentationFollowsDepth) {
  VxLwXMLElement* b = Add(Add(doc_.Root(), "a"), "b");
  VxLwXMLElement* c = Add(b, "c");
  Add(c, "d", "v");
  EXPECT_EQ(Saved(),
            "\r\n<a>"
            "\r\n\t<b>"
            "\r\n\t\t<c>"
            "\r\n\t\t\t<d>v</d>"
            "\r\n\t\t</c>"
            "\r\n\t</b>"
            "\r\n</a>");
}

TEST_F(WriterTest, EmptyElementHasItsEndTagOnTheNextLine) {
  Add(doc_.Root(), "a");
  Add(doc_.Root(), "b", "");  // an empty text counts as no value
  EXPECT_EQ(Saved(), "\r\n<a>\r\n</a>\r\n<b>\r\n</b>");
}

// The head text changes where the end tag goes: "</a>" follows "</b>" directly, while an element
// without a value has its end tag on a line of its own.
TEST_F(WriterTest, ValueThenChildrenEndsOnTheLastChildsLine) {
  VxLwXMLElement* a = Add(doc_.Root(), "a", "head");
  Add(a, "b");
  EXPECT_EQ(Saved(), "\r\n<a>head\r\n\t<b>\r\n\t</b></a>");
}

TEST_F(WriterTest, AttributesInOrderWithTheirQuotes) {
  VxLwXMLElement* sync = Add(doc_.Root(), "sync");
  sync->AddAttribute("creator")->SetValue("PTod", -1);
  VxLwXMLAttribute* product = sync->AddAttribute("product");
  product->SetValue("say \"hi\"", -1);
  // The caller picks a quote that does not occur in the value, since the writer puts the value out
  // as it is.
  product->SetQuote('\'');
  sync->AddAttribute("empty");  // no value at all
  EXPECT_EQ(Saved(), "\r\n<sync creator=\"PTod\" product='say \"hi\"' empty=\"\">\r\n</sync>");
}

TEST_F(WriterTest, CommentsAtTheirNodesIndentation) {
  doc_.Root()->AppendChild(CreateComment("top"));
  VxLwXMLElement* a = Add(doc_.Root(), "a");
  // The spaces belong to the comment's text; the writer adds none inside the marks.
  a->AppendChild(CreateComment(" inner "));
  Add(a, "b", "1");
  EXPECT_EQ(Saved(), "\r\n<!--top-->\r\n<a>\r\n\t<!-- inner -->\r\n\t<b>1</b>\r\n</a>");
}

TEST_F(WriterTest, NothingIsEscaped) {
  Add(doc_.Root(), "a", "1 & 2 > 0");
  EXPECT_EQ(Saved(), "\r\n<a>1 & 2 > 0</a>");
}

TEST_F(WriterTest, NonRecursiveWriteOfOneElement) {
  VxLwXMLElement* a = Add(doc_.Root(), "a");
  Add(a, "b", "x");
  std::string path = dir_.Path("single.xml");
  // Binary mode, because text mode on Windows would turn "\r\n" into "\r\r\n".
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  VxLwXMLFileOutput output(f);
  EXPECT_EQ(a->Write(&output, false), kVxOk);
  // The test opened the file and closes it, which also flushes it before it is read back.
  fclose(f);
  EXPECT_EQ(xmltest::ReadFile(path), "\r\n<a>\r\n</a>");
}

TEST_F(WriterTest, BadArgumentsAndUnwritableNodes) {
  EXPECT_EQ(doc_.SaveAs(""), kVxInvalidArgument);
  EXPECT_EQ(doc_.SaveAs(nullptr), kVxInvalidArgument);
  EXPECT_EQ(doc_.SaveAs(dir_.Path("no/such/dir.xml").c_str()), kVxFileError);
  // A plain node has no written form; its Write returns kVxNotSupported, and the save is expected
  // to report that code.
  doc_.Root()->AppendChild(new VxLwXMLNode);
  EXPECT_EQ(doc_.Save(), kVxNotSupported);
}

// A failed save leaves the old file exactly as it was, and no new file behind.
TEST_F(WriterTest, FailedSaveLeavesTheOldFile) {
  ASSERT_TRUE(xmltest::WriteFile(path_, "\r\n<old>\r\n</old>"));
  VxLwXMLElement* a = Add(doc_.Root(), "a", "1");
  // AddAttribute refuses an empty name, so the attribute gets one first and loses it afterwards.
  a->AddAttribute("x")->SetName("");  // an attribute without a name
  EXPECT_EQ(doc_.Save(), kVxSyntaxError);
  EXPECT_EQ(xmltest::ReadFile(path_), "\r\n<old>\r\n</old>");
  EXPECT_FALSE(xmltest::Exists(path_ + ".tmp"));
}

TEST_F(WriterTest, NewFileThatCannotBeCreatedLeavesTheOldFile) {
  ASSERT_TRUE(xmltest::WriteFile(path_, "kept"));
  std::error_code ec;
  // A folder that already has the temporary file's name makes it impossible to create that file.
  ASSERT_TRUE(std::filesystem::create_directory(path_ + ".tmp", ec));
  Add(doc_.Root(), "a");
  EXPECT_EQ(doc_.Save(), kVxFileError);
  EXPECT_EQ(xmltest::ReadFile(path_), "kept");
}

TEST_F(WriterTest, SaveReplacesAnExistingFile) {
  // The old content is longer on purpose: writing over it without cutting it off would leave its
  // tail behind.
  ASSERT_TRUE(xmltest::WriteFile(path_, "a much longer old content than the new one"));
  Add(doc_.Root(), "a", "1");
  EXPECT_EQ(Saved(), "\r\n<a>1</a>");
  EXPECT_FALSE(xmltest::Exists(path_ + ".tmp"));
}

// ---- round trips over fixtures

std::string Fixture(const char* name) { return std::string(PW_XML_TEST_DATA) + name; }

// A file in the writer's own layout saves back byte for byte.
TEST(RoundTripTest, WrittenLayoutSavesBackUnchanged) {
  xmltest::ScratchDir dir("xml-round");
  // mixed_saved.xml is also the expected result of saving mixed.xml in the next test, so a second
  // save must change nothing more.
  for (const char* name : {"pwxuser_written.xml", "mixed_saved.xml"}) {
    SCOPED_TRACE(name);
    VxLwXMLUtil doc;
    ASSERT_EQ(doc.Load(Fixture(name).c_str()), kVxOk);
    std::string out = dir.Path(name);
    ASSERT_EQ(doc.SaveAs(out.c_str()), kVxOk);
    EXPECT_EQ(xmltest::ReadFile(out), xmltest::ReadFile(Fixture(name)));
  }
}

// Free-form input saves into the layout and reads back into an equal tree (quotes included).
TEST(RoundTripTest, FreeFormInputSavesIntoTheLayout) {
  xmltest::ScratchDir dir("xml-round");
  VxLwXMLUtil doc;
  ASSERT_EQ(doc.Load(Fixture("mixed.xml").c_str()), kVxOk);
  std::string out = dir.Path("mixed.xml");
  ASSERT_EQ(doc.SaveAs(out.c_str()), kVxOk);
  EXPECT_EQ(xmltest::ReadFile(out), xmltest::ReadFile(Fixture("mixed_saved.xml")));
  VxLwXMLUtil again;
  ASSERT_EQ(again.Load(out.c_str()), kVxOk);
  // The dump shows each attribute's own quotes, so a changed quote would fail here too.
  EXPECT_EQ(xmltest::DumpChildren(again.Root()), xmltest::DumpChildren(doc.Root()));
}

// Values outside the round-trip condition change on the way back, as the layout says.
TEST(RoundTripTest, WhitespaceInValuesIsNotKept) {
  xmltest::ScratchDir dir("xml-round");
  std::string path = dir.Path("ws.xml");
  VxLwXMLUtil doc;
  ASSERT_EQ(doc.New(path.c_str()), kVxOk);
  VxLwXMLElement* a = CreateElement("a");
  // The tree holds the spaces as given. Reading the saved file collapses each run to one space and
  // trims both ends.
  a->SetValue("  two   words ", -1);
  doc.Root()->AppendChild(a);
  ASSERT_EQ(doc.Save(), kVxOk);
  VxLwXMLUtil again;
  ASSERT_EQ(again.Load(path.c_str()), kVxOk);
  EXPECT_EQ(xmltest::DumpChildren(again.Root()), "a{two words}");
}

}  // namespace
