// Shared fixture of the registration tests.
#include "registration_fixture.h"

#include <string.h>

#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "environment.h"
#include "palm_libs.h"
#include "settings.h"

namespace regtest {

// Gives each test a simulated PC and takes it down again in a fixed order. MakePc releases what
// was loaded from the previous PC, destroys that PC, builds the next one and then loads its Palm
// libraries into this process. SetUp and TearDown delete the settings file, so that no SyncMode
// passes from one test to another. The free functions reach registry values and files directly,
// without the code under test.
std::string ProgramDir() {
  char directory[MAX_PATH];
  GetModuleDirectory(nullptr, directory);
  return directory;
}

std::string ApplicationKey(int n) {
  return "Software\\U.S. Robotics\\Pilot Desktop\\Application" + std::to_string(n);
}

// A failed ASSERT_EQ leaves only this function; the calling test goes on. An existing key is
// opened with its values kept, so leaving a value out doesn't delete an older one.
void WriteApplicationEntry(int n, const char* conduit, long creator) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, ApplicationKey(n).c_str(), 0,
                                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  if (conduit) {
    RegSetValueExA(key, "Conduit", 0, REG_SZ, reinterpret_cast<const BYTE*>(conduit),
                   static_cast<DWORD>(strlen(conduit) + 1));
  }
  if (creator >= 0) {
    DWORD value = static_cast<DWORD>(creator);
    RegSetValueExA(key, "Creator", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
  }
  RegCloseKey(key);
}

// The result includes a terminating zero if one was stored. A value longer than the buffer also
// gives "<absent>", because the query then fails.
std::string ReadUserValueBytes(const std::string& key, const char* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) !=
      ERROR_SUCCESS) {
    return "<absent>";
  }
  char data[512];
  DWORD bytes = sizeof data;
  DWORD type = 0;
  LONG rc = RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes);
  RegCloseKey(handle);
  if (rc != ERROR_SUCCESS) return "<absent>";
  return std::string(data, bytes);
}

bool CopyFileTo(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

void RegistrationTest::SetUp() {
  char settings[kPathSize];
  if (GetSettingsFilePath(settings)) DeleteFileA(settings);
}

void RegistrationTest::TearDown() {
  // A loaded DLL keeps its file in use, so the libraries go before the PC they came from.
  ReleaseLoaded();
  pc_.reset();
  char settings[kPathSize];
  if (GetSettingsFilePath(settings)) DeleteFileA(settings);
}

void RegistrationTest::ReleaseLoaded() {
  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
}

void RegistrationTest::MakePc(const std::string& version, testbed::PalmRegistration how) {
  ReleaseLoaded();
  pc_.reset();  // clears the registry before the new one starts
  // A folder of its own for each PC of a test.
  static int serial = 0;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The serial number runs on through the whole process, so a second MakePc in one test gets
  // another name.
  pc_.reset(new testbed::SimulatedPc(std::string(test->test_suite_name()) + "." + test->name() +
                                     "." + std::to_string(++serial)));
  pc_->InstallPalmDesktop(version, how);
  // Without a registered Palm Desktop there is nothing to load.
  if (how != testbed::PalmRegistration::kNone) {
    ASSERT_EQ(1, LoadPalmLibraries(kAllPalmLibraries));
  }
}

void RegistrationTest::UseCondMgrVariant(const std::string& variant) {
  // The stand-in keeps its registries in the registry, so the variant works from its own
  // folder.
  std::string directory = testbed::SimulatedPc::TestbedBinDir() + "\\variants\\" + variant;
  ASSERT_EQ(1, LoadPalmLibrary(kCondMgrLibrary, directory.c_str())) << directory;
}

void RegistrationTest::SetSyncMode(int vendor) {
  char path[kPathSize];
  ASSERT_TRUE(GetSettingsFilePath(path));
  // Creates the file when it is missing, as it is after SetUp.
  WritePrivateProfileStringA(kOptionSection, "SyncMode", std::to_string(vendor).c_str(), path);
}

}  // namespace regtest
