// The backup step: compare, move the previous copy to a generation, copy, stamp, prune.
#include "backup_generations.h"

#include <windows.h>

#include <string.h>

#include "activity_log.h"
#include "backup_files.h"
#include "dispatcher_state.h"
#include "settings.h"
#include "text.h"

namespace {

enum { kLineSize = 1024 };
const DWORD kCompareChunk = 64 * 1024;

// Both halves of a comparison; only the thread HotSync calls on runs the step.
char g_compareBuffers[2][kCompareChunk];

void ReportFailure(const char* what, const char* path, DWORD error) {
  char line[kLineSize];
  FormatText(line, sizeof line, "Backup of %s data not made: %s \"%s\" (error %lu).",
             ThisDispatcher().logWord, what, path, static_cast<unsigned long>(error));
  WriteDetailLine(line);
}

// The user name becomes a folder name: it must stay one folder below Palm Desktop's.
bool IsUsableFolderName(const char* name) {
  if (!name[0] || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
  return strpbrk(name, "\\/:") == nullptr;
}

class OwnedFile {
 public:
  explicit OwnedFile(HANDLE handle) : handle_(handle) {}
  ~OwnedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;
  HANDLE Get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

HANDLE OpenForReading(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Whether two files of `size` bytes hold the same bytes. Anything unreadable counts as
// different: a new copy is then made, as when the data changed.
bool SameBytes(const char* a, const char* b, uint64_t size) {
  OwnedFile first(OpenForReading(a));
  OwnedFile second(OpenForReading(b));
  if (!first.IsOpen() || !second.IsOpen()) return false;
  for (uint64_t left = size; left > 0;) {
    DWORD want = left < kCompareChunk ? static_cast<DWORD>(left) : kCompareChunk;
    DWORD gotFirst = 0, gotSecond = 0;
    if (!ReadFile(first.Get(), g_compareBuffers[0], want, &gotFirst, nullptr) ||
        !ReadFile(second.Get(), g_compareBuffers[1], want, &gotSecond, nullptr) ||
        gotFirst != want || gotSecond != want ||
        memcmp(g_compareBuffers[0], g_compareBuffers[1], want) != 0) {
      return false;
    }
    left -= want;
  }
  return true;
}

// The newest backup carries the moment of the HotSync that made it as its last write; the
// copy kept the data file's own.
bool StampWithTime(const char* path, const FILETIME& when) {
  OwnedFile file(CreateFileA(path, FILE_WRITE_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.IsOpen() && SetFileTime(file.Get(), nullptr, nullptr, &when);
}

// The newest `limit` generations, oldest first; every older one is deleted as it is met.
struct Pruning {
  const char* dataPath;
  int limit;
  int count;
  BackupStamp kept[kBackupKeepMost];
  DWORD error;            // the first failed deletion's, or 0
  char failed[kPathSize];
};

void DeleteGeneration(Pruning* pruning, const BackupStamp& stamp) {
  char path[kPathSize];
  if (!GenerationBackupPath(pruning->dataPath, stamp, path)) return;
  if (!DeleteFileA(path) && pruning->error == 0) {
    pruning->error = GetLastError();
    CopyText(pruning->failed, path);
  }
}

bool KeepOrDelete(const BackupFile& file, void* context) {
  Pruning* pruning = static_cast<Pruning*>(context);
  BackupStamp stamp = file.stamp;
  if (pruning->count == pruning->limit) {
    if (pruning->limit == 0 || CompareBackupStamps(stamp, pruning->kept[0]) < 0) {
      DeleteGeneration(pruning, stamp);
      return true;
    }
    DeleteGeneration(pruning, pruning->kept[0]);
    memmove(&pruning->kept[0], &pruning->kept[1], (pruning->count - 1) * sizeof(BackupStamp));
    --pruning->count;
  }
  int at = pruning->count;
  while (at > 0 && CompareBackupStamps(pruning->kept[at - 1], stamp) > 0) {
    pruning->kept[at] = pruning->kept[at - 1];
    --at;
  }
  pruning->kept[at] = stamp;
  ++pruning->count;
  return true;
}

void PruneGenerations(const char* dataPath, int limit) {
  Pruning pruning;
  pruning.dataPath = dataPath;
  pruning.limit = limit < 0 ? 0 : limit;
  pruning.count = 0;
  pruning.error = 0;
  pruning.failed[0] = '\0';
  ForEachGeneration(dataPath, KeepOrDelete, &pruning);
  if (pruning.error != 0) ReportFailure("old backup not deleted", pruning.failed, pruning.error);
}

}  // namespace

void BackUpPalmDesktopData(const char* palmDir, const char* userName) {
  if (!IsUsableFolderName(userName)) {
    return ReportFailure("user name is no folder name", userName, ERROR_INVALID_NAME);
  }
  char data[kPathSize];
  char newest[kPathSize];
  char longest[kPathSize];
  // The longest name a generation can get must fit too, or the copy could never move on.
  const BackupStamp longestStamp = {2000, 12, 31, 23, 59, 59, 9999};
  if (!FormatText(data, sizeof data, "%s\\%s\\%s", palmDir, userName, ThisDispatcher().dataFile) ||
      !NewestBackupPath(data, newest) || !GenerationBackupPath(data, longestStamp, longest)) {
    return ReportFailure("path too long for", data, ERROR_FILENAME_EXCED_RANGE);
  }

  WIN32_FILE_ATTRIBUTE_DATA dataInfo;
  if (!GetFileAttributesExA(data, GetFileExInfoStandard, &dataInfo)) {
    return ReportFailure("no data file", data, GetLastError());
  }
  uint64_t dataSize = (static_cast<uint64_t>(dataInfo.nFileSizeHigh) << 32) | dataInfo.nFileSizeLow;

  BackupFile previous;
  bool hasPrevious = FindNewestBackup(data, &previous);
  if (!hasPrevious && GetFileAttributesA(newest) != INVALID_FILE_ATTRIBUTES) {
    // A folder or a read-only file at the backup's name: not ours to move or replace.
    return ReportFailure("not a backup of ours at", newest, ERROR_ALREADY_EXISTS);
  }
  if (hasPrevious && previous.size == dataSize && SameBytes(data, newest, dataSize)) return;

  int keep = ReadBackupKeep();
  if (hasPrevious && keep > 1) {
    char made[kPathSize];
    DWORD error = 0;
    if (!MakeGeneration(data, newest, previous.stamp, true, made, &error)) {
      return ReportFailure("previous backup not kept", newest, error);
    }
  }
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  if (!CopyFileA(data, newest, FALSE)) return ReportFailure("copy failed to", newest, GetLastError());
  if (!StampWithTime(newest, now)) return ReportFailure("time not set on", newest, GetLastError());
  PruneGenerations(data, keep - 1);
}
