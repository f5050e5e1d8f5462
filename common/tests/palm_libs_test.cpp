// The Palm library loader: load from a directory or the Palm Desktop directory, the slots
// of present and missing exports, the mask order and unloading.
#include "palm_libs.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "test_support.h"

namespace {

// One fixture library is copied under four Palm file names, so the loader runs without any Palm
// software. Loads are judged by the return value, by the function slots and by whether Windows
// still holds the module. The slots and modules belong to the whole process, so a test that left a
// library loaded would disturb the next one.
const char* const kLibraryFiles[] = {"condmgr.dll", "UserData.dll", "HSAPI.DLL", "instaide.dll"};

class PalmLibs : public ::testing::Test {
 protected:
  // A failed copy is fatal: gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    std::string fixture = pwtest::ProgramDir() + "palm_lib_fixture.dll";
    for (const char* file : kLibraryFiles) {
      ASSERT_TRUE(CopyFileA(fixture.c_str(), dir_.File(file).c_str(), FALSE)) << file;
    }
  }
  // Runs before dir_ is destroyed, which matters because Windows does not delete a library file
  // while it is loaded.
  void TearDown() override { UnloadPalmLibraries(kAllPalmLibraries); }

  // The full path keeps a library of the same name from elsewhere from counting, and
  // GetModuleHandleA adds no reference that would keep the module loaded.
  bool IsLoaded(const char* file) const {
    return GetModuleHandleA(dir_.File(file).c_str()) != nullptr;
  }

  pwtest::PrivateRegistry registry_;
  pwtest::ProgramSettingsFile settings_;
  TempFolder dir_;
};

TEST_F(PalmLibs, PresentExportsFillTheirSlotsOthersStayEmpty) {
  ASSERT_EQ(1, LoadPalmLibrary(kUserDataLibrary, dir_.Path().c_str()));
  EXPECT_NE(nullptr, PalmLibraryModule(kUserDataLibrary));
  // The assertion must stop the test here, since the next line calls through the slot and a null
  // one would crash.
  ASSERT_NE(nullptr, g_userData.UmGetUserCount);
  EXPECT_EQ(3, g_userData.UmGetUserCount());
  EXPECT_EQ(nullptr, g_userData.UmGetUserID);
  EXPECT_EQ(nullptr, g_userData.UmGetUserName);
  EXPECT_EQ(nullptr, g_userData.UmGetUserDirectory);

  ASSERT_EQ(1, LoadPalmLibrary(kCondMgrLibrary, dir_.Path().c_str()));
  ASSERT_NE(nullptr, g_condMgr.CmGetConduitCount);
  EXPECT_EQ(7, g_condMgr.CmGetConduitCount());
  EXPECT_EQ(nullptr, g_condMgr.CmInstallCreator);
  EXPECT_EQ(nullptr, g_condMgr.CmSetSystemCreatorTitle);

  ASSERT_EQ(1, LoadPalmLibrary(kHsApiLibrary, dir_.Path().c_str()));
  ASSERT_NE(nullptr, g_hsApi.HsSetAppStatus);
  // The fixture returns status + flags, so with flags 0 the status must come back unchanged.
  EXPECT_EQ(kHsRestartRequest, g_hsApi.HsSetAppStatus(kHsRestartRequest, 0));
}

TEST_F(PalmLibs, UnloadEmptiesSlotsAndReleasesTheModule) {
  ASSERT_EQ(1, LoadPalmLibrary(kUserDataLibrary, dir_.Path().c_str()));
  // Loading again unloads first: one reference only.
  ASSERT_EQ(1, LoadPalmLibrary(kUserDataLibrary, dir_.Path().c_str()));
  // Had the second load kept the first reference, this single unload would leave the module in the
  // process and IsLoaded would still find it.
  UnloadPalmLibrary(kUserDataLibrary);
  EXPECT_EQ(nullptr, g_userData.UmGetUserCount);
  EXPECT_EQ(nullptr, PalmLibraryModule(kUserDataLibrary));
  EXPECT_FALSE(IsLoaded("UserData.dll"));
  UnloadPalmLibrary(kUserDataLibrary);  // twice is harmless
}

TEST_F(PalmLibs, FailedLoadLeavesEverythingEmpty) {
  ASSERT_EQ(1, LoadPalmLibrary(kUserDataLibrary, dir_.Path().c_str()));
  DeleteFileA(dir_.File("condmgr.dll").c_str());
  EXPECT_EQ(0, LoadPalmLibrary(kCondMgrLibrary, dir_.Path().c_str()));
  EXPECT_EQ(nullptr, PalmLibraryModule(kCondMgrLibrary));
  EXPECT_EQ(nullptr, g_condMgr.CmGetConduitCount);

  // A reload that fails still unloads what was there.
  TempFolder empty;
  // The old library is given up before the new one is known to load, so a failed reload does not
  // fall back to it.
  EXPECT_EQ(0, LoadPalmLibrary(kUserDataLibrary, empty.Path().c_str()));
  EXPECT_EQ(nullptr, g_userData.UmGetUserCount);
  EXPECT_FALSE(IsLoaded("UserData.dll"));
}

TEST_F(PalmLibs, NoDirectoryMeansThePalmDesktopDirectory) {
  EXPECT_EQ(0, LoadPalmLibrary(kUserDataLibrary, ""));  // Palm Desktop not found
  EXPECT_EQ(0, LoadPalmLibrary(kUserDataLibrary, nullptr));
  pwtest::PrivateRegistry::SetText(HKEY_CURRENT_USER, "Software\\U.S. Robotics\\Pilot Desktop\\Core",
                                   "DesktopPath", dir_.Path());
  EXPECT_EQ(1, LoadPalmLibrary(kUserDataLibrary, ""));
  EXPECT_TRUE(IsLoaded("UserData.dll"));
}

TEST_F(PalmLibs, MaskLoadsInOrderAndStopsAtTheFirstFailure) {
  pwtest::PrivateRegistry::SetText(HKEY_CURRENT_USER, "Software\\U.S. Robotics\\Pilot Desktop\\Core",
                                   "DesktopPath", dir_.Path());
  EXPECT_EQ(1, LoadPalmLibraries(kAllPalmLibraries));
  for (const char* file : kLibraryFiles) EXPECT_TRUE(IsLoaded(file)) << file;
  UnloadPalmLibraries(kAllPalmLibraries);
  for (const char* file : kLibraryFiles) EXPECT_FALSE(IsLoaded(file)) << file;

  DeleteFileA(dir_.File("HSAPI.DLL").c_str());
  EXPECT_EQ(0, LoadPalmLibraries(kAllPalmLibraries));
  // A failure does not roll back: the libraries loaded before it stay, and the caller has to
  // unload them.
  EXPECT_NE(nullptr, PalmLibraryModule(kCondMgrLibrary));
  EXPECT_NE(nullptr, PalmLibraryModule(kUserDataLibrary));
  EXPECT_EQ(nullptr, PalmLibraryModule(kHsApiLibrary));
  EXPECT_EQ(nullptr, PalmLibraryModule(kInstAideLibrary));  // after the failure: not tried
  UnloadPalmLibraries(kAllPalmLibraries);

  // HSAPI.DLL is still missing, but this mask does not ask for it, so the load succeeds.
  EXPECT_EQ(1, LoadPalmLibraries(kUserDataLibrary | kInstAideLibrary));
  EXPECT_EQ(nullptr, PalmLibraryModule(kCondMgrLibrary));
  EXPECT_TRUE(IsLoaded("instaide.dll"));
}

}  // namespace
