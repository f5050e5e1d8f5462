// The reader's growable texts.
#include "vx_lw_xml_text_buffer.h"

#include <stdlib.h>
#include <string.h>

namespace {
constexpr size_t kSmallestBufferSize = 16;
}  // namespace

bool VxLwXMLTextBuffer::Reserve(size_t wanted) {
  if (wanted <= capacity) return true;
  // Doubling keeps long values linear to read; saved contexts start small, as a deeply
  // nested file keeps one per open element.
  size_t grown = capacity ? capacity : kSmallestBufferSize;
  while (grown < wanted) grown *= 2;
  char* block = static_cast<char*>(realloc(data, grown));
  if (!block) return false;
  if (!data) block[0] = '\0';
  data = block;
  capacity = grown;
  return true;
}

bool VxLwXMLTextBuffer::Append(const char* run, size_t n) {
  if (length + n >= capacity && !Reserve(length + n + 1)) return false;
  memcpy(data + length, run, n);
  length += n;
  data[length] = '\0';
  return true;
}

bool VxLwXMLTextBuffer::Assign(const VxLwXMLTextBuffer& other) {
  if (!Reserve(other.length + 1)) return false;
  if (other.length) memcpy(data, other.data, other.length);
  length = other.length;
  data[length] = '\0';
  return true;
}

void VxLwXMLTextBuffer::Free() {
  free(data);
  data = nullptr;
  length = capacity = 0;
}
