// UxFrame: UxFrame_Class, FrameWndProc's routing and the frame's default handlers.
#include "ux_frame.h"

#include "module.h"

const char kFrameClassName[] = "UxFrame_Class";

namespace {

bool g_frameClassRegistered = false;

// Routes a message to its handler; returns true with `result` when the handler's answer
// ends the message, false when DefWindowProcA must follow.
bool RouteFrameMessage(UxFrame* frame, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
  switch (message) {
    case WM_COMMAND: frame->OnCommand(wParam, lParam); return false;
    case WM_SIZE: frame->OnSize(wParam, lParam); return false;
    case WM_GETMINMAXINFO: frame->OnGetMinMaxInfo(wParam, lParam); return false;
    case WM_NOTIFY: frame->OnNotify(wParam, lParam); return false;
    case WM_NCDESTROY: frame->OnNcDestroy(wParam, lParam); return false;
    case WM_MOUSEMOVE: frame->OnMouseMove(wParam, lParam); return false;
    case WM_LBUTTONDOWN: frame->OnLButtonDown(wParam, lParam); return false;
    case WM_LBUTTONUP: frame->OnLButtonUp(wParam, lParam); return false;
    case WM_RBUTTONDOWN: frame->OnRButtonDown(wParam, lParam); return false;
    case WM_RBUTTONUP: frame->OnRButtonUp(wParam, lParam); return false;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      frame->OnPaint(hdc);
      EndPaint(hwnd, &paint);
      return false;
    }
    case WM_NCHITTEST:
      // How a borderless frame makes areas draggable: the handler may answer HTCAPTION.
      *result = frame->OnNcHitTest(wParam, lParam);
      return true;
    case WM_TIMER:
      if (frame->OnTimer(wParam, lParam) != 0) return false;
      *result = 0;
      return true;
    case WM_CLOSE:
      if (frame->OnClose(wParam, lParam) != 0) return false;  // DefWindowProcA destroys
      *result = 0;
      return true;
    case WM_ERASEBKGND:
      *result = frame->OnEraseBkgnd(wParam, lParam);
      return true;
    case WM_SETCURSOR:
      if (!ShowHoverCursor(frame, wParam, lParam)) return false;
      *result = TRUE;
      return true;
    case WM_DESTROY:
      frame->OnDestroy(wParam, lParam);
      // The window owns its object; detached here, so WM_NCDESTROY finds none.
      delete frame;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      return false;
    default:
      return false;
  }
}

}  // namespace

int RegisterFrameClass() {
  if (g_frameClassRegistered) return 1;
  HINSTANCE instance = ThisModule();
  WNDCLASSA existing;
  if (!GetClassInfoA(instance, kFrameClassName, &existing)) {
    WNDCLASSA wc = {};
    wc.style = 0;
    wc.lpfnWndProc = UxFrame::FrameWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = kUxWindowExtraBytes;
    wc.hInstance = instance;
    wc.hIcon = nullptr;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);  // shared: never destroyed
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));  // stock
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kFrameClassName;
    if (!RegisterClassA(&wc)) return 0;
  }
  g_frameClassRegistered = true;
  return 1;
}

UxFrame::UxFrame() {}

UxFrame::~UxFrame() { DetachFromWindowData(); }

int UxFrame::Create(HWND parent, DWORD style, const RECT* rect, const char* title) {
  if (!RegisterFrameClass()) return 0;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
  if (rect) {
    x = rect->left;
    y = rect->top;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
  }
  HWND hwnd = CreateWindowExA(0, kFrameClassName, title, style, x, y, width, height, parent,
                              nullptr, ThisModule(), this);
  // Creation either succeeded (the window now owns this object) or failed before or at
  // WM_CREATE (the object was never kept): either way it is alive here.
  hwnd_ = hwnd;
  if (!IsWindow(hwnd_)) return 0;
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  return 1;
}

LRESULT UxFrame::OnCreate(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnCommand(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnMouseMove(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnLButtonDown(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnLButtonUp(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnRButtonDown(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnRButtonUp(WPARAM, LPARAM) { return 0; }

LRESULT UxFrame::OnPaint(HDC hdc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));  // a system brush: not deleted
  return 0;
}

LRESULT UxFrame::OnSize(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnGetMinMaxInfo(WPARAM, LPARAM) { return 0; }

LRESULT UxFrame::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd_, WM_NCHITTEST, wParam, lParam);
}

LRESULT UxFrame::OnTimer(WPARAM, LPARAM) { return 1; }
LRESULT UxFrame::OnNcDestroy(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnDestroy(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnNotify(WPARAM, LPARAM) { return 0; }
LRESULT UxFrame::OnClose(WPARAM, LPARAM) { return 1; }

LRESULT UxFrame::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd_, WM_ERASEBKGND, wParam, lParam);
}

LRESULT CALLBACK UxFrame::FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    UxFrame* frame = static_cast<UxFrame*>(create->lpCreateParams);
    if (frame) {
      // Both before any handler runs, so OnCreate can use the handle.
      frame->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
      if (frame->OnCreate(wParam, lParam) == kCreateFailed) {
        // The failed window is destroyed next; its WM_DESTROY must not free the object,
        // which stays with the caller of Create.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        frame->hwnd_ = nullptr;
        return kCreateFailed;
      }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  UxFrame* frame = reinterpret_cast<UxFrame*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (frame) {
    LRESULT result = 0;
    if (RouteFrameMessage(frame, hwnd, message, wParam, lParam, &result)) return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
