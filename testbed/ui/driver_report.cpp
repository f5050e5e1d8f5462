// The UI drivers' shared report lines, start, message-box answer and process end.
#include "driver_report.h"

#include <stdarg.h>
#include <stdio.h>

#include "foreign_window.h"
#include "program_launch.h"

void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  printf("\n");
  // Stdout into a pipe is buffered, so without the flush a waiting test would see the line late.
  fflush(stdout);
}

void ReportMessageBox(HWND box) {
  // One report line: the text's line breaks as \n.
  std::string text;
  for (char c : MessageBoxText(box)) {
    // A CR LF pair becomes a single \n, because the CR is dropped.
    if (c == '\n') {
      text += "\\n";
    } else if (c != '\r') {
      text += c;
    }
  }
  Say("message box: caption=\"%s\" text=\"%s\"", WindowText(box).c_str(), text.c_str());
}

namespace {

// The program goes on with what it was doing when it asked: whatever the driver reads next
// must be what follows the answer. Until the program's thread has taken the click, a read
// would be answered from inside the box's own message loop (the list still showing the
// choice that could not be stored) and a wait for the next box would find this one again.
void AwaitAnswerTaken(HANDLE process, HWND box, HWND owner, unsigned long timeoutMs) {
  DWORD start = GetTickCount();
  while (IsWindow(box) && GetTickCount() - start < timeoutMs) {
    if (WaitForSingleObject(process, 10) == WAIT_OBJECT_0) return;
  }
  // A message sent to its window is taken once the thread reads messages again, after the
  // code that showed the box has run on.
  DWORD_PTR ignored = 0;
  if (owner) SendMessageTimeoutA(owner, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored);
}

}  // namespace

void AnswerMessageBoxOk(HANDLE process, DWORD processId, HWND other, unsigned long timeoutMs,
                        unsigned long settleMs) {
  HWND box = WaitForDialog(process, processId, other, timeoutMs);
  if (!box) {
    Say("message box: none");
    return;
  }
  Sleep(settleMs);  // let it finish laying out its text
  ReportMessageBox(box);
  HWND owner = GetWindow(box, GW_OWNER);
  HWND ok = GetDlgItem(box, IDOK);
  if (ok) {
    PostMessageA(ok, BM_CLICK, 0, 0);
  } else {
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  Say("message box answered: OK");
  AwaitAnswerTaken(process, box, owner, timeoutMs);
}

namespace {

struct BoxButtons {
  std::string names;
  std::string defaultName;
};

BOOL CALLBACK CollectButton(HWND child, LPARAM data) {
  char className[32] = {};
  GetClassNameA(child, className, sizeof className);
  if (lstrcmpiA(className, "Button") != 0 || !IsWindowVisible(child)) return TRUE;
  BoxButtons* buttons = reinterpret_cast<BoxButtons*>(data);
  std::string text;
  for (char c : WindowText(child)) {
    if (c != '&') text += c;
  }
  if (!buttons->names.empty()) buttons->names += "|";
  buttons->names += text;
  if ((GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) buttons->defaultName = text;
  return TRUE;
}

// Whether the box shows an icon. Which one cannot be told from another process (the
// handle of a system icon differs between processes); a screenshot shows it.
std::string BoxIcon(HWND box) {
  // The icon control of a message box: 0x14 on Windows, 1088 in Wine's template.
  HWND control = GetDlgItem(box, 0x14);
  if (!control) control = GetDlgItem(box, 1088);
  if (!control || !IsWindowVisible(control)) return "none";
  return SendMessageA(control, STM_GETICON, 0, 0) ? "shown" : "none";
}

}  // namespace

void ReportMessageBoxButtons(HWND box) {
  BoxButtons buttons;
  EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&buttons));
  Say("message box buttons: %s default=%s icon=%s", buttons.names.c_str(),
      buttons.defaultName.c_str(), BoxIcon(box).c_str());
}

bool FinishProcess(HANDLE process, unsigned long timeoutMs) {
  if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
    Say("exit code: timeout");
    TerminateProcess(process, static_cast<UINT>(-1));
    // TerminateProcess only starts the ending; this wait makes sure the process is gone on return.
    WaitForSingleObject(process, INFINITE);
    return false;
  }
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  // Printed as signed, so 0xFFFFFFFF reads -1.
  Say("exit code: %ld", static_cast<long>(code));
  return true;
}

HDESK EnterOwnDesktop(const std::string& name) {
  HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  // Windows refuses the switch when the thread already has windows or hooks, so this must come
  // before any are made.
  if (desktop && !SetThreadDesktop(desktop)) {
    CloseDesktop(desktop);
    desktop = nullptr;
  }
  return desktop;
}

bool StartProgram(const std::string& commandLine, const std::string& desktop,
                  StartedProgram* started) {
  *started = StartedProgram();
  Say("start: %s", commandLine.c_str());
  if (!desktop.empty()) {
    // The desktop must exist before the launch, which passes its name on to the new process.
    started->desktop = EnterOwnDesktop(desktop);
    if (!started->desktop) {
      Say("desktop: failed, error %lu", GetLastError());
      return false;
    }
    Say("desktop: %s", desktop.c_str());
  }
  if (!LaunchProgram(commandLine, "", desktop, &started->info)) {
    Say("start: failed, error %lu", GetLastError());
    if (started->desktop) CloseDesktop(started->desktop);
    *started = StartedProgram();
    return false;
  }
  return true;
}
