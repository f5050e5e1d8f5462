// The XML tree: objects, nodes, elements, comments and attributes.
#ifndef PW_XML_VX_LW_XML_OBJ_H
#define PW_XML_VX_LW_XML_OBJ_H

#include <stddef.h>
#include <stdint.h>

#include <new>

#include "vx_lw_xml_result.h"

enum VxLwXMLType : int32_t {
  kVxTypeElement = 1,
  kVxTypeAttribute = 2,
  kVxTypeComment = 8,
  kVxTypeNone = 0x7FFFFFFF,
};

class VxLwXMLArena;
class VxLwXMLNode;
class VxLwXMLElement;
class VxLwXMLComment;
class VxLwXMLAttribute;

// Where Write puts a node. The writer supplies the only implementation, so a program that
// never saves carries no writing code: Write just hands the node to its output.
class VxLwXMLOutput {
 public:
  virtual int32_t WriteElement(const VxLwXMLElement& element, bool recursive) = 0;
  virtual int32_t WriteComment(const VxLwXMLComment& comment) = 0;

 protected:
  ~VxLwXMLOutput() = default;
};

class VxLwXMLObj {
 public:
  VxLwXMLObj() = default;
  VxLwXMLObj(const VxLwXMLObj&) = delete;
  VxLwXMLObj& operator=(const VxLwXMLObj&) = delete;
  virtual ~VxLwXMLObj();
  // 0 whenever a or b is non-zero; nothing in the system relies on it.
  virtual int32_t SerializedLength(int32_t a, int32_t b) const;

  // An object comes from the heap, or from an arena's block when the reader builds a tree;
  // delete gives it back to where it came from. Every form answers null when memory runs
  // out, a plain `new` too: nothing here throws, and no throwing allocator is linked in.
  static void* operator new(size_t size) noexcept;
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void* operator new(size_t size, VxLwXMLArena* arena) noexcept;
  static void operator delete(void* object) noexcept;
  static void operator delete(void* object, const std::nothrow_t&) noexcept;
  static void operator delete(void* object, VxLwXMLArena* arena) noexcept;

  const char* Name() const { return name_ ? name_ : ""; }  // never null
  int32_t SetName(const char* text);
  // SetName of the `length` bytes of a zero-terminated text; the copy goes into the arena's
  // block when this object was carved from it and it has the room, else to the heap.
  int32_t SetName(const char* text, size_t length, VxLwXMLArena* arena);

  const void* Value() const { return value_; }  // as stored, possibly null
  uint32_t ValueSize() const { return valueSize_; }
  // Length of the value read as a text (up to its first zero byte); 0 without a value.
  size_t ValueTextLength() const;
  int32_t GetValue(void* buffer, size_t size) const;
  // length -1: a zero-terminated text; null data or 0 zeroes the current value.
  int32_t SetValue(const void* data, int32_t length);
  // SetValue(text, -1) of a zero-terminated text of `length` bytes, stored as SetName's.
  int32_t SetTextValue(const char* text, size_t length, VxLwXMLArena* arena);

  VxLwXMLNode* Parent() const { return parent_; }
  int32_t Type() const { return type_; }
  void SetType(int32_t code) { type_ = code; }

 protected:
  friend class VxLwXMLNode;
  friend class VxLwXMLElement;

  // Which of name, value and attribute list lie in the block the object was carved from
  // (and so are not freed on their own).
  enum : uint8_t { kNameInBlock = 1, kValueInBlock = 2, kListInBlock = 4 };

  char* name_ = nullptr;
  char* value_ = nullptr;      // valueSize_ bytes, always followed by one spare zero byte
  uint32_t valueSize_ = 0;
  VxLwXMLNode* parent_ = nullptr;
  int32_t type_ = kVxTypeNone;
  uint8_t storage_ = 0;

 private:
  // A copy of `size` bytes and a zero after them for this object, in the arena's block or
  // on the heap (*inBlock says which); null when memory runs out.
  char* Copied(const void* data, size_t size, VxLwXMLArena* arena, bool* inBlock) const;
  void ReleaseName();
  void ReleaseValue();
  int32_t StoreValue(const void* data, size_t size, VxLwXMLArena* arena);
};

class VxLwXMLNode : public VxLwXMLObj {
 public:
  ~VxLwXMLNode() override;  // deletes the whole subtree
  int32_t SerializedLength(int32_t a, int32_t b) const override;
  virtual int32_t Write(VxLwXMLOutput* file, bool recursive) const;  // kVxNotSupported

  VxLwXMLNode* FirstChild() const { return firstChild_; }
  VxLwXMLNode* LastChild() const { return lastChild_; }
  VxLwXMLNode* NextSibling() const { return next_; }
  VxLwXMLNode* PreviousSibling() const { return previous_; }
  int32_t ChildCount() const { return childCount_; }
  int32_t Depth() const { return depth_; }

  VxLwXMLElement* FirstChildElement() const;
  VxLwXMLElement* NextSiblingElement() const;

  VxLwXMLNode* AppendChild(VxLwXMLNode* child);
  // Unlinks a child of this node and hands it to the caller (detached: no parent, no
  // siblings). Null for a null child or one that is not this node's.
  VxLwXMLNode* RemoveChild(VxLwXMLNode* child);

 protected:
  VxLwXMLNode* previous_ = nullptr;
  VxLwXMLNode* next_ = nullptr;
  VxLwXMLNode* firstChild_ = nullptr;
  VxLwXMLNode* lastChild_ = nullptr;
  int32_t childCount_ = 0;
  int32_t depth_ = 0;  // fixed when appended
};

// The attributes of an element in the order they were added.
struct VxLwXMLAttributeList {
  struct Cell {  // each attribute carries its own
    VxLwXMLAttribute* item;
    Cell* next;
  };
  Cell* head = nullptr;
  Cell* tail = nullptr;  // appends in constant time
  int32_t count = 0;
  bool owns = true;      // deletes its items with the list
};

class VxLwXMLAttribute : public VxLwXMLObj {
 public:
  VxLwXMLAttribute() { type_ = kVxTypeAttribute; }
  int32_t SerializedLength(int32_t a, int32_t b) const override;

  char Quote() const { return quote_; }
  // Only '"' and '\'' are accepted; anything else gives kVxInvalidArgument.
  int32_t SetQuote(char quote);

 private:
  friend class VxLwXMLElement;

  char quote_ = '"';
  VxLwXMLAttributeList::Cell cell_ = {this, nullptr};  // its place in its element's list
};

class VxLwXMLElement : public VxLwXMLNode {
 public:
  VxLwXMLElement() { type_ = kVxTypeElement; }
  ~VxLwXMLElement() override;  // also deletes the attributes
  int32_t Write(VxLwXMLOutput* file, bool recursive) const override;

  // The attribute of that name: an existing one (code kVxAttributeExists) or a new one.
  VxLwXMLAttribute* AddAttribute(const char* name, int32_t* code = nullptr);
  // The same for a zero-terminated name of `length` bytes; a new attribute, its name and
  // the list are carved from the arena's block as for SetName.
  VxLwXMLAttribute* AddAttribute(const char* name, size_t length, VxLwXMLArena* arena,
                                 int32_t* code);
  VxLwXMLAttribute* GetAttribute(const char* name, int32_t* code = nullptr) const;
  int32_t GetAttributeValue(const char* name, void* buffer, size_t size) const;
  // Takes the attribute of that name off the element and deletes it (kVxNotFound when
  // there is none); the others keep their order.
  int32_t RemoveAttribute(const char* name);

  const VxLwXMLAttributeList* Attributes() const { return attributes_; }  // null until the first
  int32_t AttributeCount() const { return attributes_ ? attributes_->count : 0; }

 private:
  VxLwXMLAttributeList* attributes_ = nullptr;  // owned, in a block when kListInBlock
};

class VxLwXMLComment : public VxLwXMLNode {
 public:
  VxLwXMLComment() { type_ = kVxTypeComment; }
  int32_t SerializedLength(int32_t a, int32_t b) const override;
  int32_t Write(VxLwXMLOutput* file, bool recursive) const override;
};

// Detached objects; each sets *code (when given) and returns null on failure.
VxLwXMLElement* CreateElement(const char* name, int32_t* code = nullptr);
VxLwXMLComment* CreateComment(const char* text, int32_t* code = nullptr);
VxLwXMLAttribute* CreateAttribute(const char* name, int32_t* code = nullptr);

#endif
