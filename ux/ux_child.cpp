// UxChild: UxChild_Class, ChildWndProc's routing and the child's default handlers.
#include "ux_child.h"

#include "module.h"

const char kChildClassName[] = "UxChild_Class";

namespace {

bool g_childClassRegistered = false;

// Routes a message to its handler; returns true with `result` when the handler's answer
// is the message's result, false when DefWindowProcA must follow.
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
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      child->OnPaint(hdc);
      EndPaint(hwnd, &paint);
      return false;
    }
    case WM_SETCURSOR:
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
  if (g_childClassRegistered) return 1;
  HINSTANCE instance = ThisModule();
  WNDCLASSA existing;
  if (!GetClassInfoA(instance, kChildClassName, &existing)) {
    WNDCLASSA wc = {};
    wc.style = 0;
    wc.lpfnWndProc = UxChild::ChildWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = kUxWindowExtraBytes;
    wc.hInstance = instance;
    wc.hIcon = nullptr;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);  // shared: never destroyed
    wc.hbrBackground = nullptr;                    // the background is never erased
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kChildClassName;
    if (!RegisterClassA(&wc)) return 0;
  }
  g_childClassRegistered = true;
  return 1;
}

UxChild::UxChild() {}

UxChild::~UxChild() { DetachFromWindowData(); }

int UxChild::Create(HWND parent, const RECT* rect, DWORD style, DWORD exStyle) {
  if (!RegisterChildClass()) return 0;
  int x = 0, y = 0, width = 0, height = 0;
  if (rect) {
    x = rect->left;
    y = rect->top;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
  }
  hwnd_ = CreateWindowExA(exStyle, kChildClassName, nullptr, style | WS_CHILD, x, y, width,
                          height, parent, nullptr, ThisModule(), this);
  return IsWindow(hwnd_) ? 1 : 0;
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
  return DefWindowProcA(hwnd_, WM_NOTIFY, wParam, lParam);
}

LRESULT UxChild::OnHScroll(WPARAM, LPARAM) { return 0; }
LRESULT UxChild::OnVScroll(WPARAM, LPARAM) { return 0; }

LRESULT CALLBACK UxChild::ChildWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    UxChild* child = static_cast<UxChild*>(create->lpCreateParams);
    if (child) {
      // Both before any handler runs, so OnCreate can use the handle.
      child->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(child));
      if (child->OnCreate(wParam, lParam) == kCreateFailed) return kCreateFailed;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  UxChild* child = reinterpret_cast<UxChild*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (child) {
    LRESULT result = 0;
    if (RouteChildMessage(child, hwnd, message, wParam, lParam, &result)) return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
