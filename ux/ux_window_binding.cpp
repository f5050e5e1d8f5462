// The window binding both procedures share, and the registration of their classes.
#include "ux_window_binding.h"

#include "module.h"
#include "ux_accessible.h"
#include "ux_input_handler.h"

// Sets the flag only once the class is known to exist, so a failed registration returns 0 and the
// next call tries again.
int RegisterUxClass(const UxClassAttributes& attributes, bool* registered) {
  if (*registered) return 1;
  HINSTANCE instance = ThisModule();
  WNDCLASSA existing;
  // Just the lookup's success counts: the attributes found in `existing` are not compared with the
  // requested ones.
  if (!GetClassInfoA(instance, attributes.name, &existing)) {
    WNDCLASSA wc = {};
    wc.style = 0;
    wc.lpfnWndProc = attributes.procedure;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = kUxWindowExtraBytes;
    wc.hInstance = instance;
    wc.hIcon = nullptr;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);  // shared: never destroyed
    wc.hbrBackground = attributes.background;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = attributes.name;
    if (!RegisterClassA(&wc)) return 0;
  }
  *registered = true;
  return 1;
}

// The result is untyped and RunWindowProcedure casts it straight to its Window type, so the
// creation parameter must have been passed as that same type.
void* UxWindowBinding::CreationObject(LPARAM lParam) {
  const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  return create ? create->lpCreateParams : nullptr;
}

void UxWindowBinding::Attach(UxWin* object, HWND hwnd) {
  object->hwnd_ = hwnd;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

void UxWindowBinding::DetachIfAttached(UxWin* object, HWND hwnd) {
  // Compares pointer values without reading `object`, which may already be deleted.
  if (ObjectOf(hwnd) != object) return;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  object->hwnd_ = nullptr;
}

UxWin* UxWindowBinding::ObjectOf(HWND hwnd) {
  return reinterpret_cast<UxWin*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

namespace {

const char kFocusBeforeDeactivation[] = "PairwellEx.FocusBeforeDeactivation";

// A top-level window that is not a dialog gets the focus itself whenever it is activated
// again (DefWindowProc), so a message box or a dialog it owned would leave a keyboard user
// on the navigation list instead of the cell or button they were on. The child that had the
// focus is kept at deactivation and given it back at activation, as dialogs do.
bool KeepFocusAcrossActivation(HWND hwnd, WPARAM wParam, LRESULT* result) {
  if (GetParent(hwnd)) return false;  // only the top-level window is activated
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus)) {
      SetPropA(hwnd, kFocusBeforeDeactivation, focus);
    } else {
      RemovePropA(hwnd, kFocusBeforeDeactivation);
    }
    return false;
  }
  HWND kept = static_cast<HWND>(RemovePropA(hwnd, kFocusBeforeDeactivation));
  if (!kept || !IsWindow(kept) || !IsChild(hwnd, kept) || !IsWindowVisible(kept) ||
      IsIconic(hwnd)) {
    return false;
  }
  SetFocus(kept);
  *result = 0;
  return true;
}

}  // namespace

bool RouteInputMessage(UxWin* object, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
  UxInputHandler* handler = object->InputHandler();
  if (!handler) return false;
  switch (message) {
    case WM_KEYDOWN:
      if (!handler->OnKey(wParam, lParam)) return false;
      *result = 0;
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      handler->OnFocusChanged(message == WM_SETFOCUS);
      return false;
    case WM_UPDATEUISTATE:
      // The system records the state (and passes it to the children) first.
      *result = DefWindowProcA(hwnd, message, wParam, lParam);
      handler->OnUiStateChanged();
      return true;
    case WM_ACTIVATE:
      return KeepFocusAcrossActivation(hwnd, wParam, result);
    case WM_GETOBJECT:
      return AnswerGetObject(hwnd, handler->AccessibleSource(), wParam, lParam, result);
    default:
      if (message < WM_APP || message > 0xBFFF) return false;
      handler->OnOwnMessage(message, wParam, lParam);
      *result = 0;
      return true;
  }
}
