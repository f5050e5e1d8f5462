// HotSyncs end to end: hotsync.exe of a simulated Palm Desktop runs the real dispatcher
// libraries from a simulated installation directory, with a real corvane.ini, registry,
// pwxuser.xml and pwlinkex.log, against the testbed's recording conduits.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "instance_table.h"
#include "simulated_pc.h"

namespace {

using testbed::PalmRegistration;
using testbed::PocketMirrorRegistration;
using testbed::SimulatedPc;

// Builds a simulated PC, registers dispatcher instances on it, varies settings or files, runs a
// HotSync and judges the outcome by two records: the conduits' journal and pwlinkex.log. MakePc
// must come first because it fills pc_, and an instance is registered before it is synced. Sync
// empties the journal, so its result covers a single run, while the log keeps growing until
// ClearLog. Expected logs are regular expressions put together by Line, Detail and RunBlock, which
// ExpectLog matches against the whole file.
const char kStamp[] = R"(\[\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\])";
const char kUser[] = "Demo User";
// The user id in pwxuser.xml has to equal this number for the preferences to apply to the demo
// user.
const unsigned long kUserId = 1001;

// Index 2 must stay the Tasks entry of the shared table: the tests spell out its conduit names,
// its creator PTod and its log texts literally.
const DispatcherInstance& Tasks() { return kDispatcherInstances[2]; }

// Makes literal text usable inside a pattern by putting a backslash before each special character,
// so "Tasks." becomes "Tasks\." and every backslash of a path is doubled. Carriage returns and
// line feeds pass through unchanged.
std::string Escape(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// One line of the recording conduits' journal, taken apart.
struct JournalEntry {
  std::string conduit;
  std::string sync;
  std::string user;
  std::string host;
};

// The user group is greedy and may hold spaces or be empty; the match still ends correctly because
// host= and eight hex digits must close the line.
JournalEntry Parse(const std::string& line) {
  static const std::regex format(R"(^(\S+) sync=(-?\d+) user=(.*) host=(0x[0-9A-Fa-f]{8})$)");
  std::smatch m;
  JournalEntry entry;
  if (std::regex_match(line, m, format)) {
    entry = {m[1], m[2], m[3], m[4]};
  } else {
    // Keeps the offending text in the conduit name and leaves the other fields empty, so a
    // comparison fails and prints the line itself.
    entry.conduit = "unparsed: " + line;
  }
  return entry;
}

class HotSync : public ::testing::Test {
 protected:
  // A PC with Palm Desktop, the demo user and the product, and `instance` registered for
  // its creator ID.
  void MakePc(PalmRegistration how = PalmRegistration::kUserDesktopPath,
              const std::string& version = "4.1.4") {
    // current_test_info is null outside a running test, so MakePc may be called only from a test
    // body or SetUp.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The name comes from the test, so a second MakePc in one test reuses it. The new PC is
    // constructed before reset destroys the old one, which is why loops empty pc_ first.
    pc_.reset(new SimulatedPc(std::string("hs_") + info->name()));
    pc_->InstallPalmDesktop(version, how);
    pc_->AddUser(kUserId, kUser);
    pc_->InstallProduct();
  }
  void RegisterDispatcher(const DispatcherInstance& instance) {
    testbed::Registration r;
    r.creator = instance.creator;
    // The library path follows the module name, so the run loads the dispatcher from the simulated
    // installation directory.
    r.library = pc_->InstallDir() + "\\" + instance.module + ".dll";
    r.directory = instance.logWord;
    r.title = instance.conduitName;
    pc_->Register(r);
  }
  // Runs one HotSync of the instance's creator and returns the conduits it ran, in order.
  std::vector<JournalEntry> Sync(const std::string& user = kUser,
                                 const DispatcherInstance& instance = Tasks()) {
    // Without this the result would also hold the conduits of earlier runs on the same PC.
    pc_->ClearJournal();
    std::string output;
    int rc = pc_->RunHotSync(user, instance.creator, &output);
    // Does not stop the test, and prints HotSync's output on failure. A run that is meant to end
    // badly has to call RunHotSync itself.
    EXPECT_EQ(0, rc) << output;
    return Ran();
  }
  // The conduits that ran since the journal was last cleared, in order.
  std::vector<JournalEntry> Ran() const {
    std::vector<JournalEntry> entries;
    for (const std::string& line : pc_->Journal()) entries.push_back(Parse(line));
    return entries;
  }
  static std::vector<std::string> Conduits(const std::vector<JournalEntry>& entries) {
    std::vector<std::string> names;
    for (const JournalEntry& e : entries) names.push_back(e.conduit);
    return names;
  }
  // The log lies in the product's directory; the tests also use its absence as proof that nothing
  // was logged.
  std::string LogPath() const { return pc_->InstallDir() + "\\pwlinkex.log"; }
  std::string Log() const { return testbed::ReadWholeFile(LogPath()); }
  // The result is ignored, so clearing a log that does not exist yet is fine.
  void ClearLog() const { DeleteFileA(LogPath().c_str()); }
  // Both stamps print the full year; the activity line has no indent.
  static std::string Line(const std::string& message) {
    // The message is escaped but the stamp is not, because the stamp is already a pattern. Callers
    // therefore pass plain text here and never escape it themselves.
    return std::string(kStamp) + " - " + Escape(message) + "\r\n";
  }
  static std::string Detail(const std::string& message) { return "  " + Line(message); }
  void ExpectLog(const std::string& pattern) const {
    std::string log = Log();
    // regex_match has to consume the entire log, so one extra, missing or reordered line fails.
    // The pattern must already be escaped, as Line and Detail leave it.
    EXPECT_TRUE(std::regex_match(log, std::regex("^" + pattern + "$"))) << log;
  }
  static std::string RunBlock(const DispatcherInstance& instance, const std::string& inner = "") {
    // The closing message carries its own line break and Line adds another, so the block ends in
    // "OK Pairwell Ex Tasks.", a line break and an empty line. `inner` is a finished pattern and
    // goes in unescaped.
    return Line(std::string(instance.conduitName) + " Started.") + inner +
           Line("OK " + std::string(instance.conduitName) + ".\r\n");
  }

  std::unique_ptr<SimulatedPc> pc_;
};

// Covers the default setup: no settings written and no preferences file, so order, mode and log
// layout are the dispatcher's defaults.
TEST_F(HotSync, TasksRunsPalmDesktopThenOutlookAndLogsTwoLinesAndABlankLine) {
  MakePc();
  RegisterDispatcher(Tasks());
  std::vector<JournalEntry> ran = Sync();
  // Stops here on a wrong count, since the lines below index the first two entries.
  ASSERT_EQ(2u, ran.size());
  EXPECT_EQ("SgTasksCn.dll", ran[0].conduit);
  EXPECT_EQ("ocpTasksCn.dll", ran[1].conduit);
  for (const JournalEntry& e : ran) {
    EXPECT_EQ("1", e.sync);  // no pwxuser.xml: full synchronisation
    EXPECT_EQ(kUser, e.user);
  }
  EXPECT_EQ(ran[0].host, ran[1].host);  // HotSync's host value, passed on unchanged
  ExpectLog(RunBlock(Tasks()));

  Sync();  // the log is appended; the blank line separates the runs
  ExpectLog(RunBlock(Tasks()) + RunBlock(Tasks()));
}

// All instances share one PC, so registrations pile up; naming the creator in Sync must still
// select only the matching dispatcher.
TEST_F(HotSync, EveryInstanceRunsItsOwnConduits) {
  MakePc();
  for (const DispatcherInstance& instance : kDispatcherInstances) {
    SCOPED_TRACE(instance.module);
    RegisterDispatcher(instance);
    // ExpectLog matches the whole file, so the previous instance's block has to go first.
    ClearLog();
    std::vector<JournalEntry> ran = Sync(kUser, instance);
    // Entry 0 of outlookConduits is the one expected while SyncMode is unset.
    EXPECT_EQ((std::vector<std::string>{instance.palmConduit, instance.outlookConduits[0]}),
              Conduits(ran));
    ExpectLog(RunBlock(instance));
  }
}

TEST_F(HotSync, DetailLinesNameEachConduitBeforeItsLoad) {
  MakePc();
  RegisterDispatcher(Tasks());
  pc_->SetSetting("PWWOption", "EnableDetailLog", "1");
  Sync();
  std::string palm = pc_->PalmDir() + "\\SgTasksCn.dll";
  std::string outlook = pc_->PalmDir() + "\\ocpTasksCn.dll";
  // The detail lines sit between "Started." and "OK" in running order, Palm Desktop first, each
  // with the conduit's full path.
  ExpectLog(RunBlock(Tasks(),
                     Detail("Synchronize Palm Desktop Tasks with Conduit \"" + palm + "\" (1).") +
                         Detail("Synchronize Outlook Tasks with Conduit \"" + outlook + "\" (1).")));
}

TEST_F(HotSync, NonZeroSequenceRunsOutlookFirst) {
  MakePc();
  RegisterDispatcher(Tasks());
  // Two different non-zero values show that the test is against zero and not against one
  // particular number.
  for (const char* sequence : {"2", "1"}) {
    pc_->SetSetting("PWWOption", "SyncSequence", sequence);
    EXPECT_EQ((std::vector<std::string>{"ocpTasksCn.dll", "SgTasksCn.dll"}), Conduits(Sync()))
        << sequence;
  }
  // Written explicitly because the PC still holds "1" from the loop; the order must return to Palm
  // Desktop first.
  pc_->SetSetting("PWWOption", "SyncSequence", "0");
  EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "ocpTasksCn.dll"}), Conduits(Sync()));
}

TEST_F(HotSync, VendorsOtherThanTwoAndThreeMeanPalmsOutlookConduit) {
  MakePc();
  RegisterDispatcher(Tasks());
  // An empty value, numbers on both sides of 2 and 3, and 7 must all end at the same conduit as an
  // unset SyncMode.
  for (const char* mode : {"", "0", "1", "4", "7"}) {
    SCOPED_TRACE(mode);
    pc_->SetSetting("PWWOption", "SyncMode", mode);
    EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "ocpTasksCn.dll"}), Conduits(Sync()));
  }
}

// One way of installing an Outlook vendor and the conduit the dispatcher then runs.
struct VendorCase {
  const char* name;
  const char* syncMode;
  // An int rather than the enum so that -1 can mean "not installed"; it is cast back only after a
  // check for zero or more.
  int pocketMirror;  // -1 none, else a PocketMirrorRegistration
  int companionLink; // -1 none, 0 without its marker, 1 with it
  const char* outlookConduit;  // null: the Outlook target is skipped
  // Null exactly when outlookConduit is set; the loop reads one or the other.
  const char* skippedLine;     // its activity line when skipped
};

// Each case gets a fresh PC, because a vendor installed for one case would still be found by the
// next.
TEST_F(HotSync, OutlookVendors) {
  static const VendorCase kCases[] = {
      {"PocketMirror by machine key", "2", static_cast<int>(PocketMirrorRegistration::kMachineKey), -1,
       "TdMirrXT.dll", nullptr},
      {"PocketMirror by user key", "2", static_cast<int>(PocketMirrorRegistration::kUserKey), -1,
       "TdMirrXT.dll", nullptr},
      {"PocketMirror by override", "2", static_cast<int>(PocketMirrorRegistration::kSettingsOverride),
       -1, "TdMirrXT.dll", nullptr},
      {"PocketMirror missing", "2", -1, -1, nullptr,
       "Outlook Tasks conduit \"\\TdMirrXT.dll\" not run: directory not found."},
      {"CompanionLink", "3", -1, 1, "ClxTodo2.dll", nullptr},
      {"CompanionLink without marker", "3", -1, 0, nullptr,
       "Outlook Tasks conduit \"\\ClxTodo2.dll\" not run: directory not found."},
  };
  for (const VendorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    MakePc();
    RegisterDispatcher(Tasks());
    // -1 is no enum value, hence the check before the cast. For CompanionLink 0 still installs,
    // only without its marker.
    if (c.pocketMirror >= 0) pc_->InstallPocketMirror(static_cast<PocketMirrorRegistration>(c.pocketMirror));
    if (c.companionLink >= 0) pc_->InstallCompanionLink(c.companionLink == 1);
    pc_->SetSetting("PWWOption", "SyncMode", c.syncMode);
    std::vector<std::string> ran = Conduits(Sync());
    if (c.outlookConduit) {
      EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", c.outlookConduit}), ran);
      ExpectLog(RunBlock(Tasks()));
    } else {
      EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll"}), ran);
      ExpectLog(RunBlock(Tasks(), Line(c.skippedLine)));
    }
    // Destroys this PC before the next MakePc constructs one with the same name.
    pc_.reset();
  }
}

TEST_F(HotSync, PocketMirrorConduitComesFromItsOwnDirectory) {
  MakePc();
  RegisterDispatcher(Tasks());
  pc_->InstallPocketMirror(PocketMirrorRegistration::kMachineKey);
  pc_->SetSetting("PWWOption", "SyncMode", "2");
  pc_->SetSetting("PWWOption", "EnableDetailLog", "1");
  Sync();
  std::string pm = pc_->PocketMirrorDir() + "\\TdMirrXT.dll";
  // Only the Outlook detail line matters here, so the log is searched instead of matched whole.
  // The full path proves the directory, which the journal's bare file name cannot.
  EXPECT_NE(std::string::npos, Log().find("Synchronize Outlook Tasks with Conduit \"" + pm + "\" (1)."))
      << Log();
}

// Sync still expects exit code 0: a disabled dispatcher is no error to HotSync. The log has no
// "OK" line and no blank line after it.
TEST_F(HotSync, DisabledRunLogsTwoLinesAndRunsNothing) {
  MakePc();
  RegisterDispatcher(Tasks());
  pc_->SetSetting("PWWOption", "SyncDisable", "2");
  EXPECT_TRUE(Sync().empty());
  ExpectLog(Line("Pairwell Ex Tasks Started.") + Line("Pairwell Ex is disabled by user."));
}

TEST_F(HotSync, UnknownUserRunsNothingAndLogsNothing) {
  MakePc();
  RegisterDispatcher(Tasks());
  // The first two names differ from "Demo User" only in case and in a trailing space, so the user
  // name has to match exactly.
  for (const char* name : {"demo user", "Demo User ", "Nobody", ""}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Sync(name).empty());
    // No ClearLog is needed in the loop, because no run may create the file at all.
    EXPECT_FALSE(testbed::FileExists(LogPath()));
  }
}

TEST_F(HotSync, NoUsersRunsNothing) {
  MakePc();
  RegisterDispatcher(Tasks());
  // Both zero and a negative count must end the run quietly, with exit code 0 and no log.
  for (short count : {0, -1}) {
    pc_->InjectUserCount(count);
    EXPECT_TRUE(Sync().empty()) << count;
    EXPECT_FALSE(testbed::FileExists(LogPath()));
  }
}

// The order of the steps matters: the run with "2" comes first, while no backup exists, since the
// run with "1" creates the file that the first check wants absent.
TEST_F(HotSync, BackupOnlyWhenEnabledIsExactlyOne) {
  MakePc();
  RegisterDispatcher(Tasks());
  std::string data = pc_->UserDataFile(kUser, "todo\\todo.dat");
  std::string backup = pc_->UserDataFile(kUser, "todo\\todo.sbk");
  ASSERT_TRUE(testbed::WriteWholeFile(data, "tasks v1"));

  pc_->SetSetting("PWWOption", "BackupEnable", "2");
  Sync();
  EXPECT_FALSE(testbed::FileExists(backup));

  pc_->SetSetting("PWWOption", "BackupEnable", "1");
  Sync();
  EXPECT_EQ("tasks v1", testbed::ReadWholeFile(backup));

  ASSERT_TRUE(testbed::WriteWholeFile(data, "tasks v2"));  // each run overwrites the copy
  // Checks the conduit count too, so making the backup must not replace or stop the
  // synchronisation.
  EXPECT_EQ(2u, Sync().size());
  EXPECT_EQ("tasks v2", testbed::ReadWholeFile(backup));

  DeleteFileA(data.c_str());  // no data file: the conduits still run
  EXPECT_EQ(2u, Sync().size());
}

TEST_F(HotSync, BackupSkippedForNamesThatLeaveTheUsersFolder) {
  MakePc();
  RegisterDispatcher(Tasks());
  pc_->SetSetting("PWWOption", "BackupEnable", "1");
  // Each name would make the data file path point at a file outside a user folder.
  static const struct { const char* name; const char* target; } kNames[] = {
      {"..", "\\..\\todo\\todo"},
      {"x\\..", "\\todo\\todo"},
      {"y/..", "\\todo\\todo"},
  };
  unsigned long id = 2001;
  for (const auto& n : kNames) {
    SCOPED_TRACE(n.name);
    pc_->AddUser(id, n.name, "plain" + std::to_string(id));
    ++id;
    // The file is really created where the name would lead, so a missing backup cannot be
    // explained by a missing source.
    std::string data = pc_->PalmDir() + n.target + ".dat";
    std::string backup = pc_->PalmDir() + n.target + ".sbk";
    // The result is ignored because the second and third case share the folder, which then already
    // exists.
    CreateDirectoryA(data.substr(0, data.find_last_of('\\')).c_str(), nullptr);
    ASSERT_TRUE(testbed::WriteWholeFile(data, "outside"));
    EXPECT_EQ(2u, Sync(n.name).size());
    EXPECT_FALSE(testbed::FileExists(backup));
  }
}

// Each <temp> of the Tasks entries differs from its <perm>, so reading the wrong element would
// show up as another mode number.
TEST_F(HotSync, PermanentModeOfEachTargetFromPreferences) {
  MakePc();
  RegisterDispatcher(Tasks());
  std::string id = std::to_string(kUserId);
  ASSERT_TRUE(testbed::WriteWholeFile(pc_->InstallDir() + "\\pwxuser.xml",
      "<root>\n"
      "  <alluser>\n"
      "    <user id=\"" + id + "\">\n"
      "      <sync creator=\"PTod\" product=\"PalmDesktopDuo\">\n"
      "        <temp>FastSync</temp>\n"
      "        <perm>HHToPC</perm>\n"
      "      </sync>\n"
      "      <sync creator=\"PTod\" product=\"OutlookDuo\">\n"
      "        <temp>PCToHH</temp>\n"
      "        <perm>DoNothing</perm>\n"
      "      </sync>\n"
      "      <sync creator=\"PMem\" product=\"PalmDesktopDuo\">\n"
      "        <temp>PCToHH</temp>\n"
      "        <perm>PCToHH</perm>\n"
      "      </sync>\n"
      "    </user>\n"
      "  </alluser>\n"
      "</root>\n"));
  std::vector<JournalEntry> ran = Sync();
  ASSERT_EQ(2u, ran.size());
  EXPECT_EQ("2", ran[0].sync);  // Palm Desktop: HHToPC
  // DoNothing does not skip the target: the conduit is still run and gets mode 6.
  EXPECT_EQ("6", ran[1].sync);  // Outlook: DoNothing

  // Another instance reads only its own creator's entries: Notes' Outlook entry is absent.
  RegisterDispatcher(kDispatcherInstances[3]);
  // The Notes instance finds PCToHH under PMem, giving 3. Its Outlook target has no entry and
  // falls back to 1, not to the 6 stored under PTod.
  ran = Sync(kUser, kDispatcherInstances[3]);
  ASSERT_EQ(2u, ran.size());
  EXPECT_EQ("3", ran[0].sync);
  EXPECT_EQ("1", ran[1].sync);
}

// The two ids carry opposite preferences, so the mode tells which user was chosen: 3 (PCToHH)
// belongs to id 7, while id 8 would give 2.
TEST_F(HotSync, FirstOfTwoUsersWithTheSameNameIsUsed) {
  MakePc();
  RegisterDispatcher(Tasks());
  pc_->AddUser(7, "Twin", "Twin");
  pc_->AddUser(8, "Twin", "Twin2");
  ASSERT_TRUE(testbed::WriteWholeFile(pc_->InstallDir() + "\\pwxuser.xml",
      "<root><alluser>"
      "<user id=\"7\"><sync creator=\"PTod\" product=\"PalmDesktopDuo\"><temp>PCToHH</temp><perm>PCToHH</perm></sync></user>"
      "<user id=\"8\"><sync creator=\"PTod\" product=\"PalmDesktopDuo\"><temp>HHToPC</temp><perm>HHToPC</perm></sync></user>"
      "</alluser></root>"));
  std::vector<JournalEntry> ran = Sync("Twin");
  ASSERT_EQ(2u, ran.size());
  EXPECT_EQ("3", ran[0].sync);
}

// A target that fails or cannot be loaded gets one activity line; the other still runs.
struct FaultCase {
  const char* name;
  const char* variant;  // recording-conduit variant, or "missing" to delete the file
  // Follows the quoted path and a space in the expected line, so it holds the end of the sentence
  // with its full stop.
  const char* reason;
};

TEST_F(HotSync, FailingOrMissingTargetIsReportedAndTheOtherRuns) {
  static const FaultCase kCases[] = {
      {"fails", "fail", "returned 1."},
      {"no OpenConduit", "noopen", "not run: no OpenConduit export."},
      {"missing", "missing", "not run: library not loaded."},
  };
  MakePc();
  RegisterDispatcher(Tasks());
  std::string palm = pc_->PalmDir() + "\\SgTasksCn.dll";
  std::string outlook = pc_->PalmDir() + "\\ocpTasksCn.dll";
  // Taken before any variant replaces the file; every case writes it back so that the next one
  // starts from the normal conduit.
  std::string saved = testbed::ReadWholeFile(palm);
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    if (std::string(c.variant) == "missing") {
      ASSERT_TRUE(DeleteFileA(palm.c_str()));
    } else {
      pc_->UseConduitVariant(palm, c.variant);
    }
    std::vector<std::string> ran = Conduits(Sync());
    std::vector<std::string> expected;
    // The failing variant does reach the journal, as it runs and then returns 1. The other two
    // never get to run and leave no entry.
    if (std::string(c.variant) == "fail") expected.push_back("SgTasksCn.dll");
    expected.push_back("ocpTasksCn.dll");
    EXPECT_EQ(expected, ran);
    // The report is an activity line, present although detail logging is off, and "OK" still
    // follows it.
    ExpectLog(RunBlock(Tasks(), Line("Palm Desktop Tasks conduit \"" + palm + "\" " + c.reason)));
    ASSERT_TRUE(testbed::WriteWholeFile(palm, saved));
  }

  // The Outlook target, run first, fails the same way.
  ClearLog();
  pc_->SetSetting("PWWOption", "SyncSequence", "1");
  pc_->UseConduitVariant(outlook, "fail");
  EXPECT_EQ((std::vector<std::string>{"ocpTasksCn.dll", "SgTasksCn.dll"}), Conduits(Sync()));
  ExpectLog(RunBlock(Tasks(), Line("Outlook Tasks conduit \"" + outlook + "\" returned 1.")));
}

// The log's lines are in the file before each target runs: a target that takes HotSync
// down leaves "Started." and its own detail line behind.
TEST_F(HotSync, LinesBeforeATargetThatEndsHotSyncAreInTheLog) {
  MakePc();
  RegisterDispatcher(Tasks());
  pc_->SetSetting("PWWOption", "EnableDetailLog", "1");
  std::string palm = pc_->PalmDir() + "\\SgTasksCn.dll";
  pc_->UseConduitVariant(palm, "crash");
  pc_->ClearJournal();
  std::string output;
  // Calls RunHotSync directly because Sync would report the non-zero exit code as a failure. The
  // journal is cleared by hand for the same reason.
  EXPECT_NE(0, pc_->RunHotSync(kUser, Tasks().creator, &output));
  // The crashing conduit has written its entry before it goes down; Outlook's target never gets
  // its turn.
  EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll"}), Conduits(Ran()));
  ExpectLog(Line("Pairwell Ex Tasks Started.") +
            Detail("Synchronize Palm Desktop Tasks with Conduit \"" + palm + "\" (1)."));

  // The next HotSync appends after those lines, its own block complete.
  pc_->UseConduitVariant(palm, "fail");
  Sync();
  std::string log = Log();
  // A bracket straight after the line break is the stamp of an unindented activity line, which
  // therefore follows a detail line without a gap.
  EXPECT_NE(std::string::npos, log.find("(1).\r\n[")) << log;
  EXPECT_NE(std::string::npos, log.find("OK Pairwell Ex Tasks.\r\n\r\n")) << log;
}

TEST_F(HotSync, UnopenableLogLosesLinesButConduitsRun) {
  MakePc();
  RegisterDispatcher(Tasks());
  // A directory under the log's name keeps the dispatcher from opening a file there.
  ASSERT_TRUE(CreateDirectoryA(LogPath().c_str(), nullptr));
  EXPECT_EQ(2u, Sync().size());
  RemoveDirectoryA(LogPath().c_str());
}

// How Palm Desktop is registered, and the directory the conduits are then loaded from.
TEST_F(HotSync, PalmDesktopDiscoveryFallbacks) {
  // dirSuffix is what the found directory has beyond PalmDir. With HotSyncPath only, it ends in a
  // backslash, so the logged path has two before SgTasksCn.dll.
  static const struct { const char* name; PalmRegistration how; bool found; const char* dirSuffix; } kCases[] = {
      {"HotSyncPath only", PalmRegistration::kUserHotSyncPathOnly, true, "\\"},
      {"machine PalmSource key", PalmRegistration::kMachinePalmSource, true, ""},
      {"nothing registered", PalmRegistration::kNone, false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MakePc(c.how);
    RegisterDispatcher(Tasks());
    pc_->SetSetting("PWWOption", "EnableDetailLog", "1");
    std::vector<std::string> ran = Conduits(Sync());
    if (c.found) {
      EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "ocpTasksCn.dll"}), ran);
      std::string palm = pc_->PalmDir() + c.dirSuffix + "\\SgTasksCn.dll";
      EXPECT_NE(std::string::npos, Log().find("Conduit \"" + palm + "\" (1).")) << Log();
    } else {
      EXPECT_TRUE(ran.empty());  // no UserData.dll, so no user
      EXPECT_FALSE(testbed::FileExists(LogPath()));
    }
    // As in the vendor test, the old PC has to be gone before one of the same name is built.
    pc_.reset();
  }

  // The override in corvane.ini stands in for the registry.
  MakePc(PalmRegistration::kNone);
  RegisterDispatcher(Tasks());
  // With nothing registered this same setup ran no conduits above, so their running now is due to
  // PDPath alone.
  pc_->SetSetting("Path", "PDPath", pc_->PalmDir());
  EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "ocpTasksCn.dll"}), Conduits(Sync()));
}

TEST_F(HotSync, PalmDesktopSixStillUsesTheSgConduit) {
  // Only the version differs from the default 4.1.4; the conduit choice must not change with it.
  MakePc(PalmRegistration::kUserDesktopPath, "6.0.0");
  RegisterDispatcher(Tasks());
  EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "ocpTasksCn.dll"}), Conduits(Sync()));
}

}  // namespace
