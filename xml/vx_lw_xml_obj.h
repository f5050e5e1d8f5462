// The XML tree: objects, nodes, elements, comments and attributes.
#ifndef PW_XML_VX_LW_XML_OBJ_H
#define PW_XML_VX_LW_XML_OBJ_H

#include <stddef.h>
#include <stdint.h>

#include "vx_lw_xml_result.h"

enum VxLwXMLType : int32_t {
  kVxTypeElement = 1,
  kVxTypeAttribute = 2,
  kVxTypeComment = 8,
  kVxTypeNone = 0x7FFFFFFF,
};

class VxLwXMLNode;
class VxLwXMLElement;
class VxLwXMLComment;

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

  const char* Name() const { return name_ ? name_ : ""; }  // never null
  int32_t SetName(const char* text);

  const void* Value() const { return value_; }  // as stored, possibly null
  uint32_t ValueSize() const { return valueSize_; }
  // Length of the value read as a text (up to its first zero byte); 0 without a value.
  size_t ValueTextLength() const;
  int32_t GetValue(void* buffer, size_t size) const;
  // length -1: a zero-terminated text; null data or 0 zeroes the current value.
  int32_t SetValue(const void* data, int32_t length);

  VxLwXMLNode* Parent() const { return parent_; }
  int32_t Type() const { return type_; }
  void SetType(int32_t code) { type_ = code; }

 protected:
  friend class VxLwXMLNode;
  friend class VxLwXMLElement;

  char* name_ = nullptr;
  char* value_ = nullptr;      // valueSize_ bytes, always followed by one spare zero byte
  uint32_t valueSize_ = 0;
  VxLwXMLNode* parent_ = nullptr;
  int32_t type_ = kVxTypeNone;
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

class VxLwXMLAttribute : public VxLwXMLObj {
 public:
  VxLwXMLAttribute() { type_ = kVxTypeAttribute; }
  int32_t SerializedLength(int32_t a, int32_t b) const override;

  char Quote() const { return quote_; }
  // Only '"' and '\'' are accepted; anything else gives kVxInvalidArgument.
  int32_t SetQuote(char quote);

 private:
  char quote_ = '"';
};

// The attributes of an element in the order they were added.
struct VxLwXMLAttributeList {
  struct Cell {
    VxLwXMLAttribute* item;
    Cell* next;
  };
  Cell* head = nullptr;
  Cell* tail = nullptr;  // appends in constant time
  int32_t count = 0;
  bool owns = true;      // deletes its items with the list
};

class VxLwXMLElement : public VxLwXMLNode {
 public:
  VxLwXMLElement() { type_ = kVxTypeElement; }
  ~VxLwXMLElement() override;  // also deletes the attributes
  int32_t Write(VxLwXMLOutput* file, bool recursive) const override;

  // The attribute of that name: an existing one (code kVxAttributeExists) or a new one.
  VxLwXMLAttribute* AddAttribute(const char* name, int32_t* code = nullptr);
  VxLwXMLAttribute* GetAttribute(const char* name, int32_t* code = nullptr) const;
  int32_t GetAttributeValue(const char* name, void* buffer, size_t size) const;

  const VxLwXMLAttributeList* Attributes() const { return attributes_; }  // null until the first
  int32_t AttributeCount() const { return attributes_ ? attributes_->count : 0; }

 private:
  VxLwXMLAttributeList* attributes_ = nullptr;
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
