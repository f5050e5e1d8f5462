// corvane.ini: the settings file beside the module, read and written key by key. While a
// SettingsSnapshot is in force (settings_snapshot.h) the readers answer from it.
#ifndef PW_COMMON_SETTINGS_H
#define PW_COMMON_SETTINGS_H

#include <stdint.h>

#include "text.h"

extern const char kSettingsFileName[];   // "corvane.ini"
extern const char kOptionSection[];      // "PWWOption"
extern const char kPathSection[];        // "Path"

// Outlook conduit vendors (SyncMode); any other stored value counts as Palm's.
enum OutlookVendor { kVendorPalm = 1, kVendorPocketMirror = 2, kVendorCompanionLink = 3 };

// The vendors in the order the vendor lists offer them (the configuration program's
// advanced page and the setup dialog): list entry i stands for kVendorList[i].
enum { kVendorListCount = 3 };
extern const OutlookVendor kVendorList[kVendorListCount];
// The list entry that shows a SyncMode value; any value but 2 and 3 counts as 1 (entry 0).
int VendorListEntry(int syncMode);

// Full path of corvane.ini beside this module. Returns false for a null buffer.
bool GetSettingsFilePath(char path[kPathSize]);

int  ReadSyncSequence();                  // 0: Palm Desktop first; other: Outlook first
bool WriteSyncSequence(bool outlookFirst);
int  ReadSyncMode();                      // the stored number, default 1
bool WriteSyncMode(int vendor);           // "2", "3", or "1" for anything else
bool ReadSyncEnabled();                   // SyncDisable == 0
bool WriteSyncEnabled(bool enabled);
bool ReadBackupEnabled();                 // BackupEnable == 1 exactly
bool WriteBackupEnabled(bool enabled);
bool ReadDetailLogEnabled();              // EnableDetailLog != 0
bool WriteDetailLogEnabled(bool enabled);

// BackupKeep: how many backups of each data file are kept, the newest included. The
// stored number when it is written as plain decimal digits from 1 to 99; anything else
// (absent, "0", "100", "abc", "5 copies") counts as 10. Nobody writes it.
enum { kBackupKeepDefault = 10, kBackupKeepLeast = 1, kBackupKeepMost = 99 };
int  ReadBackupKeep();

// Each writer returns false when the value was not stored (the file can't be written).
// FirstRun: 0 once the configuration program has switched to the dispatcher conduits.
bool WriteFirstRun(bool firstRun);
// PDPath of section Path, the Palm Desktop directory that discovery prefers; a null or
// empty directory removes the key, so discovery asks Palm Desktop's registration again.
bool WritePalmDesktopOverride(const char* directory);

// The configuration program's settings record, filled once at start.
struct ProgramSettings {
  char palmDesktopPath[kPathSize];
  char outlookConduitPath[kPathSize];
  int32_t activeForm;
  int32_t syncSequence;
  int32_t firstRun;
};

// Fills the record from section PWWOption. Returns 1, or 0 for a null record.
int ReadProgramSettings(ProgramSettings* settings);

// Reads a text key of corvane.ini into a 260-byte buffer (empty when absent).
void ReadSettingText(const char* section, const char* key, char value[kPathSize]);

#endif
