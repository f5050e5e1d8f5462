// UxWin: handle holder and the move and show helpers the frame uses on its pages.
#include "ux_win.h"

UxWin::UxWin() : hwnd_(nullptr), hoverCursor_(nullptr), inputHandler_(nullptr) {}

UxWin::~UxWin() {}

int UxWin::Validate(WPARAM, LPARAM) { return 1; }

void UxWin::Move(const RECT* rect, bool repaint) {
  if (!rect) return;
  MoveWindow(hwnd_, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
             repaint ? TRUE : FALSE);
}

void UxWin::Show(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }

void UxWin::DetachFromWindowData() {
  if (!hwnd_ || !IsWindow(hwnd_)) return;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd_, &process);
  // A stale handle may have been reused by another process's window: never touch that.
  if (process != GetCurrentProcessId()) return;
  if (GetWindowLongPtrA(hwnd_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  }
}

void UxWin::SetHoverCursor(HCURSOR cursor) {
  hoverCursor_ = cursor;
  if (!cursor && hwnd_) cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd_, GCLP_HCURSOR));
  SetCursor(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW));
}

bool ShowHoverCursor(const UxWin* object, WPARAM wParam, LPARAM lParam) {
  // wParam names the window under the cursor: a parent asked on behalf of a child leaves
  // the choice to the child.
  if (!object || !object->HoverCursor() || LOWORD(lParam) != HTCLIENT ||
      reinterpret_cast<HWND>(wParam) != object->Handle()) {
    return false;
  }
  SetCursor(object->HoverCursor());
  return true;
}
