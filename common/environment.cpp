// Where things live: this module's directory and the Palm Desktop, PocketMirror XT and
// CompanionLink installations, read afresh from corvane.ini and the registry at each call.
#include "environment.h"

#include <string.h>

#include "registry_key.h"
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

bool StartLookup(char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  buffer[0] = '\0';
  return true;
}

}  // namespace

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
  if (!key.OpenFirst(HKEY_CURRENT_USER, kPalmUserKey, HKEY_LOCAL_MACHINE, kPalmMachineKey)) {
    return kPwNotFound;
  }
  // A DesktopPath that is absent or too long for the buffer gives way to HotSyncPath.
  if (key.ReadText(kDesktopPathValue, buffer, static_cast<size_t>(size)) == kPwOk) return kPwOk;

  char hotSync[kPathSize];
  if (key.ReadText(kHotSyncPathValue, hotSync, sizeof hotSync) != kPwOk) return kPwNotFound;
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
  if (!key.OpenFirst(HKEY_LOCAL_MACHINE, kPocketMirrorKey, HKEY_CURRENT_USER, kPocketMirrorKey)) {
    return kPwNotFound;
  }
  return key.ReadText(kPocketMirrorPathValue, buffer, static_cast<size_t>(size)) == kPwOk
             ? kPwOk
             : kPwNotFound;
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
