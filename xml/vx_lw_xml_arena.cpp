// The blocks a read tree is carved from.
#include "vx_lw_xml_arena.h"

#include <stdint.h>
#include <stdlib.h>

namespace {

// Small documents (a few users) stay small; large ones need few blocks.
constexpr size_t kFirstBlockSize = 4096;
// Block sizes double from 4096 up to this limit.
constexpr size_t kLargestBlockSize = 65536;
constexpr size_t kAlignment = alignof(void*);

// Rounds up to a multiple of the alignment, which must be a power of two: with 8, 13 becomes (13 +
// 7) & ~7 = 16.
constexpr size_t AlignedUp(size_t n) { return (n + kAlignment - 1) & ~(kAlignment - 1); }

char* Data(VxLwXMLArenaBlock* block) {
  return reinterpret_cast<char*>(block) + AlignedUp(sizeof(VxLwXMLArenaBlock));
}

}  // namespace

VxLwXMLArena::~VxLwXMLArena() { Close(); }

void VxLwXMLArena::Close() {
  if (!current_) return;
  current_->open = false;
  // Objects may all be gone while the block was still open; no later Release would free it then.
  if (current_->live == 0) free(current_);
  current_ = nullptr;
}

void VxLwXMLArena::Release(VxLwXMLArenaBlock* block) {
  if (--block->live == 0 && !block->open) free(block);
}

void* VxLwXMLArena::AllocateObject(size_t size, VxLwXMLArenaBlock** block) {
  size = AlignedUp(size);
  if (current_) {
    // Texts leave the free space unaligned.
    uintptr_t at = AlignedUp(reinterpret_cast<uintptr_t>(current_->next));
    // Aligning can move past the end, so that is checked before the subtraction, which would wrap
    // around.
    if (at <= reinterpret_cast<uintptr_t>(current_->end) &&
        size <= static_cast<size_t>(reinterpret_cast<uintptr_t>(current_->end) - at)) {
      current_->next = reinterpret_cast<char*>(at) + size;
      ++current_->live;
      *block = current_;
      return reinterpret_cast<void*>(at);
    }
  }
  size_t header = AlignedUp(sizeof(VxLwXMLArenaBlock));
  size_t blockSize = nextSize_ ? nextSize_ : kFirstBlockSize;
  // An object larger than the planned block gets a block that just holds it.
  if (blockSize < header + size) blockSize = header + size;
  VxLwXMLArenaBlock* fresh = static_cast<VxLwXMLArenaBlock*>(malloc(blockSize));
  if (!fresh) return nullptr;
  // Closed only once the new block exists, so running out of memory leaves the current one usable.
  Close();
  nextSize_ = blockSize * 2 <= kLargestBlockSize ? blockSize * 2 : kLargestBlockSize;
  fresh->live = 1;
  fresh->open = true;
  fresh->next = Data(fresh) + size;
  fresh->end = reinterpret_cast<char*>(fresh) + blockSize;
  current_ = fresh;
  *block = fresh;
  return Data(fresh);
}

char* VxLwXMLArena::AllocateFor(const void* owner, size_t size, size_t alignment) {
  if (!current_) return nullptr;
  uintptr_t from = reinterpret_cast<uintptr_t>(owner);
  uintptr_t at = (reinterpret_cast<uintptr_t>(current_->next) + alignment - 1) &
                 ~static_cast<uintptr_t>(alignment - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(current_->end);
  // Bytes are not counted in live, so they may only go to an owner in this same block, whose count
  // keeps them alive.
  if (from < reinterpret_cast<uintptr_t>(Data(current_)) ||
      from >= reinterpret_cast<uintptr_t>(current_->next) || at > end || size > end - at) {
    return nullptr;
  }
  current_->next = reinterpret_cast<char*>(at + size);
  return reinterpret_cast<char*>(at);
}
