// The message boxes with which the option pages report a setting they could not store.
#ifndef PW_CONFIGAPP_SETTINGS_MESSAGES_H
#define PW_CONFIGAPP_SETTINGS_MESSAGES_H

#include <windows.h>

extern const char kPageInformationCaption[];  // "Information"
extern const char kPageErrorCaption[];        // "Error"

// "Could not save the setting <key> to <corvane.ini's path>.", caption "Error", owned by
// `owner`.
void ShowSettingWriteFailure(HWND owner, const char* key);
// "\"<text>\" is not a folder. The Palm Desktop path was not saved.", caption "Error".
void ShowNotAFolder(HWND owner, const char* text);

#endif
