// The reader's growable texts: always zero-terminated, no length limit. Internal to the reader.
#ifndef PW_XML_VX_LW_XML_TEXT_BUFFER_H
#define PW_XML_VX_LW_XML_TEXT_BUFFER_H

#include <stddef.h>

struct VxLwXMLTextBuffer {
  // Owned, and released by Free() only: buffers live in a stack that realloc moves.
  char* data = nullptr;
  size_t length = 0;
  size_t capacity = 0;

  bool Reserve(size_t wanted);
  bool Append(char c) {
    if (c == '\0') return true;  // a zero byte ends a text: nothing to keep
    if (length + 1 >= capacity && !Reserve(length + 2)) return false;
    data[length++] = c;
    data[length] = '\0';
    return true;
  }
  // n bytes none of which is zero.
  bool Append(const char* run, size_t n);
  bool Assign(const VxLwXMLTextBuffer& other);
  void Swap(VxLwXMLTextBuffer& other) {
    VxLwXMLTextBuffer keep = *this;
    *this = other;
    other = keep;
  }
  void Clear() {
    length = 0;
    if (data) data[0] = '\0';
  }
  void Free();
};

#endif
