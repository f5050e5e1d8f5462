// Focus cues through the system's UI state, so that standard controls follow the same rule,
// and a mark of our own on the top-level window: a system that keeps no UI state (Wine)
// answers every query with "shown".
#include "ux_focus_cue.h"

namespace {

// Set on a top-level window while its cues are hidden.
const char kCuesHiddenProperty[] = "UxFocusCuesHidden";

HWND RootOf(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  return root ? root : hwnd;
}

}  // namespace

bool FocusCuesShown(HWND hwnd) {
  if (GetPropA(RootOf(hwnd), kCuesHiddenProperty)) return false;
  LRESULT state = SendMessageA(hwnd, WM_QUERYUISTATE, 0, 0);
  return (state & UISF_HIDEFOCUS) == 0;
}

void HideFocusCues(HWND topLevel) {
  SetPropA(topLevel, kCuesHiddenProperty, reinterpret_cast<HANDLE>(1));
  SendMessageA(topLevel, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

void ShowFocusCues(HWND hwnd) {
  if (FocusCuesShown(hwnd)) return;
  HWND root = RootOf(hwnd);
  RemovePropA(root, kCuesHiddenProperty);
  SendMessageA(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  // Where the system tells no window of the change, the cue is drawn at the next paint.
  RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void DrawFocusCue(HWND hwnd, HDC hdc, const RECT& rect) {
  if (GetFocus() != hwnd || !FocusCuesShown(hwnd)) return;
  // DrawFocusRect inverts with the text colour: black and white give the usual dots.
  COLORREF text = SetTextColor(hdc, RGB(0, 0, 0));
  COLORREF back = SetBkColor(hdc, RGB(255, 255, 255));
  DrawFocusRect(hdc, &rect);
  SetTextColor(hdc, text);
  SetBkColor(hdc, back);
}
