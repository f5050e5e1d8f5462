// UxWin: handle holder and the move and show helpers the frame uses on its pages.
#include "ux_win.h"

UxWin::UxWin() : hwnd_(nullptr) {}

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
