// Focus cues through the system's UI state, so that standard controls follow the same rule.
#include "ux_focus_cue.h"

bool FocusCuesShown(HWND hwnd) {
  LRESULT state = SendMessageA(hwnd, WM_QUERYUISTATE, 0, 0);
  return (state & UISF_HIDEFOCUS) == 0;
}

void HideFocusCues(HWND topLevel) {
  SendMessageA(topLevel, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

void ShowFocusCues(HWND hwnd) {
  if (FocusCuesShown(hwnd)) return;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  SendMessageA(root ? root : hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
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
