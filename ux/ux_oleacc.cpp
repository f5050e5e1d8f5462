// The accessibility library, loaded once from the system folder and kept for the rest of the
// process: the objects it hands to screen readers live as long as their clients hold them.
#include "ux_oleacc.h"

#include "library_loading.h"

namespace {

typedef LRESULT(WINAPI* LresultFromObjectFn)(REFIID, WPARAM, IUnknown*);
typedef HRESULT(WINAPI* AccessibleObjectFromWindowFn)(HWND, DWORD, REFIID, void**);

struct AccessibilityFunctions {
  LresultFromObjectFn lresultFromObject;
  AccessibleObjectFromWindowFn accessibleObjectFromWindow;
};

AccessibilityFunctions Resolve() {
  AccessibilityFunctions functions = {};
  HMODULE library = LoadSystemLibrary("oleacc.dll");  // kept: see above
  if (!library) return functions;
  functions.lresultFromObject = LibraryFunction<LresultFromObjectFn>(library, "LresultFromObject");
  functions.accessibleObjectFromWindow =
      LibraryFunction<AccessibleObjectFromWindowFn>(library, "AccessibleObjectFromWindow");
  return functions;
}

const AccessibilityFunctions& Functions() {
  static const AccessibilityFunctions functions = Resolve();
  return functions;
}

}  // namespace

LRESULT UxLresultFromObject(REFIID riid, WPARAM wParam, IUnknown* object) {
  LresultFromObjectFn lresult = Functions().lresultFromObject;
  return lresult ? lresult(riid, wParam, object) : static_cast<LRESULT>(E_NOTIMPL);
}

HRESULT UxAccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object) {
  AccessibleObjectFromWindowFn find = Functions().accessibleObjectFromWindow;
  if (!find) {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  return find(window, objectId, riid, object);
}
