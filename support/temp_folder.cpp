// The tests' temporary folders.
#include "temp_folder.h"

#include <windows.h>

#include "file_tree.h"

TempFolder::TempFolder(const std::string& prefix) {
  static int counter = 0;
  const std::string base = SystemTemp() + "\\" + prefix + "_" +
                           std::to_string(GetCurrentProcessId()) + "_";
  for (;;) {
    std::string candidate = base + std::to_string(++counter);
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
    // Only a name in use is worth another try; anything else would fail every time.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      path_ = candidate;
      return;
    }
  }
}

TempFolder::~TempFolder() { DeleteTree(path_); }

std::string TempFolder::SystemTemp() {
  char path[MAX_PATH];
  DWORD length = GetTempPathA(sizeof(path), path);
  if (length == 0 || length >= sizeof(path)) return "C:\\temp";
  std::string folder(path, length);
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}
