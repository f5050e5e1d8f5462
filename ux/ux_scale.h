// Display scale: every position of the skinned windows is laid out for 96 DPI and scaled
// where it is applied to the DPI the program's windows are shown at.
#ifndef PW_UX_UX_SCALE_H
#define PW_UX_UX_SCALE_H

#include <windows.h>

enum {
  kBaseDpi = 96,            // the DPI of the layout's own figures (100 %)
  kWmDpiChanged = 0x02E0,   // WM_DPICHANGED, which the headers for older Windows lack
};

// The DPI the program's skinned windows are drawn at now: kBaseDpi until set. All of them
// share it with the shared fonts, which are made for one DPI at a time.
int UxDpi();
void SetUxDpi(int dpi);

// A 96-DPI figure at `dpi` (MulDiv: rounded to the nearest pixel), or at UxDpi().
inline int ScaleAt(int value, int dpi) { return MulDiv(value, dpi, kBaseDpi); }
inline int Scale(int value) { return ScaleAt(value, UxDpi()); }
RECT ScaleRectAt(const RECT& r, int dpi);
inline RECT ScaleRect(const RECT& r) { return ScaleRectAt(r, UxDpi()); }

// A window's DPI: GetDpiForWindow where the system has it (Windows 10 1607 and later),
// else the screen's LOGPIXELSX; kBaseDpi for a null window or when neither answers.
int WindowDpi(HWND window);
// The system's DPI, as a window about to be made on the primary monitor gets it.
int SystemDpi();

#endif
