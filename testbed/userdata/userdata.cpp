// UserData.dll stand-in: Palm Desktop's HotSync users, read from users.ini beside the library.
#include <windows.h>

#include <stdlib.h>

#include <type_traits>

#include "fault_injection.h"
#include "module.h"
#include "palm_abi.h"
#include "standin_text.h"
#include "text.h"
#include "users_file.h"

namespace {

enum {
  kUmOk = 0,
  kUmUnknown = -1,       // bad index or unknown id, as the library reports them
  kUmTextCut = -2,
  kUmBadArgument = -3,
  kUsersTextSize = 260,
};

bool Faulted(const char* function, long* result) {
  return testbed::InjectedResult(testbed::kUserDataFaultKey, function, result);
}

bool UsersFilePath(char* path, size_t capacity) {
  return testbed::PathBesideModule(ThisModule(), testbed::kUsersFileName, path, capacity);
}

short CountUsers(const char* file) {
  return static_cast<short>(
      GetPrivateProfileIntA(testbed::kUsersSection, testbed::kUserCountKey, 0, file));
}

void ReadUserText(const char* file, long index, const char* key, char* value, size_t capacity) {
  char section[32];
  testbed::UserSectionName(index, section, sizeof(section));
  GetPrivateProfileStringA(section, key, "", value, static_cast<DWORD>(capacity), file);
}

unsigned long ReadUserId(const char* file, long index) {
  char text[32];
  ReadUserText(file, index, testbed::kUserIdKey, text, sizeof(text));
  return strtoul(text, nullptr, 10);
}

// The index of the user with this id, or -1.
long FindUser(const char* file, unsigned long id) {
  short count = CountUsers(file);
  for (long index = 0; index < count; ++index) {
    if (ReadUserId(file, index) == id) return index;
  }
  return -1;
}

long GetUserText(unsigned long id, const char* key, char* buffer, long* size) {
  if (!buffer || !size || *size < 1) return kUmBadArgument;
  char file[MAX_PATH];
  if (!UsersFilePath(file, sizeof(file))) return kUmUnknown;
  long index = FindUser(file, id);
  if (index < 0) return kUmUnknown;
  char text[kUsersTextSize];
  ReadUserText(file, index, key, text, sizeof(text));
  return testbed::StoreText(text, buffer, size) == testbed::kStoreOk ? kUmOk : kUmTextCut;
}

}  // namespace

extern "C" {

short __cdecl UmGetUserCount(void) {
  long r;
  if (Faulted(__func__, &r)) return static_cast<short>(r);
  char file[MAX_PATH];
  if (!UsersFilePath(file, sizeof(file))) return 0;
  return CountUsers(file);
}

long __cdecl UmGetUserID(short index, unsigned long* id) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!id) return kUmBadArgument;
  char file[MAX_PATH];
  if (!UsersFilePath(file, sizeof(file)) || index < 0 || index >= CountUsers(file)) {
    return kUmUnknown;
  }
  *id = ReadUserId(file, index);
  return kUmOk;
}

long __cdecl UmGetUserName(unsigned long id, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetUserText(id, testbed::kUserNameKey, buffer, size);
}

long __cdecl UmGetUserDirectory(unsigned long id, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetUserText(id, testbed::kUserDirectoryKey, buffer, size);
}

}  // extern "C"

static_assert(std::is_same<decltype(&UmGetUserCount), UmGetUserCountFn>::value, "");
static_assert(std::is_same<decltype(&UmGetUserID), UmGetUserIDFn>::value, "");
static_assert(std::is_same<decltype(&UmGetUserName), UmGetUserNameFn>::value, "");
static_assert(std::is_same<decltype(&UmGetUserDirectory), UmGetUserDirectoryFn>::value, "");
