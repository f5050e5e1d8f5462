// corvane.ini read once, and each key looked up in those bytes the way the platform's
// private-profile functions look it up in the file.
#include "settings_snapshot.h"

#include <windows.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "settings.h"

namespace {

const SettingsSnapshot* g_inForce = nullptr;  // not owned: a snapshot on some stack

// Larger files are left to the platform rather than copied whole into memory.
const DWORD kLargestFileRead = 1 << 20;
// GetPrivateProfileIntA reads the value into a text of this many characters, terminator
// included, before converting it.
const size_t kIntegerTextSize = 30;

struct Span {
  const char* begin;
  const char* end;
  size_t Length() const { return static_cast<size_t>(end - begin); }
};

// The platform's blanks around lines, names and values; 0x1a is an old end-of-file mark.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1a;
}

Span Trimmed(Span s) {
  while (s.begin < s.end && IsBlank(*s.begin)) ++s.begin;
  while (s.end > s.begin && IsBlank(s.end[-1])) --s.end;
  return s;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare without regard to letter case.
bool SameName(Span name, const char* wanted) {
  size_t length = strlen(wanted);
  if (name.Length() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (Lower(name.begin[i]) != Lower(wanted[i])) return false;
  }
  return true;
}

// The value of `key` in the first section named `section`; the platform looks no further
// than that section, so a key that only a later section of the same name holds is absent.
// False when the key is absent; value->begin is null when the key's line has no "=".
bool FindValue(const char* text, size_t size, const char* section, const char* key,
               Span* value) {
  const char* end = text + size;
  const char* next = text;
  bool inSection = false;
  while (next < end) {
    Span line = {next, next};
    while (line.end < end && *line.end != '\n' && *line.end != '\r') ++line.end;
    next = line.end;
    while (next < end && (*next == '\n' || *next == '\r')) ++next;
    line = Trimmed(line);
    if (line.begin == line.end) continue;

    if (*line.begin == '[') {
      const char* close = line.end;
      while (close > line.begin && close[-1] != ']') --close;
      if (close > line.begin) {  // a ']' after the '[': a section header
        if (inSection) return false;
        inSection = SameName(Trimmed(Span{line.begin + 1, close - 1}), section);
        continue;
      }
    }
    if (!inSection) continue;

    const char* equals = static_cast<const char*>(memchr(line.begin, '=', line.Length()));
    Span name = Trimmed(Span{line.begin, equals ? equals : line.end});
    if (!SameName(name, key)) continue;
    if (equals) {
      *value = Trimmed(Span{equals + 1, line.end});
      // The platform keeps values as terminated texts: an embedded zero ends one.
      value->end = value->begin + strnlen(value->begin, value->Length());
    } else {
      *value = Span{nullptr, nullptr};
    }
    return true;
  }
  return false;
}

// The platform's copy of a value into a buffer of `capacity` characters: a value enclosed
// in two equal quotes (' or ") loses them, also when the copy had to cut it.
void CopyValue(Span value, char* buffer, size_t capacity) {
  char quote = '\0';
  if (value.Length() >= 2 && (*value.begin == '\'' || *value.begin == '"') &&
      value.end[-1] == *value.begin) {
    quote = *value.begin++;
  }
  size_t length = value.Length();
  size_t copied = length < capacity - 1 ? length : capacity - 1;
  memcpy(buffer, value.begin, copied);
  buffer[copied] = '\0';
  if (quote && capacity >= length && copied > 0) buffer[copied - 1] = '\0';
}

// The platform's conversion of such a text: leading control characters and blanks, a sign,
// a "0x", "0o" or "0b" prefix choosing the base, then digits up to the first other
// character, summed with 32-bit wrap-around.
int ToInteger(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && *p <= ' ') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  unsigned base = 10;
  if (p[0] == '0' && p[1] == 'x') base = 16;
  if (p[0] == '0' && p[1] == 'o') base = 8;
  if (p[0] == '0' && p[1] == 'b') base = 2;
  if (base != 10) p += 2;
  uint32_t total = 0;
  for (;; ++p) {
    unsigned digit;
    if (*p >= '0' && *p <= '9') {
      digit = *p - '0';
    } else if (*p >= 'a' && *p <= 'z') {
      digit = *p - 'a' + 10;
    } else if (*p >= 'A' && *p <= 'Z') {
      digit = *p - 'A' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    total = total * base + digit;
  }
  return static_cast<int>(negative ? 0u - total : total);
}

// Byte-order marks: such a file is read by the platform in another encoding.
bool StartsWithByteOrderMark(const char* text, size_t size) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
  if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return true;
  return size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF));
}

}  // namespace

SettingsSnapshot::SettingsSnapshot() : previous_(g_inForce) {
  path_[0] = '\0';
  g_inForce = this;
  if (!GetSettingsFilePath(path_)) return;  // no path: every key reads as its default
  HANDLE file = CreateFileA(path_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // No file reads as defaults; anything else (a folder in its place, a sharing
    // conflict) is the platform's to judge.
    platformReads_ = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    return;
  }
  DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE || size > kLargestFileRead) {
    platformReads_ = true;
  } else if (size > 0) {
    text_ = static_cast<char*>(malloc(size));
    DWORD read = 0;
    if (!text_ || !ReadFile(file, text_, size, &read, nullptr)) {
      platformReads_ = true;
    } else {
      size_ = read;
      platformReads_ = StartsWithByteOrderMark(text_, size_);
    }
  }
  CloseHandle(file);
}

SettingsSnapshot::~SettingsSnapshot() {
  free(text_);
  g_inForce = previous_;
}

int SettingsSnapshot::Integer(const char* section, const char* key, int fallback) const {
  if (platformReads_) {
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path_));
  }
  Span value;
  if (!text_ || !section || !key || !FindValue(text_, size_, section, key, &value) ||
      !value.begin) {
    return fallback;
  }
  char text[kIntegerTextSize];
  CopyValue(value, text, sizeof text);
  return text[0] ? ToInteger(text) : fallback;
}

void SettingsSnapshot::Text(const char* section, const char* key, char* value,
                            size_t capacity) const {
  if (!value || capacity == 0) return;
  value[0] = '\0';
  if (platformReads_) {
    GetPrivateProfileStringA(section, key, "", value, static_cast<DWORD>(capacity), path_);
    value[capacity - 1] = '\0';
    return;
  }
  Span found;
  if (text_ && section && key && FindValue(text_, size_, section, key, &found) && found.begin) {
    CopyValue(found, value, capacity);
  }
}

const SettingsSnapshot* SettingsSnapshot::InForce() { return g_inForce; }
