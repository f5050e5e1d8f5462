// Where things live: this module's directory and the Palm Desktop, PocketMirror XT and
// CompanionLink installations, read afresh from corvane.ini and the registry at each call.
#include "environment.h"

#include <string.h>

#include "settings.h"

namespace {

const char kPalmUserKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kPalmMachineKey[] = "Software\\PalmSource\\Desktop\\Core";
const char kDesktopPathValue[] = "DesktopPath";
const char kHotSyncPathValue[] = "HotSyncPath";
const char kPocketMirrorKey[] = "Software\\Chapura\\PocketMirror XT\\PalmPilot\\Outlook";
const char kPocketMirrorPathValue[] = "Path";
const char kPalmDesktopOverride[] = "PDPath";
const char kPocketMirrorOverride[] = "PMXTPath";
const char kCompanionLinkMarker[] = "ClxAddr2.dll";

// Owns one open registry key for the length of a lookup.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool Open(HKEY root, const char* path) {
    return RegOpenKeyExA(root, path, 0, KEY_READ, &key_) == ERROR_SUCCESS;
  }
  // Opens the first of the two that exists.
  bool OpenFirst(HKEY first, HKEY second, const char* firstPath, const char* secondPath) {
    return Open(first, firstPath) || Open(second, secondPath);
  }

  // A string value that fits the buffer with its terminator; anything else is absent.
  bool ReadText(const char* name, char* buffer, int size) const {
    if (!key_ || !buffer || size <= 0) return false;
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(size);
    LONG rc = RegQueryValueExA(key_, name, nullptr, &type,
                               reinterpret_cast<BYTE*>(buffer), &bytes);
    bool ok = rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ);
    if (ok) {
      // The stored bytes need not carry their own terminator.
      if (bytes > 0 && buffer[bytes - 1] == '\0') {
        // terminated as stored
      } else if (bytes < static_cast<DWORD>(size)) {
        buffer[bytes] = '\0';
      } else {
        ok = false;  // exactly filled the buffer, no room for the terminator
      }
    }
    if (!ok) buffer[0] = '\0';
    return ok;
  }

 private:
  HKEY key_ = nullptr;  // owned
};

// Drive and directory of a file path: everything up to its last separator.
void DirectoryOf(const char* path, char* buffer, int size) {
  const char* end = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') end = p + 1;
  }
  if (end == path) {  // no separator: keep a drive prefix such as "C:"
    if (path[0] && path[1] == ':') end = path + 2;
  }
  size_t length = static_cast<size_t>(end - path);
  if (length >= static_cast<size_t>(size)) length = static_cast<size_t>(size) - 1;
  memcpy(buffer, path, length);
  buffer[length] = '\0';
}

bool StartLookup(char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  buffer[0] = '\0';
  return true;
}

}  // namespace

int GetModuleDirectory(HMODULE module, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  char file[kPathSize];
  DWORD length = GetModuleFileNameA(module, file, kPathSize);
  // A name that filled the buffer was cut; its directory could be some other folder.
  if (length == 0 || length >= kPathSize) return 0;
  file[length] = '\0';
  DirectoryOf(file, buffer, kPathSize);
  return 1;
}

int FindPalmDesktopDir(char* buffer, int size) {
  if (!StartLookup(buffer, size)) return kPwBadArgument;

  char override[kPathSize];
  ReadSettingText(kPathSection, kPalmDesktopOverride, override);
  if (override[0]) {
    if (!CopyText(buffer, static_cast<size_t>(size), override)) {
      buffer[0] = '\0';
      return kPwTooLong;
    }
    return kPwOk;
  }

  RegistryKey key;
  if (!key.OpenFirst(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, kPalmUserKey, kPalmMachineKey)) {
    return kPwNotFound;
  }
  if (key.ReadText(kDesktopPathValue, buffer, size)) return kPwOk;

  char hotSync[kPathSize];
  if (!key.ReadText(kHotSyncPathValue, hotSync, kPathSize)) return kPwNotFound;
  if (strlen(hotSync) + 1 > static_cast<size_t>(size)) return kPwTooLong;
  DirectoryOf(hotSync, buffer, size);
  return kPwOk;
}

int FindPocketMirrorDir(char* buffer, int size) {
  if (!StartLookup(buffer, size)) return kPwBadArgument;

  char override[kPathSize];
  ReadSettingText(kPathSection, kPocketMirrorOverride, override);
  if (override[0]) {
    if (!CopyText(buffer, static_cast<size_t>(size), override)) {
      buffer[0] = '\0';
      return kPwNotFound;
    }
    return kPwOk;
  }

  // The machine's entry first, unlike Palm Desktop's lookup.
  RegistryKey key;
  if (!key.OpenFirst(HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, kPocketMirrorKey, kPocketMirrorKey)) {
    return kPwNotFound;
  }
  return key.ReadText(kPocketMirrorPathValue, buffer, size) ? kPwOk : kPwNotFound;
}

int FindCompanionLinkDir(char* buffer, int size) {
  if (!StartLookup(buffer, size)) return kPwBadArgument;
  // CompanionLink installs into the Palm Desktop directory; its Contacts conduit marks it.
  if (FindPalmDesktopDir(buffer, size) == kPwOk && HasCompanionLink(buffer)) return kPwOk;
  buffer[0] = '\0';
  return kPwFailed;
}

bool HasCompanionLink(const char* palmDir) {
  char marker[kPathSize];
  return palmDir && FormatText(marker, sizeof marker, "%s\\%s", palmDir, kCompanionLinkMarker) &&
         GetFileAttributesA(marker) != INVALID_FILE_ATTRIBUTES;
}
