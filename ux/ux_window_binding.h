// What both window procedures share: the object attached at WM_CREATE and found again for
// every later message, the paint bracket and the class registration.
#ifndef PW_UX_UX_WINDOW_BINDING_H
#define PW_UX_UX_WINDOW_BINDING_H

#include <windows.h>

#include "ux_win.h"

// The attributes in which UxFrame_Class and UxChild_Class differ; the rest (class style 0,
// no class extra bytes, the reserved window extra bytes, no icon or menu, the arrow) are
// the same for both.
struct UxClassAttributes {
  const char* name;
  WNDPROC procedure;
  HBRUSH background;  // stock, or null: the background is never erased
};

// Registers the class once per process; `registered` is the class's own flag. A class of
// that name the module registered already is reused. Returns 1 when the class is available.
int RegisterUxClass(const UxClassAttributes& attributes, bool* registered);

// The object a window's user data names, in both directions.
class UxWindowBinding {
 public:
  // The object of the creation parameters that WM_CREATE's lParam points to; may be null.
  static void* CreationObject(LPARAM lParam);
  // Handle into the object, then the object into the user data: before any handler runs.
  static void Attach(UxWin* object, HWND hwnd);
  // Undoes Attach, but only while the window still names `object`: a handler may have
  // destroyed the window and with it a frame object, which must not be touched then.
  static void DetachIfAttached(UxWin* object, HWND hwnd);
  // Null before WM_CREATE and after detachment.
  static UxWin* ObjectOf(HWND hwnd);
};

// One message to a routing table: true with `result` when the handler's answer is the
// message's result, false when DefWindowProcA follows.
template <class Window>
using UxRoute = bool (*)(Window* object, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* result);

// Keys, focus, UI state, accessibility and the window's own WM_APP messages, for an
// object with an input handler: true with `result` when the message ends here.
bool RouteInputMessage(UxWin* object, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result);

// The window procedure of both classes; `route` is the class's own table. Messages before
// WM_CREATE and after detachment reach DefWindowProcA alone.
template <class Window>
LRESULT RunWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                           UxRoute<Window> route) {
  if (message == WM_CREATE) {
    Window* object = static_cast<Window*>(UxWindowBinding::CreationObject(lParam));
    if (object) {
      UxWindowBinding::Attach(object, hwnd);
      if (object->OnCreate(wParam, lParam) == kCreateFailed) {
        // Win32 destroys the window next; no handler runs after a failed OnCreate, and a
        // frame's object stays with the caller of Create.
        UxWindowBinding::DetachIfAttached(object, hwnd);
        return kCreateFailed;
      }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  Window* object = static_cast<Window*>(UxWindowBinding::ObjectOf(hwnd));
  LRESULT result = 0;
  if (object && (RouteInputMessage(object, hwnd, message, wParam, lParam, &result) ||
                 route(object, hwnd, message, wParam, lParam, &result))) {
    return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// WM_PAINT: the handler draws on the paint structure's device context, between BeginPaint
// and EndPaint, which validate the window.
template <class Window>
void PaintWindow(Window* object, HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  object->OnPaint(hdc);
  EndPaint(hwnd, &paint);
}

#endif
