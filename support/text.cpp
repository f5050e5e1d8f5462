// Bounded text helpers.
#include "text.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

// Copies, appends and formats text within a given capacity. CopyText, AppendText and FileTitleOf
// all end in CopyTextPrefix, which holds the cutting rule.
bool CopyText(char* dst, size_t capacity, const char* src) {
  return CopyTextPrefix(dst, capacity, src, src ? strlen(src) : 0);
}

bool CopyTextPrefix(char* dst, size_t capacity, const char* src, size_t length) {
  if (!dst || capacity == 0) return false;
  if (!src) src = "";
  // strnlen never looks beyond length, so src may lack a terminator there.
  length = strnlen(src, length);
  bool fits = length < capacity;
  if (!fits) length = capacity - 1;
  // memmove allows src and dst to overlap.
  memmove(dst, src, length);
  dst[length] = '\0';
  return fits;
}

bool AppendText(char* dst, size_t capacity, const char* src) {
  if (!dst || capacity == 0) return false;
  size_t used = strnlen(dst, capacity);
  if (used >= capacity) {  // not terminated: terminate it, nothing fits
    dst[capacity - 1] = '\0';
    return src == nullptr || *src == '\0';
  }
  // The old terminator is overwritten: with 4 of 8 bytes used, 4 remain, for three characters and
  // a new terminator.
  return CopyText(dst + used, capacity - used, src);
}

bool FormatText(char* dst, size_t capacity, const char* format, ...) {
  if (!dst || capacity == 0) return false;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(dst, capacity, format, args);
  va_end(args);
  dst[capacity - 1] = '\0';
  // vsnprintf returns the length of the uncut text, or a negative number on failure.
  return n >= 0 && static_cast<size_t>(n) < capacity;
}

void FileTitleOf(const char* path, char* dst, size_t capacity) {
  if (!dst || capacity == 0) return;
  if (!path) path = "";
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  }
  // Searched only after the last separator, so a dot in a folder name doesn't count.
  const char* dot = strrchr(name, '.');
  CopyTextPrefix(dst, capacity, name, dot ? static_cast<size_t>(dot - name) : strlen(name));
}
