// Where the programs and the dispatchers load libraries from. A library looked for by name
// alone may be found in the program's folder or the current folder, where anyone who can
// write there could have put one of that name: Windows' own libraries therefore come from
// the system folder only, and every other library by its full path.
#ifndef PW_COMMON_LIBRARY_LOADING_H
#define PW_COMMON_LIBRARY_LOADING_H

#include <windows.h>

// A program's first call: every later load by name looks in the system folder only
// (SetDefaultDllDirectories). On a Windows without that function the current folder at
// least is taken out of the search (SetDllDirectory with an empty text). False in that
// case. Never called in a dispatcher: HotSync Manager's search order is its own.
bool RestrictLibrarySearch();

// One of Windows' libraries ("version.dll") from the system folder; null when it is not
// there. The caller frees it.
HMODULE LoadSystemLibrary(const char* file);

// A library by its full path (a relative one is taken from the current folder), with its
// own dependencies looked for in its folder, then in the system folder. Null on failure.
// Does not change the process's search order. The caller frees it.
HMODULE LoadLibraryFromPath(const char* path);

// A function of a loaded library by name, as its type; null when it is not exported.
template <typename Fn>
Fn LibraryFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// What the loader calls instead of LoadLibraryExW when set, so that a test can stand in for
// a Windows without the search flags (one without update KB2533623 refuses them with
// ERROR_INVALID_PARAMETER). Null: Windows' own.
typedef HMODULE(WINAPI* LoadLibraryExWFn)(LPCWSTR, HANDLE, DWORD);
extern LoadLibraryExWFn g_loadLibraryExW;

#endif
