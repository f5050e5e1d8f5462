// The tests' temporary folders: a new empty folder under the process's temporary folder.
#ifndef PW_SUPPORT_TEMP_FOLDER_H
#define PW_SUPPORT_TEMP_FOLDER_H

#include <string>

// Made new and empty at construction ("<temp>\<prefix>_<process>_<n>"), removed with its
// content at destruction. The prefix may hold spaces, to put paths with spaces to the test.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "pwtest");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }  // no final backslash
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

  // The process's temporary folder itself, without a final backslash.
  static std::string SystemTemp();

 private:
  std::string path_;  // removed with its content by the destructor
};

#endif
