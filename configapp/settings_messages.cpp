// Message boxes for settings that could not be stored: they name the file and the setting.
#include "settings_messages.h"

#include "settings.h"
#include "text.h"

const char kPageInformationCaption[] = "Information";
const char kPageErrorCaption[] = "Error";

namespace {

// Long enough for a full path, a key and the sentence around them; longer is cut.
enum { kMessageSize = 2 * kPathSize + 128 };

}  // namespace

void ShowSettingWriteFailure(HWND owner, const char* key) {
  char file[kPathSize];
  if (!GetSettingsFilePath(file)) CopyText(file, kSettingsFileName);
  char text[kMessageSize];
  FormatText(text, sizeof text, "Could not save the setting %s to %s.", key ? key : "", file);
  MessageBoxA(owner, text, kPageErrorCaption, MB_OK | MB_ICONERROR);
}

void ShowNotAFolder(HWND owner, const char* folder) {
  char text[kMessageSize];
  FormatText(text, sizeof text, "\"%s\" is not a folder. The Palm Desktop path was not saved.",
             folder ? folder : "");
  MessageBoxA(owner, text, kPageErrorCaption, MB_OK | MB_ICONERROR);
}
