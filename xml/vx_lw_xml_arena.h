// The blocks a read tree is carved from: one allocation for many nodes and their texts.
#ifndef PW_XML_VX_LW_XML_ARENA_H
#define PW_XML_VX_LW_XML_ARENA_H

#include <stddef.h>

// A block lives as long as anything carved from it: the arena closes it when it moves on
// to the next one, and the deletion of the last object of a closed block frees it. So a
// node taken out of a read tree stays valid after the rest of the tree is gone.
struct VxLwXMLArenaBlock {
  size_t live;  // objects carved from here and not yet deleted
  bool open;    // the arena still carves from here
  char* next;   // the free space
  char* end;
};

class VxLwXMLArena {
 public:
  VxLwXMLArena() = default;
  ~VxLwXMLArena();  // closes the current block
  VxLwXMLArena(const VxLwXMLArena&) = delete;
  VxLwXMLArena& operator=(const VxLwXMLArena&) = delete;

  // Room for an object, aligned for pointers, counted in its block (*block); null when
  // memory runs out.
  void* AllocateObject(size_t size, VxLwXMLArenaBlock** block);
  // Room for `size` bytes that belong to `owner`, when owner was carved from the current
  // block and that block has the room; null otherwise (the caller then takes the heap).
  // Such bytes live exactly as long as their owner, as its block does. `alignment` is a
  // power of two.
  char* AllocateFor(const void* owner, size_t size, size_t alignment = 1);

  // An object carved from `block` was deleted.
  static void Release(VxLwXMLArenaBlock* block);

 private:
  void Close();

  VxLwXMLArenaBlock* current_ = nullptr;  // open; freed by its last object once closed
  size_t nextSize_ = 0;
};

#endif
