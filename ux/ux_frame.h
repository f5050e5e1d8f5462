// UxFrame: a top-level window whose messages reach virtual handlers; the window owns the object.
#ifndef PW_UX_UX_FRAME_H
#define PW_UX_UX_FRAME_H

#include <windows.h>

#include "ux_win.h"

extern const char kFrameClassName[];  // "UxFrame_Class"

// Heap objects only: the window owns its object and FrameWndProc deletes it when the
// window is destroyed.
//
// Who owns the object after Create:
// - Create returned 1: the window lives and owns the object; never delete it yourself.
// - Create returned 0: no window is left and the object is the caller's, alive, to delete
//   once. This holds for every way creation can fail: the class or the window could not
//   be made, OnCreate answered kCreateFailed, or a handler destroyed the window before
//   Create returned (its OnDestroy ran, but the object was not freed).
// A window of UxFrame_Class made with CreateWindowExA directly owns its object from
// WM_CREATE on, also when it is destroyed during that call: such a caller touches the
// object afterwards only while IsWindow says the window lives.
class UxFrame : public UxWin {
 public:
  UxFrame();
  ~UxFrame() override;

  // Creates and shows the window; a null rectangle means the system's default position and
  // size. Returns 1, or 0 when no window is left (see above for who owns the object).
  virtual int Create(HWND parent, DWORD style, const RECT* rect, const char* title);  // slot 2

  // Every handler gets the message's wParam and lParam (OnPaint the paint DC).
  virtual LRESULT OnCreate(WPARAM wParam, LPARAM lParam);         // 3: 0, or kCreateFailed
  virtual LRESULT OnCommand(WPARAM wParam, LPARAM lParam);        // 4
  virtual LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);      // 5
  virtual LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);    // 6
  virtual LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);      // 7
  virtual LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);    // 8
  virtual LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);      // 9
  virtual LRESULT OnPaint(HDC hdc);                               // 10: fills with COLOR_BTNFACE
  virtual LRESULT OnSize(WPARAM wParam, LPARAM lParam);           // 11
  virtual LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);  // 12
  virtual LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);      // 13: DefWindowProcA's answer
  virtual LRESULT OnTimer(WPARAM wParam, LPARAM lParam);          // 14: 1 (0 ends the message)
  virtual LRESULT OnNcDestroy(WPARAM wParam, LPARAM lParam);      // 15
  virtual LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);        // 16
  virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);         // 17
  virtual LRESULT OnClose(WPARAM wParam, LPARAM lParam);          // 18: 1 destroys, 0 keeps
  // Appended after the frame's table: the background erase, DefWindowProcA's answer by
  // default (the class brush). A frame that paints every pixel itself answers 1.
  virtual LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);     // 19
  // Appended too: WM_DPICHANGED, the window's monitor has another display scale (new DPI in
  // wParam, the rectangle the system suggests in lParam); DefWindowProcA's answer by default.
  virtual LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);     // 20

  static LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Registers UxFrame_Class once per process (reusing a class the module registered
// already). Returns 1 when the class is available.
int RegisterFrameClass();

#endif
