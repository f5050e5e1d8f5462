// UserData.dll stand-in: Palm Desktop's HotSync users, read from users.ini beside the library.
#include <windows.h>

#include <stdlib.h>

#include <type_traits>
#include <vector>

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

// The users of users.ini, read once and again only when the file changes: HotSync Manager
// asks for every user's id and name at each synchronisation, and the real library answers
// from memory.
struct User {
  unsigned long id;
  char name[kUsersTextSize];
  char directory[kUsersTextSize];
};

struct UsersCache {
  char file[MAX_PATH] = "";
  FILETIME written = {};
  DWORD size = 0;
  bool loaded = false;
  short count = 0;
  std::vector<User> users;
};

UsersCache g_cache;

void ReadUserText(const char* file, long index, const char* key, char* value, size_t capacity) {
  char section[32];
  testbed::UserSectionName(index, section, sizeof(section));
  GetPrivateProfileStringA(section, key, "", value, static_cast<DWORD>(capacity), file);
}

void LoadUsers(const char* file) {
  g_cache.count = static_cast<short>(
      GetPrivateProfileIntA(testbed::kUsersSection, testbed::kUserCountKey, 0, file));
  if (g_cache.count < 0) g_cache.count = 0;
  g_cache.users.assign(static_cast<size_t>(g_cache.count), User{});
  for (long index = 0; index < g_cache.count; ++index) {
    User& user = g_cache.users[index];
    char text[32];
    ReadUserText(file, index, testbed::kUserIdKey, text, sizeof(text));
    user.id = strtoul(text, nullptr, 10);
    ReadUserText(file, index, testbed::kUserNameKey, user.name, sizeof(user.name));
    ReadUserText(file, index, testbed::kUserDirectoryKey, user.directory, sizeof(user.directory));
  }
}

// The current users (none when users.ini is missing).
const UsersCache& Users() {
  char file[MAX_PATH];
  if (!UsersFilePath(file, sizeof(file))) file[0] = '\0';
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!file[0] || !GetFileAttributesExA(file, GetFileExInfoStandard, &data)) data = {};
  bool same = g_cache.loaded && lstrcmpiA(g_cache.file, file) == 0 &&
              CompareFileTime(&g_cache.written, &data.ftLastWriteTime) == 0 &&
              g_cache.size == data.nFileSizeLow;
  if (!same) {
    CopyText(g_cache.file, file);
    g_cache.written = data.ftLastWriteTime;
    g_cache.size = data.nFileSizeLow;
    g_cache.loaded = true;
    LoadUsers(file);
  }
  return g_cache;
}

short CountUsers() { return Users().count; }

// The user with this id, or null.
const User* FindUser(unsigned long id) {
  const UsersCache& cache = Users();
  for (short index = 0; index < cache.count; ++index) {
    if (cache.users[index].id == id) return &cache.users[index];
  }
  return nullptr;
}

long GetUserText(unsigned long id, bool directory, char* buffer, long* size) {
  if (!buffer || !size || *size < 1) return kUmBadArgument;
  const User* user = FindUser(id);
  if (!user) return kUmUnknown;
  const char* text = directory ? user->directory : user->name;
  return testbed::StoreText(text, buffer, size) == testbed::kStoreOk ? kUmOk : kUmTextCut;
}

}  // namespace

extern "C" {

short __cdecl UmGetUserCount(void) {
  long r;
  if (Faulted(__func__, &r)) return static_cast<short>(r);
  return CountUsers();
}

long __cdecl UmGetUserID(short index, unsigned long* id) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!id) return kUmBadArgument;
  const UsersCache& cache = Users();
  if (index < 0 || index >= cache.count) return kUmUnknown;
  *id = cache.users[index].id;
  return kUmOk;
}

long __cdecl UmGetUserName(unsigned long id, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetUserText(id, false, buffer, size);
}

long __cdecl UmGetUserDirectory(unsigned long id, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetUserText(id, true, buffer, size);
}

}  // extern "C"

static_assert(std::is_same<decltype(&UmGetUserCount), UmGetUserCountFn>::value, "");
static_assert(std::is_same<decltype(&UmGetUserID), UmGetUserIDFn>::value, "");
static_assert(std::is_same<decltype(&UmGetUserName), UmGetUserNameFn>::value, "");
static_assert(std::is_same<decltype(&UmGetUserDirectory), UmGetUserDirectoryFn>::value, "");
