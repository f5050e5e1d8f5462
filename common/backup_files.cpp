// Names, times and the finding of a data file's backups.
#include "backup_files.h"

#include <string.h>

const char kBackupExtension[] = ".sbk";

namespace {

// "YYYYMMDD-HHMMSS": the stamp's part of a generation's name.
enum { kDateDigits = 8, kTimeDigits = 6, kStampLength = kDateDigits + 1 + kTimeDigits };
// The highest "-N" a name may carry: enough for any number of HotSyncs in one second, few
// enough that finding a free name stays a short walk.
const unsigned kLastSequence = 9999;
const unsigned kNameAttempts = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned Digits(const char* text, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + static_cast<unsigned>(text[i] - '0');
  return value;
}

bool AllDigits(const char* text, int count) {
  for (int i = 0; i < count; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(unsigned year, unsigned month) {
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsRealStamp(const BackupStamp& s) {
  return s.year >= 1601 && s.month >= 1 && s.month <= 12 && s.day >= 1 &&
         s.day <= DaysInMonth(s.year, s.month) && s.hour < 24 && s.minute < 60 && s.second < 60;
}

// Where the file name starts in a path, and its extension (null when the name has none).
const char* FileNameOf(const char* path) {
  const char* slash = strrchr(path, '\\');
  const char* forward = strrchr(path, '/');
  if (forward && (!slash || forward > slash)) slash = forward;
  return slash ? slash + 1 : path;
}

const char* ExtensionOf(const char* path) { return strrchr(FileNameOf(path), '.'); }

// The data file's path without its extension ("...\todo\todo"). False when it has none.
bool PathWithoutExtension(const char* dataPath, char path[kPathSize]) {
  if (!dataPath || !CopyText(path, kPathSize, dataPath)) return false;
  const char* dot = ExtensionOf(path);
  if (!dot) return false;
  path[dot - path] = '\0';
  return true;
}

bool IsPlainWritableFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                         FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

uint64_t SizeOf(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

}  // namespace

const char* PalmDesktopDataFile(int application) {
  static const char* const kDataFiles[kBackedUpApplicationCount] = {
      "address\\address.dat", "datebook\\datebook.dat", "todo\\todo.dat", "memopad\\memopad.dat"};
  return application >= 0 && application < kBackedUpApplicationCount ? kDataFiles[application]
                                                                      : nullptr;
}

bool IsUsableUserFolderName(const char* name) {
  if (!name || !name[0] || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
  return strpbrk(name, "\\/:") == nullptr;
}

int CompareBackupStamps(const BackupStamp& a, const BackupStamp& b) {
  const uint16_t left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second, a.sequence};
  const uint16_t right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second, b.sequence};
  for (size_t i = 0; i < sizeof left / sizeof left[0]; ++i) {
    if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
  }
  return 0;
}

BackupStamp StampOfFileTime(const FILETIME& utc) {
  BackupStamp stamp = {};
  SYSTEMTIME system, local;
  if (!FileTimeToSystemTime(&utc, &system)) return stamp;
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &system, &local)) local = system;
  stamp.year = local.wYear;
  stamp.month = local.wMonth;
  stamp.day = local.wDay;
  stamp.hour = local.wHour;
  stamp.minute = local.wMinute;
  stamp.second = local.wSecond;
  stamp.sequence = 1;
  return stamp;
}

SYSTEMTIME LocalTimeOfStamp(const BackupStamp& stamp) {
  SYSTEMTIME local = {};
  local.wYear = stamp.year;
  local.wMonth = stamp.month;
  local.wDay = stamp.day;
  local.wHour = stamp.hour;
  local.wMinute = stamp.minute;
  local.wSecond = stamp.second;
  return local;
}

bool FileTimeOfStamp(const BackupStamp& stamp, FILETIME* utc) {
  if (!utc || !IsRealStamp(stamp)) return false;
  SYSTEMTIME local = LocalTimeOfStamp(stamp);
  SYSTEMTIME system;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &system)) system = local;
  return SystemTimeToFileTime(&system, utc) != FALSE;
}

bool NewestBackupPath(const char* dataPath, char path[kPathSize]) {
  if (!PathWithoutExtension(dataPath, path)) return false;
  return AppendText(path, kPathSize, kBackupExtension);
}

bool GenerationBackupPath(const char* dataPath, const BackupStamp& stamp, char path[kPathSize]) {
  char base[kPathSize];
  if (!IsRealStamp(stamp) || stamp.sequence < 1 || stamp.sequence > kLastSequence ||
      !PathWithoutExtension(dataPath, base)) {
    return false;
  }
  char sequence[8] = "";
  if (stamp.sequence > 1) FormatText(sequence, sizeof sequence, "-%u", stamp.sequence);
  return FormatText(path, kPathSize, "%s.%04u%02u%02u-%02u%02u%02u%s%s", base, stamp.year,
                    stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second, sequence,
                    kBackupExtension);
}

bool ParseGenerationName(const char* dataTitle, const char* fileName, BackupStamp* stamp) {
  if (!dataTitle || !fileName) return false;
  size_t titleLength = strlen(dataTitle);
  if (titleLength == 0 || _strnicmp(fileName, dataTitle, titleLength) != 0) return false;
  const char* p = fileName + titleLength;
  if (*p++ != '.') return false;
  if (strnlen(p, kStampLength) < kStampLength || !AllDigits(p, kDateDigits) ||
      p[kDateDigits] != '-' || !AllDigits(p + kDateDigits + 1, kTimeDigits)) {
    return false;
  }
  BackupStamp s = {};
  s.year = static_cast<uint16_t>(Digits(p, 4));
  s.month = static_cast<uint16_t>(Digits(p + 4, 2));
  s.day = static_cast<uint16_t>(Digits(p + 6, 2));
  s.hour = static_cast<uint16_t>(Digits(p + 9, 2));
  s.minute = static_cast<uint16_t>(Digits(p + 11, 2));
  s.second = static_cast<uint16_t>(Digits(p + 13, 2));
  s.sequence = 1;
  p += kStampLength;
  if (*p == '-') {
    ++p;
    int digits = 0;
    while (IsDigit(p[digits]) && digits < 5) ++digits;
    // Only the names MakeGeneration gives: no leading zero, nothing below 2.
    if (digits == 0 || digits > 4 || p[0] == '0') return false;
    unsigned sequence = Digits(p, digits);
    if (sequence < 2) return false;
    s.sequence = static_cast<uint16_t>(sequence);
    p += digits;
  }
  if (_stricmp(p, kBackupExtension) != 0 || !IsRealStamp(s)) return false;
  if (stamp) *stamp = s;
  return true;
}

void ForEachGeneration(const char* dataPath, BackupVisitor visit, void* context) {
  char base[kPathSize];
  char pattern[kPathSize];
  if (!visit || !PathWithoutExtension(dataPath, base) ||
      !FormatText(pattern, sizeof pattern, "%s.*%s", base, kBackupExtension)) {
    return;
  }
  char title[kPathSize];
  CopyText(title, FileNameOf(base));
  size_t folderLength = static_cast<size_t>(FileNameOf(base) - base);

  WIN32_FIND_DATAA found;
  // Without the short names, which the system may have to make up for every entry.
  HANDLE search = FindFirstFileExA(pattern, FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    BackupFile file = {};
    if (!IsPlainWritableFile(found.dwFileAttributes) ||
        !ParseGenerationName(title, found.cFileName, &file.stamp) ||
        !CopyTextPrefix(file.path, kPathSize, base, folderLength) ||
        !AppendText(file.path, found.cFileName)) {
      continue;
    }
    file.size = SizeOf(found.nFileSizeHigh, found.nFileSizeLow);
    file.newest = false;
    if (!visit(file, context)) break;
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

bool FindNewestBackup(const char* dataPath, BackupFile* file) {
  if (!file || !NewestBackupPath(dataPath, file->path)) return false;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(file->path, GetFileExInfoStandard, &data) ||
      !IsPlainWritableFile(data.dwFileAttributes)) {
    return false;
  }
  file->stamp = StampOfFileTime(data.ftLastWriteTime);
  file->size = SizeOf(data.nFileSizeHigh, data.nFileSizeLow);
  file->newest = true;
  return true;
}

namespace {

// The sequence after the highest that a generation of the stamp's second has: a name below
// it may be free only because pruning deleted an older one, and would sort before it.
uint16_t NextSequence(const char* dataPath, const BackupStamp& stamp) {
  char first[kPathSize];
  BackupStamp second = stamp;
  second.sequence = 1;
  if (!GenerationBackupPath(dataPath, second, first)) return 1;
  // "...\todo.20270104-153012.sbk" -> "...\todo.20270104-153012*.sbk"
  char pattern[kPathSize];
  size_t stem = strlen(first) - strlen(kBackupExtension);
  if (!CopyTextPrefix(pattern, kPathSize, first, stem) || !AppendText(pattern, "*") ||
      !AppendText(pattern, kBackupExtension)) {
    return 1;
  }
  char title[kPathSize];
  if (!PathWithoutExtension(dataPath, title)) return 1;
  const char* name = FileNameOf(title);

  uint16_t next = 1;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return next;
  do {
    BackupStamp taken;
    if (ParseGenerationName(name, found.cFileName, &taken) && taken.sequence >= next) {
      next = static_cast<uint16_t>(taken.sequence + 1);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return next;
}

}  // namespace

bool MakeGeneration(const char* dataPath, const char* source, BackupStamp stamp, bool move,
                    char made[kPathSize], DWORD* error) {
  DWORD ignored;
  if (!error) error = &ignored;
  *error = ERROR_INVALID_PARAMETER;
  if (!source || !made) return false;
  if (stamp.sequence == 0) stamp.sequence = NextSequence(dataPath, stamp);
  for (unsigned attempt = 0; attempt < kNameAttempts && stamp.sequence <= kLastSequence;
       ++attempt, ++stamp.sequence) {
    if (!GenerationBackupPath(dataPath, stamp, made)) {
      *error = ERROR_FILENAME_EXCED_RANGE;
      return false;
    }
    // Whatever holds the name already (a file, a folder) is not ours to replace.
    if (GetFileAttributesA(made) != INVALID_FILE_ATTRIBUTES) continue;
    BOOL done = move ? MoveFileA(source, made) : CopyFileA(source, made, TRUE);
    if (done) return true;
    *error = GetLastError();
    if (*error != ERROR_FILE_EXISTS && *error != ERROR_ALREADY_EXISTS) return false;
  }
  *error = ERROR_FILE_EXISTS;
  return false;
}
