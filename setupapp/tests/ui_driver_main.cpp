// pwx_uidriver: drives the setup program from outside, as a user would. It starts the
// program with its arguments, waits for its dialog, reports and sets the controls, takes
// an optional screenshot, presses a button, reads and dismisses the message box and
// reports the exit code, one "key: value" line per observation.
//   pwx_uidriver <PWxSetup.exe> [arguments...] [--vendor N] [--target N] [--ok] ...
#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "driver_report.h"
#include "png_writer.h"
#include "setup_resources.h"
#include "foreign_window.h"
#include "ui_driver_options.h"
#include "window_capture.h"

namespace {

enum { kExitDone = 0, kExitFailed = 1, kExitUsage = 2 };
enum { kTargetButtonCount = 3, kSettleMs = 300, kPaintMs = 1000 };

int CheckedTarget(HWND dialog) {
  for (int i = 0; i < kTargetButtonCount; ++i) {
    if (ReadButton(GetDlgItem(dialog, IDC_TARGET_PALM + i)).checked) return i;
  }
  return -1;
}

void ReportControls(HWND dialog) {
  ComboState vendor = ReadCombo(GetDlgItem(dialog, IDC_VENDOR));
  std::string items;
  for (const std::string& item : vendor.items) items += (items.empty() ? "" : "|") + item;
  Say("vendor: enabled=%d selected=%d items=%s", vendor.enabled, vendor.selection,
      items.c_str());
  for (int i = 0; i < kTargetButtonCount; ++i) {
    ButtonState button = ReadButton(GetDlgItem(dialog, IDC_TARGET_PALM + i));
    Say("target %d: enabled=%d checked=%d text=%s", i, button.enabled, button.checked,
        button.text.c_str());
  }
}

// A user can't change a disabled control: neither does the driver.
void PickVendor(HWND dialog, int item) {
  HWND combo = GetDlgItem(dialog, IDC_VENDOR);
  if (SendMessageA(combo, CB_GETCURSEL, 0, 0) == item) {
    Say("pick vendor %d: already chosen", item);
    return;
  }
  if (!IsWindowEnabled(combo)) {
    Say("pick vendor %d: refused, the combo box is disabled", item);
    return;
  }
  SendMessageA(combo, CB_SETCURSEL, item, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_VENDOR, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  Say("pick vendor %d: done", item);
}

void PickTarget(HWND dialog, int target) {
  HWND button = GetDlgItem(dialog, IDC_TARGET_PALM + target);
  if (!IsWindowEnabled(button)) {
    Say("pick target %d: refused, the button is disabled", target);
    return;
  }
  SendMessageA(button, BM_CLICK, 0, 0);
  Say("pick target %d: done", target);
}

void Screenshot(HWND dialog, const std::string& path) {
  SetForegroundWindow(dialog);
  RedrawWindow(dialog, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(kPaintMs);  // the dialog paints on its own thread
  Capture capture;
  if (!CaptureWindow(dialog, &capture)) {
    Say("screenshot: failed, the window can't be read (error %lu)", GetLastError());
  } else if (!WritePng(path, capture.width, capture.height, capture.rgb)) {
    Say("screenshot: failed, %s can't be written", path.c_str());
  } else {
    Say("screenshot: %s %dx%d colours=%u", path.c_str(), capture.width, capture.height,
        static_cast<unsigned>(CountColours(capture)));
  }
}

// Posted, not sent: OK runs a modal message box that the driver must be free to answer.
void Press(HWND dialog, DialogAction action) {
  switch (action) {
    case DialogAction::kOk:
      PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      Say("press: OK");
      break;
    case DialogAction::kCancel:
      PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      Say("press: Cancel");
      break;
    case DialogAction::kCloseBox:
      PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      Say("press: close box");
      break;
    case DialogAction::kEscape: {
      GUITHREADINFO gui = {};
      gui.cbSize = sizeof(gui);
      HWND focus = GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui) &&
                           gui.hwndFocus
                       ? gui.hwndFocus
                       : dialog;
      PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
      Say("press: Escape");
      break;
    }
  }
}

int FinishDriven(HANDLE process, unsigned long timeoutMs) {
  return FinishProcess(process, timeoutMs) ? kExitDone : kExitFailed;
}

int Drive(const DriverOptions& options, HANDLE process, DWORD processId) {
  HWND dialog = WaitForDialog(process, processId, nullptr, options.timeoutMs);
  if (!dialog) {
    Say("dialog: none");
    return FinishDriven(process, options.timeoutMs);
  }
  Sleep(kSettleMs);
  Say("dialog: \"%s\"", WindowText(dialog).c_str());
  ReportControls(dialog);
  if (options.vendor >= 0) PickVendor(dialog, options.vendor);
  if (options.target >= 0) PickTarget(dialog, options.target);
  Say("chosen: vendor=%d target=%d",
      ReadCombo(GetDlgItem(dialog, IDC_VENDOR)).selection, CheckedTarget(dialog));
  if (!options.screenshot.empty()) Screenshot(dialog, options.screenshot);
  Press(dialog, options.action);
  if (options.action == DialogAction::kOk && !options.boxScreenshot.empty()) {
    HWND box = WaitForDialog(process, processId, dialog, options.timeoutMs);
    if (box) Screenshot(box, options.boxScreenshot);
  }
  if (options.action == DialogAction::kOk) {
    AnswerMessageBoxOk(process, processId, dialog, options.timeoutMs, kSettleMs);
  }
  return FinishDriven(process, options.timeoutMs);
}

}  // namespace

int main(int argc, char** argv) {
  DriverOptions options;
  std::string error;
  if (!ParseDriverOptions(argc, argv, &options, &error)) {
    fprintf(stderr, "pwx_uidriver: %s\n%s", error.c_str(), kDriverUsage);
    return kExitUsage;
  }
  StartedProgram started;
  if (!StartProgram(BuildCommandLine(options), options.desktop, &started)) return kExitFailed;
  int result = Drive(options, started.info.hProcess, started.info.dwProcessId);
  CloseHandle(started.info.hProcess);
  // Still this thread's desktop, so it may stay open until the process ends.
  if (started.desktop) CloseDesktop(started.desktop);
  return result;
}
