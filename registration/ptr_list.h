// PtrList: an ordered list of untyped pointers with a cursor. It owns its nodes, never
// the items: whoever put an item in frees it.
#ifndef PW_REGISTRATION_PTR_LIST_H
#define PW_REGISTRATION_PTR_LIST_H

class PtrList {
 public:
  PtrList() = default;
  ~PtrList() { Clear(); }
  PtrList(const PtrList&) = delete;
  PtrList& operator=(const PtrList&) = delete;

  // Appends at the tail, which becomes the cursor. False for a null item.
  bool Append(void* item);
  // The first item (null when empty); the cursor moves to the head.
  void* First();
  // The item after the cursor, or null at the last index or when empty.
  void* Next();
  // The item with this index, walking from the cursor, which follows; null when the index
  // is not below the count or the cursor is lost (First repairs it).
  void* GetAt(int index);
  // Removes every node (not the items) and zeroes every field.
  void Clear();

  int Count() const { return count_; }

 private:
  struct Node {
    void* item;
    int index;  // fixed when appended
    Node* previous;
    Node* next;
  };

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* cursor_ = nullptr;  // the node last visited
  int count_ = 0;           // also the index the next item gets
  int cursorIndex_ = 0;
};

#endif
