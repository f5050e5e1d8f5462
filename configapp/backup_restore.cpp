// Listing a data file's backups for the Restore dialog, and restoring one of them.
#include "backup_restore.h"

#include <string.h>

namespace {

// Newest first; only the newest kMaxListedBackups are kept.
void InsertNewestFirst(BackupList* list, const BackupFile& file) {
  int at = list->count;
  if (at == kMaxListedBackups) {
    if (CompareBackupStamps(file.stamp, list->files[at - 1].stamp) <= 0) return;
    --at;
  } else {
    ++list->count;
  }
  while (at > 0 && CompareBackupStamps(list->files[at - 1].stamp, file.stamp) < 0) {
    list->files[at] = list->files[at - 1];
    --at;
  }
  list->files[at] = file;
}

bool AddGeneration(const BackupFile& file, void* context) {
  InsertNewestFirst(static_cast<BackupList*>(context), file);
  return true;
}

// "1,048,576": the size with the user's digit grouping.
void FormatSize(uint64_t size, char* text, size_t capacity) {
  char digits[32];
  FormatText(digits, sizeof digits, "%llu", static_cast<unsigned long long>(size));
  char separator[8] = ",";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
  char decimal[8] = ".";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal);
  NUMBERFMTA format = {};
  format.NumDigits = 0;
  format.Grouping = 3;
  format.lpDecimalSep = decimal;
  format.lpThousandSep = separator;
  format.NegativeOrder = 1;
  if (GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits, &format, text,
                       static_cast<int>(capacity)) == 0) {
    CopyText(text, capacity, digits);
  }
}

// Another program's handle on the file. (A replace refused with "access denied" after the
// file could be opened alone counts too: a program opened it meanwhile.)
bool IsInUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// A temporary name in the data file's own folder, so that the final replace is a rename
// within one volume. Made empty by the system; the caller removes it when it is not used.
bool TemporaryBeside(const char* dataPath, char path[kPathSize]) {
  char folder[kPathSize];
  if (!CopyText(folder, dataPath)) return false;
  char* slash = strrchr(folder, '\\');
  if (!slash) return false;
  *slash = '\0';
  // GetTempFileNameA writes up to MAX_PATH characters.
  return GetTempFileNameA(folder, "pwr", 0, path) != 0;
}

}  // namespace

bool UserDataFilePath(const char* palmDir, const char* userFolder, int application,
                      char path[kPathSize]) {
  const char* dataFile = PalmDesktopDataFile(application);
  // No Palm Desktop directory: the path would point at the root of the current drive.
  if (!palmDir || !palmDir[0] || !dataFile || !IsUsableUserFolderName(userFolder)) return false;
  return FormatText(path, kPathSize, "%s\\%s\\%s", palmDir, userFolder, dataFile);
}

void ListBackups(const char* dataPath, BackupList* list) {
  if (!list) return;
  list->count = 0;
  BackupFile newest;
  if (FindNewestBackup(dataPath, &newest)) InsertNewestFirst(list, newest);
  ForEachGeneration(dataPath, AddGeneration, list);
}

void FormatBackupTime(const BackupStamp& stamp, char* text, size_t capacity) {
  const SYSTEMTIME local = LocalTimeOfStamp(stamp);
  char date[64] = "";
  char time[64] = "";
  if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, sizeof date) ||
      !GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &local, nullptr, time, sizeof time)) {
    FormatText(text, capacity, "%04u-%02u-%02u %02u:%02u:%02u", stamp.year, stamp.month,
               stamp.day, stamp.hour, stamp.minute, stamp.second);
    return;
  }
  FormatText(text, capacity, "%s %s", date, time);
}

void FormatBackupEntry(const BackupFile& file, char* text, size_t capacity) {
  char when[128];
  FormatBackupTime(file.stamp, when, sizeof when);
  char size[48];
  FormatSize(file.size, size, sizeof size);
  FormatText(text, capacity, "%s\t%s bytes", when, size);
}

RestoreResult RestoreBackup(const char* dataPath, const char* backupPath, char kept[kPathSize],
                            DWORD* error) {
  DWORD ignored;
  if (!error) error = &ignored;
  *error = 0;
  if (kept) kept[0] = '\0';
  if (!dataPath || !backupPath || !kept) {
    *error = ERROR_INVALID_PARAMETER;
    return kRestoreFailed;
  }

  // Palm Desktop keeps its data file open while it runs: no other handle may be open now.
  bool hasData = true;
  HANDLE probe = CreateFileA(dataPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    if (IsInUse(*error)) return kRestoreInUse;
    if (*error != ERROR_FILE_NOT_FOUND) return kRestoreFailed;
    hasData = false;
  } else {
    CloseHandle(probe);
  }

  // The data as it is now, first: restoring this generation undoes the restore.
  if (hasData) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    BackupStamp stamp = StampOfFileTime(now);
    stamp.sequence = 0;  // after every generation of this second
    if (!MakeGeneration(dataPath, dataPath, stamp, false, kept, error)) {
      kept[0] = '\0';
      return IsInUse(*error) ? kRestoreInUse : kRestoreFailed;
    }
  }

  char beside[kPathSize];
  RestoreResult result = kRestoreFailed;
  if (!TemporaryBeside(dataPath, beside)) {
    *error = GetLastError();
  } else {
    if (!CopyFileA(backupPath, beside, FALSE)) {
      *error = GetLastError();
    } else if (!MoveFileExA(beside, dataPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      *error = GetLastError();
      if (IsInUse(*error) || *error == ERROR_ACCESS_DENIED) result = kRestoreInUse;
    } else {
      result = kRestoreDone;
    }
    if (result != kRestoreDone) DeleteFileA(beside);
  }
  if (result != kRestoreDone && kept[0]) {
    // The data file was left as it was: its copy would only be a second one.
    DeleteFileA(kept);
    kept[0] = '\0';
  }
  return result;
}
