// UxFrame: UxFrame_Class, FrameWndProc's routing and the frame's default handlers.
#include "ux_frame.h"

#include "module.h"
#include "ux_scale.h"
#include "ux_window_binding.h"

const char kFrameClassName[] = "UxFrame_Class";

namespace {

bool g_frameClassRegistered = false;

// A frame whose Create is still running. Its window's WM_DESTROY leaves the object alone
// and notes it here, so that Create can answer 0 and the object stays the caller's: freed
// here, the caller's own delete (the program start-up's, on 0) would be a second one.
struct PendingCreation {
  const UxFrame* frame;
  bool windowDestroyed;
  PendingCreation* outer;  // a frame created while another one's Create runs
};
PendingCreation* g_pendingCreations = nullptr;  // innermost first; the UI thread's only

PendingCreation* PendingCreationOf(const UxFrame* frame) {
  for (PendingCreation* p = g_pendingCreations; p; p = p->outer) {
    if (p->frame == frame) return p;
  }
  return nullptr;
}

// The window is going: it frees its object, unless that object's Create is still running.
void ReleaseFrameObject(UxFrame* frame, HWND hwnd) {
  PendingCreation* pending = PendingCreationOf(frame);
  if (pending) {
    pending->windowDestroyed = true;
    UxWindowBinding::DetachIfAttached(frame, hwnd);
    return;
  }
  delete frame;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
}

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
    case WM_PAINT: PaintWindow(frame, hwnd); return false;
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
    case kWmDpiChanged:
      *result = frame->OnDpiChanged(wParam, lParam);
      return true;
    case WM_SETCURSOR:
      if (!ShowHoverCursor(frame, wParam, lParam)) return false;
      *result = TRUE;
      return true;
    case WM_DESTROY:
      frame->OnDestroy(wParam, lParam);
      // Detached here, so WM_NCDESTROY finds no object.
      ReleaseFrameObject(frame, hwnd);
      return false;
    default:
      return false;
  }
}

}  // namespace

int RegisterFrameClass() {
  static const UxClassAttributes kFrameClass = {
      kFrameClassName, UxFrame::FrameWndProc,
      static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))};  // stock
  return RegisterUxClass(kFrameClass, &g_frameClassRegistered);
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
  // Until this returns, a destroyed window leaves this object alive (see ReleaseFrameObject),
  // so every use of `this` below is safe.
  PendingCreation pending = {this, false, g_pendingCreations};
  g_pendingCreations = &pending;
  HWND hwnd = CreateWindowExA(0, kFrameClassName, title, style, x, y, width, height, parent,
                              nullptr, ThisModule(), this);
  bool live = !pending.windowDestroyed && IsWindow(hwnd);
  if (live) {
    // Attached already at WM_CREATE; stored again for a class the module registered itself,
    // whose procedure attaches nothing.
    hwnd_ = hwnd;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    live = !pending.windowDestroyed;  // a handler may destroy it while it is shown
  }
  g_pendingCreations = pending.outer;
  if (!live) {
    hwnd_ = nullptr;
    return 0;
  }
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

LRESULT UxFrame::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd_, kWmDpiChanged, wParam, lParam);
}

LRESULT CALLBACK UxFrame::FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunWindowProcedure<UxFrame>(hwnd, message, wParam, lParam, RouteFrameMessage);
}
