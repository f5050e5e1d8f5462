// The Restore Backup dialog end to end in a simulated PC, driven as a user would: opened
// from the advanced options page, its list read, a backup restored and the restore undone,
// a data file held open by another program, and the question about the handheld answered,
// with the HotSyncs that follow.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backup_files.h"
#include "options_e2e_support.h"
#include "simulated_pc.h"

namespace {

using optionstest::Control;
using optionstest::Controls;
using optionstest::DriverReport;
using testbed::SimulatedPc;

const char kUser[] = "Alice";
// Ids are text because every driver step is a string; the tests look the same numbers up as ints
// in the map Controls() returns, such as 1462 for kBackupList.
const char kRestoreButton[] = "1456";
const char kApplicationList[] = "1461";
const char kBackupList[] = "1462";
const char kRestore[] = "1464";
const char kClose[] = "2";
// A zero-based place in the application list "Contacts|Calendar|Tasks|Notes", not a control id as
// the equal kClose is.
const char kTasks[] = "2";

// The user's locale, as the dialog shows a backup.
std::string ExpectedEntry(const BackupStamp& s, const std::string& size) {
  // The stamp's seventh field, the copy's number within its second, is left out: an entry shows
  // only date, time and size.
  SYSTEMTIME t = {};
  t.wYear = s.year;
  t.wMonth = s.month;
  t.wDay = s.day;
  t.wHour = s.hour;
  t.wMinute = s.minute;
  t.wSecond = s.second;
  char date[64], time[64];
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, date, sizeof date);
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, time, sizeof time);
  // `size` comes in already grouped for the locale, e.g. "1,234". The tab lets a test cut the date
  // and time off again.
  return std::string(date) + " " + time + "\t" + size + " bytes";
}

// Gives each test a simulated PC of its own, holding a Tasks data file, three backups and four
// files that only look like backups. InDialog() runs the program once and ends it; the files stay
// on that PC, so a test can run it again and find what the earlier run left.
class Restore : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    pc_.reset(new SimulatedPc(std::string("Restore.") + info->name()));
    optionstest::MakePc(*pc_);
    // Nine bytes, by which the copy a restore keeps is later known in the list.
    ASSERT_TRUE(testbed::WriteWholeFile(Data(), "tasks now"));
    // The newest copy, made at a HotSync on 2 January 2027, 08:30:05 ...
    ASSERT_TRUE(testbed::WriteWholeFile(In("todo.sbk"), "tasks of the 2nd"));
    FILETIME when;
    ASSERT_TRUE(FileTimeOfStamp(kNewest, &when));
    HANDLE file = CreateFileA(In("todo.sbk").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    SetFileTime(file, nullptr, nullptr, &when);
    CloseHandle(file);
    // ... two earlier ones, one of them the second within its second ...
    ASSERT_TRUE(testbed::WriteWholeFile(In("todo.20261230-101500.sbk"), "tasks of December 30"));
    // 1234 bytes make the size need a thousands separator, and the suffix "-2" is what the stamp
    // holds as its seventh field.
    ASSERT_TRUE(testbed::WriteWholeFile(In("todo.20261231-235959-2.sbk"), std::string(1234, 'x')));
    // ... and names no backup gives, which are neither listed nor touched.
    for (const char* name : kNotBackups) ASSERT_TRUE(testbed::WriteWholeFile(In(name), name));
  }
  void TearDown() override {
    // Each of these files holds its own name as content, so a deleted, renamed or rewritten one
    // shows here, after every test of the fixture.
    for (const char* name : kNotBackups) EXPECT_EQ(name, testbed::ReadWholeFile(In(name)));
  }

  std::string Folder() const { return pc_->UserDataFile(kUser, "todo"); }
  std::string Data() const { return Folder() + "\\todo.dat"; }
  std::string In(const std::string& name) const { return Folder() + "\\" + name; }

  // The advanced page, "Restore Backup...", Tasks chosen, then `steps`; closes it all.
  DriverReport InDialog(const std::vector<std::string>& steps) {
    // The application is chosen before `steps` run, because the backup list follows it; a step
    // that selects another application replaces the list again.
    std::vector<std::string> all = {"click", optionstest::kAdvancedItem, "button", kRestoreButton,
                                    "dialog", "Restore Backup", "select", kApplicationList,
                                    kTasks};
    all.insert(all.end(), steps.begin(), steps.end());
    // `steps` must leave the dialog open with its message boxes dealt with, since its Close button
    // is pressed here before the main window is closed.
    for (const char* step : {"button", kClose, "wmclose", "exit"}) all.push_back(step);
    return optionstest::RunProgram(*pc_, {}, all);
  }
  // The generations of the folder not seeded by SetUp: those the restores kept.
  std::vector<std::string> KeptGenerations() const {
    // A kept copy is named after the moment of the restore, which a test can't know beforehand, so
    // it is found by leaving out the names SetUp() wrote.
    std::vector<std::string> kept;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(In("todo.*.sbk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return kept;
    do {
      BackupStamp stamp;
      std::string name = found.cFileName;
      if (ParseGenerationName("todo", found.cFileName, &stamp) &&
          name != "todo.20261230-101500.sbk" && name != "todo.20261231-235959-2.sbk") {
        kept.push_back(found.cFileName);
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return kept;
  }
  static std::vector<std::string> Items(const DriverReport& report) {
    std::string items = Controls(report)[1462].Field("items");
    std::vector<std::string> list;
    // Splits at the bars: "a|b" gives "a" from 0 to 1, then "b" from 2 to 3, and start = 4 ends
    // the loop. An empty text runs one round and adds nothing, so no backups means an empty list.
    for (size_t start = 0; start <= items.size();) {
      size_t bar = items.find('|', start);
      if (bar == std::string::npos) bar = items.size();
      if (bar > start) list.push_back(items.substr(start, bar - start));
      start = bar + 1;
    }
    return list;
  }

  static const BackupStamp kNewest;
  static const char* const kNotBackups[4];
  // Destroyed with the fixture, after TearDown(), which still reads files through it.
  std::unique_ptr<SimulatedPc> pc_;
};

const BackupStamp Restore::kNewest = {2027, 1, 2, 8, 30, 5, 1};
// In order: a month 13, letters in the time, no time at all, and no stamp at all.
const char* const Restore::kNotBackups[4] = {
    "todo.20261301-101500.sbk", "todo.20261230-10ab00.sbk", "todo.20261230.sbk", "todo.old.sbk"};

TEST_F(Restore, ListShowsEachBackupNewestFirstWithItsTimeAndSize) {
  DriverReport report = InDialog({"controls"});
  std::vector<std::string> items = Items(report);
  ASSERT_EQ(3u, items.size()) << report.output;
  EXPECT_EQ(ExpectedEntry(kNewest, "16"), items[0]);
  char separator[8] = ",";
  // If the locale can't be read, the comma set above stays.
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
  EXPECT_EQ(ExpectedEntry({2026, 12, 31, 23, 59, 59, 2}, std::string("1") + separator + "234"),
            items[1]);
  EXPECT_EQ(ExpectedEntry({2026, 12, 30, 10, 15, 0, 1}, "20"), items[2]);
  std::map<int, Control> controls = Controls(report);
  EXPECT_EQ("0", controls[1462].Field("selected"));
  EXPECT_EQ("1", controls[1464].Field("enabled"));
  EXPECT_EQ("Restore", controls[1464].Field("text"));
  EXPECT_EQ("Close", controls[2].Field("text"));
  EXPECT_EQ("Alice", controls[1460].Field("items"));
  EXPECT_EQ("Contacts|Calendar|Tasks|Notes", controls[1461].Field("items"));
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

TEST_F(Restore, AnApplicationWithoutBackupsSaysSoAndOffersNoRestore) {
  // Entry 3 is Notes. InDialog() chose Tasks first, so this also shows that a filled list is
  // emptied and an enabled button disabled on the change.
  DriverReport report = InDialog({"select", kApplicationList, "3", "controls"});
  std::map<int, Control> controls = Controls(report);
  EXPECT_EQ("", controls[1462].Field("items")) << report.output;
  EXPECT_EQ("0", controls[1464].Field("enabled"));
  EXPECT_EQ("No backups of Notes for Alice.", controls[1463].Field("text"));
}

TEST_F(Restore, RestoreReplacesTheDataFileAndRestoringTheKeptOneUndoesIt) {
  // Entry 2 of the list, the oldest backup. The question puts the size in parentheses, so the part
  // from the tab on is cut off below.
  const std::string when = ExpectedEntry({2026, 12, 30, 10, 15, 0, 1}, "20");
  DriverReport report = InDialog({"select", kBackupList, "2", "button", kRestore, "answer", "yes",
                                  "messagebox", "controls"});
  std::vector<std::string> boxes = report.Values("message box");
  ASSERT_EQ(2u, boxes.size()) << report.output;
  // The driver reports a line break in a box as a backslash and an n, hence the doubled
  // backslashes.
  EXPECT_EQ("caption=\"Restore Backup\" text=\"Replace the Tasks entries in Palm Desktop for "
            "Alice with the backup of " + when.substr(0, when.find('\t')) + " (20 bytes)?\\n\\n"
            "The entries Palm Desktop has now are kept as a backup of their own: restoring that "
            "backup undoes this.\"", boxes[0]);
  // Tasks goes through Palm Desktop's own conduit here: no one-time action to offer.
  EXPECT_EQ(0u, boxes[1].find("caption=\"Information\" text=\"The Tasks entries are restored "
                              "in Palm Desktop.")) << boxes[1];
  EXPECT_EQ("tasks of December 30", testbed::ReadWholeFile(Data()));
  std::vector<std::string> kept = KeptGenerations();
  // The restore adds exactly one generation, holding what the data file had just before.
  ASSERT_EQ(1u, kept.size());
  EXPECT_EQ("tasks now", testbed::ReadWholeFile(In(kept[0])));
  // Listed first, as the newest.
  std::vector<std::string> items = Items(report);
  ASSERT_EQ(4u, items.size()) << report.output;
  EXPECT_NE(std::string::npos, items[0].find("\t9 bytes")) << items[0];

  // The kept one put back: as before the restore, byte for byte.
  report = InDialog({"button", kRestore, "answer", "yes", "messagebox"});
  EXPECT_EQ("tasks now", testbed::ReadWholeFile(Data())) << report.output;
  EXPECT_EQ(2u, KeptGenerations().size());
  // No temporary copy left beside the data file.
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(In("*.tmp").c_str(), &found);
  EXPECT_EQ(INVALID_HANDLE_VALUE, search);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(Restore, NoAtTheConfirmationChangesNothing) {
  DriverReport report = InDialog({"button", kRestore, "answer", "no"});
  // One box is the question alone: after "No" no result is reported.
  EXPECT_EQ(1u, report.Values("message box").size()) << report.output;
  EXPECT_EQ("tasks now", testbed::ReadWholeFile(Data()));
  EXPECT_TRUE(KeptGenerations().empty());
}

TEST_F(Restore, ADataFileInUseIsLeftAsItIs) {
  // Sharing only reads lets the program copy the file but not write, replace or delete it. The
  // handle must stay open until InDialog() returns, as the restore happens inside that call.
  HANDLE held = CreateFileA(Data().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  DriverReport report = InDialog({"button", kRestore, "answer", "yes", "messagebox"});
  CloseHandle(held);
  std::vector<std::string> boxes = report.Values("message box");
  ASSERT_EQ(2u, boxes.size()) << report.output;
  EXPECT_EQ("caption=\"Information\" text=\"The Tasks data file is in use, so nothing was "
            "changed.\\n\\nClose Palm Desktop and try again.\"", boxes[1]);
  EXPECT_EQ("tasks now", testbed::ReadWholeFile(Data()));
  // A restore that can't replace the data file leaves no kept copy behind either.
  EXPECT_TRUE(KeptGenerations().empty());
}

// Tasks through the dispatcher: "No" leaves the modes alone, "Yes" makes the next HotSync
// run Palm Desktop's conduit with PC to Handheld, and the one after with its own mode.
TEST_F(Restore, YesToTheHandheldQuestionReplacesTheHandheldAtTheNextHotSyncOnly) {
  // With the dispatcher registered for Tasks, the second box is the handheld question; with Palm
  // Desktop's own conduit, as in the other tests, it only informs.
  testbed::Registration r;
  r.creator = "PTod";
  r.library = pc_->InstallDir() + "\\PWTodoEx.dll";
  r.directory = "todo";
  r.file = "todo.dat";
  r.title = "Pairwell Ex Tasks";
  pc_->Register(r);
  const std::string question =
      "caption=\"Restore Backup\" text=\"Put the restored Tasks entries on the handheld too? At "
      "the next HotSync only, Palm Desktop's entries replace the handheld's (PC to Handheld).\"";

  // The first answer confirms the restore, the second is for the handheld. "No" to the second does
  // not take the restore back.
  DriverReport report = InDialog({"button", kRestore, "answer", "yes", "answer", "no"});
  std::vector<std::string> boxes = report.Values("message box");
  ASSERT_EQ(2u, boxes.size()) << report.output;
  EXPECT_EQ(question, boxes[1]);
  EXPECT_EQ("tasks of the 2nd", testbed::ReadWholeFile(Data()));
  // Runs one HotSync and returns the start of the conduit's journal line up to " user=", e.g.
  // "SgTasksCn.dll sync=1", or "none" if it did not run. The journal is cleared first, or a line
  // of an earlier HotSync could be found.
  auto palmDesktopSync = [&] {
    pc_->ClearJournal();
    std::string output;
    EXPECT_EQ(0, pc_->RunHotSync(kUser, "PTod", &output)) << output;
    for (const std::string& line : pc_->Journal()) {
      if (line.find("SgTasksCn.dll ") == 0) return line.substr(0, line.find(" user="));
    }
    return std::string("none");
  };
  EXPECT_EQ("SgTasksCn.dll sync=1", palmDesktopSync());

  report = InDialog({"button", kRestore, "answer", "yes", "answer", "yes", "sleep", "300"});
  boxes = report.Values("message box");
  ASSERT_EQ(2u, boxes.size()) << report.output;
  EXPECT_EQ(question, boxes[1]);
  // Mode 3 is PC to Handheld, 1 is Full Synchronize. The second call shows that the first HotSync
  // used the one-time action up.
  EXPECT_EQ("SgTasksCn.dll sync=3", palmDesktopSync());
  EXPECT_EQ("SgTasksCn.dll sync=1", palmDesktopSync());
}

}  // namespace
