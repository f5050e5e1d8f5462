// "View Log": the activity log beside the program, or a message that there is none.
#include "log_viewer.h"

#include "shell_open.h"

#include "activity_log.h"
#include "environment.h"
#include "settings_messages.h"
#include "text.h"

const char kNoLogText[] = "No Pairwell Ex log found.";

namespace {

void ShowNoLog(HWND owner) {
  MessageBoxA(owner, kNoLogText, kPageInformationCaption, MB_OK | MB_ICONINFORMATION);
}

bool IsFile(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void ViewActivityLog(HWND owner) {
  char path[kPathSize];
  // A path that does not fit names no log of ours.
  if (!GetModuleDirectory(nullptr, path) || !AppendText(path, kActivityLogFileName)) {
    ShowNoLog(owner);
    return;
  }
  if (!IsFile(path)) {
    ShowNoLog(owner);
    return;
  }
  OpenLogFile(owner, path);
}

void OpenLogFile(HWND owner, const char* path) {
  INT_PTR result = reinterpret_cast<INT_PTR>(
      ShellOpen(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL));
  // Gone between the check and the open (removed by hand, or a HotSync starting afresh).
  if (result == SE_ERR_FNF || result == SE_ERR_PNF) ShowNoLog(owner);
}
