// Object model: names and values, child and attribute lists, ownership, creation.
#include <gtest/gtest.h>

#include <string.h>

#include "vx_lw_xml_obj.h"
#include "vx_lw_xml_result.h"
#include "vx_lw_xml_util.h"
#include "xml_test_support.h"

namespace {

// Pins the starting state of each type: a fresh object has an empty name rather than a null one,
// but a null value.
TEST(ObjTest, NewObjectsHaveTheirTypes) {
  VxLwXMLObj plain;
  EXPECT_EQ(plain.Type(), kVxTypeNone);
  EXPECT_STREQ(plain.Name(), "");
  EXPECT_EQ(plain.Value(), nullptr);
  EXPECT_EQ(VxLwXMLElement().Type(), kVxTypeElement);
  EXPECT_EQ(VxLwXMLComment().Type(), kVxTypeComment);
  VxLwXMLAttribute attribute;
  EXPECT_EQ(attribute.Type(), kVxTypeAttribute);
  EXPECT_EQ(attribute.Quote(), '"');
  EXPECT_EQ(attribute.SetQuote('\''), kVxOk);
  // A refused quote leaves the earlier one in place, so the next check still finds the apostrophe.
  EXPECT_EQ(attribute.SetQuote('`'), kVxInvalidArgument);
  EXPECT_EQ(attribute.Quote(), '\'');
}

// A null name and an empty name both end as "", so Name() can be compared as a string without a
// null check.
TEST(ObjTest, SetNameCopiesAndEmptyTruncates) {
  VxLwXMLObj o;
  EXPECT_EQ(o.SetName(""), kVxOk);  // no name yet: stays without one
  EXPECT_STREQ(o.Name(), "");
  EXPECT_EQ(o.SetName("alluser"), kVxOk);
  EXPECT_STREQ(o.Name(), "alluser");
  // The source lies inside the text being replaced: "alluser" + 3 points at "user". Releasing or
  // overwriting the old name before copying would break this case.
  EXPECT_EQ(o.SetName(o.Name() + 3), kVxOk);  // a text taken from the name itself
  EXPECT_STREQ(o.Name(), "user");
  EXPECT_EQ(o.SetName(nullptr), kVxOk);
  EXPECT_STREQ(o.Name(), "");
}

// A size of -1 means text, measured up to and including its terminator; a positive size means
// exactly that many bytes. The steps share one object, so each expectation depends on the value
// left by the step before.
TEST(ObjTest, ValueAsTextAndAsBytes) {
  VxLwXMLObj o;
  ASSERT_EQ(o.SetValue("abc", -1), kVxOk);
  // Three letters plus the terminator.
  EXPECT_EQ(o.ValueSize(), 4u);

  char small[2] = {'x', 'x'};
  EXPECT_EQ(o.GetValue(small, sizeof small), kVxOk);
  EXPECT_EQ(memcmp(small, "ab", 2), 0);  // cut, no terminator

  char large[10];
  memset(large, 'x', sizeof large);
  EXPECT_EQ(o.GetValue(large, sizeof large), kVxOk);
  // Four bytes come from the value; the two 'x' after them show that GetValue does not pad a
  // larger buffer.
  EXPECT_EQ(memcmp(large, "abc\0xx", 6), 0);  // text and terminator, the rest untouched

  EXPECT_EQ(o.GetValue(nullptr, 4), kVxInvalidArgument);
  EXPECT_EQ(o.GetValue(large, 0), kVxInvalidArgument);

  // The zero in the middle would end a text after one byte; with an explicit size all three bytes
  // are kept and no terminator is added to the count.
  ASSERT_EQ(o.SetValue("\x01\x00\x02", 3), kVxOk);
  EXPECT_EQ(o.ValueSize(), 3u);
  EXPECT_EQ(memcmp(o.Value(), "\x01\x00\x02", 3), 0);

  ASSERT_EQ(o.SetValue("hello", -1), kVxOk);
  EXPECT_EQ(o.SetValue(nullptr, 5), kVxOk);  // zeroes, size kept
  EXPECT_EQ(o.ValueSize(), 6u);
  EXPECT_EQ(memcmp(o.Value(), "\0\0\0\0\0\0", 6), 0);
  // Size 0 succeeds without changing the stored size, which is still the 6 bytes of "hello" with
  // its terminator.
  EXPECT_EQ(o.SetValue("x", 0), kVxOk);
  EXPECT_EQ(o.ValueSize(), 6u);
  EXPECT_EQ(o.SetValue("x", -2), kVxInvalidArgument);
}

// Unlike a short value, which leaves the rest of the buffer alone, a missing value clears the
// whole buffer. Filling it with 'x' first makes the zeros prove that GetValue wrote them.
TEST(ObjTest, GetValueWithoutValueFillsZeros) {
  VxLwXMLObj o;
  char buffer[8];
  memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(o.GetValue(buffer, sizeof buffer), kVxOk);
  for (char c : buffer) EXPECT_EQ(c, '\0');
  EXPECT_EQ(o.SetValue(nullptr, 0), kVxOk);  // nothing to zero
  EXPECT_EQ(o.Value(), nullptr);
}

// Lengths count the markup but no terminator, and a nonzero number in either argument gives 0 in
// the cases tried here.
TEST(ObjTest, SerializedLength) {
  VxLwXMLComment comment;
  comment.SetValue("abc", -1);
  // 4 for the opening <!--, 3 for the text and 3 for the closing -->.
  EXPECT_EQ(comment.SerializedLength(0, 0), 10);
  EXPECT_EQ(comment.SerializedLength(1, 0), 0);
  VxLwXMLAttribute attribute;
  attribute.SetName("id");
  // An attribute without a value still counts its equals sign and both quotes: 2 + 1 + 2 = 5. The
  // value "123" then adds 3.
  EXPECT_EQ(attribute.SerializedLength(0, 0), 5);
  attribute.SetValue("123", -1);
  EXPECT_EQ(attribute.SerializedLength(0, 0), 8);
  EXPECT_EQ(attribute.SerializedLength(0, 2), 0);
  EXPECT_EQ(VxLwXMLElement().SerializedLength(0, 0), 0);
  EXPECT_EQ(VxLwXMLUtil().SerializedLength(0, 0), 0);
}

// The tree is built from the top down, so each node takes its parent's final depth plus one. The
// null append must leave no trace, as the later count of 2 confirms.
TEST(NodeTest, AppendKeepsOrderCountAndDepth) {
  VxLwXMLElement* a = CreateElement("a");
  VxLwXMLElement* b = CreateElement("b");
  VxLwXMLElement* c = CreateElement("c");
  VxLwXMLElement* d = CreateElement("d");
  EXPECT_EQ(a->AppendChild(nullptr), nullptr);
  a->AppendChild(b);                 // depth 1
  b->AppendChild(c);                 // depth 2
  EXPECT_EQ(c->AppendChild(d), d);   // depth 3
  EXPECT_EQ(b->Depth(), 1);
  EXPECT_EQ(d->Depth(), 3);
  VxLwXMLElement* e = CreateElement("e");
  a->AppendChild(e);
  EXPECT_EQ(a->ChildCount(), 2);
  EXPECT_EQ(a->FirstChild(), b);
  EXPECT_EQ(a->LastChild(), e);
  EXPECT_EQ(b->NextSibling(), e);
  EXPECT_EQ(e->PreviousSibling(), b);
  EXPECT_EQ(e->Parent(), a);
  // Frees the four other elements too, since appending handed them to their parents.
  delete a;
}

// Depth is set on the appended node alone and not passed down to its children. Here leaf ends two
// levels below top but still reports 1, so code that relies on depths has to append parents before
// their children.
TEST(NodeTest, DetachedSubtreeKeepsItsDepths) {
  VxLwXMLElement* top = CreateElement("top");
  VxLwXMLElement* mid = CreateElement("mid");
  VxLwXMLElement* leaf = CreateElement("leaf");
  mid->AppendChild(leaf);  // leaf depth 1 while mid is detached
  top->AppendChild(mid);   // mid depth 1, leaf stays 1
  EXPECT_EQ(mid->Depth(), 1);
  EXPECT_EQ(leaf->Depth(), 1);
  delete top;
}

TEST(NodeTest, ElementLookupsSkipComments) {
  VxLwXMLElement* parent = CreateElement("p");
  parent->AppendChild(CreateComment("first"));
  VxLwXMLElement* a = CreateElement("a");
  parent->AppendChild(a);
  parent->AppendChild(CreateComment("between"));
  VxLwXMLElement* b = CreateElement("b");
  parent->AppendChild(b);
  EXPECT_EQ(parent->FirstChildElement(), a);
  EXPECT_EQ(a->NextSiblingElement(), b);
  EXPECT_EQ(b->NextSiblingElement(), nullptr);
  // The search also works when it starts from a comment, not just from an element.
  EXPECT_EQ(parent->FirstChild()->NextSiblingElement(), a);
  delete parent;
}

// Removes the middle, first and last child in turn, because each position updates different links:
// both neighbours, the parent's first child, or both ends of the list at once.
TEST(NodeTest, RemoveChildRelinksNeighbours) {
  VxLwXMLElement* p = CreateElement("p");
  VxLwXMLElement* kids[3];
  // Stores each new pointer in the array while appending it, so the test can still reach the nodes
  // after their removal.
  for (auto*& k : kids) p->AppendChild(k = CreateElement("k"));

  EXPECT_EQ(p->RemoveChild(kids[1]), kids[1]);  // middle
  EXPECT_EQ(kids[0]->NextSibling(), kids[2]);
  EXPECT_EQ(kids[2]->PreviousSibling(), kids[0]);
  EXPECT_EQ(p->ChildCount(), 2);
  EXPECT_EQ(kids[1]->Parent(), nullptr);  // detached, owned by the caller

  EXPECT_EQ(p->RemoveChild(kids[0]), kids[0]);  // first
  EXPECT_EQ(p->FirstChild(), kids[2]);
  EXPECT_EQ(kids[2]->PreviousSibling(), nullptr);
  EXPECT_EQ(p->RemoveChild(kids[2]), kids[2]);  // last and only
  EXPECT_EQ(p->FirstChild(), nullptr);
  EXPECT_EQ(p->LastChild(), nullptr);
  EXPECT_EQ(p->ChildCount(), 0);
  EXPECT_EQ(p->RemoveChild(nullptr), nullptr);

  p->AppendChild(kids[1]);  // a removed child can be appended again
  EXPECT_EQ(p->FirstChild(), kids[1]);
  // Only the two children still detached are deleted here; kids[1] belongs to p again and goes
  // with it, so deleting it as well would free it twice.
  delete kids[0];
  delete kids[2];
  delete p;
}

// The refusal must leave q's list and the child's parent link unchanged; the child is then freed
// once, through q.
TEST(NodeTest, RemoveChildRefusesAnotherParentsChild) {
  VxLwXMLElement* p = CreateElement("p");
  VxLwXMLElement* q = CreateElement("q");
  VxLwXMLElement* child = CreateElement("c");
  q->AppendChild(child);
  EXPECT_EQ(p->RemoveChild(child), nullptr);
  EXPECT_EQ(q->ChildCount(), 1);
  EXPECT_EQ(child->Parent(), q);
  delete p;
  delete q;
}

// All three calls pass null, yet the plain node answers that writing is unsupported, while the
// element and the comment get as far as rejecting the argument.
TEST(NodeTest, PlainNodeCannotWrite) {
  VxLwXMLNode node;
  EXPECT_EQ(node.Write(nullptr, true), kVxNotSupported);
  EXPECT_EQ(VxLwXMLElement().Write(nullptr, true), kVxInvalidArgument);
  EXPECT_EQ(VxLwXMLComment().Write(nullptr, false), kVxInvalidArgument);
}

// Starts with no attribute list at all, so the lookups must report "not found" through a null list
// before anything is added.
TEST(ElementTest, AttributesKeepOrderAndRefuseDuplicates) {
  VxLwXMLElement e;
  int32_t code = 0;
  EXPECT_EQ(e.Attributes(), nullptr);
  EXPECT_EQ(e.GetAttribute("x", &code), nullptr);
  EXPECT_EQ(code, kVxNotFound);
  char buffer[8];
  EXPECT_EQ(e.GetAttributeValue("x", buffer, sizeof buffer), kVxNotFound);

  VxLwXMLAttribute* creator = e.AddAttribute("creator", &code);
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(code, kVxOk);
  EXPECT_EQ(creator->Value(), nullptr);
  EXPECT_EQ(creator->Parent(), &e);
  e.AddAttribute("product");
  // A duplicate returns the existing attribute, not null, so only the code tells a caller that
  // nothing new was created. The count stays at 2.
  EXPECT_EQ(e.AddAttribute("creator", &code), creator);
  EXPECT_EQ(code, kVxAttributeExists);
  EXPECT_EQ(e.AttributeCount(), 2);
  EXPECT_STREQ(e.Attributes()->head->item->Name(), "creator");
  EXPECT_STREQ(e.Attributes()->head->next->item->Name(), "product");

  EXPECT_EQ(e.AddAttribute("", &code), nullptr);
  EXPECT_EQ(code, kVxInvalidArgument);
  EXPECT_EQ(e.GetAttribute(nullptr, &code), nullptr);
  EXPECT_EQ(code, kVxInvalidArgument);
  EXPECT_EQ(e.GetAttribute("Creator"), nullptr);  // case-sensitive

  creator->SetValue("PTod", -1);
  // With the buffer full of 'x', the string comparison succeeds only if the terminator was copied
  // along with the four letters.
  memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(e.GetAttributeValue("creator", buffer, sizeof buffer), kVxOk);
  EXPECT_STREQ(buffer, "PTod");
  EXPECT_EQ(e.GetAttributeValue("creator", nullptr, 4), kVxInvalidArgument);
  EXPECT_EQ(e.GetAttributeValue("creator", buffer, 0), kVxInvalidArgument);
}

// An element may be created without a name, but a comment needs text and an attribute needs a
// name. Each created object has no parent, so the test deletes it itself.
TEST(CreateTest, DetachedObjectsAndTheirArguments) {
  int32_t code = 1;
  VxLwXMLElement* unnamed = CreateElement(nullptr, &code);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(code, kVxOk);
  EXPECT_STREQ(unnamed->Name(), "");
  EXPECT_EQ(unnamed->Parent(), nullptr);
  EXPECT_EQ(unnamed->Depth(), 0);
  delete unnamed;

  EXPECT_EQ(CreateComment("", &code), nullptr);
  EXPECT_EQ(code, kVxInvalidArgument);
  EXPECT_EQ(CreateComment(nullptr, &code), nullptr);
  VxLwXMLComment* comment = CreateComment("note", &code);
  ASSERT_NE(comment, nullptr);
  // Four letters and the terminator.
  EXPECT_EQ(comment->ValueSize(), 5u);
  delete comment;

  EXPECT_EQ(CreateAttribute("", &code), nullptr);
  EXPECT_EQ(code, kVxInvalidArgument);
  VxLwXMLAttribute* attribute = CreateAttribute("id", &code);
  ASSERT_NE(attribute, nullptr);
  EXPECT_STREQ(attribute->Name(), "id");
  delete attribute;
}

// The sanitizers (native build) report anything not freed or freed twice.
TEST(OwnershipTest, DeletingAnElementFreesItsSubtreeButNotARemovedChild) {
  VxLwXMLElement* root = CreateElement("root");
  VxLwXMLElement* keep = CreateElement("keep");
  root->AppendChild(keep);
  VxLwXMLElement* deep = root;
  // Builds a chain 50 levels deep, each level holding an attribute and a comment, so that deletion
  // has to reach every kind of owned object at every depth.
  for (int i = 0; i < 50; ++i) {
    VxLwXMLElement* child = CreateElement("level");
    child->AddAttribute("n")->SetValue("1", -1);
    child->AppendChild(CreateComment("c"));
    deep->AppendChild(child);
    deep = child;
  }
  // Removal passes ownership to the caller; without it, keep would be freed with root and the name
  // check below would read freed memory.
  root->RemoveChild(keep);
  delete root;
  EXPECT_STREQ(keep->Name(), "keep");
  delete keep;
}

// Reset drops both the tree and the path, so the document ends as it began, with a null root and
// an empty name.
TEST(DocumentTest, NewGivesAnEmptyRootBoundToThePath) {
  VxLwXMLUtil doc;
  EXPECT_EQ(doc.Root(), nullptr);
  ASSERT_EQ(doc.New("prefs.xml"), kVxOk);
  ASSERT_NE(doc.Root(), nullptr);
  EXPECT_STREQ(doc.Root()->Name(), "vxxmlRoot");
  EXPECT_EQ(doc.Root()->ChildCount(), 0);
  EXPECT_STREQ(doc.Name(), "prefs.xml");
  doc.Reset();
  EXPECT_EQ(doc.Root(), nullptr);
  EXPECT_STREQ(doc.Name(), "");
}

TEST(ResultTest, NamesOfCodes) {
  EXPECT_STREQ(VxLwXMLResultName(kVxAttributeExists), "kVxAttributeExists");
  EXPECT_STREQ(VxLwXMLResultName(-1006), "kVxFileError");
  // A code without a name gives a printable text instead of null.
  EXPECT_STREQ(VxLwXMLResultName(-5), "unknown");
}

}  // namespace
