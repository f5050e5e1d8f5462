// The warning with which the configuration program names the applications whose HotSync
// registration could not be changed or put back.
#ifndef PW_CONFIGAPP_REGISTRATION_WARNING_H
#define PW_CONFIGAPP_REGISTRATION_WARNING_H

#include <windows.h>

#include <string>

extern const char kRegistrationWarningCaption[];  // "Pairwell Ex"

// A message box owned by `owner`: caption "Pairwell Ex", warning icon, OK; nothing for an
// empty text.
void ShowRegistrationWarning(HWND owner, const std::string& text);

#endif
