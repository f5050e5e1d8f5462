// Library loading from the system folder and by full path, with the older Windows' way
// where the search flags are missing.
#include "library_loading.h"

#include <wchar.h>

#include "text.h"

LoadLibraryExWFn g_loadLibraryExW = nullptr;

namespace {

typedef BOOL(WINAPI* SetDefaultDllDirectoriesFn)(DWORD);

HMODULE Load(const wchar_t* file, DWORD flags) {
  return g_loadLibraryExW ? g_loadLibraryExW(file, nullptr, flags)
                          : LoadLibraryExW(file, nullptr, flags);
}

// The paths of this system are ANSI texts in the system code page.
bool Widen(const char* text, wchar_t (&wide)[kPathSize]) {
  return text && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kPathSize) > 0;
}

}  // namespace

bool RestrictLibrarySearch() {
  // Looked up, not imported: a Windows without it must still start the program.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  SetDefaultDllDirectoriesFn restrict =
      kernel ? LibraryFunction<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories")
             : nullptr;
  if (restrict && restrict(LOAD_LIBRARY_SEARCH_SYSTEM32)) return true;
  SetDllDirectoryW(L"");
  return false;
}

HMODULE LoadSystemLibrary(const char* file) {
  wchar_t name[kPathSize];
  if (!Widen(file, name)) return nullptr;
  HMODULE module = Load(name, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;

  // A name that the program's manifest redirects (common controls 6) resolves to its
  // side-by-side copy before any folder is searched; by name it stays that copy.
  ACTCTX_SECTION_KEYED_DATA redirected = {};
  redirected.cbSize = sizeof redirected;
  if (FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name,
                               &redirected)) {
    return Load(name, 0);
  }
  wchar_t path[kPathSize];
  UINT length = GetSystemDirectoryW(path, kPathSize);
  if (length == 0 || length + 1 + wcslen(name) >= kPathSize) return nullptr;
  path[length] = L'\\';
  wcscpy(path + length + 1, name);  // fits: measured above
  return Load(path, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadLibraryFromPath(const char* path) {
  wchar_t given[kPathSize];
  if (!Widen(path, given) || !given[0]) return nullptr;
  // The search flags want a full path.
  wchar_t full[kPathSize];
  DWORD length = GetFullPathNameW(given, kPathSize, full, nullptr);
  if (length == 0 || length >= kPathSize) return nullptr;
  HMODULE module =
      Load(full, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
  // The older way to the same: dependencies beside the library first.
  return Load(full, LOAD_WITH_ALTERED_SEARCH_PATH);
}
