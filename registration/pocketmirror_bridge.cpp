// PocketMirror XT's application entries: find the one of a conduit library and set its
// user-interface module and entry name.
#include "pocketmirror_bridge.h"

#include <string.h>
#include <windows.h>

#include "registry_key.h"

const char kPilotApplicationKeyFormat[] = "Software\\U.S. Robotics\\Pilot Desktop\\Application%d";

namespace {

enum {
  kMaxApplicationEntries = 1000,
  kUiEntryPrefixLength = 2,  // "Ab" of AbMirrXT.dll
};

const char kConduitValue[] = "Conduit";
const char kCreatorValue[] = "Creator";
const char kUiModuleValue[] = "UiModule";
const char kUiEntryValue[] = "UiEntry";
const char kCurrentUiModule[] = "MirrXTUI.dll";  // current creators
const char kOlderUiModule[] = "MirrorUI.dll";    // older creators
const char kGuardByte = '#';  // follows a value's characters; never stored

// PocketMirror's values are stored as their characters alone, without a terminator.
// The platform adds a terminator of its own when the byte after the data is zero, so
// the characters are followed by a guard byte that is not.
bool WriteCharacters(const RegistryKey& key, const char* name, const char* text) {
  char data[kPathSize + 1];
  CopyText(data, kPathSize, text);
  size_t length = strlen(data);
  data[length] = kGuardByte;
  return RegSetValueExA(key.Handle(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                        static_cast<DWORD>(length)) == ERROR_SUCCESS;
}

bool SameFileTitle(const char* a, const char* b) {
  char titleA[kPathSize];
  char titleB[kPathSize];
  FileTitleOf(a, titleA, sizeof titleA);
  FileTitleOf(b, titleB, sizeof titleB);
  return lstrcmpiA(titleA, titleB) == 0;
}

}  // namespace

int FindPilotApplicationKey(const CondRecord* record, char* key) {
  if (!record || !key) return 0;
  for (int n = 0; n < kMaxApplicationEntries; ++n) {
    char path[kPathSize];
    FormatText(path, sizeof path, kPilotApplicationKeyFormat, n);
    RegistryKey entry(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE);
    if (!entry.IsOpen()) break;  // the entries are numbered densely from 0

    // +1: a path of kPathSize characters stored without a terminator still fits.
    char conduit[kPathSize + 1];
    if (entry.ReadText(kConduitValue, conduit, sizeof conduit) != kPwOk) continue;
    DWORD creator = 0;
    if (!entry.ReadNumber(kCreatorValue, &creator) || creator == 0) continue;
    if (SameFileTitle(conduit, record->library)) {
      CopyText(key, kPathSize, path);
      return 1;
    }
  }
  return 0;
}

void UpdatePocketMirrorSettings(const CondRecord* record) {
  char path[kPathSize];
  if (!FindPilotApplicationKey(record, path)) return;
  RegistryKey entry(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
  if (!entry.IsOpen()) return;

  const char* module = IsCurrentCreator(record->creator) ? kCurrentUiModule : kOlderUiModule;
  if (!WriteCharacters(entry, kUiModuleValue, module)) return;

  // "Ab" of AbMirrXT.dll gives "AbSettings"; a one-letter name is padded on the left.
  char title[kPathSize];
  FileTitleOf(record->library, title, sizeof title);
  title[kUiEntryPrefixLength] = '\0';
  char uiEntry[kPathSize];
  FormatText(uiEntry, sizeof uiEntry, "%2sSettings", title);
  WriteCharacters(entry, kUiEntryValue, uiEntry);
}
