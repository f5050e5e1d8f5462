// The configuration program as the UI driver sees it: its process, its frame, its page, and
// the helpers every step uses (reporting, points, waiting for the program to settle).
#ifndef PW_CONFIGAPP_TESTS_PWL_DRIVER_SESSION_H
#define PW_CONFIGAPP_TESTS_PWL_DRIVER_SESSION_H

#include <windows.h>

#include <string>
#include <vector>

struct DriverSession {
  std::string program;                 // path of pwlinkex.exe, for a second start
  HANDLE process = nullptr;            // owned by main
  DWORD processId = 0;
  DWORD threadId = 0;                  // the program's user-interface thread
  HWND frame = nullptr;                // null until found
  HWND lastWindow = nullptr;           // the window the last wait-window found
  HWND dialog = nullptr;               // the dialog the last "dialog" step found: while it is
                                       // shown, the control steps work on it, not the page
  HCURSOR arrow = nullptr;             // the program's arrow, learned from its frame
  bool realInput = false;              // SetCursorPos + SendInput instead of messages
  unsigned long timeoutMs = 20000;     // for each wait
  unsigned long settleMs = 150;        // after posted input, before looking again
};

#include "driver_report.h"

// A point of the frame's client area. Written "X,Y" or two words "X" "Y" (frame client
// coordinates), or "page:X,Y" (the current page's client coordinates).
struct DriverPoint {
  POINT frame = {0, 0};  // frame client coordinates
  std::string text;      // as written, for the report
};

// Reads a point starting at args[*index]; advances *index past it. False on a bad point.
bool ParsePoint(const DriverSession& session, const std::vector<std::string>& args, size_t* index,
                DriverPoint* point);

// The visible UxChild_Class child of the frame, or null.
HWND CurrentPage(const DriverSession& session);

// The frame of the process: top-level, visible, class "UxFrame_Class", title "Pairwell Ex".
HWND FindFrame(DWORD processId);

// Waits until the program has handled what was posted to it.
void Settle(const DriverSession& session);

std::string Hex(unsigned long value);

#endif
