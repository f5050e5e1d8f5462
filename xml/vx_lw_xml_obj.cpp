// The XML tree: names and values, child lists, attribute lists, object creation.
#include "vx_lw_xml_obj.h"

#include <new>
#include <stdlib.h>
#include <string.h>

#include "vx_lw_xml_arena.h"

namespace {

// Every object from operator new follows the block it was carved from (null: the heap), so
// that delete knows where to give it back without touching the destroyed object.
struct alignas(alignof(void*)) ObjectHeader {
  VxLwXMLArenaBlock* block;
};
// An object begins right after its header, so it gets only pointer alignment even when the room
// before the header is aligned more strictly. A member that needs more would break this layout,
// and the check stops the build.
static_assert(alignof(VxLwXMLElement) <= alignof(ObjectHeader), "objects need more alignment");

void SetCode(int32_t* code, int32_t value) {
  if (code) *code = value;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

// ---- VxLwXMLObj

VxLwXMLObj::~VxLwXMLObj() {
  ReleaseName();
  ReleaseValue();
}

// Being noexcept, these forms may answer null, and the new expression then skips the constructor.
// Callers therefore test the pointer before they use it.
void* VxLwXMLObj::operator new(size_t size) noexcept {
  return operator new(size, std::nothrow);
}

void* VxLwXMLObj::operator new(size_t size, const std::nothrow_t&) noexcept {
  ObjectHeader* header =
      static_cast<ObjectHeader*>(::operator new(sizeof(ObjectHeader) + size, std::nothrow));
  if (!header) return nullptr;
  header->block = nullptr;
  return header + 1;
}

// A null arena means the heap, so callers can pass their arena on untested. A given arena that has
// no memory left yields null; the heap is not tried in its place.
void* VxLwXMLObj::operator new(size_t size, VxLwXMLArena* arena) noexcept {
  if (!arena) return operator new(size, std::nothrow);
  VxLwXMLArenaBlock* block = nullptr;
  ObjectHeader* header =
      static_cast<ObjectHeader*>(arena->AllocateObject(sizeof(ObjectHeader) + size, &block));
  if (!header) return nullptr;
  header->block = block;
  return header + 1;
}

// Runs after the destructors, so it reads only the header in front of the object, which they leave
// alone. The header must not be touched after Release, which may free the whole block.
void VxLwXMLObj::operator delete(void* object) noexcept {
  if (!object) return;
  ObjectHeader* header = static_cast<ObjectHeader*>(object) - 1;
  if (header->block) {
    VxLwXMLArena::Release(header->block);
  } else {
    ::operator delete(header);
  }
}

// The language calls this form and the arena one when a constructor throws inside the matching
// new. An ordinary delete takes the one-argument form.
void VxLwXMLObj::operator delete(void* object, const std::nothrow_t&) noexcept {
  operator delete(object);
}

void VxLwXMLObj::operator delete(void* object, VxLwXMLArena*) noexcept { operator delete(object); }

int32_t VxLwXMLObj::SerializedLength(int32_t, int32_t) const { return 0; }

char* VxLwXMLObj::Copied(const void* data, size_t size, VxLwXMLArena* arena,
                         bool* inBlock) const {
  // The arena gives room only while this object's block is its current one; otherwise the copy
  // goes to the heap, and *inBlock lets the caller record which it was. The extra byte holds the
  // closing zero: 3 bytes of data take 4.
  char* room = arena ? arena->AllocateFor(this, size + 1) : nullptr;
  *inBlock = room != nullptr;
  if (!room) room = static_cast<char*>(malloc(size + 1));
  if (room) {
    memcpy(room, data, size);
    room[size] = '\0';
  }
  return room;
}

void VxLwXMLObj::ReleaseName() {
  // Bytes inside a block go only with the block, so passing them to free would corrupt the heap.
  // Pointer and flag are reset together, which makes a second call harmless and lets the next name
  // come from either place.
  if (!(storage_ & kNameInBlock)) free(name_);
  name_ = nullptr;
  storage_ &= static_cast<uint8_t>(~kNameInBlock);
}

void VxLwXMLObj::ReleaseValue() {
  if (!(storage_ & kValueInBlock)) free(value_);
  value_ = nullptr;
  valueSize_ = 0;
  storage_ &= static_cast<uint8_t>(~kValueInBlock);
}

int32_t VxLwXMLObj::SetName(const char* text) {
  return SetName(text, IsEmpty(text) ? 0 : strlen(text), nullptr);
}

int32_t VxLwXMLObj::SetName(const char* text, size_t length, VxLwXMLArena* arena) {
  // An empty name succeeds without allocating: a present name becomes "" in place, and an absent
  // one stays null, which Name() also shows as "".
  if (!text || length == 0) {
    if (name_) name_[0] = '\0';  // the block is kept
    return kVxOk;
  }
  bool inBlock = false;
  // Copied before the old name goes: the text may be that name.
  char* room = Copied(text, length, arena, &inBlock);
  // The old name goes even when the copy failed, so after kVxOutOfMemory the object has no name.
  // The flag for the new copy is set only after this call, because ReleaseName clears it.
  ReleaseName();
  if (!room) return kVxOutOfMemory;
  name_ = room;
  if (inBlock) storage_ |= kNameInBlock;
  return kVxOk;
}

size_t VxLwXMLObj::ValueTextLength() const {
  // The spare zero byte after the block bounds this even for raw values.
  return value_ ? strlen(value_) : 0;
}

int32_t VxLwXMLObj::GetValue(void* buffer, size_t size) const {
  // Copies the smaller of the two sizes. A value of 4 bytes ("abc" and its zero) read into 3 bytes
  // gives "abc" with no zero, and read into 10 it leaves the last 6 untouched. Without a value the
  // whole buffer is zeroed.
  if (!buffer || size == 0) return kVxInvalidArgument;
  if (!value_) {
    memset(buffer, 0, size);
    return kVxOk;
  }
  memcpy(buffer, value_, valueSize_ < size ? valueSize_ : size);
  return kVxOk;
}

int32_t VxLwXMLObj::SetValue(const void* data, int32_t length) {
  // Zeroing keeps the block and valueSize_, so a 4-byte value remains 4 bytes, all zero, and reads
  // as an empty text.
  if (!data || length == 0) {
    if (value_) memset(value_, 0, valueSize_);
    return kVxOk;
  }
  if (length < -1) return kVxInvalidArgument;
  // With -1 the terminating zero counts as part of the value: "abc" is stored with size 4, and
  // Copied adds its spare zero as a fifth byte. A positive length stores exactly that many bytes.
  size_t size = length == -1 ? strlen(static_cast<const char*>(data)) + 1
                             : static_cast<size_t>(length);
  // Keeps the size within the 32-bit valueSize_ and leaves room for the spare byte, so that size +
  // 1 cannot wrap even where size_t has 32 bits.
  if (size > UINT32_MAX - 1) return kVxInvalidArgument;
  return StoreValue(data, size, nullptr);
}

int32_t VxLwXMLObj::SetTextValue(const char* text, size_t length, VxLwXMLArena* arena) {
  if (!text) return SetValue(nullptr, 0);
  // One less than the limit in SetValue, because the terminator is added on the next line.
  if (length > UINT32_MAX - 2) return kVxInvalidArgument;
  return StoreValue(text, length + 1, arena);
}

int32_t VxLwXMLObj::StoreValue(const void* data, size_t size, VxLwXMLArena* arena) {
  bool inBlock = false;
  // Copied before the old value goes: the data may lie in it.
  char* room = Copied(data, size, arena, &inBlock);
  ReleaseValue();
  if (!room) return kVxOutOfMemory;
  value_ = room;
  valueSize_ = static_cast<uint32_t>(size);
  if (inBlock) storage_ |= kValueInBlock;
  return kVxOk;
}

// ---- VxLwXMLNode

VxLwXMLNode::~VxLwXMLNode() {
  // Iterative, so that a deeply nested tree cannot exhaust the stack: each child's own
  // children are spliced into this list right after it before it is deleted childless.
  VxLwXMLNode* child = firstChild_;
  while (child) {
    if (child->firstChild_) {
      // The tail must be linked to the rest before child->next_ is overwritten. With children A, B
      // and A holding a1, a2, the list becomes A, a1, a2, B. Only next_ is kept right, as this
      // loop follows nothing else and deletes every node it reaches.
      child->lastChild_->next_ = child->next_;
      child->next_ = child->firstChild_;
      // With no first child left, the destructor of this child finds nothing to walk, so deletion
      // never goes deeper than one level.
      child->firstChild_ = nullptr;
      child->lastChild_ = nullptr;
    }
    // Read after the splice, so that the walk goes on with the child's own children, and before
    // the delete, which ends the life of next_.
    VxLwXMLNode* next = child->next_;
    delete child;
    child = next;
  }
}

int32_t VxLwXMLNode::SerializedLength(int32_t, int32_t) const { return 0; }

int32_t VxLwXMLNode::Write(VxLwXMLOutput*, bool) const { return kVxNotSupported; }

VxLwXMLElement* VxLwXMLNode::FirstChildElement() const {
  for (VxLwXMLNode* n = firstChild_; n; n = n->next_) {
    if (n->type_ == kVxTypeElement) return static_cast<VxLwXMLElement*>(n);
  }
  return nullptr;
}

VxLwXMLElement* VxLwXMLNode::NextSiblingElement() const {
  for (VxLwXMLNode* n = next_; n; n = n->next_) {
    if (n->type_ == kVxTypeElement) return static_cast<VxLwXMLElement*>(n);
  }
  return nullptr;
}

VxLwXMLNode* VxLwXMLNode::AppendChild(VxLwXMLNode* child) {
  // The child must be detached: its links are overwritten here and a former parent is not told.
  // From now on this node's destructor deletes it.
  if (!child) return nullptr;
  child->parent_ = this;
  child->next_ = nullptr;
  child->previous_ = lastChild_;
  if (lastChild_) {
    lastChild_->next_ = child;
  } else {
    firstChild_ = child;
  }
  lastChild_ = child;
  // Only the child itself gets a depth. Nodes already below it keep theirs, so depths come out
  // right when a tree is built from the root down: 0, then 1, then 2.
  child->depth_ = depth_ + 1;
  ++childCount_;
  return child;
}

VxLwXMLNode* VxLwXMLNode::RemoveChild(VxLwXMLNode* child) {
  // A node that is not ours would corrupt this list and its real parent's.
  if (!child || child->parent_ != this) return nullptr;
  if (child->previous_) {
    child->previous_->next_ = child->next_;
  } else {
    firstChild_ = child->next_;
  }
  if (child->next_) {
    child->next_->previous_ = child->previous_;
  } else {
    lastChild_ = child->previous_;
  }
  --childCount_;
  child->parent_ = nullptr;
  child->previous_ = nullptr;
  child->next_ = nullptr;
  return child;
}

// ---- VxLwXMLAttribute

int32_t VxLwXMLAttribute::SerializedLength(int32_t a, int32_t b) const {
  if (a != 0 || b != 0) return 0;
  // The 3 covers the equals sign and two quotes: id="7" gives 2 + 1 + 3 = 6.
  return static_cast<int32_t>(strlen(Name()) + ValueTextLength() + 3);
}

int32_t VxLwXMLAttribute::SetQuote(char quote) {
  if (quote != '"' && quote != '\'') return kVxInvalidArgument;
  quote_ = quote;
  return kVxOk;
}

// ---- VxLwXMLElement

VxLwXMLElement::~VxLwXMLElement() {
  if (!attributes_) return;
  VxLwXMLAttributeList::Cell* cell = attributes_->head;
  while (cell) {
    VxLwXMLAttributeList::Cell* next = cell->next;  // the cell goes with its attribute
    if (attributes_->owns) delete cell->item;
    cell = next;
  }
  // A list in the block shares the memory of this element, which is given back by operator delete
  // after all destructors have run.
  if (!(storage_ & kListInBlock)) delete attributes_;
}

int32_t VxLwXMLElement::Write(VxLwXMLOutput* file, bool recursive) const {
  if (!file) return kVxInvalidArgument;
  return file->WriteElement(*this, recursive);
}

VxLwXMLAttribute* VxLwXMLElement::GetAttribute(const char* name, int32_t* code) const {
  if (IsEmpty(name)) {
    SetCode(code, kVxInvalidArgument);
    return nullptr;
  }
  if (attributes_) {
    for (VxLwXMLAttributeList::Cell* c = attributes_->head; c; c = c->next) {
      if (strcmp(c->item->Name(), name) == 0) {
        SetCode(code, kVxOk);
        return c->item;
      }
    }
  }
  SetCode(code, kVxNotFound);
  return nullptr;
}

VxLwXMLAttribute* VxLwXMLElement::AddAttribute(const char* name, int32_t* code) {
  return AddAttribute(name, IsEmpty(name) ? 0 : strlen(name), nullptr, code);
}

VxLwXMLAttribute* VxLwXMLElement::AddAttribute(const char* name, size_t length,
                                               VxLwXMLArena* arena, int32_t* code) {
  if (!name || length == 0) {
    SetCode(code, kVxInvalidArgument);
    return nullptr;
  }
  // A name that is taken is no failure for the pointer: the existing attribute comes back, and
  // only the code tells it from a new one.
  if (VxLwXMLAttribute* existing = GetAttribute(name)) {
    SetCode(code, kVxAttributeExists);
    return existing;
  }
  bool newList = attributes_ == nullptr;
  if (newList) {
    // The list is carved before the attribute, since allocating an object may move the arena on to
    // another block, and AllocateFor would then refuse this element.
    void* room = arena ? arena->AllocateFor(this, sizeof(VxLwXMLAttributeList),
                                           alignof(VxLwXMLAttributeList))
                       : nullptr;
    if (room) {
      attributes_ = new (room) VxLwXMLAttributeList;
      storage_ |= kListInBlock;
    } else {
      attributes_ = new (std::nothrow) VxLwXMLAttributeList;
    }
    if (!attributes_) {
      SetCode(code, kVxOutOfMemory);
      return nullptr;
    }
  }
  VxLwXMLAttribute* attribute = new (arena) VxLwXMLAttribute;
  if (!attribute || attribute->SetName(name, length, arena) != kVxOk) {
    delete attribute;
    // Only a list made by this call is undone; an older one still holds the other attributes. Room
    // carved from the block is not handed back and goes with the block.
    if (newList) {
      if (!(storage_ & kListInBlock)) delete attributes_;
      attributes_ = nullptr;
      storage_ &= static_cast<uint8_t>(~kListInBlock);
    }
    SetCode(code, kVxOutOfMemory);
    return nullptr;
  }
  VxLwXMLAttributeList::Cell* cell = &attribute->cell_;
  if (attributes_->tail) {
    attributes_->tail->next = cell;
  } else {
    attributes_->head = cell;
  }
  attributes_->tail = cell;
  ++attributes_->count;
  attribute->parent_ = this;
  SetCode(code, kVxOk);
  return attribute;
}

int32_t VxLwXMLElement::RemoveAttribute(const char* name) {
  if (IsEmpty(name)) return kVxInvalidArgument;
  if (!attributes_) return kVxNotFound;
  VxLwXMLAttributeList::Cell* previous = nullptr;
  for (VxLwXMLAttributeList::Cell* c = attributes_->head; c; previous = c, c = c->next) {
    if (strcmp(c->item->Name(), name) != 0) continue;
    if (previous) {
      previous->next = c->next;
    } else {
      attributes_->head = c->next;
    }
    // Removing the last cell makes its predecessor the tail. If it was the only one, previous is
    // null, so head and tail are both null and the next AddAttribute starts the list afresh.
    if (attributes_->tail == c) attributes_->tail = previous;
    --attributes_->count;
    VxLwXMLAttribute* attribute = c->item;
    attribute->cell_.next = nullptr;
    attribute->parent_ = nullptr;
    // The cell lives in the attribute: it goes with it.
    if (attributes_->owns) delete attribute;
    // Returning at once matters: the loop's step would read c, which may have been deleted with
    // its attribute.
    return kVxOk;
  }
  return kVxNotFound;
}

int32_t VxLwXMLElement::GetAttributeValue(const char* name, void* buffer, size_t size) const {
  if (!buffer || size == 0) return kVxInvalidArgument;
  int32_t code = kVxOk;
  VxLwXMLAttribute* attribute = GetAttribute(name, &code);
  // The buffer stays untouched when the attribute is missing, while an attribute without a value
  // fills it with zeros.
  if (!attribute) return code;
  return attribute->GetValue(buffer, size);
}

// ---- VxLwXMLComment

int32_t VxLwXMLComment::SerializedLength(int32_t a, int32_t b) const {
  if (a != 0 || b != 0) return 0;
  // The 7 is the length of the comment marks, 4 to open and 3 to close, so the text "ab" gives 9.
  return static_cast<int32_t>(ValueTextLength() + 7);
}

int32_t VxLwXMLComment::Write(VxLwXMLOutput* file, bool) const {
  if (!file) return kVxInvalidArgument;
  return file->WriteComment(*this);
}

// ---- creation

VxLwXMLElement* CreateElement(const char* name, int32_t* code) {
  VxLwXMLElement* element = new (std::nothrow) VxLwXMLElement;
  // Unlike a comment's text or an attribute's name, the name may be null or empty here; the
  // element is then created unnamed. Deleting a null element on the failure path does nothing.
  if (!element || (!IsEmpty(name) && element->SetName(name) != kVxOk)) {
    delete element;
    SetCode(code, kVxOutOfMemory);
    return nullptr;
  }
  SetCode(code, kVxOk);
  return element;
}

VxLwXMLComment* CreateComment(const char* text, int32_t* code) {
  if (IsEmpty(text)) {
    SetCode(code, kVxInvalidArgument);
    return nullptr;
  }
  VxLwXMLComment* comment = new (std::nothrow) VxLwXMLComment;
  // The value includes the terminator, so "hi" is stored with size 3.
  if (!comment || comment->SetValue(text, -1) != kVxOk) {
    delete comment;
    SetCode(code, kVxOutOfMemory);
    return nullptr;
  }
  SetCode(code, kVxOk);
  return comment;
}

VxLwXMLAttribute* CreateAttribute(const char* name, int32_t* code) {
  if (IsEmpty(name)) {
    SetCode(code, kVxInvalidArgument);
    return nullptr;
  }
  VxLwXMLAttribute* attribute = new (std::nothrow) VxLwXMLAttribute;
  if (!attribute || attribute->SetName(name) != kVxOk) {
    delete attribute;
    SetCode(code, kVxOutOfMemory);
    return nullptr;
  }
  SetCode(code, kVxOk);
  return attribute;
}
