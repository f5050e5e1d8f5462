// Directory and version lookups against a private registry, corvane.ini beside this
// program and folders of their own.
#include "environment.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "settings.h"
#include "temp_folder.h"
#include "test_support.h"

namespace {

// Every lookup is called with a buffer of chosen size after registrations, settings or files have
// been planted, and the tests check the result code together with the text left in the buffer.
// Palm Desktop's lookup is covered by a table of registrations. The CompanionLink and version
// lookups start from the directory it finds, so their tests register the temporary folder as Palm
// Desktop's and then put files into it one step at a time.
const char kPalmUserKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kPalmMachineKey[] = "Software\\PalmSource\\Desktop\\Core";
const char kPocketMirrorKey[] = "Software\\Chapura\\PocketMirror XT\\PalmPilot\\Outlook";

using pwtest::PrivateRegistry;

// Built anew for each test; the members go in reverse order afterwards: folder, settings file,
// then registry.
class Environment : public ::testing::Test {
 protected:
  PrivateRegistry registry_;
  pwtest::ProgramSettingsFile settings_;
  TempFolder dir_;
};

TEST_F(Environment, ModuleDirectoryEndsWithBackslash) {
  char dir[kPathSize];
  EXPECT_EQ(0, GetModuleDirectory(nullptr, nullptr));
  ASSERT_EQ(1, GetModuleDirectory(nullptr, dir));
  EXPECT_EQ(pwtest::ProgramDir(), dir);

  char system[kPathSize];
  GetSystemDirectoryA(system, kPathSize);
  // kernel32 is in every Windows process, so it serves as a module outside the program's own
  // directory. GetSystemDirectoryA gives no closing backslash, hence the one added, and the
  // comparison ignores case because the two calls may spell the path differently.
  ASSERT_EQ(1, GetModuleDirectory(GetModuleHandleA("kernel32.dll"), dir));
  EXPECT_EQ(0, lstrcmpiA((std::string(system) + "\\").c_str(), dir));
}

// One registration of Palm Desktop and what the lookup returns for it.
struct PalmCase {
  const char* name;
  // Null here and in the path fields below means the entry is not stored for that case.
  const char* override;       // section Path, PDPath
  const char* userDesktop;    // HKCU U.S. Robotics DesktopPath
  const char* userHotSync;    // HKCU U.S. Robotics HotSyncPath
  bool userKeyOnly;           // the HKCU key exists holding neither value
  const char* machineDesktop; // HKLM PalmSource DesktopPath
  // The size told to the lookup, terminator included; it must not exceed kPathSize, the real size
  // of the buffer.
  int size;
  int result;
  const char* found;
};

TEST_F(Environment, PalmDesktopDirectory) {
  const std::string longPath = "C:\\" + std::string(300, 'd');
  // Sizes count the whole stored value, not the directory cut from it. "C:\Palm\HotSync.exe" has
  // 19 characters, so size 19 is too long and 20 just fits, though the answer "C:\Palm\" needs
  // only 9 bytes. In the fallback case the DesktopPath has 22 characters and fails at size 16,
  // while the 11-character HotSyncPath fits.
  static const PalmCase kCases[] = {
      {"override, untested", "Q:\\No Such Dir", "C:\\User", nullptr, false, nullptr, 260, kPwOk,
       "Q:\\No Such Dir"},
      {"override too long", "Q:\\No Such Dir", nullptr, nullptr, false, nullptr, 8, kPwTooLong,
       ""},
      {"user DesktopPath", nullptr, "C:\\User", nullptr, false, nullptr, 260, kPwOk, "C:\\User"},
      {"HotSyncPath only", nullptr, nullptr, "C:\\Palm\\HotSync.exe", false, nullptr, 260, kPwOk,
       "C:\\Palm\\"},
      {"machine PalmSource only", nullptr, nullptr, nullptr, false, "C:\\Machine", 260, kPwOk,
       "C:\\Machine"},
      {"user key wins", nullptr, "C:\\User", nullptr, false, "C:\\Machine", 260, kPwOk,
       "C:\\User"},
      {"empty user key hides machine", nullptr, nullptr, nullptr, true, "C:\\Machine", 260,
       kPwNotFound, ""},
      {"nothing registered", nullptr, nullptr, nullptr, false, nullptr, 260, kPwNotFound, ""},
      {"DesktopPath too long, falls back", nullptr, "C:\\A\\Long\\Desktop\\Path",
       "C:\\P\\HS.exe", false, nullptr, 16, kPwOk, "C:\\P\\"},
      {"HotSyncPath longer than buffer", nullptr, nullptr, "C:\\Palm\\HotSync.exe", false,
       nullptr, 19, kPwTooLong, ""},
      {"HotSyncPath just fits", nullptr, nullptr, "C:\\Palm\\HotSync.exe", false, nullptr, 20,
       kPwOk, "C:\\Palm\\"},
      {"HotSyncPath beyond 260", nullptr, nullptr, "long", false, nullptr, 260, kPwNotFound, ""},
  };
  for (const PalmCase& c : kCases) {
    SCOPED_TRACE(c.name);
    registry_.Clear();
    // The registry's Clear does not reach the settings file. A null override deletes PDPath here,
    // so the previous case's override cannot answer for this one.
    WritePrivateProfileStringA(kPathSection, "PDPath", c.override, settings_.Path().c_str());
    if (c.userDesktop) PrivateRegistry::SetText(HKEY_CURRENT_USER, kPalmUserKey, "DesktopPath", c.userDesktop);
    if (c.userHotSync) {
      // The word "long" stands for a path built at run time: 303 characters and "\HotSync.exe"
      // make 315, more than 260.
      std::string value = strcmp(c.userHotSync, "long") == 0 ? longPath + "\\HotSync.exe" : c.userHotSync;
      PrivateRegistry::SetText(HKEY_CURRENT_USER, kPalmUserKey, "HotSyncPath", value);
    }
    if (c.userKeyOnly) PrivateRegistry::SetText(HKEY_CURRENT_USER, kPalmUserKey, "Other", "x");
    if (c.machineDesktop) PrivateRegistry::SetText(HKEY_LOCAL_MACHINE, kPalmMachineKey, "DesktopPath", c.machineDesktop);

    char buffer[kPathSize];
    // With 'x' everywhere, an expected empty string proves that the lookup wrote a terminator
    // itself.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(c.result, FindPalmDesktopDir(buffer, c.size));
    EXPECT_STREQ(c.found, buffer);
  }
}

// Nothing is registered, so a lookup that skipped the argument check would report not found or
// failed instead of kPwBadArgument.
TEST_F(Environment, LookupsRefuseBadBuffers) {
  char buffer[4] = "abc";
  EXPECT_EQ(kPwBadArgument, FindPalmDesktopDir(nullptr, 10));
  EXPECT_EQ(kPwBadArgument, FindPalmDesktopDir(buffer, 0));
  EXPECT_EQ(kPwBadArgument, FindPocketMirrorDir(nullptr, 10));
  EXPECT_EQ(kPwBadArgument, FindPocketMirrorDir(buffer, 0));
  EXPECT_EQ(kPwBadArgument, FindCompanionLinkDir(nullptr, 10));
  EXPECT_EQ(kPwBadArgument, FindCompanionLinkDir(buffer, 0));
  EXPECT_STREQ("abc", buffer);  // size 0: nothing written
}

TEST_F(Environment, PocketMirrorDirectory) {
  char buffer[kPathSize];
  EXPECT_EQ(kPwNotFound, FindPocketMirrorDir(buffer, kPathSize));
  EXPECT_STREQ("", buffer);

  PrivateRegistry::SetText(HKEY_CURRENT_USER, kPocketMirrorKey, "Path", "C:\\PM User");
  EXPECT_EQ(kPwOk, FindPocketMirrorDir(buffer, kPathSize));
  EXPECT_STREQ("C:\\PM User", buffer);

  // The machine's entry is searched first, unlike Palm Desktop's.
  PrivateRegistry::SetText(HKEY_LOCAL_MACHINE, kPocketMirrorKey, "Path", "C:\\PM Machine");
  EXPECT_EQ(kPwOk, FindPocketMirrorDir(buffer, kPathSize));
  EXPECT_STREQ("C:\\PM Machine", buffer);

  // "C:\PM Machine" needs 14 bytes. Unlike Palm Desktop's lookup, this one answers kPwNotFound,
  // not kPwTooLong, when the text does not fit.
  EXPECT_EQ(kPwNotFound, FindPocketMirrorDir(buffer, 8));  // longer than the buffer
  EXPECT_STREQ("", buffer);

  // The override wins over both registry entries. When it does not fit either, the lookup fails
  // with an empty buffer and gives no shortened path.
  settings_.Set(kPathSection, "PMXTPath", "Q:\\PM Override");
  EXPECT_EQ(kPwOk, FindPocketMirrorDir(buffer, kPathSize));
  EXPECT_STREQ("Q:\\PM Override", buffer);
  EXPECT_EQ(kPwNotFound, FindPocketMirrorDir(buffer, 8));
  EXPECT_STREQ("", buffer);
}

TEST_F(Environment, CompanionLinkNeedsItsMarker) {
  char buffer[kPathSize];
  // The same kPwFailed comes back for a missing Palm Desktop and for a missing marker, so a caller
  // cannot tell the two apart.
  EXPECT_EQ(kPwFailed, FindCompanionLinkDir(buffer, kPathSize));  // no Palm Desktop

  PrivateRegistry::SetText(HKEY_CURRENT_USER, kPalmUserKey, "DesktopPath", dir_.Path());
  EXPECT_EQ(kPwFailed, FindCompanionLinkDir(buffer, kPathSize));
  EXPECT_STREQ("", buffer);

  // The file holds plain text and is no real library: its presence under this name is enough.
  ASSERT_TRUE(pwtest::WriteFileText(dir_.File("ClxAddr2.dll"), "marker"));
  EXPECT_EQ(kPwOk, FindCompanionLinkDir(buffer, kPathSize));
  EXPECT_EQ(dir_.Path(), buffer);

  // The other data types' conduits do not stand in for the marker.
  DeleteFileA(dir_.File("ClxAddr2.dll").c_str());
  pwtest::WriteFileText(dir_.File("ClxTodo2.dll"), "conduit");
  EXPECT_EQ(kPwFailed, FindCompanionLinkDir(buffer, kPathSize));
}

TEST_F(Environment, PalmDesktopVersionFromPalmExe) {
  EXPECT_EQ(-1, GetPalmDesktopVersion());  // no Palm Desktop

  PrivateRegistry::SetText(HKEY_CURRENT_USER, kPalmUserKey, "DesktopPath", dir_.Path());
  EXPECT_EQ(-1, GetPalmDesktopVersion());  // no palm.exe

  // This test program carries no version resource.
  char self[kPathSize];
  GetModuleFileNameA(nullptr, self, kPathSize);
  // A genuine executable without version data separates this failure from the missing file above;
  // both give -1.
  ASSERT_TRUE(CopyFileA(self, dir_.File("palm.exe").c_str(), FALSE));
  EXPECT_EQ(-1, GetPalmDesktopVersion());

  std::string fixture = pwtest::ProgramDir() + "palm_fixture.exe";
  ASSERT_TRUE(CopyFileA(fixture.c_str(), dir_.File("palm.exe").c_str(), FALSE));
  // The first three parts make the number, 4 * 10000 + 1 * 100 + 4 = 40104; the fourth, 77, is
  // dropped.
  EXPECT_EQ(40104, GetPalmDesktopVersion());  // 4.1.4.77
}

}  // namespace
