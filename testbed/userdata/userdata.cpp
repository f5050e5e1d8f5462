// UserData.dll stand-in: Palm Desktop's HotSync users, read from users.ini beside the library.
#include <windows.h>

#include <stdlib.h>

#include <string>
#include <type_traits>
#include <vector>

#include "fault_injection.h"
#include "module.h"
#include "standin_abi.h"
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

// The exported functions, in the order of their fault slots.
enum Function { kCount, kId, kName, kDirectory, kFunctionCount };
const char* const kFunctionNames[kFunctionCount] = {"UmGetUserCount", "UmGetUserID",
                                                    "UmGetUserName", "UmGetUserDirectory"};

// The injected faults, read at each UmGetUserCount (a walk through the users starts with it)
// and kept for the id, name and directory calls that follow: one registry read per lookup
// rather than one per call. A library that has not been asked for the count yet reads them
// at its first call.
struct Faults {
  bool read = false;
  bool found[kFunctionCount] = {};
  long results[kFunctionCount] = {};
};

Faults g_faults;

void ReadFaults() {
  testbed::ReadInjectedResults(testbed::kUserDataFaultKey, kFunctionNames, kFunctionCount,
                               g_faults.found, g_faults.results);
  g_faults.read = true;
}

bool Faulted(Function function, long* result) {
  if (function == kCount || !g_faults.read) ReadFaults();
  if (!g_faults.found[function]) return false;
  *result = g_faults.results[function];
  return true;
}

// Beside this library, which does not move while it is loaded.
bool UsersFilePath(char* path, size_t capacity) {
  static char cached[MAX_PATH] = "";
  if (!cached[0] &&
      !testbed::PathBesideModule(ThisModule(), testbed::kUsersFileName, cached, sizeof(cached))) {
    cached[0] = '\0';
    return false;
  }
  return CopyText(path, capacity, cached);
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

// users.ini's bytes, from one read of the file: a library loaded afresh for a HotSync then
// costs one file read rather than one profile read per value. Values come out as the
// profile functions give them for the plain ANSI lines that WritePrivateProfileString
// writes; a file with a byte-order mark is left to the profile functions.
class UsersText {
 public:
  bool Load(const char* file) {
    HANDLE handle = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(handle, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size <= kMaxFileSize;
    if (ok) {
      text_.resize(size);
      DWORD read = 0;
      ok = size == 0 || (ReadFile(handle, &text_[0], size, &read, nullptr) && read == size);
    }
    CloseHandle(handle);
    if (!ok) return false;
    unsigned char first = text_.empty() ? 0 : static_cast<unsigned char>(text_[0]);
    return first != 0xEF && first != 0xFE && first != 0xFF;  // UTF-8 or UTF-16 mark
  }

  // The first `key` of the first matching `section`, names compared without case, the
  // value trimmed and rid of one pair of enclosing quotes, cut to capacity - 1 bytes.
  void Get(const char* section, const char* key, char* value, size_t capacity) const {
    std::string found;
    bool inSection = false;
    size_t start = 0;
    while (start < text_.size()) {
      size_t end = text_.find('\n', start);
      if (end == std::string::npos) end = text_.size();
      std::string line = Trimmed(text_.substr(start, end - start));
      start = end + 1;
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        size_t close = line.find(']');
        std::string name = line.substr(1, close == std::string::npos ? std::string::npos
                                                                     : close - 1);
        if (inSection) break;  // only the first section of that name counts
        inSection = lstrcmpiA(name.c_str(), section) == 0;
        continue;
      }
      if (!inSection) continue;
      size_t equals = line.find('=');
      std::string name = Trimmed(line.substr(0, equals));
      if (lstrcmpiA(name.c_str(), key) != 0) continue;
      if (equals != std::string::npos) found = Trimmed(line.substr(equals + 1));
      if (found.size() > 1 && (found[0] == '"' || found[0] == '\'') &&
          found[found.size() - 1] == found[0]) {
        found = found.substr(1, found.size() - 2);
      }
      break;
    }
    CopyText(value, capacity, found.c_str());
  }

 private:
  enum { kMaxFileSize = 1 << 20 };

  static std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
  }

  std::string text_;
};

// One value of users.ini: from the text read once, or from the profile functions.
void ReadValue(const UsersText* text, const char* file, const char* section, const char* key,
               char* value, size_t capacity) {
  if (text) {
    text->Get(section, key, value, capacity);
  } else {
    GetPrivateProfileStringA(section, key, "", value, static_cast<DWORD>(capacity), file);
  }
}

void LoadUsers(const char* file) {
  UsersText whole;
  const UsersText* text = whole.Load(file) ? &whole : nullptr;
  char number[32];
  ReadValue(text, file, testbed::kUsersSection, testbed::kUserCountKey, number, sizeof(number));
  // As GetPrivateProfileInt reads it: leading blanks, a sign, decimal digits; 0 when empty.
  g_cache.count = static_cast<short>(strtol(number, nullptr, 10));
  if (g_cache.count < 0) g_cache.count = 0;
  g_cache.users.assign(static_cast<size_t>(g_cache.count), User{});
  for (long index = 0; index < g_cache.count; ++index) {
    User& user = g_cache.users[index];
    char section[32];
    testbed::UserSectionName(index, section, sizeof(section));
    ReadValue(text, file, section, testbed::kUserIdKey, number, sizeof(number));
    user.id = strtoul(number, nullptr, 10);
    ReadValue(text, file, section, testbed::kUserNameKey, user.name, sizeof(user.name));
    ReadValue(text, file, section, testbed::kUserDirectoryKey, user.directory,
              sizeof(user.directory));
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
  if (Faulted(kCount, &r)) return static_cast<short>(r);
  return CountUsers();
}

long __cdecl UmGetUserID(short index, unsigned long* id) {
  long r;
  if (Faulted(kId, &r)) return r;
  if (!id) return kUmBadArgument;
  const UsersCache& cache = Users();
  if (index < 0 || index >= cache.count) return kUmUnknown;
  *id = cache.users[index].id;
  return kUmOk;
}

long __cdecl UmGetUserName(unsigned long id, char* buffer, long* size) {
  long r;
  if (Faulted(kName, &r)) return r;
  return GetUserText(id, false, buffer, size);
}

long __cdecl UmGetUserDirectory(unsigned long id, char* buffer, long* size) {
  long r;
  if (Faulted(kDirectory, &r)) return r;
  return GetUserText(id, true, buffer, size);
}

}  // extern "C"

static_assert(std::is_same<decltype(&UmGetUserCount), testbed::UserCountCall>::value, "");
static_assert(std::is_same<decltype(&UmGetUserID), testbed::UserIdCall>::value, "");
static_assert(std::is_same<decltype(&UmGetUserName), testbed::UserTextCall>::value, "");
static_assert(std::is_same<decltype(&UmGetUserDirectory), testbed::UserTextCall>::value, "");
