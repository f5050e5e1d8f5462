// The backups of one HotSync user's application data, as the Restore dialog lists them,
// and putting one of them back in place of the data file.
#ifndef PW_CONFIGAPP_BACKUP_RESTORE_H
#define PW_CONFIGAPP_BACKUP_RESTORE_H

#include <windows.h>

#include "backup_files.h"
#include "text.h"

// The data file of an application (0 Contacts to 3 Notes) of the user whose folder under
// the Palm Desktop directory is `userFolder`: where the dispatcher backs it up from.
// False when the name can't be a folder of its own or the path does not fit.
bool UserDataFilePath(const char* palmDir, const char* userFolder, int application,
                      char path[kPathSize]);

// The backups of a data file, newest first: the newest copy and the generations, at most
// kMaxListedBackups of them (the newest).
enum { kMaxListedBackups = 200 };
struct BackupList {
  int count;
  BackupFile files[kMaxListedBackups];
};
void ListBackups(const char* dataPath, BackupList* list);

// A backup's line in the list: "<short date> <time>\t<size> bytes", in the user's locale.
void FormatBackupEntry(const BackupFile& file, char* text, size_t capacity);
// The date and time alone.
void FormatBackupTime(const BackupStamp& stamp, char* text, size_t capacity);

enum RestoreResult {
  kRestoreDone = 0,
  kRestoreInUse = 1,    // another program holds the data file (Palm Desktop open)
  kRestoreFailed = 2,   // nothing was changed; *error says why
};

// Keeps the data file as it is now as a generation of its own (named by this moment),
// then replaces it with `backupPath` through a copy beside it: the data file is either the
// old one or the whole backup, never a part. A data file that does not exist is simply
// made. On kRestoreInUse and kRestoreFailed nothing is left changed. `kept` receives the
// generation's path (empty when there was no data file).
RestoreResult RestoreBackup(const char* dataPath, const char* backupPath, char kept[kPathSize],
                            DWORD* error);

#endif
