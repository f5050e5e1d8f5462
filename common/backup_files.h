// Backups of a Palm Desktop data file, beside it: the newest copy at the data file's name
// with ".sbk" (todo\todo.sbk) and earlier ones named by the time of the HotSync that made
// them (todo\todo.20270104-153012.sbk; todo\todo.20270104-153012-2.sbk for a second one
// within the same second). Shared by the dispatcher, which makes and prunes them, and the
// configuration program, which lists and restores them. Plain Win32: the dispatchers use it.
#ifndef PW_COMMON_BACKUP_FILES_H
#define PW_COMMON_BACKUP_FILES_H

#include <windows.h>

#include <stdint.h>

#include "text.h"

extern const char kBackupExtension[];  // ".sbk"

// The data file of each application under a HotSync user's folder, in application order
// (0 Contacts, 1 Calendar, 2 Tasks, 3 Notes): "address\address.dat" ... ; null outside.
enum { kBackedUpApplicationCount = 4 };
const char* PalmDesktopDataFile(int application);

// Whether a HotSync user name can stand as the user's folder name under the Palm Desktop
// directory: not empty, not "." or "..", no "\", "/" or ":" that would lead elsewhere.
bool IsUsableUserFolderName(const char* name);

// The local time a backup stands for, to the second, and its place among backups of the
// same second (1 for the first, which has no "-n" in its name).
struct BackupStamp {
  uint16_t year, month, day, hour, minute, second;
  uint16_t sequence;
};

// Earlier first; the sequence orders backups of the same second.
int CompareBackupStamps(const BackupStamp& a, const BackupStamp& b);

// The stamp of a moment given as a file time (UTC), in local time, sequence 1.
BackupStamp StampOfFileTime(const FILETIME& utc);
// A stamp's second as a local time (the sequence is not part of it).
SYSTEMTIME LocalTimeOfStamp(const BackupStamp& stamp);
// The UTC file time of a stamp's second (the sequence is not part of it).
bool FileTimeOfStamp(const BackupStamp& stamp, FILETIME* utc);

// The newest backup's path: the data file's path with ".sbk" in place of its extension.
// False when the path has no extension in its last part or the result does not fit.
bool NewestBackupPath(const char* dataPath, char path[kPathSize]);
// The path of the generation with that stamp. False when it does not fit.
bool GenerationBackupPath(const char* dataPath, const BackupStamp& stamp, char path[kPathSize]);

// Whether `fileName` (no folder) is a generation of the data file `dataTitle` (its name
// without extension, "todo"): "<title>.YYYYMMDD-HHMMSS.sbk" or "...-N.sbk" with N from 2
// to 9999, the date and time a real one. Fills *stamp when it is.
bool ParseGenerationName(const char* dataTitle, const char* fileName, BackupStamp* stamp);

// One backup file found beside a data file.
struct BackupFile {
  char path[kPathSize];
  BackupStamp stamp;   // for the newest: the time of its last write, which is its HotSync's
  uint64_t size;
  bool newest;         // the copy at the ".sbk" name
};

// Calls `visit` for every generation of the data file that a backup can have made: a
// well-formed name, a plain file, not read-only. Anything else in the folder is passed
// over. The order is the file system's. `visit` returns false to stop.
typedef bool (*BackupVisitor)(const BackupFile& file, void* context);
void ForEachGeneration(const char* dataPath, BackupVisitor visit, void* context);

// The newest backup when it is a plain file that is not read-only. False when there is none.
bool FindNewestBackup(const char* dataPath, BackupFile* file);

// Copies `source` to a new generation of the data file named by `stamp`'s second, never
// over an existing file; with `move`, renames it instead. A sequence of 0 places it after
// every generation of that second already there (a caller that has just listed them may
// pass the next sequence itself). Fills `made` with the generation's path. False, with the system's error in
// *error, when it could not.
bool MakeGeneration(const char* dataPath, const char* source, BackupStamp stamp, bool move,
                    char made[kPathSize], DWORD* error);

#endif
