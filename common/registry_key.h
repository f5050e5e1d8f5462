// An open registry key with one owner, and the reading of its values within buffer bounds.
#ifndef PW_COMMON_REGISTRY_KEY_H
#define PW_COMMON_REGISTRY_KEY_H

#include <windows.h>

#include <stddef.h>

#include "results.h"

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(HKEY root, const char* path, REGSAM rights = KEY_READ) { Open(root, path, rights); }
  ~RegistryKey() { Close(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Closes a key held before; false when the key can't be opened with those rights.
  bool Open(HKEY root, const char* path, REGSAM rights = KEY_READ);
  // Opens the first of the two that exists.
  bool OpenFirst(HKEY firstRoot, const char* firstPath, HKEY secondRoot, const char* secondPath);
  void Close();

  bool IsOpen() const { return key_ != nullptr; }
  HKEY Handle() const { return key_; }  // still owned by this object

  // A string value (REG_SZ or REG_EXPAND_SZ) into `capacity` bytes. Stored values need not
  // carry a terminator: one is added within the buffer, and nothing past the data is read.
  // kPwOk; kPwNotFound when absent or not a string; kPwTooLong when the characters and a
  // terminator don't fit. The buffer holds "" unless kPwOk.
  int ReadText(const char* name, char* buffer, size_t capacity) const;
  // A REG_DWORD value.
  bool ReadNumber(const char* name, DWORD* value) const;

 private:
  HKEY key_ = nullptr;  // owned: closed by Close() and the destructor
};

#endif
