// The shell's "open" verbs, with shell32 loaded only when one is first used: it serves the
// help, the web link, the log and PocketMirror's tool, all on a click, and loading it with
// the program would lengthen every start.
#include "shell_open.h"

#include "library_loading.h"

namespace {

typedef HINSTANCE(WINAPI* ShellExecuteFn)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
typedef BOOL(WINAPI* ShellExecuteExFn)(SHELLEXECUTEINFOA*);

// Kept loaded once loaded: the shell may still be working for the program.
HMODULE Shell32() {
  static HMODULE shell = LoadSystemLibrary("shell32.dll");
  return shell;
}

template <typename Fn>
Fn ShellFunction(const char* name) {
  HMODULE shell = Shell32();
  return shell ? LibraryFunction<Fn>(shell, name) : nullptr;
}

}  // namespace

HINSTANCE ShellOpen(HWND owner, const char* verb, const char* file, const char* parameters,
                    const char* directory, int show) {
  static const ShellExecuteFn execute = ShellFunction<ShellExecuteFn>("ShellExecuteA");
  if (!execute) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
  return execute(owner, verb, file, parameters, directory, show);
}

BOOL ShellOpenEx(SHELLEXECUTEINFOA* info) {
  static const ShellExecuteExFn execute = ShellFunction<ShellExecuteExFn>("ShellExecuteExA");
  if (!execute) {
    SetLastError(ERROR_DLL_NOT_FOUND);
    return FALSE;
  }
  return execute(info);
}
