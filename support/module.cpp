// The module that the calling code is linked into, and its directory.
#include "module.h"

#include "text.h"

// The linker's symbol for the start of the current image: a DLL's own handle inside a
// DLL, the program's inside a program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

HMODULE ThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }

void DirectoryOf(const char* path, char* buffer, int size) {
  const char* end = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') end = p + 1;
  }
  if (end == path) {  // no separator: keep a drive prefix such as "C:"
    if (path[0] && path[1] == ':') end = path + 2;
  }
  CopyTextPrefix(buffer, static_cast<size_t>(size), path, static_cast<size_t>(end - path));
}

int GetModuleDirectory(HMODULE module, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  char file[kPathSize];
  DWORD length = GetModuleFileNameA(module, file, kPathSize);
  // A name that filled the buffer was cut; its directory could be some other folder.
  if (length == 0 || length >= kPathSize) return 0;
  file[length] = '\0';
  DirectoryOf(file, buffer, kPathSize);
  return 1;
}
