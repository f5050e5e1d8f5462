// One cell of pwxuser.xml: how a one-time action is read and stored, what ending it leaves,
// a store on the file as it is now, and stores that fail or wait for another program.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

#include "pwxml_util.h"
#include "sync_cell_store.h"
#include "xml_test_support.h"

namespace {

enum { kFast = 0, kFull = 1, kHandheldToPc = 2, kPcToHandheld = 3, kDoNothing = 6 };

const char kHeader[] = "\r\n<root>\r\n\t<alluser>\r\n\t\t<user id=\"7\">";
const char kFooter[] = "\r\n\t\t</user>\r\n\t</alluser>\r\n</root>";

// One entry of user 7 in the writer's layout; `attributes` after creator and product.
std::string Entry(const char* creator, const char* product, const char* temp, const char* perm,
                  const char* attributes = "") {
  return std::string("\r\n\t\t\t<sync creator=\"") + creator + "\" product=\"" + product + "\"" +
         attributes + ">\r\n\t\t\t\t<temp>" + temp + "</temp>\r\n\t\t\t\t<perm>" + perm +
         "</perm>\r\n\t\t\t</sync>";
}

std::string UserFile(const std::string& entries) { return kHeader + entries + kFooter; }

class CellStoreTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  SyncCell Read(const char* creator = "PTod", const char* target = "OutlookDuo") {
    SyncCell cell = {-5, true, -5};
    EXPECT_TRUE(ReadSyncCell(path_.c_str(), 7, creator, target, &cell));
    return cell;
  }
  bool Store(int32_t mode, bool once, unsigned long* error = nullptr,
             const char* creator = "PTod", const char* target = "OutlookDuo") {
    return StoreSyncCell(path_.c_str(), 7, creator, target, mode, once, error);
  }
  std::string File() { return xmltest::ReadFile(path_); }
  void Write(const std::string& text) { ASSERT_TRUE(xmltest::WriteFile(path_, text)); }

  xmltest::ScratchDir dir_{"cell-store"};
  std::string path_ = dir_.Path("pwxuser.xml");
};

struct ReadCase {
  const char* what;
  const char* temp;
  const char* perm;
  const char* attributes;
  bool pending;
  int32_t mode;
  int32_t onceMode;  // when pending
};

// Only an entry marked once="1" whose temp names a mode has an action; every other entry is
// its perm, as files written before and entries changed by hand always were.
TEST_F(CellStoreTest, OnlyAMarkedEntryWithAModeNameIsPending) {
  const ReadCase kCases[] = {
      {"equal halves, no mark", "HHToPC", "HHToPC", "", false, kHandheldToPc, 0},
      {"halves differ, no mark", "PCToHH", "FastSync", "", false, kFast, 0},
      {"marked", "PCToHH", "Synchronize", " once=\"1\"", true, kFull, kPcToHandheld},
      {"marked, single quotes", "HHToPC", "DoNothing", " once='1'", true, kDoNothing,
       kHandheldToPc},
      {"marked, before creator", "PCToHH", "Synchronize", "", true, kFull, kPcToHandheld},
      {"another value", "PCToHH", "Synchronize", " once=\"2\"", false, kFull, 0},
      {"an empty value", "PCToHH", "Synchronize", " once=\"\"", false, kFull, 0},
      {"temp names no mode", "pctohh", "Synchronize", " once=\"1\"", false, kFull, 0},
      {"temp empty", "", "HHToPC", " once=\"1\"", false, kHandheldToPc, 0},
  };
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string entry = Entry("PTod", "OutlookDuo", c.temp, c.perm, c.attributes);
    if (std::string(c.what) == "marked, before creator") {
      entry.replace(entry.find("<sync "), 6, "<sync once=\"1\" ");
    }
    Write(UserFile(entry));
    SyncCell cell = Read();
    EXPECT_EQ(c.pending, cell.oncePending);
    EXPECT_EQ(c.mode, cell.mode);
    if (c.pending) {
      EXPECT_EQ(c.onceMode, cell.onceMode);
    }
  }
}

TEST_F(CellStoreTest, MissingFileReadsAsFullWithNothingPendingAndBadArgumentsFail) {
  SyncCell cell = Read();
  EXPECT_EQ(kFull, cell.mode);
  EXPECT_FALSE(cell.oncePending);
  EXPECT_FALSE(ReadSyncCell(path_.c_str(), 7, "", "OutlookDuo", &cell));
  EXPECT_FALSE(ReadSyncCell(path_.c_str(), 7, "PTod", "OutlookDuo", nullptr));
  EXPECT_FALSE(Store(kFast, false, nullptr, "", "OutlookDuo"));
  EXPECT_FALSE(StoreSyncCell("", 7, "PTod", "OutlookDuo", kFast, false, nullptr));
  EXPECT_FALSE(xmltest::Exists(path_));
}

// The mark follows product; the mode for every HotSync stays in perm. Storing the cell for
// every HotSync ends the action: the mark goes, and with it the entry when that is (1, 1).
TEST_F(CellStoreTest, OneTimeActionIsMarkedAndAPickForEveryHotSyncEndsIt) {
  ASSERT_TRUE(Store(kPcToHandheld, true));
  EXPECT_EQ(UserFile(Entry("PTod", "OutlookDuo", "PCToHH", "Synchronize", " once=\"1\"")),
            File());
  SyncCell cell = Read();
  EXPECT_TRUE(cell.oncePending);
  EXPECT_EQ(kPcToHandheld, cell.onceMode);
  EXPECT_EQ(kFull, cell.mode);

  ASSERT_TRUE(Store(kHandheldToPc, false));
  EXPECT_EQ(UserFile(Entry("PTod", "OutlookDuo", "HHToPC", "HHToPC")), File());
  // Once more for the next HotSync: back to what every HotSync runs now.
  ASSERT_TRUE(Store(kPcToHandheld, true));
  EXPECT_EQ(UserFile(Entry("PTod", "OutlookDuo", "PCToHH", "HHToPC", " once=\"1\"")), File());
  ASSERT_TRUE(Store(kFull, false));
  EXPECT_EQ(UserFile(""), File());
}

TEST_F(CellStoreTest, OneTimeModeEqualToEveryHotSyncsGoesBackToFull) {
  Write(UserFile(Entry("PTod", "OutlookDuo", "PCToHH", "PCToHH")));
  ASSERT_TRUE(Store(kPcToHandheld, true));
  EXPECT_EQ(UserFile(Entry("PTod", "OutlookDuo", "PCToHH", "Synchronize", " once=\"1\"")),
            File());
  EXPECT_EQ(kFull, OnceReturnMode(kPcToHandheld, kPcToHandheld));
  EXPECT_EQ(kDoNothing, OnceReturnMode(kDoNothing, kHandheldToPc));
}

// A store reads the file as it is at that moment and changes its own cell only.
TEST_F(CellStoreTest, AStoreKeepsWhatAnotherProgramStoredMeanwhile) {
  ASSERT_TRUE(Store(kFast, false, nullptr, "PAdd", "PalmDesktopDuo"));
  std::string other = Entry("PMem", "OutlookDuo", "DoNothing", "DoNothing");
  std::string text = File();
  text.insert(text.find(kFooter), other);
  Write(text);  // as a HotSync or another window would leave it
  ASSERT_TRUE(Store(kHandheldToPc, false, nullptr, "PDat", "OutlookDuo"));
  EXPECT_EQ(UserFile(Entry("PAdd", "PalmDesktopDuo", "FastSync", "FastSync") + other +
                     Entry("PDat", "OutlookDuo", "HHToPC", "HHToPC")),
            File());
}

// Ending an action that ran leaves every byte of the file as it was before the action was
// set; an action changed meanwhile is left as it is, and the file is not written.
TEST_F(CellStoreTest, EndingARanActionRestoresTheFileByteForByte) {
  const std::string before =
      "\r\n<!--kept-->" +
      UserFile(Entry("PAdd", "OutlookDuo", "FastSync", "FastSync") +
               Entry("PTod", "OutlookDuo", "DoNothing", "DoNothing") +
               Entry("PMem", "PalmDesktopDuo", "PCToHH", "Synchronize"));
  Write(before);
  ASSERT_TRUE(Store(kPcToHandheld, true));
  SyncCell ran = Read();
  ASSERT_TRUE(ran.oncePending);
  unsigned long error = 99;
  EXPECT_EQ(kOnceCleared,
            ClearRanOnceAction(path_.c_str(), 7, "PTod", "OutlookDuo", ran, &error));
  EXPECT_EQ(0ul, error);
  EXPECT_EQ(before, File());

  // (1, 1) once it ends: the entry goes.
  ASSERT_TRUE(Store(kHandheldToPc, true, nullptr, "PDat", "PalmDesktopDuo"));
  SyncCell second = Read("PDat", "PalmDesktopDuo");
  EXPECT_EQ(kOnceCleared,
            ClearRanOnceAction(path_.c_str(), 7, "PDat", "PalmDesktopDuo", second, &error));
  EXPECT_EQ(before, File());

  // Picked again meanwhile, for every HotSync or as another action: kept.
  ASSERT_TRUE(Store(kPcToHandheld, true));
  ran = Read();
  ASSERT_TRUE(Store(kHandheldToPc, true));
  std::string changed = File();
  EXPECT_EQ(kOnceChangedMeanwhile,
            ClearRanOnceAction(path_.c_str(), 7, "PTod", "OutlookDuo", ran, &error));
  EXPECT_EQ(changed, File());
  ASSERT_TRUE(Store(kFast, false));
  changed = File();
  EXPECT_EQ(kOnceChangedMeanwhile,
            ClearRanOnceAction(path_.c_str(), 7, "PTod", "OutlookDuo", ran, &error));
  EXPECT_EQ(changed, File());
}

TEST_F(CellStoreTest, AFileInAMissingFolderIsNotStoredAndSaysWhy) {
  std::string path = dir_.Path("missing/pwxuser.xml");
  unsigned long error = 0;
  EXPECT_FALSE(StoreSyncCell(path.c_str(), 7, "PTod", "OutlookDuo", kFast, false, &error));
  EXPECT_NE(0ul, error);
}

#ifdef _WIN32
// Opens the file as a virus scanner or backup tool does: reading shared, not its
// replacement; closes it after `holdMs`.
std::thread HoldOpen(const std::string& path, DWORD holdMs) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, file);
  return std::thread([file, holdMs] {
    Sleep(holdMs);
    CloseHandle(file);
  });
}

TEST_F(CellStoreTest, AFileHeldOpenBrieflyIsWaitedForAndALongHoldFails) {
  ASSERT_TRUE(Store(kFast, false));
  std::thread brief = HoldOpen(path_, 500);
  unsigned long error = 0;
  EXPECT_TRUE(Store(kDoNothing, false, &error)) << error;
  brief.join();
  EXPECT_EQ(kDoNothing, Read().mode);

  const std::string before = File();
  std::thread longer = HoldOpen(path_, 5000);
  DWORD start = GetTickCount();
  EXPECT_FALSE(Store(kHandheldToPc, false, &error));
  DWORD waited = GetTickCount() - start;
  longer.join();
  EXPECT_NE(0ul, error);
  EXPECT_GE(waited, 1500ul);
  EXPECT_LT(waited, 4500ul);
  EXPECT_EQ(before, File());
  EXPECT_FALSE(xmltest::Exists(path_ + ".tmp"));
}

TEST_F(CellStoreTest, AReadOnlyFileFailsAtOnceWithAccessDenied) {
  ASSERT_TRUE(Store(kFast, false));
  const std::string before = File();
  ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  unsigned long error = 0;
  DWORD start = GetTickCount();
  EXPECT_FALSE(Store(kPcToHandheld, true, &error));
  EXPECT_LT(GetTickCount() - start, 1000ul);
  EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED), error);
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(before, File());
}

// Opened without any sharing: the file cannot even be read, and is not taken for an empty
// one to be replaced.
TEST_F(CellStoreTest, AFileThatCannotBeReadIsNotReplaced) {
  ASSERT_TRUE(Store(kFast, false, nullptr, "PAdd", "OutlookDuo"));
  const std::string before = File();
  HANDLE file = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  unsigned long error = 0;
  EXPECT_FALSE(Store(kDoNothing, false, &error));
  CloseHandle(file);
  EXPECT_EQ(static_cast<unsigned long>(ERROR_SHARING_VIOLATION), error);
  EXPECT_EQ(before, File());
}

// Two programs, one picking as the page does and one setting and ending one-time actions as
// the dispatcher does, each on its own entry: neither ever finds its entry changed.
TEST(CellStoreProcesses, TwoWritersOnDifferentEntriesLoseNothing) {
  xmltest::ScratchDir dir("cell-writers");
  ASSERT_TRUE(dir.ok());
  std::string path = dir.Path("pwxuser.xml");
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string worker = self;
  worker = worker.substr(0, worker.find_last_of("\\/") + 1) + "cell_store_worker.exe";

  PROCESS_INFORMATION processes[2] = {};
  const char* const kRoles[2] = {"page", "dispatcher"};
  for (int i = 0; i < 2; ++i) {
    std::string line = "\"" + worker + "\" " + kRoles[i] + " \"" + path + "\" 1000";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &processes[i]))
        << line;
  }
  for (PROCESS_INFORMATION& p : processes) {
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(p.hProcess, 240000));
    DWORD code = 1;
    GetExitCodeProcess(p.hProcess, &code);
    EXPECT_EQ(0ul, code) << "a worker found its entry changed or could not store it";
    CloseHandle(p.hThread);
    CloseHandle(p.hProcess);
  }
  SyncCell page = {};
  ASSERT_TRUE(ReadSyncCell(path.c_str(), 1, "PAdd", "PalmDesktopDuo", &page));
  EXPECT_EQ(kDoNothing, page.mode);  // the last of the page's picks
  SyncCell dispatcher = {};
  ASSERT_TRUE(ReadSyncCell(path.c_str(), 2, "PTod", "OutlookDuo", &dispatcher));
  EXPECT_FALSE(dispatcher.oncePending);
}
#endif

}  // namespace
