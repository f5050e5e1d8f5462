// One-time actions end to end: hotsync.exe of a simulated PC runs the Tasks dispatcher with
// a pwxuser.xml holding a mode for the next HotSync only; what the targets ran, what the
// file holds afterwards, the activity lines, and HotSyncs killed during the update.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "simulated_pc.h"

namespace {

using testbed::SimulatedPc;

const char kUser[] = "Demo User";
const unsigned long kUserId = 1001;
const char kTasks[] = "PTod";

// One entry of pwxuser.xml in the writer's layout.
std::string Entry(const char* creator, const char* product, const char* temp, const char* perm,
                  bool once = false) {
  return std::string("\r\n\t\t\t<sync creator=\"") + creator + "\" product=\"" + product + "\"" +
         (once ? " once=\"1\"" : "") + ">\r\n\t\t\t\t<temp>" + temp + "</temp>\r\n\t\t\t\t<perm>" +
         perm + "</perm>\r\n\t\t\t</sync>";
}

std::string User(unsigned long id, const std::string& entries) {
  return "\r\n\t\t<user id=\"" + std::to_string(id) + "\">" + entries + "\r\n\t\t</user>";
}

std::string File(const std::string& users) {
  return "\r\n<root>\r\n\t<alluser>" + users + "\r\n\t</alluser>\r\n</root>";
}

class OnceHotSync : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    pc_.reset(new SimulatedPc(std::string("once_") + info->name()));
    pc_->InstallPalmDesktop();
    pc_->AddUser(kUserId, kUser);
    pc_->InstallProduct();
    testbed::Registration r;
    r.creator = kTasks;
    r.library = pc_->InstallDir() + "\\PWTodoEx.dll";
    r.directory = "Tasks";
    r.title = "Pairwell Ex Tasks";
    pc_->Register(r);
  }
  std::string PrefsPath() const { return pc_->InstallDir() + "\\pwxuser.xml"; }
  std::string Prefs() const { return testbed::ReadWholeFile(PrefsPath()); }
  void SetPrefs(const std::string& text) const {
    ASSERT_TRUE(testbed::WriteWholeFile(PrefsPath(), text));
  }
  std::string Log() const { return testbed::ReadWholeFile(pc_->InstallDir() + "\\pwlinkex.log"); }
  // The sync types the two Tasks conduits ran with, "Sg=N ocp=N" in the order they ran.
  std::string Sync() {
    pc_->ClearJournal();
    std::string output;
    EXPECT_EQ(0, pc_->RunHotSync(kUser, kTasks, &output)) << output;
    std::string ran;
    for (const std::string& line : pc_->Journal()) {
      std::string file = line.substr(0, line.find(' '));
      size_t at = line.find("sync=") + 5;
      if (!ran.empty()) ran += " ";
      ran += file.substr(0, file.find("Tasks")) + "=" + line.substr(at, line.find(' ', at) - at);
    }
    return ran;
  }

  std::unique_ptr<SimulatedPc> pc_;
};

const char kRanLine[] =
    "Pairwell Ex Tasks: Outlook ran PC to Handheld for this HotSync only; next HotSync: "
    "Full Synchronize.";
const char kKeptLine[] =
    "Pairwell Ex Tasks: Outlook did not complete PC to Handheld for this HotSync only; it "
    "stays set for the next HotSync.";

// The first HotSync runs Outlook with the one-time mode and Palm Desktop with its own; the
// file then holds every byte it held before the action was set; the second runs Full.
TEST_F(OnceHotSync, TheActionRunsOnceAndTheFileIsAsBeforeIt) {
  const std::string others = User(77, Entry("PMem", "OutlookDuo", "DoNothing", "DoNothing"));
  const std::string palm = Entry("PTod", "PalmDesktopDuo", "FastSync", "FastSync");
  const std::string before = "\r\n<!--kept by hand-->" + File(User(kUserId, palm) + others);
  SetPrefs("\r\n<!--kept by hand-->" +
           File(User(kUserId, palm + Entry("PTod", "OutlookDuo", "PCToHH", "Synchronize", true)) +
                others));

  EXPECT_EQ("Sg=0 ocp=3", Sync());
  EXPECT_EQ(before, Prefs());
  EXPECT_NE(std::string::npos, Log().find(std::string(" - ") + kRanLine + "\r\n")) << Log();
  EXPECT_EQ("Sg=0 ocp=1", Sync());
  EXPECT_EQ(before, Prefs());

  // Outlook first: the same, and the action ends before Palm Desktop's conduit runs.
  pc_->SetSetting("PWWOption", "SyncSequence", "1");
  SetPrefs(File(User(kUserId, Entry("PTod", "OutlookDuo", "HHToPC", "DoNothing", true))));
  pc_->UseConduitVariant(pc_->PalmDir() + "\\SgTasksCn.dll", "crash");
  pc_->ClearJournal();
  pc_->RunHotSync(kUser, kTasks);
  EXPECT_EQ(File(User(kUserId, Entry("PTod", "OutlookDuo", "DoNothing", "DoNothing"))), Prefs());
}

// A target that returns an error, cannot be loaded, or a HotSync that is disabled: the
// action stays for the next HotSync, which runs it again.
TEST_F(OnceHotSync, AnActionThatDidNotCompleteStaysPending) {
  const std::string pending =
      File(User(kUserId, Entry("PTod", "OutlookDuo", "PCToHH", "Synchronize", true)));
  SetPrefs(pending);
  const std::string outlook = pc_->PalmDir() + "\\ocpTasksCn.dll";
  pc_->UseConduitVariant(outlook, "fail");
  EXPECT_EQ("Sg=1 ocp=3", Sync());
  EXPECT_EQ(pending, Prefs());
  EXPECT_NE(std::string::npos, Log().find(kKeptLine)) << Log();
  EXPECT_EQ("Sg=1 ocp=3", Sync());
  EXPECT_EQ(pending, Prefs());

  pc_->UseConduitVariant(outlook, "noopen");
  EXPECT_EQ("Sg=1", Sync());
  EXPECT_EQ(pending, Prefs());

  ASSERT_TRUE(CopyFileA((SimulatedPc::TestbedBinDir() + "\\recording_conduit.dll").c_str(),
                        outlook.c_str(), FALSE));
  pc_->SetSetting("PWWOption", "SyncDisable", "1");
  EXPECT_EQ("", Sync());
  EXPECT_EQ(pending, Prefs());
  pc_->SetSetting("PWWOption", "SyncDisable", "0");
  EXPECT_EQ("Sg=1 ocp=3", Sync());
  EXPECT_EQ("Sg=1 ocp=1", Sync());
}

// Files written before, and entries whose halves differ without the mark: perm only, and the
// file is never written.
TEST_F(OnceHotSync, HalvesThatDifferWithoutTheMarkRunPermAndWriteNothing) {
  const std::string text = File(User(
      kUserId, Entry("PTod", "PalmDesktopDuo", "PCToHH", "FastSync") +
                   "\r\n\t\t\t<sync creator=\"PTod\" product=\"OutlookDuo\" once=\"2\">"
                   "\r\n\t\t\t\t<temp>HHToPC</temp>\r\n\t\t\t\t<perm>DoNothing</perm>"
                   "\r\n\t\t\t</sync>"));
  SetPrefs(text);
  // Read-only: a write, had there been one, would fail and show in the log.
  SetFileAttributesA(PrefsPath().c_str(), FILE_ATTRIBUTE_READONLY);
  for (int run = 0; run < 2; ++run) EXPECT_EQ("Sg=0 ocp=6", Sync());
  SetFileAttributesA(PrefsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(text, Prefs());
  EXPECT_EQ(std::string::npos, Log().find("HotSync only")) << Log();
}

// A file that cannot be written when the action has run: the log says so and the action
// stays (the target is not told to repeat it silently).
TEST_F(OnceHotSync, AnUpdateThatFailsIsLoggedAndTheActionStays) {
  const std::string pending =
      File(User(kUserId, Entry("PTod", "OutlookDuo", "PCToHH", "Synchronize", true)));
  SetPrefs(pending);
  SetFileAttributesA(PrefsPath().c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ("Sg=1 ocp=3", Sync());
  SetFileAttributesA(PrefsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(pending, Prefs());
  EXPECT_NE(std::string::npos,
            Log().find("Pairwell Ex Tasks: Outlook ran PC to Handheld for this HotSync only, but "
                       "pwxuser.xml could not be updated (error 5); it stays set for the next "
                       "HotSync."))
      << Log();
}

// HotSync killed at random moments while the dispatcher reads, runs and updates a large
// file: the file is always the one before or the one after the update, never torn.
TEST_F(OnceHotSync, KilledAtRandomMomentsTheFileIsBeforeOrAfterNeverTorn) {
  std::string many;
  for (unsigned long id = 10001; id <= 13000; ++id) {  // none of them the demo user
    many += User(id, Entry("PAdd", "OutlookDuo", "FastSync", "FastSync") +
                         Entry("PMem", "PalmDesktopDuo", "HHToPC", "HHToPC"));
  }
  const std::string palm = Entry("PTod", "PalmDesktopDuo", "DoNothing", "DoNothing");
  const std::string pending = File(
      many + User(kUserId, palm + Entry("PTod", "OutlookDuo", "PCToHH", "Synchronize", true)));
  const std::string after = File(many + User(kUserId, palm));

  // A whole HotSync's length, then kills spread over it.
  SetPrefs(pending);
  DWORD start = GetTickCount();
  EXPECT_EQ("Sg=6 ocp=3", Sync());
  DWORD whole = GetTickCount() - start;
  ASSERT_TRUE(after == Prefs());  // no diff of a megabyte

  std::mt19937 random(12345);
  int before = 0, updated = 0;
  for (int round = 0; round < 40; ++round) {
    SetPrefs(pending);
    unsigned long kill = std::uniform_int_distribution<unsigned long>(0, whole)(random);
    pc_->Run("\"" + pc_->PalmDir() + "\\HotSync.exe\" \"" + kUser + "\" PTod", nullptr, kill);
    std::string now = Prefs();
    ASSERT_TRUE(now == pending || now == after) << "round " << round << ", killed after " << kill
                                                << " ms: " << now.size() << " bytes";
    (now == pending ? before : updated)++;
  }
  // Both outcomes were met: the kills did fall on both sides of the update.
  EXPECT_GT(before, 0);
  EXPECT_GT(updated, 0);
  // Whatever the last kill left runs as it says.
  const bool stillPending = Prefs() == pending;
  EXPECT_EQ(stillPending ? "Sg=6 ocp=3" : "Sg=6 ocp=1", Sync());
}

}  // namespace
