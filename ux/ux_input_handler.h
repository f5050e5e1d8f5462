// UxInputHandler: what a window that takes the keyboard focus, or describes its drawn items
// to accessibility tools, handles beyond the framework's tables of handlers. Kept apart from
// UxFrame's and UxChild's tables, whose slot order the subclasses follow.
#ifndef PW_UX_UX_INPUT_HANDLER_H
#define PW_UX_UX_INPUT_HANDLER_H

#include <windows.h>

class UxAccessibleSource;

class UxInputHandler {
 public:
  // WM_KEYDOWN: true when the key was used; the message then ends here.
  virtual bool OnKey(WPARAM key, LPARAM lParam);
  // WM_SETFOCUS (true) and WM_KILLFOCUS (false).
  virtual void OnFocusChanged(bool focused);
  // WM_UPDATEUISTATE, once the system has recorded the new state: the focus cue may have
  // been shown or hidden.
  virtual void OnUiStateChanged();
  // A message from WM_APP on, which the window posts itself (an action asked for by an
  // accessibility client runs after that client's call has returned).
  virtual void OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The items the window draws, for WM_GETOBJECT; null: the system's own description.
  virtual UxAccessibleSource* AccessibleSource();

 protected:
  ~UxInputHandler() {}  // not deleted through this interface: the window object owns it
};

#endif
