// The common controls library (comctl32.dll) for the programs: loaded from the system folder
// at its first use, not imported, because it is not one of Windows' known libraries and an
// import would be looked for in the program's folder first. The manifest's request for
// common controls 6 still applies: it redirects the name before any folder is searched.
#ifndef PW_UX_UX_COMMON_CONTROLS_H
#define PW_UX_UX_COMMON_CONTROLS_H

#include <windows.h>
#include <commctrl.h>

// As InitCommonControlsEx, SetWindowSubclass, RemoveWindowSubclass and DefSubclassProc;
// FALSE when the library or the function is missing (DefSubclassProc: DefWindowProc's answer).
BOOL UxInitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
BOOL UxSetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL UxRemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT UxDefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
