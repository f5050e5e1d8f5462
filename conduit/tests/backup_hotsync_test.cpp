// The backup step end to end: HotSyncs of PWTodoEx.dll in a simulated PC with backups on,
// and the generations they leave beside the Tasks data file.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backup_files.h"
#include "instance_table.h"
#include "simulated_pc.h"

namespace {

using testbed::SimulatedPc;

const char kUser[] = "Demo User";
const unsigned long kUserId = 1001;

const DispatcherInstance& Tasks() { return kDispatcherInstances[2]; }

// One generation found in the folder.
struct Generation {
  std::string name;
  BackupStamp stamp;
};

class BackupHotSync : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    pc_.reset(new SimulatedPc(std::string("bk_") + info->name()));
    pc_->InstallPalmDesktop();
    pc_->AddUser(kUserId, kUser);
    pc_->InstallProduct();
    testbed::Registration r;
    r.creator = Tasks().creator;
    r.library = pc_->InstallDir() + "\\" + Tasks().module + ".dll";
    r.directory = Tasks().logWord;
    r.title = Tasks().conduitName;
    pc_->Register(r);
    pc_->SetSetting("PWWOption", "BackupEnable", "1");
    pc_->SetSetting("PWWOption", "EnableDetailLog", "1");
  }

  // One HotSync of Tasks; the conduits it ran.
  size_t Sync(const std::string& user = kUser) {
    pc_->ClearJournal();
    std::string output;
    EXPECT_EQ(0, pc_->RunHotSync(user, Tasks().creator, &output)) << output;
    return pc_->Journal().size();
  }
  std::string Folder(const std::string& user = kUser) const {
    return pc_->UserDataFile(user, "todo");
  }
  std::string Data() const { return Folder() + "\\todo.dat"; }
  std::string Newest() const { return Folder() + "\\todo.sbk"; }
  std::string In(const std::string& name) const { return Folder() + "\\" + name; }

  // The well-formed generations of the folder, oldest first.
  std::vector<Generation> Generations() const {
    std::vector<Generation> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((Folder() + "\\todo.*.sbk").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
      Generation g;
      g.name = data.cFileName;
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          ParseGenerationName("todo", data.cFileName, &g.stamp)) {
        found.push_back(g);
      }
    } while (FindNextFileA(search, &data));
    FindClose(search);
    std::sort(found.begin(), found.end(), [](const Generation& a, const Generation& b) {
      return CompareBackupStamps(a.stamp, b.stamp) < 0;
    });
    return found;
  }
  // Old generations, one a day from 1 January 2020, each holding its own name.
  void Seed(int count) const {
    for (int i = 0; i < count; ++i) {
      BackupStamp stamp = {2020, static_cast<uint16_t>(1 + i / 28), static_cast<uint16_t>(1 + i % 28),
                           8, 0, 0, 1};
      char path[kPathSize];
      ASSERT_TRUE(GenerationBackupPath(Data().c_str(), stamp, path));
      ASSERT_TRUE(testbed::WriteWholeFile(path, path));
    }
  }
  std::string Log() const { return testbed::ReadWholeFile(pc_->InstallDir() + "\\pwlinkex.log"); }
  // The detail lines of the backup step.
  int BackupLines() const {
    std::string log = Log();
    int count = 0;
    for (size_t at = log.find("Backup of Tasks data not made: "); at != std::string::npos;
         at = log.find("Backup of Tasks data not made: ", at + 1)) {
      ++count;
    }
    return count;
  }

  std::unique_ptr<SimulatedPc> pc_;
};

BackupStamp Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return StampOfFileTime(now);
}

// Seconds from a to b, both within a day of each other.
long SecondsBetween(const BackupStamp& a, const BackupStamp& b) {
  FILETIME fa, fb;
  if (!FileTimeOfStamp(a, &fa) || !FileTimeOfStamp(b, &fb)) return -999999;
  ULARGE_INTEGER ua = {{fa.dwLowDateTime, fa.dwHighDateTime}};
  ULARGE_INTEGER ub = {{fb.dwLowDateTime, fb.dwHighDateTime}};
  return static_cast<long>((static_cast<long long>(ub.QuadPart) - static_cast<long long>(ua.QuadPart)) /
                           10000000LL);
}

// The configuration program restores where the dispatcher backs up.
TEST(BackupFiles, EveryInstanceBacksUpTheDataFileTheRestoreKnows) {
  for (int i = 0; i < kDispatcherInstanceCount; ++i) {
    EXPECT_STREQ(kDispatcherInstances[i].dataFile, PalmDesktopDataFile(i));
  }
  EXPECT_EQ(nullptr, PalmDesktopDataFile(kDispatcherInstanceCount));
}

TEST_F(BackupHotSync, TwelveChangedHotSyncsKeepTheTenNewestInOrder) {
  BackupStamp before = Now();
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(testbed::WriteWholeFile(Data(), "tasks v" + std::to_string(i)));
    EXPECT_EQ(2u, Sync());
  }
  BackupStamp after = Now();
  EXPECT_EQ("tasks v11", testbed::ReadWholeFile(Newest()));
  std::vector<Generation> generations = Generations();
  ASSERT_EQ(9u, generations.size());
  for (size_t i = 0; i < generations.size(); ++i) {
    SCOPED_TRACE(generations[i].name);
    // Oldest first: v0 and v1 are gone, v2 to v10 remain in the order they were made.
    EXPECT_EQ("tasks v" + std::to_string(i + 2), testbed::ReadWholeFile(In(generations[i].name)));
    EXPECT_GE(SecondsBetween(before, generations[i].stamp), -1);
    EXPECT_GE(SecondsBetween(generations[i].stamp, after), -1);
  }
  EXPECT_EQ(0, BackupLines()) << Log();

  // Unchanged: no new generation, the newest copy left as it was.
  std::vector<Generation> was = Generations();
  EXPECT_EQ(2u, Sync());
  std::vector<Generation> now = Generations();
  ASSERT_EQ(was.size(), now.size());
  for (size_t i = 0; i < was.size(); ++i) EXPECT_EQ(was[i].name, now[i].name);
  EXPECT_EQ("tasks v11", testbed::ReadWholeFile(Newest()));
}

TEST_F(BackupHotSync, BackupKeepSetsHowManyAreKept) {
  static const struct { const char* keep; size_t kept; } kCases[] = {
      {"1", 1}, {"99", 99}, {"0", 10}, {"100", 10}, {"abc", 10}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keep);
    pc_->SetSetting("PWWOption", "BackupKeep", c.keep);
    ASSERT_TRUE(testbed::WriteWholeFile(Data(), std::string("tasks before ") + c.keep));
    EXPECT_EQ(2u, Sync());
    Seed(120);
    ASSERT_TRUE(testbed::WriteWholeFile(Data(), std::string("tasks for ") + c.keep));
    EXPECT_EQ(2u, Sync());
    std::vector<Generation> generations = Generations();
    ASSERT_TRUE(testbed::FileExists(Newest()));
    EXPECT_EQ(c.kept, generations.size() + 1);
    // The oldest went: what stays are the newest seeds and the one moved aside now.
    if (generations.size() >= 2) {
      EXPECT_EQ(2020, generations.front().stamp.year);
      EXPECT_NE(2020, generations.back().stamp.year);
    }
    for (const Generation& g : Generations()) DeleteFileA(In(g.name).c_str());
    DeleteFileA(Newest().c_str());
  }
}

TEST_F(BackupHotSync, FilesTheBackupDidNotMakeStayAndCountForNothing) {
  pc_->SetSetting("PWWOption", "BackupKeep", "2");
  static const char* const kForeign[] = {
      "todo.bak", "todo.old.sbk", "todo.20201301-080000.sbk" /* month 13 */,
      "todo.20200101-08ab00.sbk", "todo.20200101.sbk", "todo.20200101-080000-01.sbk",
      "todo.20200101-080000-1.sbk", "todo.20200230-080000.sbk", "todo.20200101-080000.sbk.txt",
      "TODOX.20200101-080000.sbk"};
  for (const char* name : kForeign) ASSERT_TRUE(testbed::WriteWholeFile(In(name), name));
  const std::string readOnly = In("todo.20200102-080000.sbk");
  ASSERT_TRUE(testbed::WriteWholeFile(readOnly, "kept by hand"));
  ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string folder = In("todo.20200103-080000.sbk");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));

  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(testbed::WriteWholeFile(Data(), "tasks v" + std::to_string(i)));
    EXPECT_EQ(2u, Sync());
  }
  for (const char* name : kForeign) EXPECT_EQ(name, testbed::ReadWholeFile(In(name))) << name;
  EXPECT_EQ("kept by hand", testbed::ReadWholeFile(readOnly));
  EXPECT_TRUE(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // Two kept of its own, whatever else lies there.
  EXPECT_EQ("tasks v3", testbed::ReadWholeFile(Newest()));
  int own = 0;
  for (const Generation& g : Generations()) {
    if (g.stamp.year != 2020) {
      ++own;
      EXPECT_EQ("tasks v2", testbed::ReadWholeFile(In(g.name)));
    }
  }
  EXPECT_EQ(1, own);
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Whatever fails, one detail line, and both targets still run.
TEST_F(BackupHotSync, AFailingStepIsOneDetailLineAndTheTargetsRun) {
  ASSERT_TRUE(testbed::WriteWholeFile(Data(), "tasks v1"));
  EXPECT_EQ(2u, Sync());
  ASSERT_EQ("tasks v1", testbed::ReadWholeFile(Newest()));

  // The data file held by another program that shares nothing: the copy cannot read it.
  ASSERT_TRUE(testbed::WriteWholeFile(Data(), "tasks v2"));
  HANDLE held = CreateFileA(Data().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_EQ(2u, Sync());
  CloseHandle(held);
  EXPECT_EQ(1, BackupLines()) << Log();
  // The copy it had is kept, as a generation.
  std::vector<Generation> generations = Generations();
  ASSERT_EQ(1u, generations.size());
  EXPECT_EQ("tasks v1", testbed::ReadWholeFile(In(generations[0].name)));

  // A folder at the newest copy's name is not the backup's to replace.
  DeleteFileA(Newest().c_str());
  ASSERT_TRUE(CreateDirectoryA(Newest().c_str(), nullptr));
  EXPECT_EQ(2u, Sync());
  EXPECT_EQ(2, BackupLines()) << Log();
  RemoveDirectoryA(Newest().c_str());

  // No data file.
  DeleteFileA(Data().c_str());
  EXPECT_EQ(2u, Sync());
  EXPECT_EQ(3, BackupLines()) << Log();
}

// A user folder so deep that a generation's name would not fit the path buffer: skipped
// with a line, though the data file and its ".sbk" name would fit.
TEST_F(BackupHotSync, PathTooLongForAGenerationSkipsTheStep) {
  const size_t dataLength = 250;
  const size_t fixed = pc_->PalmDir().size() + 1 + 1 + strlen("todo\\todo.dat");
  ASSERT_LT(fixed, dataLength);
  std::string name(dataLength - fixed, 'n');
  pc_->AddUser(3001, name);
  std::string data = Folder(name) + "\\todo.dat";
  ASSERT_EQ(dataLength, data.size());
  ASSERT_TRUE(testbed::WriteWholeFile(data, "deep"));
  EXPECT_EQ(2u, Sync(name));
  EXPECT_FALSE(testbed::FileExists(Folder(name) + "\\todo.sbk"));
  EXPECT_EQ(1, BackupLines()) << Log();
  EXPECT_NE(std::string::npos, Log().find("path too long for")) << Log();
}

}  // namespace
