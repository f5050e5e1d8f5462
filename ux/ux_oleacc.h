// The accessibility library (oleacc.dll) for the configuration program: loaded from the
// system folder at its first use, not imported, because it is not one of Windows' known
// libraries and an import would be looked for in the program's folder first.
#ifndef PW_UX_UX_OLEACC_H
#define PW_UX_UX_OLEACC_H

#include <windows.h>
#include <unknwn.h>

// As LresultFromObject; E_NOTIMPL (the code that lets the window answer as a plain one)
// when the library or the function is missing.
LRESULT UxLresultFromObject(REFIID riid, WPARAM wParam, IUnknown* object);
// As AccessibleObjectFromWindow; E_NOTIMPL when the library or the function is missing.
HRESULT UxAccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID riid, void** object);

#endif
