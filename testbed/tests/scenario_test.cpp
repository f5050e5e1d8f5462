// Tests of the simulated-PC builder: the folders and registry values that discovery reads.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "simulated_pc.h"
#include "windows_flavour.h"

namespace {

using testbed::FileExists;
using testbed::SimulatedPc;

// A text value, or "(none)" when the key or the value is missing. `view` may ask for the
// registry's 64-bit view (KEY_WOW64_64KEY), which a 32-bit Windows ignores.
std::string RegistryText(HKEY root, const char* key, const char* name, REGSAM view = 0) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS) {
    return "(none)";
  }
  char value[512] = "";
  // The registry may hold text without a terminator. Offering one byte less than the zeroed buffer
  // keeps a final zero in any case.
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  LONG status = RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  // A value of another type, or text too long for the buffer, also reads as "(none)". The chosen
  // text is copied into the returned string before the buffer goes.
  return status == ERROR_SUCCESS && type == REG_SZ ? value : "(none)";
}

std::string Setting(const SimulatedPc& pc, const char* section, const char* key) {
  char value[260];
  // A missing file, section or key gives the same "(none)" as RegistryText, so expectations can be
  // written alike for both sources.
  GetPrivateProfileStringA(section, key, "(none)", value, sizeof(value),
                           (pc.InstallDir() + "\\corvane.ini").c_str());
  return value;
}

const char kCore[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kPalmSource[] = "Software\\PalmSource\\Desktop\\Core";
const char kPocketMirror[] = "Software\\Chapura\\PocketMirror XT\\PalmPilot\\Outlook";

TEST(SimulatedPcTest, RegistersPalmDesktopAsAsked) {
  using testbed::PalmRegistration;
  // Each flag says whether that one registry value must be present; where it is false the value
  // must read "(none)", so a registration that writes too much fails as well.
  struct Case {
    PalmRegistration how;
    bool desktopPath, hotSyncPath, palmSource;
  };
  static const Case kCases[] = {
      {PalmRegistration::kUserDesktopPath, true, true, false},
      {PalmRegistration::kUserHotSyncPathOnly, false, true, false},
      {PalmRegistration::kMachinePalmSource, false, false, true},
      {PalmRegistration::kNone, false, false, false},
  };
  for (const Case& c : kCases) {
    // Every row builds its PC anew under the same name, so a value left behind by the previous row
    // would break the next one's "(none)" checks.
    SimulatedPc pc("scenario_palm");
    pc.InstallPalmDesktop("6.0.0", c.how);
    std::string palm = pc.PalmDir();
    // The row number comes from the element's address, which works only because c is a reference
    // into kCases and not a copy.
    int row = static_cast<int>(&c - kCases);
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kCore, "DesktopPath"), c.desktopPath ? palm : "(none)")
        << row;
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kCore, "HotSyncPath"),
              c.hotSyncPath ? palm + "\\HotSync.exe" : "(none)")
        << row;
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kPalmSource, "DesktopPath"),
              c.palmSource ? palm : "(none)")
        << row;
    // The files must be there in every row, even with kNone: the registration changes what can be
    // discovered, not what is installed.
    for (const char* file : {"condmgr.dll", "UserData.dll", "HSAPI.DLL", "instaide.dll",
                             "HotSync.exe", "palm.exe", "SgContactsCn.dll", "MemoCond.dll",
                             "ocpNotesCn.dll"}) {
      EXPECT_TRUE(FileExists(palm + "\\" + file)) << file;
    }
  }
  // The destructor leaves nothing behind for the next scenario.
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kPalmSource, "DesktopPath"), "(none)");
}

TEST(SimulatedPcTest, FindsPocketMirrorAsAsked) {
  using testbed::PocketMirrorRegistration;
  struct Case {
    PocketMirrorRegistration how;
    bool machine, user, setting;
  };
  // Each row makes the folder known in exactly one place, and the checks below require the other
  // two to stay empty.
  static const Case kCases[] = {
      {PocketMirrorRegistration::kMachineKey, true, false, false},
      {PocketMirrorRegistration::kUserKey, false, true, false},
      {PocketMirrorRegistration::kSettingsOverride, false, false, true},
  };
  for (const Case& c : kCases) {
    SimulatedPc pc("scenario_pocketmirror");
    pc.InstallPocketMirror(c.how);
    std::string dir = pc.PocketMirrorDir();
    int row = static_cast<int>(&c - kCases);
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kPocketMirror, "Path"), c.machine ? dir : "(none)")
        << row;
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kPocketMirror, "Path"), c.user ? dir : "(none)")
        << row;
    // The override is a setting in the product's own INI file, not a registry value.
    EXPECT_EQ(Setting(pc, "Path", "PMXTPath"), c.setting ? dir : "(none)") << row;
    EXPECT_TRUE(FileExists(dir + "\\TdMirrXT.dll"));
  }
}

// As the installers of the PC's Windows lay it out: the 32-bit programs in "Program Files",
// which is "Program Files (x86)" on 64-bit Windows, their HKLM values in the registry's 32-bit
// view there (Wow6432Node), the product in the user's local programs folder; and every
// folder gone with the PC.
TEST(SimulatedPcTest, LaysOutThePcAsItsWindowsInstallersDo) {
  // The test runner's name for the Windows it was asked for is the Windows the test got.
  char asked[16] = "";
  // The comparison is skipped when the variable isn't set, so the test can also run outside that
  // runner.
  if (GetEnvironmentVariableA("PW_WINE_ARCH", asked, sizeof(asked)) > 0) {
    EXPECT_STREQ(asked, testbed::WindowsFlavourName());
  }
  const bool wow64 = testbed::RunsOn64BitWindows();
  const std::string programFiles = wow64 ? "C:\\Program Files (x86)" : "C:\\Program Files";
  char local[MAX_PATH] = "";
  ASSERT_EQ(S_OK, SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local));
  // In the 64-bit view of 64-bit Windows, the values of 32-bit programs appear under Wow6432Node.
  // On 32-bit Windows there is one view, and the plain key serves.
  const char* const nativeView = wow64 ? "Software\\Wow6432Node\\PalmSource\\Desktop\\Core"
                                       : kPalmSource;
  // The paths are kept outside the block because the PC, and with it the folders, is gone when
  // they are checked.
  std::string folders[3];
  {
    SimulatedPc pc("scenario_layout");
    pc.InstallPalmDesktop("4.1.4", testbed::PalmRegistration::kMachinePalmSource);
    pc.InstallPocketMirror();
    pc.InstallProduct();
    EXPECT_EQ(programFiles + "\\Palm", pc.PalmDir());
    EXPECT_EQ(programFiles + "\\Chapura\\PocketMirror XT", pc.PocketMirrorDir());
    EXPECT_EQ(programFiles + "\\Chapura\\Conduit Manager", pc.ConduitManagerDir());
    EXPECT_EQ(std::string(local) + "\\Programs\\Pairwell Ex", pc.InstallDir());
    EXPECT_TRUE(FileExists(pc.PalmDir() + "\\palm.exe"));
    EXPECT_TRUE(FileExists(pc.InstallDir() + "\\PWTodoEx.dll"));
    // The same value is read twice: here through the process's default view, as a 32-bit program
    // would find it, then through the 64-bit view by its native path.
    EXPECT_EQ(pc.PalmDir(), RegistryText(HKEY_LOCAL_MACHINE, kPalmSource, "DesktopPath"));
    EXPECT_EQ(pc.PalmDir(),
              RegistryText(HKEY_LOCAL_MACHINE, nativeView, "DesktopPath", KEY_WOW64_64KEY));
    if (wow64) {
      // The plain key must be empty in the 64-bit view, which proves that the value wasn't written
      // to both views.
      EXPECT_EQ("(none)",
                RegistryText(HKEY_LOCAL_MACHINE, kPalmSource, "DesktopPath", KEY_WOW64_64KEY));
    }
    folders[0] = pc.PalmDir();
    folders[1] = pc.PocketMirrorDir();
    folders[2] = pc.InstallDir();
  }
  for (const std::string& folder : folders) {
    // This value means the attributes couldn't be read, as for a folder that no longer exists.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.c_str())) << folder;
  }
}

TEST(SimulatedPcTest, CCmgrNotesEachRun) {
  SimulatedPc pc("scenario_ccmgr");
  pc.InstallPocketMirror();
  std::string ccmgr = pc.PocketMirrorDir() + "\\CCmgr.exe";
  EXPECT_EQ(pc.Run("\"" + ccmgr + "\""), 0);
  EXPECT_EQ(pc.Run("\"" + ccmgr + "\" /anything"), 0);
  // Two runs leave two lines, so the program appends to the file. The argument of the second run
  // leaves no trace, and the line ends are compared as CR LF.
  EXPECT_EQ(testbed::ReadWholeFile(pc.PocketMirrorDir() + "\\ccmgr-runs.txt"),
            "CCmgr ran\r\nCCmgr ran\r\n");
}

TEST(SimulatedPcTest, CompanionLinkWithAndWithoutItsMarker) {
  for (bool marker : {true, false}) {
    SimulatedPc pc("scenario_companionlink");
    pc.InstallPalmDesktop();
    pc.InstallCompanionLink(marker);
    // Only ClxAddr2.dll depends on the marker; ClxMemo2.dll is expected both times, so its
    // presence alone doesn't tell the two installations apart.
    EXPECT_EQ(FileExists(pc.PalmDir() + "\\ClxAddr2.dll"), marker);
    EXPECT_TRUE(FileExists(pc.PalmDir() + "\\ClxMemo2.dll"));
  }
}

TEST(SimulatedPcTest, UsersSettingsAndFolderLifetime) {
  // Kept outside the block so that the folder can be looked up after the destructor has run.
  std::string root;
  {
    SimulatedPc pc("scenario_users");
    root = pc.Root();
    pc.InstallPalmDesktop();
    // The folder gets a name of its own here, as Windows allows no double quotes in file names.
    pc.AddUser(7, "Jo \"Quote\" Smith", "SmithJ");
    for (const char* file : {"address\\address.dat", "datebook\\datebook.dat", "todo\\todo.dat",
                             "memopad\\memopad.dat"}) {
      EXPECT_TRUE(FileExists(pc.UserDataFile("SmithJ", file))) << file;
    }
    // Written through the builder and read back with the Windows INI call, so the two must agree
    // on file, section and key.
    pc.SetSetting("PWWOption", "SyncMode", "2");
    EXPECT_EQ(Setting(pc, "PWWOption", "SyncMode"), "2");
    // A user name with quotes and spaces reaches the conduit unchanged.
    testbed::Registration r;
    r.creator = "PTod";
    r.library = pc.PalmDir() + "\\SgTasksCn.dll";
    pc.Register(r);
    // The name has to survive being quoted into a command line and parsed again by HotSync.exe;
    // the journal shows what the conduit finally received.
    EXPECT_EQ(pc.RunHotSync("Jo \"Quote\" Smith"), 0);
    ASSERT_EQ(pc.Journal().size(), 1u);
    EXPECT_EQ(pc.Journal()[0], "SgTasksCn.dll sync=1 user=Jo \"Quote\" Smith host=0x48530001");
  }
  EXPECT_EQ(GetFileAttributesA(root.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
