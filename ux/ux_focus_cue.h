// Focus cues as Windows shows them: hidden while the program is worked with the mouse,
// shown once the keyboard has been used (the UI state's UISF_HIDEFOCUS flag).
#ifndef PW_UX_UX_FOCUS_CUE_H
#define PW_UX_UX_FOCUS_CUE_H

#include <windows.h>

// Whether `hwnd` shows its focus cue now.
bool FocusCuesShown(HWND hwnd);
// Hides the cues of a top-level window and of every window in it.
void HideFocusCues(HWND topLevel);
// Shows them from now on; the system tells every window of `hwnd`'s top-level window
// (WM_UPDATEUISTATE). Nothing when they show already.
void ShowFocusCues(HWND hwnd);
// The system's focus rectangle around `rect` on `hdc`, when `hwnd` has the keyboard focus
// and shows cues.
void DrawFocusCue(HWND hwnd, HDC hdc, const RECT& rect);

#endif
