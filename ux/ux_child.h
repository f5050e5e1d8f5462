// UxChild: a child window whose messages reach virtual handlers; its creator owns the object.
#ifndef PW_UX_UX_CHILD_H
#define PW_UX_UX_CHILD_H

#include <windows.h>

#include "ux_win.h"

extern const char kChildClassName[];  // "UxChild_Class"

// The window never deletes its object. Deleting the object first detaches it, so a window
// that outlives it gets DefWindowProcA only.
class UxChild : public UxWin {
 public:
  UxChild();
  ~UxChild() override;

  // Creates the window with WS_CHILD added to `style`; a null rectangle means 0, 0, 0, 0.
  // Hidden unless the style holds WS_VISIBLE. Returns 1 when the window exists, else 0.
  virtual int Create(HWND parent, const RECT* rect, DWORD style, DWORD exStyle);  // slot 2

  // Note the slot order: the mouse handlers come first and OnCommand later than the frame's.
  virtual LRESULT OnCreate(WPARAM wParam, LPARAM lParam);       // 3: 0, or kCreateFailed
  virtual LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);    // 4
  virtual LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);  // 5
  virtual LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);    // 6
  virtual LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);  // 7
  virtual LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);    // 8
  virtual LRESULT OnPaint(HDC hdc);                             // 9: draws nothing
  virtual LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);     // 10
  virtual LRESULT OnSize(WPARAM wParam, LPARAM lParam);         // 11
  virtual LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);      // 12
  virtual LRESULT OnCommand(WPARAM wParam, LPARAM lParam);      // 13
  virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);       // 14: the message's result
  virtual LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);      // 15
  virtual LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);      // 16

  static LRESULT CALLBACK ChildWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Registers UxChild_Class once per process (reusing a class the module registered
// already). Returns 1 when the class is available.
int RegisterChildClass();

#endif
