// The module that the calling code is linked into (a dispatcher DLL or a program), and the
// directory its file lives in.
#ifndef PW_SUPPORT_MODULE_H
#define PW_SUPPORT_MODULE_H

#include <windows.h>

// The handle of the module (EXE or DLL) this code was linked into.
HMODULE ThisModule();

// Drive and directory of the module's file, ending with a backslash. A null module means
// the running program. Returns 1, or 0 for a null buffer (at least 260 bytes) or a name
// too long for it.
int GetModuleDirectory(HMODULE module, char* buffer);
// Drive and directory of a file path, everything up to its last separator (a bare "C:"
// prefix when there is none), cut to `size` bytes.
void DirectoryOf(const char* path, char* buffer, int size);

#endif
