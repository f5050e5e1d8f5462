// Command ids of the configuration program: navigation, popup menu, keys.
#ifndef PW_CONFIGAPP_COMMANDS_H
#define PW_CONFIGAPP_COMMANDS_H

#include "config_resources.h"

enum NavigationCommand {
  kCmdEscape = IDM_ESCAPE,    // Escape (accelerator): close the program
  kCmdStartPage = 1000,
  kCmdSyncTargetPage = 1001,  // "Sync Mode"
  kCmdSyncModePage = 1002,    // "User Settings"
  kCmdOptionsPage = 1003,
  kCmdExit = 1005,
  kCmdAdvancedPage = 1006,
  kCmdHelp = IDM_HELP,        // also F1
};

// Posted by the frame to itself: the first-run switch's warning, shown once the frame is
// on screen.
enum { kCmdFirstRunWarning = 1010 };

#endif
