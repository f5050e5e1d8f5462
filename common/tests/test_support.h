// Fixtures for the shared environment's in-process tests: a private registry and the files
// this test program writes beside itself (a private folder is a TempFolder).
#ifndef PW_COMMON_TESTS_TEST_SUPPORT_H
#define PW_COMMON_TESTS_TEST_SUPPORT_H

#include <windows.h>

#include <string>

namespace pwtest {

// Gives this process private HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE trees for its
// lifetime, and deletes them afterwards.
class PrivateRegistry {
 public:
  PrivateRegistry();
  ~PrivateRegistry();
  PrivateRegistry(const PrivateRegistry&) = delete;
  PrivateRegistry& operator=(const PrivateRegistry&) = delete;

  // Empties both private trees.
  void Clear() const;

  // Stores a string value, creating the key (root is HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE).
  static void SetText(HKEY root, const char* key, const char* name, const std::string& value);

 private:
  HKEY user_ = nullptr;
  HKEY machine_ = nullptr;
};

// The directory of this test program, with its final backslash.
std::string ProgramDir();

// corvane.ini beside this test program; removed again at the end of the scope.
class ProgramSettingsFile {
 public:
  ProgramSettingsFile();
  ~ProgramSettingsFile();
  ProgramSettingsFile(const ProgramSettingsFile&) = delete;
  ProgramSettingsFile& operator=(const ProgramSettingsFile&) = delete;
  void Set(const char* section, const char* key, const std::string& value) const;
  std::string Get(const char* section, const char* key) const;  // "<absent>" when missing
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

bool WriteFileText(const std::string& path, const std::string& text);
std::string ReadFileText(const std::string& path);

}  // namespace pwtest

#endif
