// corvane.ini beside this module: one reader and one writer per key, no cache.
#include "settings.h"

#include <windows.h>

#include "module.h"
#include "settings_snapshot.h"

// Turns each setting into a typed read or write of one key in the ini file. Reads pass through
// ReadOption or ReadSettingText, which ask the snapshot in force first and open the file only when
// there is none. Writes go straight to the file, so a value written while a snapshot is in force
// is not seen by the readers until that snapshot is gone.
const char kSettingsFileName[] = "corvane.ini";
const char kOptionSection[] = "PWWOption";
const char kPathSection[] = "Path";

namespace {

const char kSyncSequenceKey[] = "SyncSequence";
const char kSyncModeKey[] = "SyncMode";
const char kSyncDisableKey[] = "SyncDisable";
const char kBackupEnableKey[] = "BackupEnable";
const char kDetailLogKey[] = "EnableDetailLog";
const char kBackupKeepKey[] = "BackupKeep";
const char kFirstRunKey[] = "FirstRun";
const char kProgramPalmPathKey[] = "PDPath";
const char kProgramOutlookPathKey[] = "PMPath";
const char kActiveFormKey[] = "ActiveForm";
// Same text as kProgramPalmPathKey but used in section Path, so the two are separate values:
// writing the override leaves the one in PWWOption unchanged.
const char kPalmDesktopOverrideKey[] = "PDPath";

// A missing file or key reads as the default; so does a path that could not be formed.
int ReadOption(const char* key, int fallback) {
  if (const SettingsSnapshot* snapshot = SettingsSnapshot::InForce()) {
    return snapshot->Integer(kOptionSection, key, fallback);
  }
  char path[kPathSize];
  if (!GetSettingsFilePath(path)) return fallback;
  // The platform returns an unsigned number; the cast brings a stored -1 back as -1.
  return static_cast<int>(GetPrivateProfileIntA(kOptionSection, key, fallback, path));
}

// The platform creates the file and the section. False when the value was not stored.
bool WriteOption(const char* key, const char* value) {
  char path[kPathSize];
  if (!GetSettingsFilePath(path)) return false;
  return WritePrivateProfileStringA(kOptionSection, key, value, path) != FALSE;
}

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

// SettingsSnapshot's constructor calls this when it is already in force but has read nothing yet,
// so no setting may be read here. The file name has no separator of its own: the module directory
// must end with one.
bool GetSettingsFilePath(char path[kPathSize]) {
  if (!path) return false;
  if (!GetModuleDirectory(ThisModule(), path)) return false;
  // A cut path would name some other file: report it as unusable.
  if (!AppendText(path, kPathSize, kSettingsFileName)) {
    path[0] = '\0';
    return false;
  }
  return true;
}

void ReadSettingText(const char* section, const char* key, char value[kPathSize]) {
  if (!value) return;
  value[0] = '\0';
  if (const SettingsSnapshot* snapshot = SettingsSnapshot::InForce()) {
    return snapshot->Text(section, key, value, kPathSize);
  }
  char path[kPathSize];
  // With a null section or key the platform would return a list of names instead of a value.
  if (!section || !key || !GetSettingsFilePath(path)) return;
  GetPrivateProfileStringA(section, key, "", value, kPathSize, path);
  value[kPathSize - 1] = '\0';
}

int ReadSyncSequence() { return ReadOption(kSyncSequenceKey, 0); }
bool WriteSyncSequence(bool outlookFirst) {
  return WriteOption(kSyncSequenceKey, Flag(outlookFirst));
}

int ReadSyncMode() { return ReadOption(kSyncModeKey, kVendorPalm); }
bool WriteSyncMode(int vendor) {
  const char* value = "1";
  if (vendor == kVendorPocketMirror) value = "2";
  if (vendor == kVendorCompanionLink) value = "3";
  return WriteOption(kSyncModeKey, value);
}

// The file stores the opposite sense: enabling writes "0", and an absent key reads as enabled.
bool ReadSyncEnabled() { return ReadOption(kSyncDisableKey, 0) == 0; }
bool WriteSyncEnabled(bool enabled) { return WriteOption(kSyncDisableKey, Flag(!enabled)); }

// Stricter than the detail log flag: a stored 2 reads as off here but as on there.
bool ReadBackupEnabled() { return ReadOption(kBackupEnableKey, 0) == 1; }
bool WriteBackupEnabled(bool enabled) { return WriteOption(kBackupEnableKey, Flag(enabled)); }

bool ReadDetailLogEnabled() { return ReadOption(kDetailLogKey, 0) != 0; }
bool WriteDetailLogEnabled(bool enabled) { return WriteOption(kDetailLogKey, Flag(enabled)); }

int ReadBackupKeep() {
  char text[kPathSize];
  ReadSettingText(kOptionSection, kBackupKeepKey, text);
  int value = 0;
  for (const char* p = text; *p; ++p) {
    // The range test comes before the next digit is added, so value stays at 999 or less and can't
    // overflow. "1000" stops at its fourth digit, when value is 100; "100" ends the loop and is
    // refused by the final check; empty text leaves 0 and is refused there too.
    if (*p < '0' || *p > '9' || value > kBackupKeepMost) return kBackupKeepDefault;
    value = value * 10 + (*p - '0');
  }
  return value >= kBackupKeepLeast && value <= kBackupKeepMost ? value : kBackupKeepDefault;
}

bool WriteFirstRun(bool firstRun) { return WriteOption(kFirstRunKey, Flag(firstRun)); }

bool WritePalmDesktopOverride(const char* directory) {
  char path[kPathSize];
  if (!GetSettingsFilePath(path)) return false;
  // A null value deletes the key.
  const char* value = directory && directory[0] ? directory : nullptr;
  return WritePrivateProfileStringA(kPathSection, kPalmDesktopOverrideKey, value, path) != FALSE;
}

int ReadProgramSettings(ProgramSettings* settings) {
  if (!settings) return 0;
  ReadSettingText(kOptionSection, kProgramPalmPathKey, settings->palmDesktopPath);
  ReadSettingText(kOptionSection, kProgramOutlookPathKey, settings->outlookConduitPath);
  settings->activeForm = ReadOption(kActiveFormKey, 0);
  settings->syncSequence = ReadOption(kSyncSequenceKey, 0);
  // Absent means the first run is still to come, hence the default of 1.
  settings->firstRun = ReadOption(kFirstRunKey, 1);
  return 1;
}

const OutlookVendor kVendorList[kVendorListCount] = {kVendorPalm, kVendorPocketMirror,
                                                     kVendorCompanionLink};

int VendorListEntry(int syncMode) {
  for (int entry = 0; entry < kVendorListCount; ++entry) {
    if (kVendorList[entry] == syncMode) return entry;
  }
  // Entry 0 is kVendorPalm, in line with WriteSyncMode, which stores "1" for an unknown vendor. So
  // 3 gives entry 2, and 7 gives entry 0.
  return 0;
}
