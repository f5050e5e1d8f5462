// Wine's view of Unix paths, and the tests' temporary folders.
#include <windows.h>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "unix_path.h"

// Checks the mapping of Unix paths to Wine's drive Z: with a table of cases, and the life of a
// TempFolder from creation to removal with its content.
TEST(UnixPath, MapsToDriveZ) {
  struct Case {
    const char* unix;
    const char* windows;
  };
  static const Case kCases[] = {
      {"/home/user/build", "Z:\\home\\user\\build"},
      {"/home/user/build/", "Z:\\home\\user\\build"},
      {"/", "Z:\\"},
      {"relative/dir", "relative\\dir"},
      {"", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.windows, WindowsPathFromUnix(c.unix)) << c.unix;
}

TEST(TempFolder, NewEmptyAndGoneAfterwards) {
  std::string path;
  {
    TempFolder first("pw test");
    // The same prefix in the same process: only the counter in the name keeps the two folders
    // apart.
    TempFolder second("pw test");
    path = first.Path();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_NE(std::string::npos, path.find("pw test_"));
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    ASSERT_TRUE(CreateDirectoryA(first.File("sub").c_str(), nullptr));
    // A read-only file inside a subfolder makes the removal both recurse and clear the attribute.
    HANDLE file = CreateFileA((first.File("sub") + "\\f.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
  }
  // Both destructors have run at the end of the block above, so the folder must be gone.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}
