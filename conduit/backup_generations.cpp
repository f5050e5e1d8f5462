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

// Copies the data file to the newest backup's name and gives the copy this HotSync's
// moment as its last write: the time its generation will be named by. A file already at
// the name (the oldest generation, handed on) is written over where it lies and cut to
// size, which costs the file system less than freeing it and making a new one. One pass
// through the buffers the comparison uses; a copy that fails part way is removed.
bool CopyWithTime(const char* source, const char* target, const FILETIME& when, DWORD* error) {
  OwnedFile in(OpenForReading(source));
  if (!in.IsOpen()) {
    *error = GetLastError();
    return false;
  }
  bool copied = false;
  {
    OwnedFile out(CreateFileA(target, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!out.IsOpen()) {
      *error = GetLastError();
      return false;
    }
    for (;;) {
      DWORD got = 0, written = 0;
      if (!ReadFile(in.Get(), g_compareBuffers[0], kCompareChunk, &got, nullptr)) break;
      if (got == 0) {
        copied = SetEndOfFile(out.Get()) && SetFileTime(out.Get(), nullptr, nullptr, &when);
        break;
      }
      if (!WriteFile(out.Get(), g_compareBuffers[0], got, &written, nullptr) || written != got) {
        break;
      }
    }
    if (!copied) *error = GetLastError();
  }
  if (!copied) DeleteFileA(target);
  return copied;
}

// Walks the generations once: keeps the newest `limit`, deletes every older one as it is
// met, and finds the next free sequence of the second the previous copy will be named by.
struct Pruning {
  const char* dataPath;
  int limit;
  int count;
  BackupStamp kept[kBackupKeepMost];  // oldest first
  BackupStamp second;                 // the previous copy's, sequence 1
  uint16_t nextSequence;
  bool spare;                         // one generation past the limit, kept for reuse
  BackupStamp spareStamp;
  DWORD error;                        // the first failed deletion's, or 0
  char failed[kPathSize];
};

bool SameSecond(const BackupStamp& a, const BackupStamp& b) {
  BackupStamp first = a, second = b;
  first.sequence = second.sequence = 1;
  return CompareBackupStamps(first, second) == 0;
}

// The first generation past the limit is kept back, its file to become the new copy; the
// others are deleted.
void DeleteGeneration(Pruning* pruning, const BackupStamp& stamp) {
  if (!pruning->spare) {
    pruning->spare = true;
    pruning->spareStamp = stamp;
    return;
  }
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
  // Past every sequence of that second, deleted or not: a lower free one would sort
  // before a generation kept.
  if (SameSecond(stamp, pruning->second) && stamp.sequence >= pruning->nextSequence) {
    pruning->nextSequence = static_cast<uint16_t>(stamp.sequence + 1);
  }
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

void RunPruning(Pruning* pruning) {
  ForEachGeneration(pruning->dataPath, KeepOrDelete, pruning);
  if (pruning->error != 0) ReportFailure("old backup not deleted", pruning->failed, pruning->error);
}

// Hands the spare generation's file on to the newest copy's name when that is free, or
// deletes it. False when it is not at `newest` afterwards.
bool HandOnSpare(const Pruning& pruning, const char* newest) {
  if (!pruning.spare) return false;
  char path[kPathSize];
  if (!GenerationBackupPath(pruning.dataPath, pruning.spareStamp, path)) return false;
  if (GetFileAttributesA(newest) == INVALID_FILE_ATTRIBUTES && MoveFileA(path, newest)) {
    return true;
  }
  if (!DeleteFileA(path)) ReportFailure("old backup not deleted", path, GetLastError());
  return false;
}

}  // namespace

void BackUpPalmDesktopData(const char* palmDir, const char* userName) {
  if (!IsUsableUserFolderName(userName)) {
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

  // The generations there will be: those kept now and, unless only one backup is kept,
  // the previous copy moved among them.
  int keep = ReadBackupKeep();
  bool movePrevious = hasPrevious && keep > 1;
  Pruning pruning;
  pruning.dataPath = data;
  pruning.limit = keep - 1 - (movePrevious ? 1 : 0);
  pruning.count = 0;
  pruning.second = hasPrevious ? previous.stamp : BackupStamp();
  pruning.nextSequence = 1;
  pruning.spare = false;
  pruning.error = 0;
  pruning.failed[0] = '\0';
  RunPruning(&pruning);
  if (movePrevious) {
    char made[kPathSize];
    DWORD error = 0;
    previous.stamp.sequence = pruning.nextSequence;
    if (!MakeGeneration(data, newest, previous.stamp, true, made, &error)) {
      HandOnSpare(pruning, newest);  // the newest name is taken: the spare is deleted
      return ReportFailure("previous backup not kept", newest, error);
    }
  }
  HandOnSpare(pruning, newest);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  DWORD error = 0;
  if (!CopyWithTime(data, newest, now, &error)) ReportFailure("copy failed to", newest, error);
}
