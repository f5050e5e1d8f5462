// Conduit switching: removal and registration through the condmgr stand-in, its
// fall-back to the system registry, failing and missing functions, and the checks.
#include <string.h>

#include <string>
#include <vector>

#include "palm_libs.h"
#include "pocketmirror_bridge.h"
#include "registration_fixture.h"
#include "switching.h"

namespace {

using testbed::Registration;

// Drives RemoveConduit and InstallConduit against the testbed's condmgr and reads the user's and
// the system's registrations back. A switching test starts on a PC with version 4.1.4, builds its
// record in memory and may then inject faults or load a variant that lacks functions. Both
// operations try the user's registry first and can fall back to the system's, but once an entry is
// created a failing setter ends the installation where it stands. The record's status is checked
// along with the return value, since removal updates it even when it removes nothing.
struct CreatorCase {
  const char* creator;
  bool pim;
  bool current;
};

// The four older creators in small letters are PIM creators but not current ones. Both checks
// compare whole texts with their case, so "padd", "PAddX" and "PAd" fail both.
const CreatorCase kCreatorCases[] = {
    {"PAdd", true, true},   {"PDat", true, true},   {"PTod", true, true},
    {"PMem", true, true},   {"addr", true, false},  {"date", true, false},
    {"todo", true, false},  {"memo", true, false},  {"padd", false, false},
    {"PAddX", false, false}, {"PAd", false, false}, {"ABCD", false, false},
    {"", false, false},     {nullptr, false, false},
};

TEST(CreatorChecks, PimAndCurrentCreators) {
  for (const CreatorCase& c : kCreatorCases) {
    const char* name = c.creator ? c.creator : "(null)";
    EXPECT_EQ(c.pim, IsPimCreator(c.creator)) << name;
    EXPECT_EQ(c.current, IsCurrentCreator(c.creator)) << name;
  }
}

TEST(CreatorChecks, PocketMirrorRecord) {
  struct Case {
    const char* creator;
    const char* library;
    bool expected;
  };
  // Two conditions must hold: a PIM creator and a matching text somewhere in the library's path.
  // The match is case-sensitive, which is why the path in small letters fails, and "ABCD" fails in
  // spite of its PocketMirror library.
  static const Case kCases[] = {
      {"PAdd", "C:\\PocketMirror XT\\AbMirrXT.dll", true},
      {"memo", "C:\\Mirror\\Conduit.dll", true},  // only the directory has it
      {"PAdd", "C:\\pocketmirror\\abmirrxt.dll", false},
      {"ABCD", "C:\\PocketMirror XT\\AbMirrXT.dll", false},
      {"PAdd", "C:\\Palm\\AddrCond.dll", false},
  };
  for (const Case& c : kCases) {
    CondRecord record = CondRecord();
    CopyText(record.creator, c.creator);
    CopyText(record.library, c.library);
    EXPECT_EQ(c.expected, IsPocketMirrorRecord(&record)) << c.creator << " " << c.library;
  }
  EXPECT_FALSE(IsPocketMirrorRecord(nullptr));
}

// The result points into the vector passed in, so that vector must outlive it.
const Registration* Find(const std::vector<Registration>& all, const std::string& creator) {
  for (const Registration& r : all) {
    if (r.creator == creator) return &r;
  }
  return nullptr;
}

class SwitchingTest : public regtest::RegistrationTest {
 protected:
  void SetUp() override {
    RegistrationTest::SetUp();
    MakePc("4.1.4");
  }

  // The library file exists on the PC, so removal finds the record installed. Priority 3 is valid
  // and differs from the fallback of 2, so a replaced priority would show.
  CondRecord TasksRecord() {
    CondRecord record = CondRecord();
    CopyText(record.creator, "PTod");
    CopyText(record.library, PalmFile("TodoCond.dll").c_str());
    CopyText(record.directory, "todo");
    CopyText(record.file, "todo.dat");
    CopyText(record.remote, "Tasks-PTod");
    CopyText(record.title, "Tasks title");
    CopyText(record.info, "not registered");
    record.priority = 3;
    return record;
  }

  void RegisterTasks(const std::string& library, bool system) {
    Registration r;
    r.creator = "PTod";
    r.library = library;
    Pc().Register(r, system);
  }

  const Registration* UserTasks() {
    // Kept in a member because the returned pointer refers to its elements. The next call replaces
    // the list, and a pointer from an earlier call must not be used after that.
    user_ = Pc().Registrations(false);
    return Find(user_, "PTod");
  }
  const Registration* SystemTasks() {
    system_ = Pc().Registrations(true);
    return Find(system_, "PTod");
  }

  std::vector<Registration> user_;
  std::vector<Registration> system_;
};

TEST_F(SwitchingTest, RemoveTakesTheUsersEntryFirst) {
  RegisterTasks(PalmFile("SgTasksCn.dll"), false);
  RegisterTasks(PalmFile("SgTasksCn.dll"), true);
  CondRecord record = TasksRecord();
  EXPECT_EQ(1, RemoveConduit(&record));
  EXPECT_EQ(kStatusInstalled, record.status);  // its library file exists
  EXPECT_EQ(nullptr, UserTasks());
  EXPECT_NE(nullptr, SystemTasks());

  // Nothing left for the user: the system's entry goes.
  CopyText(record.library, PalmFile("Missing.dll").c_str());
  EXPECT_EQ(1, RemoveConduit(&record));
  EXPECT_EQ(kStatusNotInstalled, record.status);
  EXPECT_EQ(nullptr, SystemTasks());

  // With both entries gone there is nothing to remove, which is reported as 0, as for a null
  // record.
  EXPECT_EQ(0, RemoveConduit(&record));
  EXPECT_EQ(0, RemoveConduit(nullptr));
}

TEST_F(SwitchingTest, InstallRegistersEveryValueForTheUser) {
  CondRecord record = TasksRecord();
  EXPECT_EQ(1, InstallConduit(&record));
  EXPECT_EQ(kStatusRegistered, record.status);
  const Registration* r = UserTasks();
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(PalmFile("TodoCond.dll"), r->library);
  EXPECT_EQ("todo", r->directory);
  EXPECT_EQ("todo.dat", r->file);
  EXPECT_EQ("Tasks-PTod", r->remote);
  EXPECT_EQ("Tasks title", r->title);
  EXPECT_EQ(3, r->priority);
  EXPECT_EQ(nullptr, SystemTasks());
  EXPECT_EQ(0, InstallConduit(nullptr));
}

TEST_F(SwitchingTest, PriorityOutsideOneToFiveIsRegisteredAsTwo) {
  struct Case {
    long priority;
    long registered;
  };
  static const Case kCases[] = {{0, 2}, {6, 2}, {-1, 2}, {1, 1}, {5, 5}, {4, 4}};
  for (const Case& c : kCases) {
    CondRecord record = TasksRecord();
    record.priority = c.priority;
    // From the second case on this takes away the entry of the case before, so the priority read
    // back comes from this installation.
    RemoveConduit(&record);
    ASSERT_EQ(1, InstallConduit(&record)) << c.priority;
    const Registration* r = UserTasks();
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(c.registered, r->priority) << c.priority;
  }
}

// Only the creation of the user's entry fails. The choice of registry is made there, and the
// setters that follow write all their values to the system's entry, so nothing is split between
// the two.
TEST_F(SwitchingTest, UserEntryNotCreatedSendsEverythingToTheSystem) {
  Pc().InjectCondMgrFault("CmInstallCreator", -1);
  CondRecord record = TasksRecord();
  EXPECT_EQ(1, InstallConduit(&record));
  EXPECT_EQ(kStatusRegistered, record.status);
  EXPECT_EQ(nullptr, UserTasks());
  const Registration* r = SystemTasks();
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(PalmFile("TodoCond.dll"), r->library);
  EXPECT_EQ("todo.dat", r->file);
  EXPECT_EQ("Tasks-PTod", r->remote);
  EXPECT_EQ("Tasks title", r->title);
  EXPECT_EQ(3, r->priority);
}

TEST_F(SwitchingTest, NeitherEntryCreated) {
  Pc().InjectCondMgrFault("CmInstallCreator", -1);
  Pc().InjectCondMgrFault("CmInstallSystemCreator", -1);
  CondRecord record = TasksRecord();
  // Set beforehand to show that a failed installation leaves the status alone instead of clearing
  // it.
  record.status = kStatusInstalled;
  EXPECT_EQ(0, InstallConduit(&record));
  EXPECT_EQ(kStatusInstalled, record.status);
  EXPECT_EQ(nullptr, UserTasks());
  EXPECT_EQ(nullptr, SystemTasks());
}

// Shows the order of the setters: library and directory are written before the file, while
// priority, remote and title come after it and are never reached.
TEST_F(SwitchingTest, SetterFailingHalfWayLeavesWhatWasWritten) {
  Pc().InjectCondMgrFault("CmSetCreatorFile", -1);
  CondRecord record = TasksRecord();
  record.priority = 4;
  RemoveConduit(&record);
  // Nothing was registered, yet removal has still set the status, because the record's library
  // file exists.
  ASSERT_EQ(kStatusInstalled, record.status);
  EXPECT_EQ(0, InstallConduit(&record));
  EXPECT_EQ(kStatusInstalled, record.status);  // what removal gave it
  const Registration* r = UserTasks();
  ASSERT_NE(nullptr, r);  // nothing is undone
  EXPECT_EQ(PalmFile("TodoCond.dll"), r->library);
  EXPECT_EQ("todo", r->directory);
  EXPECT_EQ("", r->file);
  EXPECT_NE(4, r->priority);
  EXPECT_EQ("", r->remote);
  EXPECT_EQ("", r->title);
  EXPECT_EQ(nullptr, SystemTasks());  // a failing setter does not fall back
}

// A function that condmgr doesn't export is a null pointer and ends the sequence just as a failing
// one does. The user's entry was already created, so there is no move to the system's registry.
TEST_F(SwitchingTest, MissingSetterEndsTheSequence) {
  UseCondMgrVariant("condmgr-nofile");
  ASSERT_EQ(nullptr, g_condMgr.CmSetCreatorFile);
  CondRecord record = TasksRecord();
  EXPECT_EQ(0, InstallConduit(&record));
  EXPECT_NE(kStatusRegistered, record.status);
  const Registration* r = UserTasks();
  ASSERT_NE(nullptr, r);
  EXPECT_EQ("todo", r->directory);
  EXPECT_EQ("", r->remote);
  EXPECT_EQ(nullptr, SystemTasks());
}

// The entry is registered for the system because this variant offers no function for the user's
// registry. Missing functions lead to the same fallback as a failing creation, for removal as well
// as for installation.
TEST_F(SwitchingTest, WithoutTheUsersFunctionsTheSystemRegistryIsUsed) {
  RegisterTasks(PalmFile("SgTasksCn.dll"), true);
  UseCondMgrVariant("condmgr-sysonly");
  ASSERT_EQ(nullptr, g_condMgr.CmInstallCreator);
  ASSERT_EQ(nullptr, g_condMgr.CmRemoveConduitByCreatorID);
  CondRecord record = TasksRecord();
  EXPECT_EQ(1, RemoveConduit(&record));
  EXPECT_EQ(nullptr, SystemTasks());
  EXPECT_EQ(1, InstallConduit(&record));
  const Registration* r = SystemTasks();
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(PalmFile("TodoCond.dll"), r->library);
  EXPECT_EQ("Tasks-PTod", r->remote);
  EXPECT_EQ(nullptr, UserTasks());
}

TEST_F(SwitchingTest, WithoutAnyFunctionNothingHappens) {
  RegisterTasks(PalmFile("SgTasksCn.dll"), false);
  UseCondMgrVariant("condmgr-empty");
  CondRecord record = TasksRecord();
  record.status = kStatusRegistered;
  EXPECT_EQ(0, RemoveConduit(&record));
  EXPECT_EQ(kStatusInstalled, record.status);
  EXPECT_EQ(0, InstallConduit(&record));
  EXPECT_EQ(kStatusInstalled, record.status);
  const Registration* r = UserTasks();
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(PalmFile("SgTasksCn.dll"), r->library);
}

TEST_F(SwitchingTest, RecordThatIsNotInstalledIsStillRegistered) {
  // Detection found no library: the placeholder is what gets registered.
  CondRecord record = TasksRecord();
  CopyText(record.library, "Pairwell Ex Tasks");
  record.status = kStatusNotInstalled;
  // The library here is a name and not a path. Installation doesn't check that the file exists,
  // and the status becomes registered because the calls succeeded.
  EXPECT_EQ(1, InstallConduit(&record));
  EXPECT_EQ(kStatusRegistered, record.status);
  const Registration* r = UserTasks();
  ASSERT_NE(nullptr, r);
  EXPECT_EQ("Pairwell Ex Tasks", r->library);
}

TEST_F(SwitchingTest, PocketMirrorSettingsFollowAFailedRegistration) {
  Pc().InstallPocketMirror();
  const std::string library = Pc().PocketMirrorDir() + "\\AbMirrXT.dll";
  Registration existing;
  existing.creator = "PAdd";
  existing.library = library;
  // With both ways of creating an entry failing, this earlier one is the only entry that can
  // receive the PocketMirror settings.
  Pc().Register(existing);
  Pc().InjectCondMgrFault("CmInstallCreator", -1);
  Pc().InjectCondMgrFault("CmInstallSystemCreator", -1);

  CondRecord record = CondRecord();
  CopyText(record.creator, "PAdd");
  CopyText(record.library, library.c_str());
  // The registration fails and returns 0, but the PocketMirror settings are written all the same,
  // as the two values below show.
  EXPECT_EQ(0, InstallConduit(&record));
  char key[kPathSize];
  ASSERT_EQ(1, FindPilotApplicationKey(&record, key));
  // The comparison covers the raw bytes and their number, so the value must be stored without a
  // terminating zero.
  EXPECT_EQ("MirrXTUI.dll", regtest::ReadUserValueBytes(key, "UiModule"));
  EXPECT_EQ("AbSettings", regtest::ReadUserValueBytes(key, "UiEntry"));
}

TEST_F(SwitchingTest, SwitchingToPocketMirrorSetsItsEntry) {
  Pc().InstallPocketMirror();
  CondRecord record = TasksRecord();
  CopyText(record.creator, "todo");
  CopyText(record.library, (Pc().PocketMirrorDir() + "\\TdMirrXT.dll").c_str());
  RemoveConduit(&record);
  ASSERT_EQ(1, InstallConduit(&record));
  char key[kPathSize];
  ASSERT_EQ(1, FindPilotApplicationKey(&record, key));
  EXPECT_EQ("MirrorUI.dll", regtest::ReadUserValueBytes(key, "UiModule"));
  EXPECT_EQ("TdSettings", regtest::ReadUserValueBytes(key, "UiEntry"));
}

}  // namespace
