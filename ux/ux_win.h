// UxWin: the base of every window object, holding the handle of the window it is attached to.
#ifndef PW_UX_UX_WIN_H
#define PW_UX_UX_WIN_H

#include <windows.h>

class UxInputHandler;

class UxWin {
 public:
  UxWin();
  virtual ~UxWin();                                  // slot 0
  UxWin(const UxWin&) = delete;
  UxWin& operator=(const UxWin&) = delete;

  // A hook kept for subclasses; the framework never calls it. Returns 1.
  virtual int Validate(WPARAM wParam, LPARAM lParam);  // slot 1

  // Moves and sizes the window to `rect` (parent client coordinates); null does nothing.
  void Move(const RECT* rect, bool repaint);
  // SW_SHOW or SW_HIDE.
  void Show(bool visible);

  // Null until the window procedure attaches the object.
  HWND Handle() const { return hwnd_; }

  // Shows `cursor` now and keeps it over the client area: without this, every WM_SETCURSOR
  // puts the class cursor back before the next WM_MOUSEMOVE can choose, and the cursor
  // flickers. Null returns to the class cursor.
  void SetHoverCursor(HCURSOR cursor);
  HCURSOR HoverCursor() const { return hoverCursor_; }

  // Keys, focus and accessibility (WM_KEYDOWN, WM_SETFOCUS, WM_GETOBJECT, ...); null: the
  // system's defaults.
  UxInputHandler* InputHandler() const { return inputHandler_; }

 protected:
  // A subclass that is its own handler names itself here, in its constructor.
  void SetInputHandler(UxInputHandler* handler) { inputHandler_ = handler; }

  // Clears the window's user data when it still points at this object, so that a window
  // outliving its object sends its later messages to DefWindowProcA only.
  void DetachFromWindowData();

  HWND hwnd_;  // not owned: the window owns itself

 private:
  friend class UxWindowBinding;  // attaches and detaches the handle

  HCURSOR hoverCursor_;  // shared cursor, not owned; null: the class cursor
  UxInputHandler* inputHandler_;  // this object itself, or null
};

// The point packed in a message's lParam (mouse messages: client coordinates; WM_NCHITTEST:
// screen coordinates). Signed: a point left of or above the window is negative.
inline POINT PointFromLParam(LPARAM lParam) {
  POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return point;
}

// WM_SETCURSOR for a window with an object: true (the message's answer is TRUE) when the
// cursor is over the object's own client area, the object keeps a cursor of its own and it
// was shown.
bool ShowHoverCursor(const UxWin* object, WPARAM wParam, LPARAM lParam);

enum {
  kCreateFailed = -1,        // OnCreate's answer that makes the window creation fail
  kUxWindowExtraBytes = 4,   // of both window classes; reserved, the object lives in the user data
};

#endif
