// The ordered pointer list with a cursor.
#include "ptr_list.h"

#include <new>

bool PtrList::Append(void* item) {
  if (!item) return false;
  // The index is the count before the append, so the third item gets 2. A failed allocation leaves
  // the list unchanged.
  Node* node = new (std::nothrow) Node{item, count_, tail_, nullptr};
  if (!node) return false;
  if (!head_) {
    head_ = node;
  } else {
    tail_->next = node;
  }
  tail_ = node;
  cursor_ = node;
  cursorIndex_ = node->index;
  ++count_;
  return true;
}

void* PtrList::First() {
  cursor_ = head_;
  cursorIndex_ = 0;
  return head_ ? head_->item : nullptr;
}

void* PtrList::Next() {
  if (count_ == 0 || cursorIndex_ >= count_ - 1) return nullptr;
  return GetAt(cursorIndex_ + 1);
}

void* PtrList::GetAt(int index) {
  if (index < 0 || index >= count_ || !cursor_) return nullptr;
  while (cursor_) {
    if (cursor_->index == index) {
      cursorIndex_ = index;
      return cursor_->item;
    }
    // Indexes rise by one along next, so comparing with the cursor's index gives the direction:
    // from 4, GetAt(1) follows previous three times.
    cursor_ = index > cursorIndex_ ? cursor_->next : cursor_->previous;
    if (cursor_) cursorIndex_ = cursor_->index;
  }
  return nullptr;  // ran off an end; the cursor stays lost until First
}

void PtrList::Clear() {
  Node* node = head_;
  while (node) {
    // The link is read first, because the node is gone after the delete.
    Node* next = node->next;
    delete node;
    node = next;
  }
  head_ = tail_ = cursor_ = nullptr;
  count_ = 0;
  cursorIndex_ = 0;
}
