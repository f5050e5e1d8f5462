// The UI driver's command line: the program to start, its arguments, and what to do in its
// dialog.
#ifndef PW_SETUPAPP_TESTS_UI_DRIVER_OPTIONS_H
#define PW_SETUPAPP_TESTS_UI_DRIVER_OPTIONS_H

#include <string>
#include <vector>

enum class DialogAction { kOk, kCancel, kCloseBox, kEscape };

struct DriverOptions {
  std::string program;
  std::vector<std::string> arguments;  // passed to the program as they are
  int vendor = -1;                     // combo box item to pick, -1: leave it
  int target = -1;                     // radio button 0 to 2 to click, -1: leave it
  DialogAction action = DialogAction::kCancel;
  std::string screenshot;              // PNG of the dialog before the action, when set
  std::string boxScreenshot;           // PNG of the message box that OK brings, when set
  unsigned long timeoutMs = 20000;     // for each wait
  std::string desktop;                 // a desktop of its own for the program, when set
};

// Options are --vendor N, --target N, --ok, --cancel, --close, --escape, --screenshot FILE,
// --box-screenshot FILE,
// --timeout MS, --desktop NAME and --arg TEXT (TEXT goes to the program even when it looks like an option);
// the first other argument is the program, the rest are its arguments. False, with a
// reason, on a malformed command line.
bool ParseDriverOptions(int argc, char** argv, DriverOptions* options, std::string* error);

// The program and its arguments as one command line, each quoted for the C runtime.
std::string BuildCommandLine(const DriverOptions& options);

extern const char kDriverUsage[];

#endif
