// The names of a data file's backups: which are generations, what they stand for, and the
// names new ones get.
#include "backup_files.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "temp_folder.h"

namespace {

bool WriteText(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == content.size();
}

TEST(BackupNames, OnlyWellFormedGenerationsOfTheDataFileAreRecognised) {
  static const struct { const char* name; bool generation; uint16_t sequence; } kCases[] = {
      {"todo.20270104-153012.sbk", true, 1},
      {"TODO.20270104-153012.SBK", true, 1},      // names compare as the file system does
      {"todo.20270104-153012-2.sbk", true, 2},
      {"todo.20270104-153012-9999.sbk", true, 9999},
      {"todo.20240229-000000.sbk", true, 1},      // a leap day
      {"todo.20230229-000000.sbk", false, 0},     // no such day
      {"todo.20271304-153012.sbk", false, 0},     // month 13
      {"todo.20270100-153012.sbk", false, 0},
      {"todo.20270104-245912.sbk", false, 0},
      {"todo.20270104-156012.sbk", false, 0},
      {"todo.20270104-15a012.sbk", false, 0},     // letters in the time
      {"todo.20270104.sbk", false, 0},            // no time
      {"todo.20270104-153012-1.sbk", false, 0},   // the first of a second carries no number
      {"todo.20270104-153012-02.sbk", false, 0},
      {"todo.20270104-153012-10000.sbk", false, 0},
      {"todo.20270104-153012-.sbk", false, 0},
      {"todo.20270104-153012.sbk.bak", false, 0},
      {"todo.sbk", false, 0},
      {"todo.old.sbk", false, 0},
      {"todox.20270104-153012.sbk", false, 0},
      {"memopad.20270104-153012.sbk", false, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    BackupStamp stamp = {};
    EXPECT_EQ(c.generation, ParseGenerationName("todo", c.name, &stamp));
    if (c.generation) {
      EXPECT_EQ(c.sequence, stamp.sequence);
    }
  }
  EXPECT_FALSE(ParseGenerationName(nullptr, "todo.20270104-153012.sbk", nullptr));
  EXPECT_FALSE(ParseGenerationName("todo", nullptr, nullptr));
}

TEST(BackupNames, PathsAreBesideTheDataFileAndReadBackAsTheirStamp) {
  char path[kPathSize];
  ASSERT_TRUE(NewestBackupPath("C:\\Palm\\Anna\\todo\\todo.dat", path));
  EXPECT_STREQ("C:\\Palm\\Anna\\todo\\todo.sbk", path);
  EXPECT_FALSE(NewestBackupPath("C:\\Palm\\An.na\\todo\\todo", path));  // no extension

  const BackupStamp stamp = {2027, 1, 4, 15, 30, 12, 3};
  ASSERT_TRUE(GenerationBackupPath("C:\\Palm\\Anna\\todo\\todo.dat", stamp, path));
  EXPECT_STREQ("C:\\Palm\\Anna\\todo\\todo.20270104-153012-3.sbk", path);
  BackupStamp read = {};
  ASSERT_TRUE(ParseGenerationName("todo", strrchr(path, '\\') + 1, &read));
  EXPECT_EQ(0, CompareBackupStamps(stamp, read));

  // A data file whose generation's name would not fit the buffer.
  std::string deep = "C:\\" + std::string(kPathSize - 20, 'd') + "\\todo.dat";
  EXPECT_TRUE(NewestBackupPath(deep.c_str(), path));
  EXPECT_FALSE(GenerationBackupPath(deep.c_str(), stamp, path));
}

// A new generation of a second comes after every one of that second there, also when an
// earlier number is free again, so that it sorts as the newest.
TEST(BackupNames, NewGenerationOfASecondComesAfterTheOnesThere) {
  TempFolder folder;
  const std::string data = folder.Path() + "\\todo.dat";
  ASSERT_TRUE(WriteText(data, "data"));
  ASSERT_TRUE(WriteText(folder.Path() + "\\todo.20270104-153012-2.sbk", "second"));
  char made[kPathSize];
  DWORD error = 0;
  ASSERT_TRUE(MakeGeneration(data.c_str(), data.c_str(), {2027, 1, 4, 15, 30, 12, 0}, false,
                             made, &error));
  EXPECT_EQ(folder.Path() + "\\todo.20270104-153012-3.sbk", made);
  // A folder holding the next name is passed over, not replaced.
  ASSERT_TRUE(CreateDirectoryA((folder.Path() + "\\todo.20270105-000000.sbk").c_str(), nullptr));
  ASSERT_TRUE(MakeGeneration(data.c_str(), data.c_str(), {2027, 1, 5, 0, 0, 0, 1}, true, made,
                             &error));
  EXPECT_EQ(folder.Path() + "\\todo.20270105-000000-2.sbk", made);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(data.c_str()));  // moved
  RemoveDirectoryA((folder.Path() + "\\todo.20270105-000000.sbk").c_str());
}

}  // namespace
