// pwx_installdriver: works the installer or the uninstaller as a user would: presses the
// wizard's default button page after page, answers its message boxes, and in the setup
// dialog that the installer runs picks a sync target and presses OK. Prints one
// "key: value" line per observation.
//   pwx_installdriver <program> [arguments...] [--target N] [--answer yes|no|ok|cancel|retry]
//                     [--screenshots PREFIX] [--stop-at TEXT] [--check TEXT]
//                     [--uncheck TEXT] [--timeout MS]
// --screenshots saves PREFIX-<n>.png of each wizard page before its button is pressed, and
// PREFIX-setup.png of the setup dialog. --stop-at presses Cancel on the first page whose
// default button reads TEXT (after its screenshot), to look at a page without going on.
// --check ticks the check box labelled TEXT on the page that has it, as a user would;
// --uncheck clears it. Every page's check boxes are reported with their state first.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "driver_report.h"
#include "png_writer.h"
#include "setup_resources.h"
#include "foreign_window.h"
#include "uninstaller_wait.h"
#include "window_capture.h"

namespace {

enum { kExitDone = 0, kExitFailed = 1, kExitUsage = 2 };
enum { kPollMs = 200, kQuietMs = 4000, kPaintMs = 800, kRetryClickMs = 3000 };
enum { kPageReadyMs = 10000 };
enum { kMessageBoxTextId = 0xFFFF, kWizardHeaderId = 1037, kWizardNext = 1, kWizardBack = 3 };

const char kDialogClass[] = "#32770";
const char kSetupDialogTitle[] = " Pairwell Ex Setup";

struct Options {
  std::string program;
  std::vector<std::string> arguments;
  int target = 2;
  std::string answer = "ok";
  std::string screenshots;
  std::string stopAt;
  std::string check;
  std::string uncheck;
  unsigned long timeoutMs = 120000;
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--target" && hasValue) {
      options->target = atoi(argv[++i]);
    } else if (a == "--answer" && hasValue) {
      options->answer = argv[++i];
    } else if (a == "--screenshots" && hasValue) {
      options->screenshots = argv[++i];
    } else if (a == "--stop-at" && hasValue) {
      options->stopAt = argv[++i];
    } else if (a == "--check" && hasValue) {
      options->check = argv[++i];
    } else if (a == "--uncheck" && hasValue) {
      options->uncheck = argv[++i];
    } else if (a == "--timeout" && hasValue) {
      options->timeoutMs = strtoul(argv[++i], nullptr, 10);
    } else if (options->program.empty()) {
      options->program = a;
    } else {
      options->arguments.push_back(a);
    }
  }
  return !options->program.empty();
}

// NSIS reads its command line itself: /S and /D=... go unquoted, the program quoted.
std::string CommandLine(const Options& options) {
  std::string line = "\"" + options.program + "\"";
  for (const std::string& a : options.arguments) line += " " + a;
  return line;
}

// The page's check box labelled `text`, or null.
HWND FindCheckBox(HWND page, const std::string& text) {
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    LONG type = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
    bool checkBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    if (lstrcmpiA(className, "Button") == 0 && checkBox && WindowText(child) == text) return child;
  }
  return nullptr;
}

// Reports the page's labels, one line each, line breaks as \n: how a test reads what a
// page says, such as the finish page's closing words.
void ReportPageTexts(int number, HWND page) {
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0 || !IsWindowVisible(child)) continue;
    std::string text;
    for (char c : WindowText(child)) {
      if (c == '\n') {
        text += "\\n";
      } else if (c != '\r') {
        text += c;
      }
    }
    if (!text.empty()) Say("page %d text: \"%s\"", number, text.c_str());
  }
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    LONG type = GetWindowLongA(child, GWL_STYLE) & 0x0F;
    if (lstrcmpiA(className, "Button") != 0 || !IsWindowVisible(child) ||
        (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX)) {
      continue;
    }
    ButtonState state = ReadButton(child);
    Say("page %d check: \"%s\" %s", number, state.text.c_str(),
        state.checked ? "ticked" : "unticked");
  }
}

bool IsMessageBox(HWND dialog) { return GetDlgItem(dialog, kMessageBoxTextId) != nullptr; }

bool IsWizard(HWND dialog) {
  return GetDlgItem(dialog, kWizardNext) && GetDlgItem(dialog, kWizardBack) &&
         WindowText(dialog).compare(0, 11, "Pairwell Ex") == 0;
}

HWND InnerPage(HWND wizard) {
  for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    if (IsWindowVisible(child) && lstrcmpA(className, kDialogClass) == 0) return child;
  }
  return nullptr;
}

void Screenshot(HWND window, const std::string& path) {
  SetForegroundWindow(window);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(kPaintMs);
  Capture capture;
  if (!CaptureWindow(window, &capture)) {
    Say("screenshot: failed, the window can't be read");
  } else if (!WritePng(path, capture.width, capture.height, capture.rgb)) {
    Say("screenshot: failed, %s can't be written", path.c_str());
  } else {
    Say("screenshot: %s %dx%d", path.c_str(), capture.width, capture.height);
  }
}

// The button a user would press for the chosen answer, among those the box has.
int AnswerButton(HWND box, const std::string& answer) {
  static const struct { const char* answer; int buttons[3]; } kPreferences[] = {
      {"yes", {IDYES, IDOK, IDRETRY}},
      {"no", {IDNO, IDCANCEL, IDOK}},
      {"retry", {IDRETRY, IDOK, IDYES}},
      {"cancel", {IDCANCEL, IDNO, IDOK}},
      {"ok", {IDOK, IDYES, IDCANCEL}},
  };
  for (const auto& preference : kPreferences) {
    if (answer != preference.answer) continue;
    for (int id : preference.buttons) {
      if (GetDlgItem(box, id)) return id;
    }
  }
  return IDOK;
}

class Driver {
 public:
  explicit Driver(const Options& options) : options_(options) {}

  // One look at the screen; true when something was done.
  bool Step() {
    // Every process's: the installer starts the setup program and waits for it.
    const std::vector<HWND> dialogs = VisibleTopLevelWindows(0, kDialogClass);
    // Message boxes and the setup dialog first: they sit above the wizard that waits for them.
    // The setup dialog's labels have the message box text's id too: it goes by its title.
    for (HWND dialog : dialogs) {
      if (WindowText(dialog) != kSetupDialogTitle && IsMessageBox(dialog)) return AnswerBox(dialog);
    }
    for (HWND dialog : dialogs) {
      if (WindowText(dialog) == kSetupDialogTitle) return DriveSetup(dialog);
    }
    for (HWND dialog : dialogs) {
      if (IsWizard(dialog)) return DriveWizard(dialog);
    }
    return false;
  }

  bool stopped() const { return stopped_; }

 private:
  bool AnswerBox(HWND box) {
    if (box == lastBox_ && GetTickCount() - lastBoxTick_ < kRetryClickMs) return true;
    Sleep(300);  // let it lay out its text
    int button = AnswerButton(box, options_.answer);
    ReportMessageBox(box);
    PostMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0);
    Say("message box answered: %d", button);
    lastBox_ = box;
    lastBoxTick_ = GetTickCount();
    return true;
  }

  bool DriveSetup(HWND dialog) {
    if (dialog == lastSetup_) return true;
    lastSetup_ = dialog;
    Sleep(300);
    Say("setup dialog: \"%s\"", WindowText(dialog).c_str());
    HWND button = GetDlgItem(dialog, IDC_TARGET_PALM + options_.target);
    if (button && IsWindowEnabled(button)) SendMessageA(button, BM_CLICK, 0, 0);
    Say("setup target: %d %s", options_.target, ReadButton(button).text.c_str());
    if (!options_.screenshots.empty()) Screenshot(dialog, options_.screenshots + "-setup.png");
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    Say("setup press: OK");
    return true;
  }

  bool DriveWizard(HWND wizard) {
    HWND next = GetDlgItem(wizard, kWizardNext);
    HWND page = InnerPage(wizard);
    if (!next || !page || !IsWindowVisible(next) || !IsWindowEnabled(next)) return false;
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(page)) + WindowText(next);
    if (key == lastPage_ && GetTickCount() - lastPageTick_ < kRetryClickMs) return false;
    Sleep(300);
    // The installer names the button before it builds the page, with the previous page
    // still showing, and its show function may change a text after that: the page is read
    // once the installer waits for the user, that is, once its thread answers a message.
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(wizard, WM_NULL, 0, 0, SMTO_NORMAL, kPageReadyMs, &answer);
    page = InnerPage(wizard);
    if (!page) return false;
    key = std::to_string(reinterpret_cast<uintptr_t>(page)) + WindowText(next);
    if (key == lastPage_ && GetTickCount() - lastPageTick_ < kRetryClickMs) return false;
    std::string header = WindowText(GetDlgItem(wizard, kWizardHeaderId));
    std::string button = WindowText(next);
    ++pages_;
    Say("page %d: header=\"%s\" button=\"%s\"", pages_, header.c_str(), button.c_str());
    ReportPageTexts(pages_, page);
    HWND box = options_.check.empty() ? nullptr : FindCheckBox(page, options_.check);
    if (box && !ReadButton(box).checked) {
      SendMessageA(box, BM_CLICK, 0, 0);
      bool ticked = ReadButton(box).checked;
      Say("check: \"%s\" %s", options_.check.c_str(), ticked ? "ticked" : "unticked");
    }
    if (!options_.screenshots.empty()) {
      Screenshot(wizard, options_.screenshots + "-" + std::to_string(pages_) + ".png");
    }
    // After the picture: it shows the page as the installer built it.
    HWND clear = options_.uncheck.empty() ? nullptr : FindCheckBox(page, options_.uncheck);
    if (clear && ReadButton(clear).checked) {
      SendMessageA(clear, BM_CLICK, 0, 0);
      Say("check: \"%s\" %s", options_.uncheck.c_str(),
          ReadButton(clear).checked ? "ticked" : "unticked");
    }
    if (!options_.stopAt.empty() && button == options_.stopAt) {
      PostMessageA(GetDlgItem(wizard, IDCANCEL), BM_CLICK, 0, 0);
      Say("press: Cancel");
      stopped_ = true;
    } else {
      PostMessageA(next, BM_CLICK, 0, 0);
      Say("press: %s", button.c_str());
    }
    lastPage_ = key;
    lastPageTick_ = GetTickCount();
    return true;
  }

  const Options& options_;
  HWND lastBox_ = nullptr;
  DWORD lastBoxTick_ = 0;
  HWND lastSetup_ = nullptr;
  std::string lastPage_;
  DWORD lastPageTick_ = 0;
  int pages_ = 0;
  bool stopped_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    fprintf(stderr, "usage: pwx_installdriver <program> [arguments...] [--target N] "
                    "[--answer A] [--screenshots PREFIX] [--stop-at TEXT] [--check TEXT] [--uncheck TEXT] "
                    "[--timeout MS]\n");
    return kExitUsage;
  }
  StartedProgram started;
  if (!StartProgram(CommandLine(options), "", &started)) return kExitFailed;
  HANDLE process = started.info.hProcess;

  Driver driver(options);
  DWORD begin = GetTickCount();
  DWORD lastActive = begin;
  bool exited = false;
  for (;;) {
    if (driver.Step()) lastActive = GetTickCount();
    if (!exited && WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
      exited = true;
      DWORD code = 0;
      GetExitCodeProcess(process, &code);
      Say("exit code: %lu", code);
      lastActive = GetTickCount();
    }
    if (exited && !UninstallerCopyRunning() && GetTickCount() - lastActive >= kQuietMs) break;
    if (GetTickCount() - begin >= options.timeoutMs) {
      Say("timeout");
      if (!exited) TerminateProcess(process, 1);
      CloseHandle(process);
      return kExitFailed;
    }
    Sleep(kPollMs);
  }
  CloseHandle(process);
  Say("done: %s", driver.stopped() ? "stopped" : "finished");
  return kExitDone;
}
