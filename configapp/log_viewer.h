// "View Log": the activity log beside the program, opened with the user's viewer.
#ifndef PW_CONFIGAPP_LOG_VIEWER_H
#define PW_CONFIGAPP_LOG_VIEWER_H

#include <windows.h>

extern const char kNoLogText[];  // "No Pairwell Ex log found."

// pwlinkex.log in the program's directory through the shell's "open" verb, or the message
// (owned by `owner`) when there is no such file.
void ViewActivityLog(HWND owner);
// Hands the path to the shell; a file that is gone by the time the shell looks (it was
// there when checked) gets the message too. Other failures are not reported.
void OpenLogFile(HWND owner, const char* path);

#endif
