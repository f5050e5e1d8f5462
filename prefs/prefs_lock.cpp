// The writers' lock on pwxuser.xml and the wait for a file another program holds.
#include "prefs_lock.h"

#ifdef _WIN32
#include <windows.h>

#include <stdio.h>
#include <string.h>

namespace {

// Long enough for the other writer's replace and its retries; a lock held longer than this
// is a fault, reported as the system's time-out.
const DWORD kLockWaitMs = 5000;
const DWORD kReadRetryMs = 2000;
const DWORD kReadRetryStepMs = 50;

// "Local\PairwellEx.pwxuser.<hash>": the full path with its folder in its long form,
// case-folded and hashed (a mutex name may not hold backslashes and has a length limit).
// The configuration program and a dispatcher form the path each from its own module, and
// one of them may see the folder under its short (8.3) name.
void MutexName(const char* path, char (&name)[64]) {
  char full[MAX_PATH * 2];
  DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
  const char* text = length > 0 && length < sizeof full ? full : path;
  char normal[MAX_PATH * 2];
  const char* slash = strrchr(text, '\\');
  if (slash && static_cast<size_t>(slash - text) < sizeof normal) {
    char folder[MAX_PATH * 2];
    memcpy(folder, text, static_cast<size_t>(slash - text));
    folder[slash - text] = '\0';
    DWORD folderLength = GetLongPathNameA(folder, normal, sizeof normal);
    if (folderLength > 0 && folderLength + strlen(slash) < sizeof normal) {
      memcpy(normal + folderLength, slash, strlen(slash) + 1);
      text = normal;
    }
  }
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char* c = text; *c; ++c) {
    char folded = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    if (folded == '/') folded = '\\';
    hash = (hash ^ static_cast<unsigned char>(folded)) * 16777619u;
  }
  snprintf(name, sizeof name, "Local\\PairwellEx.pwxuser.%08lx", static_cast<unsigned long>(hash));
}

}  // namespace

PreferencesLock::PreferencesLock(const char* path) {
  char name[64];
  MutexName(path ? path : "", name);
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  if (!mutex) {
    error_ = GetLastError();
    return;
  }
  mutex_ = mutex;
  DWORD wait = WaitForSingleObject(mutex, kLockWaitMs);
  // Abandoned: the last holder ended without releasing it; the file is the one before or
  // the one after its replace, so the lock is ours as usual.
  if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
    held_ = true;
  } else {
    error_ = wait == WAIT_TIMEOUT ? ERROR_TIMEOUT : GetLastError();
  }
}

PreferencesLock::~PreferencesLock() {
  if (!mutex_) return;
  if (held_) ReleaseMutex(mutex_);
  CloseHandle(mutex_);
}

bool WaitUntilReadable(const char* path, uint32_t* error) {
  const DWORD start = GetTickCount();
  for (;;) {
    HANDLE file = CreateFileA(path, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return true;
    bool held = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
    if (!held || GetTickCount() - start >= kReadRetryMs) {
      if (error) *error = code;
      return false;
    }
    Sleep(kReadRetryStepMs);
  }
}

#else
#include <errno.h>
#include <stdio.h>

PreferencesLock::PreferencesLock(const char*) : held_(true) {}
PreferencesLock::~PreferencesLock() {}

bool WaitUntilReadable(const char* path, uint32_t* error) {
  FILE* file = fopen(path, "rb");
  if (file) {
    fclose(file);
    return true;
  }
  if (errno == ENOENT) return true;
  if (error) *error = static_cast<uint32_t>(errno);
  return false;
}
#endif
