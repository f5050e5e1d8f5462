// The HotSync scenario: conduits registered through the condmgr stand-in are run by
// hotsync.exe and journal their call; with it the recording conduit, HSAPI.DLL and palm.exe.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "simulated_pc.h"
#include "standin_abi.h"

namespace {

using testbed::SimulatedPc;

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << part << "\" not in:\n" << text;
}

template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
  // The cast is unchecked, so Fn must match the export's real signature. A missing export comes
  // back as null, which some tests here expect.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// GoogleTest builds a new fixture for each test, so registrations and journal lines made through
// pc_ are not carried from one test object to the next.
class HotSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc_.InstallPalmDesktop();
    pc_.AddUser(1001, "Demo User");
  }
  std::string Palm(const char* file) const { return pc_.PalmDir() + "\\" + file; }

  // Registers the conduit for the current user through the condmgr stand-in of Palm Desktop.
  void RegisterThroughCondMgr(const char* creator, const std::string& library) {
    HMODULE condMgr = LoadLibraryA(Palm("condmgr.dll").c_str());
    // A failed ASSERT leaves only this helper; the calling test carries on without the
    // registration.
    ASSERT_NE(condMgr, nullptr);
    auto install = Resolve<testbed::InstallCreatorCall>(condMgr, "CmInstallCreator");
    auto setName = Resolve<testbed::SetCreatorTextCall>(condMgr, "CmSetCreatorName");
    EXPECT_EQ(install(creator, 1), 0);
    // The library is attached by creator ID, so the creator has to be installed first.
    EXPECT_EQ(setName(creator, library.c_str()), 0);
    // The registration has to outlast this module, because HotSync.exe reads it later from another
    // process. A DLL still loaded here would also keep its file from being deleted.
    FreeLibrary(condMgr);
  }

  SimulatedPc pc_{"hotsync_test"};
};

TEST_F(HotSyncTest, RunsTheRegisteredConduitWhichJournalsItsCall) {
  RegisterThroughCondMgr("PTod", Palm("SgTasksCn.dll"));
  std::string output;
  EXPECT_EQ(pc_.RunHotSync("Demo User", "", &output), 0);
  EXPECT_TRUE(Contains(output, "PTod: ran " + Palm("SgTasksCn.dll") +
                                " (user registry), OpenConduit returned 0"));
  // Creators without a conduit still get a line of their own, and they don't change the exit code
  // of 0.
  EXPECT_TRUE(Contains(output, "PAdd: nothing registered"));
  EXPECT_TRUE(Contains(output, "PMem: nothing registered"));
  // Comparing the whole vector also proves that no other conduit was called. The command gives no
  // sync type or host, so 1 and 0x48530001 are the defaults.
  EXPECT_EQ(pc_.Journal(), std::vector<std::string>{
                               "SgTasksCn.dll sync=1 user=Demo User host=0x48530001"});
}

TEST_F(HotSyncTest, PassesSyncTypeHostAndOneCreator) {
  RegisterThroughCondMgr("PAdd", Palm("SgContactsCn.dll"));
  // Both conduits are registered but the command names PDat alone, so a SgContactsCn.dll line in
  // the journal would mean the creator argument was ignored.
  RegisterThroughCondMgr("PDat", Palm("SgCalendarCn.dll"));
  // The quotes keep the path and the user name single arguments. The host is hexadecimal without a
  // prefix: 1234ABCD is journalled as 0x1234ABCD.
  std::string command = "\"" + Palm("HotSync.exe") + "\" \"Demo User\" PDat --sync 3 --host 1234ABCD";
  std::string output;
  EXPECT_EQ(pc_.Run(command, &output), 0);
  EXPECT_EQ(pc_.Journal(), std::vector<std::string>{
                               "SgCalendarCn.dll sync=3 user=Demo User host=0x1234ABCD"});
  // The next check compares the whole journal, so the first run's line has to go.
  pc_.ClearJournal();
  // With --dll the library is named directly: it is not registered in this test, and neither is
  // the user "Other" added. Sync type and host fall back to their defaults.
  command = "\"" + Palm("HotSync.exe") + "\" Other --dll \"" + Palm("ocpNotesCn.dll") + "\"";
  EXPECT_EQ(pc_.Run(command, &output), 0);
  EXPECT_EQ(pc_.Journal(),
            std::vector<std::string>{"ocpNotesCn.dll sync=1 user=Other host=0x48530001"});
  // A bad option exits with 2, distinct from the 1 expected when condmgr.dll doesn't load.
  EXPECT_EQ(pc_.Run("\"" + Palm("HotSync.exe") + "\" --bogus", &output), 2);
}

TEST_F(HotSyncTest, FallsBackToTheSystemRegistry) {
  testbed::Registration system;
  system.creator = "PMem";
  system.library = Palm("MemoCond.dll");
  // The second argument selects the system registry, the same one that Registrations(true) reads
  // back below.
  pc_.Register(system, true);
  system.creator = "PDat";
  system.library = Palm("DateCond.dll");
  pc_.Register(system, true);
  RegisterThroughCondMgr("PDat", Palm("SgCalendarCn.dll"));  // the user's entry wins

  std::string output;
  EXPECT_EQ(pc_.RunHotSync("Demo User", "", &output), 0);
  EXPECT_TRUE(Contains(output, "MemoCond.dll (system registry)"));
  // DateCond.dll must be absent, as the user's PDat entry hides the system's. The order counts
  // too: PDat runs before PMem although PMem was registered first.
  EXPECT_EQ(pc_.Journal(),
            (std::vector<std::string>{"SgCalendarCn.dll sync=1 user=Demo User host=0x48530001",
                                      "MemoCond.dll sync=1 user=Demo User host=0x48530001"}));
  // An ASSERT, because the next lines index into the list.
  ASSERT_EQ(pc_.Registrations(true).size(), 2u);
  EXPECT_EQ(pc_.Registrations(true)[0].library, Palm("MemoCond.dll"));
  // The test sets no priority, so 2 is the default.
  EXPECT_EQ(pc_.Registrations(true)[0].priority, 2);
}

TEST_F(HotSyncTest, ReportsConduitsThatFailOrCannotRun) {
  struct Case {
    const char* creator;
    const char* file;
    const char* variant;  // null: the file is missing
    const char* printed;
    bool journals;
  };
  // Only the first row journals: its conduit is called and returns an error, while the other two
  // never get as far as a call.
  static const Case kCases[] = {
      {"PAdd", "AddrCond.dll", "fail", "OpenConduit returned 1", true},
      {"PDat", "DateCond.dll", "noopen", "has no OpenConduit", false},
      {"PTod", "Missing.dll", nullptr, "did not load", false},
  };
  for (const Case& c : kCases) {
    if (c.variant) pc_.UseConduitVariant(Palm(c.file), c.variant);
    // Registrations pile up from row to row on the one simulated PC, so the run below names its
    // creator to leave the earlier ones out.
    RegisterThroughCondMgr(c.creator, Palm(c.file));
    pc_.ClearJournal();
    std::string output;
    // A conduit's failure shows only in the printed text; the run itself still exits with 0.
    EXPECT_EQ(pc_.RunHotSync("Demo User", c.creator, &output), 0) << c.file;
    EXPECT_TRUE(Contains(output, c.printed)) << c.file;
    EXPECT_EQ(pc_.Journal().size(), c.journals ? 1u : 0u) << c.file;
  }
}

TEST_F(HotSyncTest, WithoutCondMgrNothingRuns) {
  // An ASSERT, since with the DLL still in place the run would prove nothing.
  ASSERT_TRUE(DeleteFileA(Palm("condmgr.dll").c_str()));
  std::string output;
  EXPECT_EQ(pc_.RunHotSync("Demo User", "", &output), 1);
  EXPECT_TRUE(Contains(output, "condmgr.dll did not load"));
}

TEST_F(HotSyncTest, RecordingConduitNamesItselfAfterItsFile) {
  HMODULE conduit = LoadLibraryA(Palm("SgTasksCn.dll").c_str());
  ASSERT_NE(conduit, nullptr);
  auto getName = Resolve<testbed::ConduitNameCall>(conduit, "GetConduitName");
  auto getInfo = Resolve<testbed::ConduitInfoCall>(conduit, "GetConduitInfo");
  auto open = Resolve<testbed::OpenConduitCall>(conduit, "OpenConduit");
  ASSERT_TRUE(getName && getInfo && open);
  EXPECT_NE(Resolve<testbed::ConfigureConduitCall>(conduit, "ConfigureConduit"), nullptr);
  char name[64];
  EXPECT_EQ(getName(name, sizeof(name)), 0);
  // The name is built from the file's name without its extension.
  EXPECT_STREQ(name, "Recording SgTasksCn");
  EXPECT_EQ(getName(nullptr, 64), -1);
  unsigned long size = 3;
  // Each of these three calls spoils one argument: a size of 3 that doesn't suit the value, then
  // no buffer, then no size. Each has its own result code.
  EXPECT_EQ(getInfo(testbed::kInfoValue1, nullptr, name, &size), testbed::kInfoBadSize);
  EXPECT_EQ(getInfo(testbed::kInfoName, nullptr, nullptr, &size), testbed::kInfoNoBuffer);
  EXPECT_EQ(getInfo(testbed::kInfoName, nullptr, name, nullptr), testbed::kInfoNoSize);

  // A user name that fills its whole field, unterminated, is read no further.
  unsigned char record[testbed::kRecordSize];
  memset(record, 0, sizeof(record));
  memset(record + testbed::kRecordUserNameOffset, 'u', testbed::kRecordUserNameSize);
  // The X sits directly behind the full name field, so reading one byte too far would show up in
  // the journalled user name.
  record[testbed::kRecordUserNameOffset + testbed::kRecordUserNameSize] = 'X';
  // The zeroed record gives sync=0, and the handle 7 is journalled padded to eight digits,
  // 0x00000007.
  EXPECT_EQ(open(reinterpret_cast<void*>(7), record), 0);
  FreeLibrary(conduit);
  ASSERT_EQ(pc_.Journal().size(), 1u);
  EXPECT_EQ(pc_.Journal()[0],
            "SgTasksCn.dll sync=0 user=" + std::string(testbed::kRecordUserNameSize, 'u') +
                " host=0x00000007");

  // The variant is put in place before loading, and it lacks just the name export: OpenConduit
  // must still resolve.
  pc_.UseConduitVariant(Palm("TodoCond.dll"), "noname");
  conduit = LoadLibraryA(Palm("TodoCond.dll").c_str());
  ASSERT_NE(conduit, nullptr);
  EXPECT_EQ(Resolve<testbed::ConduitNameCall>(conduit, "GetConduitName"), nullptr);
  EXPECT_NE(Resolve<testbed::OpenConduitCall>(conduit, "OpenConduit"), nullptr);
  FreeLibrary(conduit);
}

TEST_F(HotSyncTest, HsApiRecordsEveryCall) {
  HMODULE hsApi = LoadLibraryA(Palm("HSAPI.DLL").c_str());
  ASSERT_NE(hsApi, nullptr);
  auto setStatus = Resolve<testbed::SetAppStatusCall>(hsApi, "HsSetAppStatus");
  ASSERT_NE(setStatus, nullptr);
  setStatus(testbed::kAppStatusRestart, 0);
  setStatus(5, -1);
  FreeLibrary(hsApi);
  // The calls are read back in order after the DLL is unloaded, so the record can't live in its
  // memory. The second argument is written as signed.
  EXPECT_EQ(pc_.HsApiCalls(),
            (std::vector<std::string>{"HsSetAppStatus(2, 0)", "HsSetAppStatus(5, -1)"}));
}

// The fixed file version of a palm.exe stand-in as a.b.c.d, or "none".
std::string FileVersion(const std::string& path) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  // A missing file and a file without version data both give 0 here, which is why the test checks
  // that the file exists first.
  if (size == 0) return "none";
  std::vector<char> data(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
      !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length)) {
    return "unreadable";
  }
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

TEST(PalmExeTest, CarriesItsVersion) {
  static const char* const kVersions[][2] = {
      {"4.1.1", "4.1.1.0"}, {"4.1.2", "4.1.2.0"}, {"4.1.4", "4.1.4.0"},
      {"4.1.5", "4.1.5.0"}, {"6.0.0", "6.0.0.0"}, {"none", "none"},
  };
  for (const auto& version : kVersions) {
    std::string path = SimulatedPc::TestbedBinDir() + "\\palm\\" + version[0] + "\\palm.exe";
    ASSERT_TRUE(testbed::FileExists(path)) << path;
    EXPECT_EQ(FileVersion(path), version[1]);
  }
}

}  // namespace
