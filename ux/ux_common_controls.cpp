// The common controls library, loaded once from the system folder and kept for the rest of
// the process: its window classes and subclass procedures stay in use until the end.
#include "ux_common_controls.h"

#include "library_loading.h"

namespace {

typedef BOOL(WINAPI* InitCommonControlsExFn)(const INITCOMMONCONTROLSEX*);
typedef BOOL(WINAPI* SetWindowSubclassFn)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
typedef BOOL(WINAPI* RemoveWindowSubclassFn)(HWND, SUBCLASSPROC, UINT_PTR);
typedef LRESULT(WINAPI* DefSubclassProcFn)(HWND, UINT, WPARAM, LPARAM);

struct CommonControls {
  InitCommonControlsExFn initCommonControlsEx;
  SetWindowSubclassFn setWindowSubclass;
  RemoveWindowSubclassFn removeWindowSubclass;
  DefSubclassProcFn defSubclassProc;
};

CommonControls Resolve() {
  CommonControls functions = {};
  HMODULE library = LoadSystemLibrary("comctl32.dll");  // kept: see above
  if (!library) return functions;
  functions.initCommonControlsEx =
      LibraryFunction<InitCommonControlsExFn>(library, "InitCommonControlsEx");
  functions.setWindowSubclass = LibraryFunction<SetWindowSubclassFn>(library, "SetWindowSubclass");
  functions.removeWindowSubclass =
      LibraryFunction<RemoveWindowSubclassFn>(library, "RemoveWindowSubclass");
  functions.defSubclassProc = LibraryFunction<DefSubclassProcFn>(library, "DefSubclassProc");
  return functions;
}

const CommonControls& Functions() {
  static const CommonControls functions = Resolve();
  return functions;
}

}  // namespace

BOOL UxInitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  InitCommonControlsExFn init = Functions().initCommonControlsEx;
  return init ? init(controls) : FALSE;
}

BOOL UxSetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  SetWindowSubclassFn subclass = Functions().setWindowSubclass;
  return subclass ? subclass(window, procedure, id, data) : FALSE;
}

BOOL UxRemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  RemoveWindowSubclassFn remove = Functions().removeWindowSubclass;
  return remove ? remove(window, procedure, id) : FALSE;
}

LRESULT UxDefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DefSubclassProcFn next = Functions().defSubclassProc;
  // Only a subclass procedure calls this, and none is installed without the library.
  return next ? next(window, message, wParam, lParam)
              : DefWindowProcA(window, message, wParam, lParam);
}
