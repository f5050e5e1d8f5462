// Fixtures for the shared environment's in-process tests.
#include "test_support.h"

#include <shlwapi.h>
#include <stdio.h>


namespace pwtest {

namespace {
// Points the two predefined registry roots at scratch keys for the life of a PrivateRegistry, and
// handles the settings and text files that tests write or check. Both scratch trees sit under one
// key of the user's real registry, so a single delete removes them. While the object lives, calls
// that name a predefined root, SetText included, land in the scratch trees.
const char kTestRoot[] = "Software\\PairwellTests";
const char kUserTree[] = "Software\\PairwellTests\\user";
const char kMachineTree[] = "Software\\PairwellTests\\machine";
}  // namespace

PrivateRegistry::PrivateRegistry() {
  // Leftovers of a run that ended before its destructor must not show up in this one.
  SHDeleteKeyA(HKEY_CURRENT_USER, kTestRoot);
  RegCreateKeyExA(HKEY_CURRENT_USER, kUserTree, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &user_,
                  nullptr);
  RegCreateKeyExA(HKEY_CURRENT_USER, kMachineTree, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                  &machine_, nullptr);
  // Both keys are created before this line: once HKEY_CURRENT_USER is redirected, kMachineTree
  // would be created inside the user tree.
  RegOverridePredefKey(HKEY_CURRENT_USER, user_);
  RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_);
}

PrivateRegistry::~PrivateRegistry() {
  // The real roots come back first, because kTestRoot below must be looked up in the real user
  // tree.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  if (user_) RegCloseKey(user_);
  if (machine_) RegCloseKey(machine_);
  SHDeleteKeyA(HKEY_CURRENT_USER, kTestRoot);
}

void PrivateRegistry::Clear() const {
  // Through our own handles: never the process's real trees.
  SHDeleteKeyA(user_, "Software");
  SHDeleteKeyA(machine_, "Software");
}

void PrivateRegistry::SetText(HKEY root, const char* key, const char* name,
                              const std::string& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  // The stored size counts the terminator: "abc" is written as 4 bytes.
  RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
}

std::string ProgramDir() {
  char file[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, file, MAX_PATH);
  std::string path(file, n);
  // The + 1 keeps the separator: "C:\t\a.exe" gives "C:\t\".
  return path.substr(0, path.find_last_of("\\/") + 1);
}

ProgramSettingsFile::ProgramSettingsFile() : path_(ProgramDir() + "corvane.ini") {
  DeleteFileA(path_.c_str());
}

ProgramSettingsFile::~ProgramSettingsFile() {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());  // flush the cache
  DeleteFileA(path_.c_str());
}

void ProgramSettingsFile::Set(const char* section, const char* key,
                              const std::string& value) const {
  WritePrivateProfileStringA(section, key, value.c_str(), path_.c_str());
}

std::string ProgramSettingsFile::Get(const char* section, const char* key) const {
  char value[1024];
  // The default text tells a missing key from one with an empty value.
  GetPrivateProfileStringA(section, key, "<absent>", value, sizeof value, path_.c_str());
  return value;
}

bool WriteFileText(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that it runs even after a short write; buffered bytes may fail only
  // here.
  return fclose(file) == 0 && ok;
}

std::string ReadFileText(const std::string& path) {
  std::string text;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return text;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  fclose(file);
  return text;
}

}  // namespace pwtest
