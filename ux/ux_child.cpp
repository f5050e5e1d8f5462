// UxChild: UxChild_Class, ChildWndProc's routing and the child's default handlers.
#include "ux_child.h"

#include "module.h"
#include "ux_window_binding.h"

// Turns the messages of one window class into virtual calls on the object behind the window.
// Create registers the class and passes `this` as the creation parameter; ChildWndProc hands its
// messages to RunWindowProcedure together with RouteChildMessage, which picks the handler. Apart
// from OnNotify, the default handlers just return 0, so a subclass overrides only what it needs.
const char kChildClassName[] = "UxChild_Class";

namespace {

bool g_childClassRegistered = false;

// True means the message is answered with *result. False leaves *result unwritten and drops the
// handler's own return value, so an OnSize that returns 5 has the same effect as one that returns
// 0. WM_CREATE has no case here.
bool RouteChildMessage(UxChild* child, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
  switch (message) {
    case WM_DESTROY: child->OnDestroy(wParam, lParam); return false;
    case WM_SIZE: child->OnSize(wParam, lParam); return false;
    case WM_DRAWITEM: child->OnDrawItem(wParam, lParam); return false;
    case WM_COMMAND: child->OnCommand(wParam, lParam); return false;
    case WM_HSCROLL: child->OnHScroll(wParam, lParam); return false;
    case WM_VSCROLL: child->OnVScroll(wParam, lParam); return false;
    case WM_MOUSEMOVE: child->OnMouseMove(wParam, lParam); return false;
    case WM_LBUTTONDOWN: child->OnLButtonDown(wParam, lParam); return false;
    case WM_LBUTTONUP: child->OnLButtonUp(wParam, lParam); return false;
    case WM_RBUTTONDOWN: child->OnRButtonDown(wParam, lParam); return false;
    case WM_RBUTTONUP: child->OnRButtonUp(wParam, lParam); return false;
    case WM_PAINT: PaintWindow(child, hwnd); return false;
    case WM_SETCURSOR:
      // Answering TRUE ends the cursor handling; default processing could otherwise replace the
      // hover cursor.
      if (!ShowHoverCursor(child, wParam, lParam)) return false;
      *result = TRUE;
      return true;
    case WM_NOTIFY:
      // The sending control reads this answer (custom draw, tooltips, ...).
      *result = child->OnNotify(wParam, lParam);
      return true;
    default:
      return false;
  }
}

}  // namespace

int RegisterChildClass() {
  // No background brush: a page is never erased before it paints.
  static const UxClassAttributes kChildClass = {kChildClassName, UxChild::ChildWndProc,
                                                nullptr};
  return RegisterUxClass(kChildClass, &g_childClassRegistered);
}

UxChild::UxChild() {}

UxChild::~UxChild() { DetachFromWindowData(); }

int UxChild::Create(HWND parent, const RECT* rect, DWORD style, DWORD exStyle) {
  if (!RegisterChildClass()) return 0;
  int x = 0, y = 0, width = 0, height = 0;
  if (rect) {
    x = rect->left;
    y = rect->top;
    // CreateWindowExA takes a size, not edges: left 10 and right 110 give width 100.
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
  }
  // The window never frees a child object, so `this` is safe to use whatever the
  // handlers did during creation.
  HWND hwnd = CreateWindowExA(exStyle, kChildClassName, nullptr, style | WS_CHILD, x, y, width,
                              height, parent, nullptr, ThisModule(), this);
  // A handler may destroy the window during creation, so the handle is tested before it is kept; a
  // null or dead one leaves hwnd_ null and makes the result 0.
  hwnd_ = IsWindow(hwnd) ? hwnd : nullptr;
  return hwnd_ ? 1 : 0;
}

LRESULT UxChild::OnCreate(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnMouseMove(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnLButtonDown(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnLButtonUp(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnRButtonDown(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnRButtonUp(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnPaint(HDC) { return 0; }
LRESULT UxChild::OnDrawItem(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnSize(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnDestroy(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnCommand(WPARAM, LPARAM) { return 0; }

LRESULT UxChild::OnNotify(WPARAM wParam, LPARAM lParam) {
  // Unlike the other defaults, this value reaches the sending control through RouteChildMessage,
  // so an override must return a real answer.
  return DefWindowProcA(hwnd_, WM_NOTIFY, wParam, lParam);
}

LRESULT UxChild::OnHScroll(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnVScroll(WPARAM, LPARAM) { return 0; }

LRESULT CALLBACK UxChild::ChildWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunWindowProcedure<UxChild>(hwnd, message, wParam, lParam, RouteChildMessage);
}
