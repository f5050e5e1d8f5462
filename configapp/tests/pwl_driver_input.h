// The UI driver's input steps: the mouse routed as the system would route it, the cursor
// the program shows, the popup menu and keys.
#ifndef PW_CONFIGAPP_TESTS_PWL_DRIVER_INPUT_H
#define PW_CONFIGAPP_TESTS_PWL_DRIVER_INPUT_H

#include "pwl_driver_session.h"

enum class MouseAction { kMove, kClick, kRightClick, kRelease, kHitTest };

// Finds the window under the point, asks it WM_NCHITTEST and, for a client-area answer,
// delivers the mouse messages of the action; reports target, hit and cursor.
void RunMouse(DriverSession& session, MouseAction action, const DriverPoint& point);

// "cursor: hand|arrow|other|none 0x...": what the program shows now. The hand is the
// program's cursor 103 when its picture can be read, else any cursor other than the arrow.
void ReportCursor(const DriverSession& session, const char* label);

// Learns the handle of the program's arrow: what its frame shows outside the client area.
void LearnArrow(DriverSession& session);

// Waits for the program's popup menu and posts it keys: comma-separated names (up, down,
// left, right, return, escape) or single characters (mnemonics). False on a bad key name.
bool RunMenu(DriverSession& session, const std::string& keys);

// Posts a key (escape, f1, return, tab, space, arrows, or one character) to the focus
// window of the program's thread. False on a bad key name.
bool RunKey(DriverSession& session, const std::string& key);

// Loads the program's own hand cursor (resource 103) and the arrow for the comparison.
void LoadReferenceCursors(const std::string& program);

#endif
