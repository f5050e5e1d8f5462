// Command ids of the configuration program: navigation, popup menu, keys.
#ifndef PW_CONFIGAPP_COMMANDS_H
#define PW_CONFIGAPP_COMMANDS_H

enum NavigationCommand {
  kCmdEscape = 2,           // Escape (accelerator): close the program
  kCmdStartPage = 1000,
  kCmdSyncTargetPage = 1001,  // "Sync Mode"
  kCmdSyncModePage = 1002,    // "User Settings"
  kCmdOptionsPage = 1003,
  kCmdExit = 1005,
  kCmdAdvancedPage = 1006,
  kCmdHelp = 40001,           // also F1
};

// Posted by the frame to itself: the first-run switch's warning, shown once the frame is
// on screen.
enum { kCmdFirstRunWarning = 1010 };

#endif
