// Finding and reading another process's windows: dialogs, controls, message boxes.
#ifndef PW_TESTBED_UI_FOREIGN_WINDOW_H
#define PW_TESTBED_UI_FOREIGN_WINDOW_H

#include <windows.h>

#include <string>
#include <vector>

// The visible top-level windows, topmost first: of the process, or of every process when
// `processId` is 0; only those of the class when `className` is given.
std::vector<HWND> VisibleTopLevelWindows(DWORD processId, const char* className = nullptr);
// The first of them of that class and, when `title` is given, with that text; or null.
HWND FindTopLevelWindow(DWORD processId, const char* className, const char* title);

// Waits until the process shows a visible top-level dialog window other than `other`,
// the process ends, or the time runs out. Returns the window or null.
HWND WaitForDialog(HANDLE process, DWORD processId, HWND other, unsigned long timeoutMs);

std::string WindowText(HWND hwnd);

struct ComboState {
  bool enabled = false;
  int selection = -1;
  std::vector<std::string> items;
};
ComboState ReadCombo(HWND combo);

struct ButtonState {
  bool enabled = false;
  bool checked = false;
  std::string text;
};
ButtonState ReadButton(HWND button);

// The text of a message box: its static text control.
std::string MessageBoxText(HWND box);

#endif
