// Parsing the UI driver's command line and quoting the program's.
#include "ui_driver_options.h"

#include <stdlib.h>
#include <string.h>

#include "command_line.h"

// Turns the driver's argument vector into a DriverOptions, and the program and arguments held
// there into one quoted command line. ParseDriverOptions walks the arguments once, left to right,
// and passes numeric values through ParseNumber. It stops at the first malformed option with a
// reason in error; options may by then hold earlier values, so they count only after a true
// result.
const char kDriverUsage[] =
    "usage: pwx_uidriver <program> [arguments...] [--vendor 0-2] [--target 0-2]\n"
    "                    [--ok | --cancel | --close | --escape] [--screenshot FILE.png]\n"
    "                    [--box-screenshot FILE.png]\n"
    "                    [--timeout MS] [--desktop NAME] [--arg TEXT]\n";

namespace {

struct ActionOption {
  const char* name;
  DialogAction action;
};

static const ActionOption kActionOptions[] = {
    {"--ok", DialogAction::kOk},
    {"--cancel", DialogAction::kCancel},
    {"--close", DialogAction::kCloseBox},
    {"--escape", DialogAction::kEscape},
};

bool ParseNumber(const char* text, long low, long high, long* value) {
  // A missing value arrives here as null. An empty text has to be refused by hand, as strtol would
  // turn it into 0 with nothing left over.
  if (!text || !*text) return false;
  char* end = nullptr;
  long number = strtol(text, &end, 10);
  // Leftover text such as the "x" of "2x" is refused. strtol clamps an overflowing number to the
  // limits of long, which then fall outside the ranges used here.
  if (*end || number < low || number > high) return false;
  *value = number;
  return true;
}


}  // namespace

bool ParseDriverOptions(int argc, char** argv, DriverOptions* options, std::string* error) {
  bool haveProgram = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    long number = 0;
    bool isAction = false;
    // When several action options are given, the last one wins.
    for (const ActionOption& option : kActionOptions) {
      if (strcmp(arg, option.name) == 0) {
        options->action = option.action;
        isAction = true;
      }
    }
    if (isAction) continue;
    if (strcmp(arg, "--vendor") == 0 || strcmp(arg, "--target") == 0) {
      if (!ParseNumber(next, 0, 2, &number)) {
        *error = std::string(arg) + " needs 0, 1 or 2";
        return false;
      }
      (strcmp(arg, "--vendor") == 0 ? options->vendor : options->target) = static_cast<int>(number);
      // Steps over the value, which would otherwise be taken as the program or one of its
      // arguments.
      ++i;
    } else if (strcmp(arg, "--timeout") == 0) {
      if (!ParseNumber(next, 1, 600000, &number)) {
        *error = "--timeout needs milliseconds";
        return false;
      }
      options->timeoutMs = static_cast<unsigned long>(number);
      ++i;
    } else if (strcmp(arg, "--box-screenshot") == 0) {
      if (!next) {
        *error = "--box-screenshot needs a value";
        return false;
      }
      options->boxScreenshot = next;
      ++i;
    } else if (strcmp(arg, "--screenshot") == 0 || strcmp(arg, "--desktop") == 0 ||
               strcmp(arg, "--arg") == 0) {
      if (!next) {
        *error = std::string(arg) + " needs a value";
        return false;
      }
      if (strcmp(arg, "--screenshot") == 0) {
        options->screenshot = next;
      } else if (strcmp(arg, "--desktop") == 0) {
        options->desktop = next;
      } else if (haveProgram) {
        // Stored without being compared with the option names: "a.exe --ok --arg --ok" sets the
        // action and also passes one "--ok" to a.exe.
        options->arguments.push_back(next);
      } else {
        *error = "--arg before the program";
        return false;
      }
      ++i;
    } else if (!haveProgram) {
      options->program = arg;
      haveProgram = true;
    } else {
      options->arguments.push_back(arg);
    }
  }
  if (!haveProgram) *error = "no program given";
  return haveProgram;
}

std::string BuildCommandLine(const DriverOptions& options) {
  std::string line = testbed::QuoteArgument(options.program);
  for (const std::string& argument : options.arguments) line += " " + testbed::QuoteArgument(argument);
  return line;
}
