// Screenshot folders and files, and Wine's own window frames on the test display.
#include "screenshot_files.h"

#include <windows.h>

#include "unix_path.h"
#include "windows_flavour.h"

namespace testbed {

namespace {

void SetUserText(const char* key, const char* name, const char* value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                 static_cast<DWORD>(lstrlenA(value) + 1));
  RegCloseKey(handle);
}

}  // namespace

void LetWineDrawFrames() { SetUserText("Software\\Wine\\X11 Driver", "Managed", "N"); }

void KeepTextColoursExact() { SetUserText("Control Panel\\Desktop", "FontSmoothing", "0"); }

bool SetDisplayDpi(int dpi) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  DWORD value = static_cast<DWORD>(dpi);
  LONG status = RegSetValueExA(key, "LogPixels", 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::string ScreenshotFolder(const std::string& unixFolder) {
  std::string folder = WindowsPathFromUnix(unixFolder);
  CreateDirectoryA(folder.c_str(), nullptr);
  // The same test runs in both Windows at once: each keeps its pictures apart.
  folder += std::string("\\") + WindowsFlavourName();
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string FreshScreenshot(const std::string& folder, const std::string& name) {
  std::string path = folder + "\\" + name;
  DeleteFileA(path.c_str());
  return path;
}

}  // namespace testbed
