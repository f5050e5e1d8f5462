// The setup program's command-line rule.
#include "setup_command_line.h"

#include <string.h>

const char kSetupKeyword[] = "PWSetup10";

namespace {
enum { kSetupArgumentCount = 3 };  // the program, the keyword, the installer's argument
}

bool IsSetupCommandLine(int argc, const char* const* argv) {
  if (argc != kSetupArgumentCount || !argv || !argv[1]) return false;
  return strcmp(argv[1], kSetupKeyword) == 0;
}
