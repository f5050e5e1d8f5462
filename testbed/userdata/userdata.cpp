// UserData.dll stand-in: Palm Desktop's HotSync users, read from users.ini beside the library.
// HotSync loads it at every synchronisation, so it is built without runtime start-up (as
// the dispatchers are): whatever a load takes, its unload gives back.
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <type_traits>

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
// from memory. The table is the library's only allocation; it is given back at unload.
struct User {
  unsigned long id;
  char name[kUsersTextSize];
  char directory[kUsersTextSize];
};

struct UsersCache {
  char file[MAX_PATH];
  FILETIME written;
  DWORD size;
  bool loaded;
  short count;
  User* users;
};

UsersCache g_cache;

void ReleaseUsers() {
  free(g_cache.users);
  g_cache.users = nullptr;
  g_cache.count = 0;
}

// One line of text, without its line end: [begin, end).
struct Span {
  const char* begin;
  const char* end;
};

const char kBlanks[] = " \t\r";

Span Trimmed(Span span) {
  while (span.begin < span.end && strchr(kBlanks, *span.begin)) ++span.begin;
  while (span.end > span.begin && strchr(kBlanks, span.end[-1])) --span.end;
  return span;
}

// The span's text compared with `name` without case, as the profile functions compare.
bool SameName(Span span, const char* name) {
  size_t length = strlen(name);
  return static_cast<size_t>(span.end - span.begin) == length &&
         CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, span.begin, static_cast<int>(length),
                        name, static_cast<int>(length)) == CSTR_EQUAL;
}

// users.ini's bytes, from one read of the file: a library loaded afresh for a HotSync then
// costs one file read rather than one profile read per value. Values come out as the
// profile functions give them for the plain ANSI lines that WritePrivateProfileString
// writes; a file with a byte-order mark is left to the profile functions.
class UsersText {
 public:
  UsersText() = default;
  UsersText(const UsersText&) = delete;
  UsersText& operator=(const UsersText&) = delete;
  ~UsersText() { free(text_); }

  bool Load(const char* file) {
    HANDLE handle = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(handle, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size <= kMaxFileSize;
    if (ok) {
      text_ = static_cast<char*>(malloc(size ? size : 1));
      DWORD read = 0;
      ok = text_ && (size == 0 || (ReadFile(handle, text_, size, &read, nullptr) && read == size));
      size_ = ok ? size : 0;
    }
    CloseHandle(handle);
    if (!ok) return false;
    unsigned char first = size_ ? static_cast<unsigned char>(text_[0]) : 0;
    return first != 0xEF && first != 0xFE && first != 0xFF;  // UTF-8 or UTF-16 mark
  }

  // The first `key` of the first matching `section`, names compared without case, the
  // value trimmed and rid of one pair of enclosing quotes, cut to capacity - 1 bytes.
  void Get(const char* section, const char* key, char* value, size_t capacity) const {
    Span found = {"", ""};
    bool inSection = false;
    const char* start = text_;
    const char* const stop = text_ + size_;
    while (start < stop) {
      const char* end = static_cast<const char*>(memchr(start, '\n', stop - start));
      if (!end) end = stop;
      Span line = Trimmed(Span{start, end});
      start = end + 1;
      if (line.begin == line.end || *line.begin == ';') continue;
      if (*line.begin == '[') {
        const char* close =
            static_cast<const char*>(memchr(line.begin, ']', line.end - line.begin));
        if (inSection) break;  // only the first section of that name counts
        inSection = SameName(Span{line.begin + 1, close ? close : line.end}, section);
        continue;
      }
      if (!inSection) continue;
      const char* equals = static_cast<const char*>(memchr(line.begin, '=', line.end - line.begin));
      if (!SameName(Trimmed(Span{line.begin, equals ? equals : line.end}), key)) continue;
      if (equals) found = Trimmed(Span{equals + 1, line.end});
      if (found.end - found.begin > 1 && (*found.begin == '"' || *found.begin == '\'') &&
          found.end[-1] == *found.begin) {
        ++found.begin;
        --found.end;
      }
      break;
    }
    CopyTextPrefix(value, capacity, found.begin, static_cast<size_t>(found.end - found.begin));
  }

 private:
  enum { kMaxFileSize = 1 << 20 };

  char* text_ = nullptr;
  size_t size_ = 0;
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
  ReleaseUsers();
  UsersText whole;
  const UsersText* text = whole.Load(file) ? &whole : nullptr;
  char number[32];
  ReadValue(text, file, testbed::kUsersSection, testbed::kUserCountKey, number, sizeof(number));
  // As GetPrivateProfileInt reads it: leading blanks, a sign, decimal digits; 0 when empty.
  short count = static_cast<short>(strtol(number, nullptr, 10));
  if (count <= 0) return;
  g_cache.users = static_cast<User*>(calloc(static_cast<size_t>(count), sizeof(User)));
  if (!g_cache.users) return;
  g_cache.count = count;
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

// The entry point itself: no runtime to start. A null reserved pointer at detach means
// FreeLibrary; at the process's end there is nothing to give back.
BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) ReleaseUsers();
  return TRUE;
}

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
