// An open registry key with one owner.
#include "registry_key.h"

// Keeps one registry key handle and reads texts and numbers through it. The key_ member is either
// an open handle or null: Open closes the held key first and turns a failed open into null, so the
// readers then report failure and never use an old handle.
bool RegistryKey::Open(HKEY root, const char* path, REGSAM rights) {
  Close();
  if (RegOpenKeyExA(root, path, 0, rights, &key_) != ERROR_SUCCESS) key_ = nullptr;
  return key_ != nullptr;
}

bool RegistryKey::OpenFirst(HKEY firstRoot, const char* firstPath, HKEY secondRoot,
                            const char* secondPath) {
  return Open(firstRoot, firstPath) || Open(secondRoot, secondPath);
}

void RegistryKey::Close() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
}

int RegistryKey::ReadText(const char* name, char* buffer, size_t capacity) const {
  if (!buffer || capacity == 0) return kPwBadArgument;
  buffer[0] = '\0';
  if (!key_) return kPwNotFound;
  DWORD type = 0;
  DWORD bytes = static_cast<DWORD>(capacity);
  LONG rc = RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
  if (rc == ERROR_MORE_DATA) {
    buffer[0] = '\0';  // what the platform left there is undefined
    return kPwTooLong;
  }
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    buffer[0] = '\0';
    return kPwNotFound;
  }
  // The stored size decides: "abc" kept without a terminator gives 3 bytes, which fits a capacity
  // of 4 but not one of 3.
  if (bytes > 0 && buffer[bytes - 1] == '\0') return kPwOk;  // terminated as stored
  if (bytes < capacity) {
    buffer[bytes] = '\0';
    return kPwOk;
  }
  buffer[0] = '\0';  // the characters filled the buffer: no room for the terminator
  return kPwTooLong;
}

bool RegistryKey::ReadNumber(const char* name, DWORD* value) const {
  DWORD type = 0;
  DWORD bytes = sizeof *value;
  // The type is checked after the data was copied, so *value may have changed even when the result
  // is false.
  return key_ &&
         RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) ==
             ERROR_SUCCESS &&
         type == REG_DWORD && bytes == sizeof *value;
}
