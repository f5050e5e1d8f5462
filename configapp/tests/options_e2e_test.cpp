// The options page and the advanced options page end to end in simulated PCs, driven from
// outside as a user would: opened through the navigation and the popup menu, their
// controls read, lists picked, boxes and buttons clicked, message boxes read and
// dismissed, corvane.ini checked after each run; then what the choices do at a HotSync.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "options_e2e_support.h"

namespace {

using optionstest::DriverReport;
using optionstest::Control;
using optionstest::Controls;
using optionstest::MakePc;
using optionstest::OnPage;
using optionstest::Option;
using optionstest::PathSetting;
using testbed::SimulatedPc;

// Compared with the whole value the driver reports for a "message box" step, caption and text in
// their quotes, so a differing caption or any extra wording fails the test.
const char kSavedBox[] =
    "caption=\"Information\" text=\"Application options saved successfully.\"";
const char kNoLogBox[] = "caption=\"Information\" text=\"No Pairwell Ex log found.\"";

// The box expected when a key cannot be stored. For "SyncMode" the text reads: Could not save the
// setting SyncMode to, then the installation directory, then \corvane.ini and a full stop.
std::string WriteFailureBox(const SimulatedPc& pc, const char* key) {
  return std::string("caption=\"Error\" text=\"Could not save the setting ") + key + " to " +
         pc.InstallDir() + "\\corvane.ini.\"";
}

// `rectStart` is matched as a prefix of the reported rectangle. "160,130,360," fixes left, top and
// right but leaves the bottom open, as a closed drop-down list takes its own height; the trailing
// comma keeps 360 from matching a longer number. The ASSERT leaves this helper only, so after a
// missing control the calling test goes on with its next check.
void ExpectControl(const std::map<int, Control>& controls, int id, const char* className,
                   const char* rectStart, const char* enabled = "1") {
  SCOPED_TRACE(id);
  auto found = controls.find(id);
  ASSERT_NE(controls.end(), found);
  EXPECT_EQ(className, found->second.Field("class"));
  EXPECT_EQ(0u, found->second.Field("rect").find(rectStart)) << found->second.line;
  EXPECT_EQ(enabled, found->second.Field("enabled"));
  EXPECT_EQ("1", found->second.Field("visible"));
  EXPECT_EQ("page", found->second.Field("parent"));
}

// --- reaching the pages ------------------------------------------------------------------

TEST(OptionPages, NavigationAndPopupMenuOpenBothPages) {
  SimulatedPc pc("Options.Reach");
  MakePc(pc);
  // Each "page" step reports the page open at that moment, so five of them give the start page,
  // two pages reached through the navigation and two through the popup menu. The right click at
  // 300,20 lies above the controls of both pages, the highest of which starts at 70. The script
  // goes through RunProgram because OnPage would itself open a page first.
  DriverReport report = optionstest::RunProgram(
      pc, {}, {"page", "click", optionstest::kOptionItem, "page", "click",
               optionstest::kAdvancedItem, "page", "rclick", "page:300,20", "menu", "o", "page",
               "rclick", "page:300,20", "menu", "a", "page", "wmclose", "exit"});
  std::vector<std::string> pages = report.Values("page");
  ASSERT_EQ(5u, pages.size()) << report.output;
  // Position 0 means the line starts with the quoted title; what the driver adds after it is not
  // compared.
  EXPECT_EQ(0u, pages[0].find("\"Welcome to Pairwell Ex\""));
  EXPECT_EQ(0u, pages[1].find("\"Set Pairwell Options\""));
  EXPECT_EQ(0u, pages[2].find("\"Set Advanced Options\""));
  EXPECT_EQ(0u, pages[3].find("\"Set Pairwell Options\""));
  EXPECT_EQ(0u, pages[4].find("\"Set Advanced Options\""));
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// --- the options page --------------------------------------------------------------------

TEST(OptionPages, OptionsPageShowsItsControls) {
  SimulatedPc pc("Options.Controls");
  MakePc(pc);
  DriverReport report = OnPage(pc, optionstest::kOptionItem, {"controls"});
  std::map<int, Control> controls = Controls(report);
  ASSERT_EQ(2u, controls.size()) << report.output;
  ExpectControl(controls, 1406, "ComboBox", "160,130,360,");
  ExpectControl(controls, 1401, "Edit", "160,181,360,201");
  // The low two bits hold the combo box kind, with CBS_DROPDOWNLIST being 3. Testing for a nonzero
  // result would also accept CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the masked value is compared
  // for equality.
  EXPECT_EQ(static_cast<unsigned long>(CBS_DROPDOWNLIST), controls[1406].Style() & 3);
  EXPECT_TRUE(controls[1401].Style() & ES_AUTOHSCROLL);
  EXPECT_EQ("0", controls[1406].Field("selected"));
  EXPECT_EQ("Palm Desktop First|Microsoft Outlook First", controls[1406].Field("items"));
  // No override is stored in PDPath here, so the box shows the folder that discovery found.
  EXPECT_EQ(pc.PalmDir(), controls[1401].Field("text"));
}

// `stored` is SyncSequence in corvane.ini before the start, `pick` the list entry chosen by index,
// `shown` the entry selected before that choice, and `saved` the value in the file after "Save
// Settings".
struct SequenceCase {
  const char* stored;  // nullptr: absent
  const char* pick;    // nullptr: as shown
  const char* shown;
  const char* saved;
};

TEST(OptionPages, SaveWritesTheSequenceAsZeroOrOne) {
  // Anything but 0 shows the second entry, and saving writes the entry's index rather than the old
  // value: a stored "5" is shown as 1 and becomes "1" without a pick. In the third case "0" is
  // shown, entry 1 is picked and "1" is saved.
  static const SequenceCase kCases[] = {
      {nullptr, nullptr, "0", "0"},
      {"5", nullptr, "1", "1"},
      {"0", "1", "0", "1"},
      {"1", "0", "1", "0"},
  };
  for (const SequenceCase& c : kCases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    // A new PC for each case, so that the value saved by one case is not what the next one starts
    // from.
    SimulatedPc pc("Options.Sequence");
    MakePc(pc);
    if (c.stored) pc.SetSetting("PWWOption", "SyncSequence", c.stored);
    // The controls are read before the pick, otherwise `shown` would be compared with the picked
    // entry instead of the one taken from the file.
    std::vector<std::string> steps = {"controls"};
    if (c.pick) steps.insert(steps.end(), {"select", "1406", c.pick});
    steps.insert(steps.end(), {"click", optionstest::kSaveButton, "messagebox"});
    DriverReport report = OnPage(pc, optionstest::kOptionItem, steps);
    EXPECT_EQ(c.shown, Controls(report)[1406].Field("selected")) << report.output;
    EXPECT_EQ(kSavedBox, report.Value("message box")) << report.output;
    EXPECT_EQ(c.saved, Option(pc, "SyncSequence"));
    EXPECT_EQ("<absent>", PathSetting(pc, "PDPath"));  // the path box was not edited
  }
}

TEST(OptionPages, ReloadLeavesAnUnsavedPickAlone) {
  SimulatedPc pc("Options.Reload");
  MakePc(pc);
  // The pause after the click gives a message box time to appear, so that its absence below means
  // something.
  DriverReport report = OnPage(pc, optionstest::kOptionItem,
                               {"select", "1406", "1", "click", optionstest::kReloadButton,
                                "sleep", "300", "controls"});
  EXPECT_EQ("1", Controls(report)[1406].Field("selected")) << report.output;
  EXPECT_FALSE(report.Has("message box")) << report.output;
  EXPECT_EQ("<absent>", Option(pc, "SyncSequence"));
}

// The path box: an edited existing folder becomes the override discovery reads at the
// next start, an emptied box hands discovery back to Palm Desktop's registration, and
// other text is refused.
TEST(OptionPages, PalmDesktopPathIsStoredWhenItIsAFolder) {
  SimulatedPc pc("Options.Path");
  MakePc(pc);
  // The same folder, spelt differently: the program still finds Palm Desktop there.
  std::string other = pc.PalmDir().substr(0, pc.PalmDir().size() - 4) + "PALM";

  // The path is expected back exactly as typed. The different spelling tells the stored override
  // from the path the program found by itself.
  DriverReport report = OnPage(pc, optionstest::kOptionItem,
                               {"settext", "1401", other, "click", optionstest::kSaveButton,
                                "messagebox"});
  EXPECT_EQ(kSavedBox, report.Value("message box")) << report.output;
  EXPECT_EQ(other, PathSetting(pc, "PDPath"));

  // OnPage starts the program again, so reading the controls before the box is emptied proves that
  // the override was read from the file and shown in place of the registered path.
  report = OnPage(pc, optionstest::kOptionItem,
                  {"controls", "settext", "1401", "", "click", optionstest::kSaveButton,
                   "messagebox"});
  EXPECT_EQ(other, Controls(report)[1401].Field("text")) << report.output;
  EXPECT_EQ(kSavedBox, report.Value("message box")) << report.output;
  EXPECT_EQ("<absent>", PathSetting(pc, "PDPath"));

  std::string notAFolder = pc.PalmDir() + "\\palm.exe";
  // Here the controls show the registered folder again, which proves that the emptied box of the
  // run before took effect at this start. The sequence is changed in the same visit to show that a
  // refused path does not hold it back.
  report = OnPage(pc, optionstest::kOptionItem,
                  {"controls", "select", "1406", "1", "settext", "1401", notAFolder, "click",
                   optionstest::kSaveButton, "messagebox", "sleep", "300", "windows"});
  EXPECT_EQ(pc.PalmDir(), Controls(report)[1401].Field("text")) << report.output;
  EXPECT_EQ("caption=\"Error\" text=\"\"" + notAFolder +
                "\" is not a folder. The Palm Desktop path was not saved.\"",
            report.Value("message box"))
      << report.output;
  // One box only: the error takes the place of the confirmation and is not followed by it.
  EXPECT_EQ(1u, report.Values("message box").size()) << report.output;
  EXPECT_EQ("<absent>", PathSetting(pc, "PDPath"));
  EXPECT_EQ("1", Option(pc, "SyncSequence"));  // written in every case
}

// --- the advanced options page -----------------------------------------------------------

TEST(OptionPages, AdvancedPageShowsItsControls) {
  SimulatedPc pc("Options.Advanced");
  MakePc(pc);
  // One switch is stored as on, so the check states expected below differ and a page that ignored
  // the file would fail.
  pc.SetSetting("PWWOption", "SyncDisable", "1");
  DriverReport report = OnPage(pc, optionstest::kAdvancedItem, {"controls"});
  std::map<int, Control> controls = Controls(report);
  ASSERT_EQ(7u, controls.size()) << report.output;
  ExpectControl(controls, 1450, "ComboBox", "140,70,320,");
  ExpectControl(controls, 1451, "Button", "10,105,250,127");
  ExpectControl(controls, 1455, "Button", "10,200,330,222");
  ExpectControl(controls, 1452, "Button", "10,140,190,162");
  ExpectControl(controls, 1453, "Button", "200,140,280,162");
  ExpectControl(controls, 1454, "Button", "10,170,250,192", "0");  // no PocketMirror XT
  ExpectControl(controls, 1456, "Button", "10,232,160,254");  // with backups off too
  EXPECT_EQ("Palm Outlook Conduit|Chapura PocketMirror|CompanionLink",
            controls[1450].Field("items"));
  EXPECT_EQ("0", controls[1450].Field("selected"));
  static const struct { int id; const char* text; const char* check; } kButtons[] = {
      {1451, "Disable Pairwell Synchronization", "1"},
      {1455, "Backup Palm Desktop Data Before Synchronization", "0"},
      {1452, "Enable detail HotSync log", "0"},
  };
  // The type must be BS_CHECKBOX, not BS_AUTOCHECKBOX: such a box does not turn itself over when
  // clicked, the page has to set its check. That lets the page leave the check alone when the
  // setting could not be written.
  for (const auto& b : kButtons) {
    SCOPED_TRACE(b.id);
    EXPECT_EQ(b.text, controls[b.id].Field("text"));
    EXPECT_EQ(b.check, controls[b.id].Field("check"));
    EXPECT_EQ(static_cast<unsigned long>(BS_CHECKBOX), controls[b.id].Style() & BS_TYPEMASK);
    EXPECT_TRUE(controls[b.id].Style() & WS_BORDER);
    EXPECT_TRUE(controls[b.id].ExStyle() & WS_EX_TRANSPARENT);
  }
  EXPECT_EQ("&View Log", controls[1453].Field("text"));
  EXPECT_EQ("&Configure Chapura PocketMirror XT", controls[1454].Field("text"));
  EXPECT_TRUE(controls[1453].Style() & BS_FLAT);
  EXPECT_TRUE(controls[1454].Style() & BS_FLAT);
  EXPECT_EQ("Restore Backup...", controls[1456].Field("text"));
}

TEST(OptionPages, VendorOutsideTwoAndThreeShowsPalmsAndAPickWritesOneTwoOrThree) {
  // The written value is the picked index plus one. A stored "4" belongs to no entry, so the first
  // one is shown; picking index 2 then writes "3". The steps contain no save click, because the
  // pick itself writes the setting.
  static const struct { const char* stored; const char* pick; const char* written; } kCases[] = {
      {"0", "1", "2"}, {"4", "2", "3"}, {"3", "0", "1"}, {"2", "2", "3"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    SimulatedPc pc("Options.Vendor");
    MakePc(pc);
    pc.SetSetting("PWWOption", "SyncMode", c.stored);
    DriverReport report = OnPage(pc, optionstest::kAdvancedItem,
                                 {"controls", "select", "1450", c.pick});
    // Expected entry for the stored value: "2" gives index 1, "3" gives index 2, anything else
    // index 0. Looking at the first character is enough because the stored values have one digit.
    std::string shown = c.stored[0] == '2' ? "1" : c.stored[0] == '3' ? "2" : "0";
    EXPECT_EQ(shown, Controls(report)[1450].Field("selected")) << report.output;
    // The driver files a step's result under the step's own words, so picking entry 1 is looked up
    // as "select 1450 1" and must read "selected=1".
    EXPECT_EQ(std::string("selected=") + c.pick, report.Value("select 1450 " + std::string(c.pick)));
    EXPECT_EQ(c.written, Option(pc, "SyncMode"));
  }
}

// Each click turns the box over and writes it at once; the second click puts the key back.
TEST(OptionPages, SwitchClicksWriteAtOnceAndTwoRestoreTheValue) {
  // `shown` is the check before the first click, `first` and `second` the values in the file after
  // each click. Only "1" counts as on: BackupEnable stored as "2" shows an empty box, the first
  // click writes "1" and the second "0". A key that was absent likewise ends as "0" and is not
  // removed again.
  static const struct { const char* key; const char* stored; const char* point; int id;
                        const char* shown; const char* first; const char* second; } kCases[] = {
      {"BackupEnable", "2", optionstest::kBackupBox, 1455, "0", "1", "0"},
      {"SyncDisable", "1", optionstest::kDisableBox, 1451, "1", "0", "1"},
      {"EnableDetailLog", nullptr, optionstest::kDetailLogBox, 1452, "0", "1", "0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    SimulatedPc pc("Options.Switch");
    MakePc(pc);
    if (c.stored) pc.SetSetting("PWWOption", c.key, c.stored);
    DriverReport report = OnPage(pc, optionstest::kAdvancedItem, {"controls", "click", c.point});
    EXPECT_EQ(c.shown, Controls(report)[c.id].Field("check")) << report.output;
    EXPECT_EQ(c.first, Option(pc, c.key));
    // The second click happens in a new run, so the check reported before it comes from the value
    // the first click wrote, not from the state of a window still open.
    report = OnPage(pc, optionstest::kAdvancedItem, {"controls", "click", c.point});
    EXPECT_EQ(c.first[0] == '1' ? "1" : "0", Controls(report)[c.id].Field("check"))
        << report.output;
    EXPECT_EQ(c.second, Option(pc, c.key));
    EXPECT_FALSE(report.Has("message box")) << report.output;
  }
}

TEST(OptionPages, ViewLogShowsTheMessageOrHandsTheLogToTheShell) {
  SimulatedPc pc("Options.ViewLog");
  MakePc(pc);
  // Declared before the first run and kept to the end of the test, because .log files open with
  // the recording program only while this object is alive.
  optionstest::LogAssociation association;
  DriverReport report = OnPage(pc, optionstest::kAdvancedItem,
                               {"click", optionstest::kViewLogButton, "messagebox"});
  EXPECT_EQ(kNoLogBox, report.Value("message box")) << report.output;
  // Nothing is expected, so the whole timeout is spent waiting; 500 ms replaces the default of ten
  // seconds.
  EXPECT_TRUE(association.Opened(500).empty());

  std::string log = pc.InstallDir() + "\\pwlinkex.log";
  testbed::WriteWholeFile(log, "[12/18/2026 10:00:00] - Pairwell Ex Tasks Started.\r\n");
  report = OnPage(pc, optionstest::kAdvancedItem, {"click", optionstest::kViewLogButton,
                                                   "sleep", "500"});
  // The shell starts the recorder as a separate process, which may write its note after the
  // program has closed. The default timeout allows for that.
  std::vector<std::string> opened = association.Opened();
  ASSERT_EQ(1u, opened.size()) << report.output;
  EXPECT_EQ("\"" + log + "\"", opened[0]);
  EXPECT_FALSE(report.Has("message box")) << report.output;
}

// --- PocketMirror XT's tool ----------------------------------------------------------------

// Contacts on Palm Desktop, Calendar on Outlook, Tasks on both, Notes on a conduit that
// none of its records describes.
void RegisterMixedTargets(SimulatedPc& pc) {
  // SyncMode "2" makes PocketMirror the Outlook vendor. The numbers 1, 2 and 3 are Calendar, Tasks
  // and Notes; Contacts is not registered here and keeps the Palm Desktop conduit that MakePc gave
  // it. Call this after MakePc, whose registrations it partly replaces.
  pc.InstallPocketMirror();
  pc.SetSetting("PWWOption", "SyncMode", "2");
  optionstest::RegisterLibrary(pc, 1, pc.PocketMirrorDir() + "\\DbMirrXT.dll");
  optionstest::RegisterLibrary(pc, 2, pc.InstallDir() + "\\PWTodoEx.dll");
  optionstest::RegisterLibrary(pc, 3, pc.PalmDir() + "\\SgTasksCn.dll");
}

TEST(OptionPages, PocketMirrorToolRunsWithEveryApplicationOnOutlookThenAllIsBack) {
  SimulatedPc pc("Options.PocketMirror");
  MakePc(pc);
  RegisterMixedTargets(pc);
  // Both snapshots are taken after the setup and before the program runs, so that the comparisons
  // at the end cover only what the button did.
  std::vector<std::string> before = optionstest::SortedRegistrations(pc);
  size_t hsCalls = pc.HsApiCalls().size();

  // The pause lets the tool run and the registrations be put back before the page is read and the
  // program closed.
  DriverReport report = OnPage(pc, optionstest::kAdvancedItem,
                               {"controls", "click", optionstest::kPocketMirrorButton, "sleep",
                                "500", "page"});
  EXPECT_EQ("1", Controls(report)[1454].Field("enabled")) << report.output;
  std::vector<std::vector<std::string>> runs = optionstest::ToolRuns(pc);
  ASSERT_EQ(1u, runs.size()) << report.output;
  // What the tool must see while it runs, sorted by creator. Contacts (PAdd) and Tasks (PTod) have
  // been moved to PocketMirror's libraries, Calendar (PDat) was there already, and Notes (PMem)
  // keeps its library.
  std::vector<std::string> expected = {
      "cwd=" + pc.PocketMirrorDir() + "\\..\\Conduit Manager",
      "PAdd " + pc.PocketMirrorDir() + "\\AbMirrXT.dll",
      "PDat " + pc.PocketMirrorDir() + "\\DbMirrXT.dll",
      "PMem " + pc.PalmDir() + "\\SgTasksCn.dll",
      "PTod " + pc.PocketMirrorDir() + "\\TdMirrXT.dll",
  };
  // The working directory as the tool reads it back may be normalised.
  std::string cwd = runs[0][0];
  // Four spellings of one folder are accepted: with the ".." kept or resolved, each with or
  // without a trailing backslash.
  EXPECT_TRUE(cwd == expected[0] || cwd == "cwd=" + pc.ConduitManagerDir() ||
              cwd == expected[0] + "\\" || cwd == "cwd=" + pc.ConduitManagerDir() + "\\")
      << cwd;
  // The first element is the working directory, checked above, so both ranges start one further
  // on.
  EXPECT_EQ(std::vector<std::string>(expected.begin() + 1, expected.end()),
            std::vector<std::string>(runs[0].begin() + 1, runs[0].end()));
  EXPECT_EQ(before, optionstest::SortedRegistrations(pc));
  EXPECT_EQ(hsCalls, pc.HsApiCalls().size());  // no restart request
  EXPECT_EQ(0u, report.Value("page").find("\"Set Advanced Options\"")) << report.output;
}

TEST(OptionPages, ToolThatCannotBeStartedRestoresAtOnce) {
  static const char* const kWays[] = {"no_tool", "path_too_long"};
  for (const char* way : kWays) {
    SCOPED_TRACE(way);
    SimulatedPc pc(std::string("Options.NoTool.") + way);
    MakePc(pc);
    RegisterMixedTargets(pc);
    std::string way_ = way;
    if (way_ == "no_tool") DeleteFileA((pc.ConduitManagerDir() + "\\CCmgr.exe").c_str());
    // The path has 3 + 240 = 243 characters. With "\..\Conduit Manager" added, 19 more, it comes
    // to 262, beyond the 259 that a MAX_PATH buffer holds besides its terminator.
    if (way_ == "path_too_long") pc.SetSetting("Path", "PMXTPath", "C:\\" + std::string(240, 'p'));
    // Taken after the tool or its path has been spoilt, so that only the click can account for a
    // difference.
    std::vector<std::string> before = optionstest::SortedRegistrations(pc);
    DriverReport report = OnPage(pc, optionstest::kAdvancedItem,
                                 {"click", optionstest::kPocketMirrorButton, "sleep", "500",
                                  "page"});
    EXPECT_TRUE(optionstest::ToolRuns(pc).empty()) << report.output;
    EXPECT_EQ(before, optionstest::SortedRegistrations(pc));
    EXPECT_EQ(0u, report.Value("page").find("\"Set Advanced Options\"")) << report.output;
    EXPECT_EQ("0", report.Value("exit code")) << report.output;
  }
}

// --- a settings file that cannot be written -------------------------------------------------

TEST(OptionPages, UnwritableSettingsAreReportedAndNothingClaimsSuccess) {
  SimulatedPc pc("Options.Unwritable");
  MakePc(pc);
  std::string ini = pc.InstallDir() + "\\corvane.ini";
  // A folder cannot be created under the name of an existing file, so the file goes first. The
  // ASSERT ends the test if the folder is not there, as writes would then succeed and the checks
  // below would say nothing.
  DeleteFileA(ini.c_str());
  ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));

  DriverReport report = OnPage(pc, optionstest::kOptionItem,
                               {"click", optionstest::kSaveButton, "messagebox"});
  EXPECT_EQ(WriteFailureBox(pc, "SyncSequence"), report.Value("message box")) << report.output;

  // Each "messagebox" step dismisses the box of the action before it, which has to be gone before
  // the list can be used. The controls are read last, after both failures.
  report = OnPage(pc, optionstest::kAdvancedItem,
                  {"click", optionstest::kDisableBox, "messagebox", "select", "1450", "1",
                   "messagebox", "controls"});
  std::vector<std::string> boxes = report.Values("message box");
  ASSERT_EQ(2u, boxes.size()) << report.output;
  EXPECT_EQ(WriteFailureBox(pc, "SyncDisable"), boxes[0]);
  EXPECT_EQ(WriteFailureBox(pc, "SyncMode"), boxes[1]);
  std::map<int, Control> controls = Controls(report);
  // Both controls show the old state although one was clicked and the other picked from: after a
  // failed write the page does not display a choice that was not stored.
  EXPECT_EQ("0", controls[1451].Field("check"));
  EXPECT_EQ("0", controls[1450].Field("selected"));
  RemoveDirectoryA(ini.c_str());
}

// --- what the choices do at a HotSync ---------------------------------------------------------

std::vector<std::string> JournalFiles(const SimulatedPc& pc) {
  std::vector<std::string> files;
  // Keeps the file name in front of the first space, in the order the conduits ran. In a line
  // without a space `find` gives npos and the whole line is kept.
  for (const std::string& line : pc.Journal()) files.push_back(line.substr(0, line.find(' ')));
  return files;
}

// A log that does not exist reads as empty, so a search for an expected line fails as an ordinary
// check.
std::string ActivityLog(const SimulatedPc& pc) {
  std::string path = pc.InstallDir() + "\\pwlinkex.log";
  return testbed::FileExists(path) ? testbed::ReadWholeFile(path) : "";
}

TEST(OptionPageEffects, OutlookFirstRunsTheOutlookConduitFirst) {
  SimulatedPc pc("Options.Effect.Order");
  MakePc(pc);
  // Tasks go to PWTodoEx.dll, which runs the conduits of both sides in turn; with a single conduit
  // registered there would be no order to observe.
  optionstest::RegisterLibrary(pc, 2, pc.InstallDir() + "\\PWTodoEx.dll");
  pc.RunHotSync("Alice", "PTod");
  EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "ocpTasksCn.dll"}), JournalFiles(pc));

  DriverReport report = OnPage(pc, optionstest::kOptionItem,
                               {"select", "1406", "1", "click", optionstest::kSaveButton,
                                "messagebox"});
  EXPECT_EQ(kSavedBox, report.Value("message box")) << report.output;
  // Without this the second comparison would also find the two entries of the first HotSync.
  pc.ClearJournal();
  pc.RunHotSync("Alice", "PTod");
  EXPECT_EQ((std::vector<std::string>{"ocpTasksCn.dll", "SgTasksCn.dll"}), JournalFiles(pc));
}

TEST(OptionPageEffects, NewVendorsConduitRunsAtTheNextHotSync) {
  SimulatedPc pc("Options.Effect.Vendor");
  MakePc(pc);
  pc.InstallPocketMirror();
  // The registration is made before the vendor is picked and not touched again. That TdMirrXT.dll
  // runs afterwards shows that the dispatcher takes the vendor from SyncMode at the HotSync.
  optionstest::RegisterLibrary(pc, 2, pc.InstallDir() + "\\PWTodoEx.dll");
  DriverReport report = OnPage(pc, optionstest::kAdvancedItem, {"select", "1450", "1"});
  EXPECT_EQ("2", Option(pc, "SyncMode")) << report.output;
  pc.RunHotSync("Alice", "PTod");
  EXPECT_EQ((std::vector<std::string>{"SgTasksCn.dll", "TdMirrXT.dll"}), JournalFiles(pc));
}

TEST(OptionPageEffects, DisableStopsTheDispatcherAndDetailLogAddsItsLines) {
  SimulatedPc pc("Options.Effect.Switches");
  MakePc(pc);
  optionstest::RegisterLibrary(pc, 2, pc.InstallDir() + "\\PWTodoEx.dll");
  OnPage(pc, optionstest::kAdvancedItem, {"click", optionstest::kDisableBox});
  pc.RunHotSync("Alice", "PTod");
  // An empty journal alone could also mean that the dispatcher never ran; the line it leaves in
  // the log rules that out.
  EXPECT_TRUE(pc.Journal().empty());
  EXPECT_NE(std::string::npos, ActivityLog(pc).find("Pairwell Ex is disabled by user."))
      << ActivityLog(pc);

  // The second click on the disable box turns synchronization on again, since the first run left
  // SyncDisable at "1".
  OnPage(pc, optionstest::kAdvancedItem,
         {"click", optionstest::kDisableBox, "click", optionstest::kDetailLogBox});
  // The log still holds the "disabled by user" line of the first HotSync, which would make the
  // last check fail.
  DeleteFileA((pc.InstallDir() + "\\pwlinkex.log").c_str());
  pc.RunHotSync("Alice", "PTod");
  EXPECT_EQ(2u, pc.Journal().size());
  std::string log = ActivityLog(pc);
  EXPECT_NE(std::string::npos, log.find("\r\n  [")) << log;  // detail lines are indented
  EXPECT_EQ(std::string::npos, log.find("disabled")) << log;
}

}  // namespace
