// UxDialog: a dialog whose messages reach virtual handlers, found through its binding control.
#ifndef PW_UX_UX_DIALOG_H
#define PW_UX_UX_DIALOG_H

#include <windows.h>

#include <stdint.h>

#include "ux_win.h"

enum { kDialogFailed = -1 };  // DoModal's result when the dialog could not run

class UxDialog : public UxWin {
 public:
  // autoDelete non-zero: the object deletes itself when its window is destroyed.
  explicit UxDialog(int32_t autoDelete);
  ~UxDialog() override;

  // Runs the dialog of resource `templateId` modally with this object attached; returns
  // DialogBoxParamA's result.
  INT_PTR DoModal(HWND parent, HINSTANCE instance, int templateId);

  // Every handler gets the message's wParam and lParam and returns the dialog procedure's
  // result.
  virtual INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam);    // slot 2: 1
  virtual INT_PTR OnCommand(WPARAM wParam, LPARAM lParam);       // 3
  virtual INT_PTR OnSize(WPARAM wParam, LPARAM lParam);          // 4
  virtual INT_PTR OnEraseBkgnd(WPARAM wParam, LPARAM lParam);    // 5
  virtual INT_PTR OnDestroy(WPARAM wParam, LPARAM lParam);       // 6
  virtual INT_PTR OnNotify(WPARAM wParam, LPARAM lParam);        // 7
  virtual INT_PTR OnDrawItem(WPARAM wParam, LPARAM lParam);      // 8
  virtual INT_PTR OnCtlColorEdit(WPARAM wParam, LPARAM lParam);  // 9

  bool AutoDelete() const { return autoDelete_ != 0; }

  // The one dialog procedure of every UxDialog; the initialisation parameter is the object.
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  int32_t autoDelete_;
};

#endif
