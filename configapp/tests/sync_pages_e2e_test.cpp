// The sync target and sync mode pages end to end in simulated PCs: pwlinkex.exe driven from
// outside as a user would (navigation, clicks at the grids' cells, the popup menus by
// keyboard, "Save Now!" and "Cancel"), then the conduit registry, HotSync's restart
// requests, pwxuser.xml and a HotSync with the testbed host.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "pwxml_util.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::RunProgram;
using testbed::Registration;
using testbed::SimulatedPc;

const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kPalmFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                   "SgMemosCn.dll"};
const char* const kOutlookFiles[4] = {"ocpContactsCn.dll", "ocpCalendarCn.dll",
                                      "ocpTasksCn.dll", "ocpNotesCn.dll"};
const char* const kDispatcherFiles[4] = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                         "PWMemoEx.dll"};
const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};

// --- steps, at the coordinates of the pages ------------------------------------------------

typedef std::vector<std::string> Steps;

Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Navigation items of the frame.
const Steps kOpenSyncTarget = {"click", "97,100", "page"};
const Steps kOpenSyncMode = {"click", "97,126", "page"};
const Steps kSaveNow = {"click", "page:160,230"};
const Steps kCancel = {"click", "page:280,230"};
const Steps kClose = {"key", "escape"};

// The grid lies at (10, 50) in the page; hit rows are 30 high from 30 below its top.
std::string RowPoint(int row, int x = 200) {
  return "page:" + std::to_string(10 + x) + "," + std::to_string(50 + 45 + 30 * row);
}

// Releases the left button over a row's target cell and picks from the menu by its
// mnemonic: p Palm Desktop, o Outlook, b both.
Steps PickTarget(int row, const char* mnemonic) {
  return {"release", RowPoint(row), "menu", mnemonic};
}

// Cell c of the sync mode grid: row c / 2, column c % 2 (left 100 to 233, right from 234).
std::string CellPoint(int cell) {
  return "page:" + std::to_string(10 + (cell % 2 == 0 ? 160 : 300)) + "," +
         std::to_string(50 + 45 + 30 * (cell / 2));
}

// The mode menu has no mnemonics: the n-th item is n downs and Return.
Steps PickMode(int cell, int modeIndex) {
  std::string keys;
  for (int i = 0; i <= modeIndex; ++i) keys += "down,";
  return {"release", CellPoint(cell), "menu", keys + "return"};
}

enum Mode { kFull = 0, kFast = 1, kPcToHandheld = 2, kHandheldToPc = 3, kDoNothing = 4 };

// --- the simulated PC -----------------------------------------------------------------------

std::string FileName(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Registration Conduit(int application, const std::string& library) {
  Registration r;
  r.creator = kCreators[application];
  r.library = library;
  r.directory = kDataFolders[application];
  r.file = std::string(kDataFolders[application]) + ".dat";
  r.priority = 2;
  return r;
}

std::string PalmConduit(const SimulatedPc& pc, int application) {
  return pc.PalmDir() + "\\" + kPalmFiles[application];
}
std::string OutlookConduit(const SimulatedPc& pc, int application) {
  return pc.PalmDir() + "\\" + kOutlookFiles[application];
}

// "PAdd=SgContactsCn.dll" for each application in order; "PAdd=(none)" when nothing is
// registered.
std::vector<std::string> RegisteredFiles(const SimulatedPc& pc) {
  std::vector<std::string> files;
  std::vector<Registration> registrations = pc.Registrations();
  for (const char* creator : kCreators) {
    std::string file = "(none)";
    for (const Registration& r : registrations) {
      if (r.creator == creator) file = FileName(r.library);
    }
    files.push_back(std::string(creator) + "=" + file);
  }
  return files;
}

std::vector<std::string> Files(const char* contacts, const char* calendar, const char* tasks,
                               const char* notes) {
  return {std::string("PAdd=") + contacts, std::string("PDat=") + calendar,
          std::string("PTod=") + tasks, std::string("PMem=") + notes};
}

// Palm Desktop 4.1.4 with the given users; FirstRun 0 keeps what the test registers.
void PreparePc(SimulatedPc& pc, const std::vector<std::pair<unsigned long, std::string>>& users,
               bool firstRun) {
  pc.InstallPalmDesktop("4.1.4");
  for (const auto& user : users) pc.AddUser(user.first, user.second);
  pc.InstallProduct();
  if (!firstRun) pc.SetSetting("PWWOption", "FirstRun", "0");
}

// The journal's "sync=N" for a conduit file, "" when it did not run; `user` must match.
std::string SyncOf(const SimulatedPc& pc, const std::string& file, const std::string& user) {
  for (const std::string& line : pc.Journal()) {
    if (line.compare(0, file.size() + 1, file + " ") != 0) continue;
    if (line.find(" user=" + user + " ") == std::string::npos) continue;
    size_t at = line.find("sync=");
    return line.substr(at, line.find(' ', at) - at);
  }
  return "";
}

void ExpectEnded(const DriverReport& report) {
  EXPECT_EQ(0, report.driverExit) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

bool MenuWindowShown(const DriverReport& report) {
  return report.output.find("class=#32768") != std::string::npos;
}

// --- sync target page ------------------------------------------------------------------------

// Contacts and Calendar with Palm Desktop, Tasks with Outlook, Notes with nothing.
void RegisterStartingPoint(SimulatedPc& pc) {
  pc.Register(Conduit(0, PalmConduit(pc, 0)));
  pc.Register(Conduit(1, PalmConduit(pc, 1)));
  pc.Register(Conduit(2, OutlookConduit(pc, 2)));
}

// One run: Contacts to Outlook and Calendar to both; Save. Calendar back to Palm Desktop;
// Save (the second Apply sees the first one's registrations). Tasks to both, then Cancel.
// Notes picked as shown (Palm Desktop); Save: nothing changes, since Cancel reloaded the
// registrations as they are now, but HotSync is asked to restart all the same.
TEST(SyncTargetPage, ApplyRegistersWhatTheGridShowsAndSeesItsOwnRegistrations) {
  SimulatedPc pc("Config.SyncTarget.Apply");
  PreparePc(pc, {{1001, "Alice"}}, false);
  RegisterStartingPoint(pc);

  DriverReport report = RunProgram(
      pc, {},
      kOpenSyncTarget + PickTarget(0, "o") + PickTarget(1, "b") + kSaveNow + Steps{"page"} +
          PickTarget(1, "p") + kSaveNow + PickTarget(2, "b") + kCancel + PickTarget(3, "p") +
          kSaveNow + kClose);
  ExpectEnded(report);
  EXPECT_EQ("\"Configure Sync Mode:\"", report.Value("page").substr(0, 22)) << report.output;
  EXPECT_EQ(Files("ocpContactsCn.dll", "SgCalendarCn.dll", "ocpTasksCn.dll", "SgMemosCn.dll"),
            RegisteredFiles(pc));
  EXPECT_EQ((std::vector<std::string>{"HsSetAppStatus(2, 0)", "HsSetAppStatus(2, 0)",
                                      "HsSetAppStatus(2, 0)"}),
            pc.HsApiCalls())
      << report.output;

  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "ocpContactsCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgCalendarCn.dll", "Alice"));
  EXPECT_EQ("", SyncOf(pc, "ocpCalendarCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "ocpTasksCn.dll", "Alice"));
  EXPECT_EQ("", SyncOf(pc, "SgTasksCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgMemosCn.dll", "Alice"));
}

// Contacts to Outlook, Tasks to both; Notes, with nothing registered, shows Palm Desktop
// and the Apply registers it although its row was not touched. The HotSync then runs the
// Outlook conduit for Contacts and both Tasks conduits through the dispatcher.
TEST(SyncTargetPage, OutlookAndBothAndTheUntouchedRowRegisteredToPalmDesktop) {
  SimulatedPc pc("Config.SyncTarget.Both");
  PreparePc(pc, {{1001, "Alice"}}, false);
  RegisterStartingPoint(pc);

  DriverReport report =
      RunProgram(pc, {}, kOpenSyncTarget + PickTarget(0, "o") + PickTarget(2, "b") + kSaveNow +
                             kClose);
  ExpectEnded(report);
  EXPECT_EQ(Files("ocpContactsCn.dll", "SgCalendarCn.dll", "PWTodoEx.dll", "SgMemosCn.dll"),
            RegisteredFiles(pc));
  for (const Registration& r : pc.Registrations()) {
    if (r.creator == "PTod") {
      EXPECT_EQ(pc.InstallDir() + "\\PWTodoEx.dll", r.library);
      EXPECT_EQ("Tasks-PTod", r.remote);
    }
  }
  EXPECT_EQ(std::vector<std::string>{"HsSetAppStatus(2, 0)"}, pc.HsApiCalls());

  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "ocpContactsCn.dll", "Alice"));
  EXPECT_EQ("", SyncOf(pc, "SgContactsCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgTasksCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "ocpTasksCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgMemosCn.dll", "Alice"));
}

// The label column and the header open no menu; the invisible "Save Now!" does nothing; a
// dismissed menu changes nothing; a right release on the grid opens the frame's menu.
TEST(SyncTargetPage, ClicksThatPickNothing) {
  SimulatedPc pc("Config.SyncTarget.Clicks");
  PreparePc(pc, {{1001, "Alice"}}, false);
  RegisterStartingPoint(pc);
  std::vector<std::string> before = RegisteredFiles(pc);

  DriverReport report = RunProgram(
      pc, {},
      kOpenSyncTarget + Steps{"release", RowPoint(1, 50), "sleep", "300", "windows"} +
          Steps{"release", "page:210,60", "sleep", "300", "windows"} + kSaveNow +
          Steps{"release", RowPoint(3), "menu", "escape"} + kSaveNow +
          Steps{"rclick", RowPoint(2), "menu", "s", "page"} + kClose);
  ExpectEnded(report);
  EXPECT_FALSE(MenuWindowShown(report)) << report.output;
  EXPECT_EQ("open", report.Values("menu").at(0)) << report.output;
  EXPECT_EQ("\"Welcome to Pairwell Ex\"", report.Value("page").substr(0, 24)) << report.output;
  EXPECT_EQ(before, RegisteredFiles(pc));
  EXPECT_TRUE(pc.HsApiCalls().empty());
}

// condmgr.dll without CmSetCreatorFile: neither the change nor the put-back can store the
// file, and the warning names what is left.
TEST(SyncTargetPage, ConduitManagerFunctionMissingNamesWhatIsLeft) {
  SimulatedPc pc("Config.SyncTarget.CondMgr");
  PreparePc(pc, {{1001, "Alice"}}, false);
  RegisterStartingPoint(pc);
  std::string variant = SimulatedPc::TestbedBinDir() + "\\variants\\condmgr-nofile\\condmgr.dll";
  ASSERT_TRUE(CopyFileA(variant.c_str(), (pc.PalmDir() + "\\condmgr.dll").c_str(), FALSE));

  DriverReport report = RunProgram(pc, {}, kOpenSyncTarget + PickTarget(0, "o") + kSaveNow +
                                               Steps{"messagebox", "sleep", "500"} + kClose);
  ExpectEnded(report);
  // Notes, with nothing registered and shown as Palm Desktop, keeps nothing.
  EXPECT_EQ("caption=\"Pairwell Ex\" text=\"Some HotSync settings could not be updated.\\n"
            "Contacts: HotSync's conduit registry refused the change to the Outlook conduit "
            "(code -100), and the previous conduit could not be put back (code -100); Contacts "
            "is now registered to " + PalmConduit(pc, 0) + ".\\n"
            "Notes: HotSync's conduit registry refused the change to the Palm Desktop conduit "
            "(code -100); Notes keeps its previous conduit.\"",
            report.Value("message box"))
      << report.output;
  EXPECT_EQ(Files("SgContactsCn.dll", "SgCalendarCn.dll", "ocpTasksCn.dll", "(none)"),
            RegisteredFiles(pc));
  EXPECT_EQ(1u, pc.HsApiCalls().size());
}

// A refused installation: Contacts keeps Palm Desktop's conduit exactly, the warning owned
// by the page says why, and the rows the registry accepted (Notes, shown as Palm Desktop)
// are switched.
TEST(SyncTargetPage, FailedInstallationKeepsThePreviousConduitAndSaysWhy) {
  SimulatedPc pc("Config.SyncTarget.Fault");
  PreparePc(pc, {{1001, "Alice"}}, false);
  RegisterStartingPoint(pc);
  const std::vector<Registration> before = pc.Registrations();
  pc.InjectCondMgrFault("CmInstallCreator", -1, 0, 1);
  pc.InjectCondMgrFault("CmInstallSystemCreator", -1, 0, 1);

  DriverReport report = RunProgram(pc, {}, kOpenSyncTarget + PickTarget(0, "o") + kSaveNow +
                                               Steps{"messagebox", "sleep", "500"} + kClose);
  ExpectEnded(report);
  EXPECT_EQ("caption=\"Pairwell Ex\" text=\"Some HotSync settings could not be updated.\\n"
            "Contacts: HotSync's conduit registry refused the change to the Outlook conduit "
            "(code -1); Contacts keeps its previous conduit.\"",
            report.Value("message box"))
      << report.output;
  EXPECT_EQ(Files("SgContactsCn.dll", "SgCalendarCn.dll", "ocpTasksCn.dll", "SgMemosCn.dll"),
            RegisteredFiles(pc));
  std::vector<Registration> after = pc.Registrations();
  for (const Registration& r : after) {
    if (r.creator != "PAdd") continue;
    EXPECT_EQ(before[0].library, r.library);
    EXPECT_EQ(before[0].directory, r.directory);
    EXPECT_EQ(before[0].file, r.file);
    EXPECT_EQ(before[0].priority, r.priority);
  }
  EXPECT_TRUE(pc.Registrations(true).empty());
  EXPECT_EQ(1u, pc.HsApiCalls().size());

  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgContactsCn.dll", "Alice"));
  EXPECT_EQ("", SyncOf(pc, "ocpContactsCn.dll", "Alice"));
}

// A target whose conduit is not installed is grayed in the row's menu: its mnemonic picks
// nothing (the menu closes), the page stays unmodified, and "Save Now!" registers nothing. First PocketMirror
// XT chosen but not installed (every row's Outlook), then Palm Desktop's files gone.
TEST(SyncTargetPage, TargetsNotInstalledCannotBePicked) {
  struct Case {
    const char* name;
    const char* mnemonic;
  };
  static const Case kCases[] = {{"PocketMirror", "o"}, {"PalmDesktop", "p"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc(std::string("Config.SyncTarget.NotInstalled.") + c.name);
    PreparePc(pc, {{1001, "Alice"}}, false);
    RegisterStartingPoint(pc);
    if (c.mnemonic[0] == 'o') {
      pc.SetSetting("PWWOption", "SyncMode", "2");
    } else {
      for (const char* file : kPalmFiles) DeleteFileA((pc.PalmDir() + "\\" + file).c_str());
    }
    std::vector<std::string> before = RegisteredFiles(pc);
    Steps steps = kOpenSyncTarget;
    for (int row = 0; row < 4; ++row) {
      steps = steps + Steps{"release", RowPoint(row), "menu", c.mnemonic};
    }
    DriverReport report = RunProgram(pc, {}, steps + kSaveNow + kClose);
    ExpectEnded(report);
    // The grayed item's mnemonic closes the menu without a pick.
    EXPECT_EQ((std::vector<std::string>{"open", "closed", "open", "closed", "open", "closed",
                                        "open", "closed"}),
              report.Values("menu"))
        << report.output;
    EXPECT_EQ(before, RegisteredFiles(pc));
    EXPECT_TRUE(pc.HsApiCalls().empty());
  }
}

// --- the vendor chosen on the advanced page ---------------------------------------------------

struct VendorCase {
  const char* name;
  bool pocketMirror;     // else CompanionLink, with its marker
  const char* entry;     // of the "Sync Outlook by" list
  const char* syncMode;  // written at once
  const char* contacts;  // the vendor's conduit files
  const char* tasks;
};

std::string VendorDir(const SimulatedPc& pc, const VendorCase& c) {
  // CompanionLink's conduits live in the Palm Desktop directory.
  return c.pocketMirror ? pc.PocketMirrorDir() : pc.PalmDir();
}

// One run: the advanced page picks the vendor, then the sync target page sets Contacts
// (on Palm Desktop) and Tasks (on Palm's Outlook conduit, which no longer counts as its
// Outlook target) to Outlook and saves. Both get the new vendor's conduit and the HotSync
// runs it; Notes, shown as Palm Desktop, gets Palm Desktop's.
TEST(SyncTargetPage, OutlookAppliedAfterAVendorChangeRegistersTheNewVendorsConduit) {
  static const VendorCase kVendors[] = {
      {"PocketMirror", true, "1", "2", "AbMirrXT.dll", "TdMirrXT.dll"},
      {"CompanionLink", false, "2", "3", "ClxAddr2.dll", "ClxTodo2.dll"},
  };
  const Steps kOpenAdvanced = {"click", "97,178", "page"};
  for (const VendorCase& c : kVendors) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc(std::string("Config.SyncTarget.Vendor.") + c.name);
    PreparePc(pc, {{1001, "Alice"}}, false);
    if (c.pocketMirror) {
      pc.InstallPocketMirror();
    } else {
      pc.InstallCompanionLink(true);
    }
    RegisterStartingPoint(pc);

    DriverReport report = RunProgram(
        pc, {},
        kOpenAdvanced + Steps{"select", "1450", c.entry} + kOpenSyncTarget +
            PickTarget(0, "o") + PickTarget(2, "o") + kSaveNow + kClose);
    ExpectEnded(report);
    EXPECT_EQ(std::string("selected=") + c.entry,
              report.Value(std::string("select 1450 ") + c.entry))
        << report.output;
    EXPECT_EQ(c.syncMode, configtest::Setting(pc, "PWWOption", "SyncMode"));

    EXPECT_EQ(Files(c.contacts, "SgCalendarCn.dll", c.tasks, "SgMemosCn.dll"),
              RegisteredFiles(pc));
    for (const Registration& r : pc.Registrations()) {
      if (r.creator == "PAdd") {
        EXPECT_EQ(VendorDir(pc, c) + "\\" + c.contacts, r.library);
      }
      if (r.creator == "PTod") {
        EXPECT_EQ(VendorDir(pc, c) + "\\" + c.tasks, r.library);
      }
    }
    EXPECT_EQ(std::vector<std::string>{"HsSetAppStatus(2, 0)"}, pc.HsApiCalls());

    ASSERT_EQ(0, pc.RunHotSync("Alice"));
    EXPECT_EQ("sync=1", SyncOf(pc, c.contacts, "Alice"));
    EXPECT_EQ("sync=1", SyncOf(pc, c.tasks, "Alice"));
    EXPECT_EQ("", SyncOf(pc, "SgContactsCn.dll", "Alice"));
    EXPECT_EQ("", SyncOf(pc, "ocpContactsCn.dll", "Alice"));
    EXPECT_EQ("", SyncOf(pc, "ocpTasksCn.dll", "Alice"));
    EXPECT_EQ("sync=1", SyncOf(pc, "SgMemosCn.dll", "Alice"));
  }
}

// --- sync mode page --------------------------------------------------------------------------

std::string PreferencesPath(const SimulatedPc& pc) {
  return pc.InstallDir() + "\\" + kPreferencesFileName;
}

// The pair stored for a cell, "absent" when the file has no entry for it; " once" follows
// a pending one-time action.
std::string Stored(const SimulatedPc& pc, long user, int cell) {
  PWXMLUtil prefs(PreferencesPath(pc).c_str());
  const char* creator = kCreators[cell / 2];
  const char* target = cell % 2 == 0 ? "PalmDesktopDuo" : "OutlookDuo";
  if (!prefs.FindSyncElement(user, creator, target, false)) return "absent";
  SyncPair pair = {};
  prefs.GetSyncPair(user, creator, target, &pair);
  SyncCell once = {};
  prefs.GetSyncCell(user, creator, target, &once);
  return std::to_string(pair.temporary) + "," + std::to_string(pair.permanent) +
         (once.oncePending ? " once" : "");
}

std::vector<std::string> StoredCells(const SimulatedPc& pc, long user) {
  std::vector<std::string> cells;
  for (int cell = 0; cell < 8; ++cell) cells.push_back(Stored(pc, user, cell));
  return cells;
}

const char kUsersFile[] =
    "<!--kept by hand-->\r\n"
    "<root>\r\n"
    "\t<alluser>\r\n"
    "\t\t<user id=\"77\">\r\n"
    "\t\t\t<sync creator=\"PTod\" product=\"OutlookDuo\">"
    "<temp>HHToPC</temp><perm>HHToPC</perm></sync>\r\n"
    "\t\t</user>\r\n"
    "\t\t<user id=\"1001\">\r\n"
    "\t\t\t<sync creator=\"PTod\" product=\"PalmDesktopDuo\">"
    "<temp>FastSync</temp><perm>FastSync</perm></sync>\r\n"
    "\t\t</user>\r\n"
    "\t\t<user id=\"1002\">\r\n"
    "\t\t\t<sync creator=\"PAdd\" product=\"PalmDesktopDuo\">"
    "<temp>Synchronize</temp><perm>DoNothing</perm></sync>\r\n"
    "\t\t\t<sync creator=\"PDat\" product=\"OutlookDuo\">"
    "<temp>FastSync</temp><perm>Synchronize</perm></sync>\r\n"
    "\t\t\t<sync creator=\"PMem\" product=\"OutlookDuo\">"
    "<temp>HHToPC</temp><perm>HHToPC</perm></sync>\r\n"
    "\t\t</user>\r\n"
    "\t</alluser>\r\n"
    "</root>\r\n";

// Users in UserData's order, the first selected; a pick stores its own cell only (pairs
// equal, (1, 1) absent) and leaves every other entry as it was; a change of user loads
// that user's values. The HotSync runs each target with the modes picked.
TEST(SyncModePage, PicksStoreTheirOwnCellOnly) {
  SimulatedPc pc("Config.SyncMode.Users");
  PreparePc(pc, {{1001, "Alice"}, {1002, "Bob"}, {1003, "Carol"}}, true);
  ASSERT_TRUE(testbed::WriteWholeFile(PreferencesPath(pc), kUsersFile));
  std::vector<std::string> user77 = StoredCells(pc, 77);

  DriverReport report = RunProgram(
      pc, {},
      kOpenSyncMode + Steps{"controls", "select", "1302", "1"} + PickMode(5, kPcToHandheld) +
          Steps{"answer", "no", "select", "1302", "0"} + PickMode(1, kHandheldToPc) +
          Steps{"answer", "no"} + kClose);
  ExpectEnded(report);
  EXPECT_EQ("\"Configure User Settings:\"", report.Value("page").substr(0, 26));
  EXPECT_NE(std::string::npos, report.output.find("id=1302")) << report.output;
  EXPECT_NE(std::string::npos, report.output.find("selected=0 items=Alice|Bob|Carol"))
      << report.output;

  // Bob: his Outlook Tasks picked; his other entries as the file had them.
  EXPECT_EQ((std::vector<std::string>{"1,6", "absent", "absent", "0,1", "absent", "3,3",
                                      "absent", "2,2"}),
            StoredCells(pc, 1002));
  // Alice: her Palm Desktop Tasks kept from the file, her Outlook Contacts picked.
  EXPECT_EQ((std::vector<std::string>{"absent", "2,2", "absent", "absent", "0,0", "absent",
                                      "absent", "absent"}),
            StoredCells(pc, 1001));
  EXPECT_EQ(user77, StoredCells(pc, 77));
  EXPECT_EQ(0u, testbed::ReadWholeFile(PreferencesPath(pc)).find("\r\n<!--kept by hand-->"));

  // FirstRun registered the dispatchers: each runs both targets with the user's modes.
  ASSERT_EQ(0, pc.RunHotSync("Bob"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgTasksCn.dll", "Bob"));
  EXPECT_EQ("sync=3", SyncOf(pc, "ocpTasksCn.dll", "Bob"));
  EXPECT_EQ("sync=2", SyncOf(pc, "ocpNotesCn.dll", "Bob"));
  EXPECT_EQ("sync=1", SyncOf(pc, "ocpCalendarCn.dll", "Bob"));
  pc.ClearJournal();
  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=0", SyncOf(pc, "SgTasksCn.dll", "Alice"));
  EXPECT_EQ("sync=2", SyncOf(pc, "ocpContactsCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgContactsCn.dll", "Alice"));
}

struct FileCase {
  const char* name;
  bool present;  // a pwxuser.xml that is not XML
};

class SyncModeFile : public ::testing::TestWithParam<FileCase> {};

// Without a readable file every cell shows Full Synchronize: picking it writes nothing;
// the first other pick writes a file holding only that entry (an unreadable file is kept
// as pwxuser.xml.bad first).
TEST_P(SyncModeFile, DefaultsUntilTheFirstOtherPick) {
  const FileCase& c = GetParam();
  SimulatedPc pc(std::string("Config.SyncMode.") + c.name);
  PreparePc(pc, {{1001, "Alice"}}, true);
  const std::string damaged = "not <xml at all";
  if (c.present) {
    ASSERT_TRUE(testbed::WriteWholeFile(PreferencesPath(pc), damaged));
  }

  DriverReport first = RunProgram(pc, {}, kOpenSyncMode + PickMode(1, kFull) + kClose);
  ExpectEnded(first);
  EXPECT_EQ(c.present, testbed::FileExists(PreferencesPath(pc)));
  if (c.present) {
    EXPECT_EQ(damaged, testbed::ReadWholeFile(PreferencesPath(pc)));
  }
  EXPECT_FALSE(testbed::FileExists(PreferencesPath(pc) + ".bad"));

  DriverReport second = RunProgram(pc, {}, kOpenSyncMode + PickMode(4, kFast) + kClose);
  ExpectEnded(second);
  EXPECT_EQ((std::vector<std::string>{"absent", "absent", "absent", "absent", "0,0", "absent",
                                      "absent", "absent"}),
            StoredCells(pc, 1001));
  if (c.present) {
    EXPECT_EQ(damaged, testbed::ReadWholeFile(PreferencesPath(pc) + ".bad"));
  }

  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=0", SyncOf(pc, "SgTasksCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "ocpTasksCn.dll", "Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgContactsCn.dll", "Alice"));
}

const FileCase kFileCases[] = {{"missing", false}, {"not_xml", true}};
INSTANTIATE_TEST_SUITE_P(Preferences, SyncModeFile, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           return std::string(info.param.name);
                         });

// A UserData.dll without its functions lists nobody: the grid is bound to the list's error
// value -1 and stores under it. The label column opens no menu; a right release on the grid
// opens the frame's.
TEST(SyncModePage, UserLibraryWithoutFunctions) {
  SimulatedPc pc("Config.SyncMode.NoUsers");
  PreparePc(pc, {{1001, "Alice"}}, false);
  // A library that loads and exports none of UserData's calls.
  std::string empty = SimulatedPc::TestbedBinDir() + "\\variants\\condmgr-empty\\condmgr.dll";
  ASSERT_TRUE(CopyFileA(empty.c_str(), (pc.PalmDir() + "\\UserData.dll").c_str(), FALSE));

  DriverReport report = RunProgram(
      pc, {},
      kOpenSyncMode + Steps{"controls"} +
          Steps{"release", "page:60,125", "sleep", "300", "windows"} + PickMode(6, kDoNothing) +
          Steps{"rclick", CellPoint(3), "menu", "e", "page"} + kClose);
  ExpectEnded(report);
  EXPECT_NE(std::string::npos, report.output.find("selected=-1 items=")) << report.output;
  EXPECT_EQ("\"Configure Sync Mode:\"", report.Value("page").substr(0, 22)) << report.output;
  EXPECT_EQ("6,6", Stored(pc, -1, 6));
  EXPECT_FALSE(MenuWindowShown(report)) << report.output;
  // The mode menu and the frame's: each opened and closed.
  EXPECT_EQ((std::vector<std::string>{"open", "closed", "open", "closed"}),
            report.Values("menu"))
      << report.output;
}

// --- one-time actions and stores on the file as it is -----------------------------------------

std::string HotSyncCommand(const SimulatedPc& pc, const std::string& user) {
  return "'" + pc.PalmDir() + "\\HotSync.exe' '" + user + "' PTod";
}

// The question before "PC to Handheld" and each of its answers, with the file after each:
// Cancel stores nothing, No stores it for every HotSync, Yes for the next one only (back to
// what every HotSync runs then). The one-time action runs once.
TEST(SyncModePage, TheOneTimeQuestionAndItsThreeAnswers) {
  SimulatedPc pc("Config.SyncMode.Once");
  PreparePc(pc, {{1001, "Alice"}}, true);

  DriverReport cancel = RunProgram(
      pc, {}, kOpenSyncMode + PickMode(5, kPcToHandheld) + Steps{"answer", "cancel"} + kClose);
  ExpectEnded(cancel);
  EXPECT_NE(std::string::npos,
            cancel.output.find(
                "message box: caption=\"Pairwell Ex\" text=\"PC to Handheld replaces the Tasks "
                "entries on the handheld with Outlook's at the next HotSync.\\n\\nUse it for "
                "the next HotSync only, then go back to Full Synchronize?"))
      << cancel.output;
  EXPECT_NE(std::string::npos,
            cancel.output.find("message box buttons: Yes|No|Cancel default=Yes icon=shown"))
      << cancel.output;
  EXPECT_FALSE(testbed::FileExists(PreferencesPath(pc)));

  DriverReport no = RunProgram(
      pc, {}, kOpenSyncMode + PickMode(5, kPcToHandheld) + Steps{"answer", "no"} + kClose);
  ExpectEnded(no);
  EXPECT_EQ("3,3", Stored(pc, 1001, 5));

  DriverReport yes = RunProgram(
      pc, {}, kOpenSyncMode + PickMode(2, kHandheldToPc) + Steps{"answer", "yes"} + kClose);
  ExpectEnded(yes);
  EXPECT_NE(std::string::npos,
            yes.output.find("text=\"Handheld to PC replaces Palm Desktop's Calendar entries "
                            "with the handheld's at the next HotSync.\\n\\nUse it for the next "
                            "HotSync only, then go back to Full Synchronize?"))
      << yes.output;
  EXPECT_EQ("2,1 once", Stored(pc, 1001, 2));
  EXPECT_EQ("3,3", Stored(pc, 1001, 5));

  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=2", SyncOf(pc, "SgCalendarCn.dll", "Alice"));
  EXPECT_EQ("sync=3", SyncOf(pc, "ocpTasksCn.dll", "Alice"));
  EXPECT_EQ("absent", Stored(pc, 1001, 2));
  pc.ClearJournal();
  ASSERT_EQ(0, pc.RunHotSync("Alice"));
  EXPECT_EQ("sync=1", SyncOf(pc, "SgCalendarCn.dll", "Alice"));
}

// A HotSync between two picks ends the action; the next pick, on another cell, does not
// bring it back, and a change another program made while the page was open stays.
TEST(SyncModePage, PicksKeepWhatAHotSyncOrAnotherProgramStoredMeanwhile) {
  SimulatedPc pc("Config.SyncMode.Meanwhile");
  PreparePc(pc, {{1001, "Alice"}}, true);
  const std::string changed = pc.Root() + "\\changed.xml";
  ASSERT_TRUE(testbed::WriteWholeFile(
      changed, "\r\n<root>\r\n\t<alluser>\r\n\t\t<user id=\"1001\">"
               "\r\n\t\t\t<sync creator=\"PMem\" product=\"PalmDesktopDuo\">"
               "\r\n\t\t\t\t<temp>DoNothing</temp>\r\n\t\t\t\t<perm>DoNothing</perm>"
               "\r\n\t\t\t</sync>\r\n\t\t</user>\r\n\t</alluser>\r\n</root>"));

  DriverReport report = RunProgram(
      pc, {},
      kOpenSyncMode + PickMode(5, kPcToHandheld) +
          Steps{"answer", "yes", "run", HotSyncCommand(pc, "Alice")} + PickMode(0, kFast) +
          Steps{"run", "cmd /c copy /y '" + changed + "' '" + PreferencesPath(pc) + "'"} +
          PickMode(3, kDoNothing) + kClose);
  ExpectEnded(report);
  EXPECT_EQ("sync=3", SyncOf(pc, "ocpTasksCn.dll", "Alice")) << report.output;
  // The copy replaced the file with its one entry; the pick after it kept that entry.
  EXPECT_EQ((std::vector<std::string>{"absent", "absent", "absent", "6,6", "absent", "absent",
                                      "6,6", "absent"}),
            StoredCells(pc, 1001))
      << report.output;

  // Without the copy: the HotSync's update and the pick after it both stay.
  DriverReport again = RunProgram(
      pc, {},
      kOpenSyncMode + PickMode(5, kPcToHandheld) +
          Steps{"answer", "yes", "run", HotSyncCommand(pc, "Alice")} + PickMode(0, kFast) +
          kClose);
  ExpectEnded(again);
  EXPECT_EQ((std::vector<std::string>{"0,0", "absent", "absent", "6,6", "absent", "absent",
                                      "6,6", "absent"}),
            StoredCells(pc, 1001))
      << again.output;
}

// A store that fails is shown with the system's words and what the cell keeps; a file held
// open for half a second is waited for, one held for five seconds is not.
TEST(SyncModePage, FailedStoresAreShownAndBriefHoldsWaitedFor) {
  SimulatedPc pc("Config.SyncMode.Failed");
  PreparePc(pc, {{1001, "Alice"}}, true);
  ASSERT_TRUE(testbed::WriteWholeFile(
      PreferencesPath(pc), "\r\n<root>\r\n\t<alluser>\r\n\t\t<user id=\"1001\">"
                           "\r\n\t\t\t<sync creator=\"PTod\" product=\"PalmDesktopDuo\">"
                           "\r\n\t\t\t\t<temp>HHToPC</temp>\r\n\t\t\t\t<perm>HHToPC</perm>"
                           "\r\n\t\t\t</sync>\r\n\t\t</user>\r\n\t</alluser>\r\n</root>"));
  const std::string before = testbed::ReadWholeFile(PreferencesPath(pc));

  SetFileAttributesA(PreferencesPath(pc).c_str(), FILE_ATTRIBUTE_READONLY);
  DriverReport readOnly =
      RunProgram(pc, {}, kOpenSyncMode + PickMode(4, kFast) + Steps{"answer", "ok"} + kClose);
  SetFileAttributesA(PreferencesPath(pc).c_str(), FILE_ATTRIBUTE_NORMAL);
  ExpectEnded(readOnly);
  EXPECT_NE(std::string::npos,
            readOnly.output.find("caption=\"Pairwell Ex\" text=\"The sync mode could not be "
                                 "saved: "))
      << readOnly.output;
  EXPECT_NE(std::string::npos,
            readOnly.output.find(" Tasks on Palm Desktop keeps Handheld to PC.\""))
      << readOnly.output;
  EXPECT_NE(std::string::npos, readOnly.output.find("buttons: OK default=OK icon=shown"))
      << readOnly.output;
  EXPECT_EQ(before, testbed::ReadWholeFile(PreferencesPath(pc)));

  DriverReport brief = RunProgram(
      pc, {},
      kOpenSyncMode + Steps{"hold", PreferencesPath(pc), "500"} + PickMode(4, kFast) +
          Steps{"sleep", "300", "windows"} + kClose);
  ExpectEnded(brief);
  EXPECT_EQ("0,0", Stored(pc, 1001, 4)) << brief.output;
  EXPECT_EQ(std::string::npos, brief.output.find("could not be saved")) << brief.output;

  const std::string fast = testbed::ReadWholeFile(PreferencesPath(pc));
  DriverReport held = RunProgram(
      pc, {},
      kOpenSyncMode + Steps{"hold", PreferencesPath(pc), "5000"} + PickMode(4, kDoNothing) +
          Steps{"answer", "ok"} + kClose);
  ExpectEnded(held);
  EXPECT_NE(std::string::npos,
            held.output.find(" Tasks on Palm Desktop keeps Fast Synchronize.\""))
      << held.output;
  EXPECT_EQ(fast, testbed::ReadWholeFile(PreferencesPath(pc)));
}

}  // namespace
