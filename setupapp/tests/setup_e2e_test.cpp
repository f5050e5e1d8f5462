// The setup program end to end in simulated PCs, driven from outside as a user would drive
// it: the command-line rule, Cancel, the vendor combo box, every target with every vendor
// on both Palm Desktop generations, PocketMirror's application entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_test_support.h"
#include "simulated_pc.h"

namespace {

using setuptest::Describe;
using setuptest::DriverReport;
using setuptest::RunSetup;
using setuptest::StoredSyncMode;
using testbed::Registration;
using testbed::SimulatedPc;

// What an earlier installation left registered, so that the setup visibly replaces it.
void RegisterEarlierConduits(SimulatedPc& pc) {
  // One entry for each creator the setup registers. The library names differ by creator, such as
  // earlier_PAdd.dll, so a leftover entry can be told apart from a new one and from another
  // application's.
  static const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
  for (const char* creator : kCreators) {
    Registration r;
    r.creator = creator;
    r.library = pc.PalmDir() + "\\earlier_" + creator + ".dll";
    r.directory = "earlier";
    r.file = "earlier.dat";
    r.priority = 3;
    pc.Register(r);
  }
}

// Two exit codes are involved: the driver's own, which must be 0 for its report to mean anything,
// and the setup program's, which the driver reports as text. That is why the expected code is a
// string.
void ExpectExitCode(const DriverReport& report, const std::string& code) {
  EXPECT_EQ(0, report.driverExit) << report.output;
  EXPECT_EQ(code, report.Value("exit code")) << report.output;
}

// --- the command-line rule -------------------------------------------------------------

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  // Whether the dialog must appear; if not, the program has to end with -1.
  bool opens;
};

// The first argument must match the keyword exactly, including case and length, and exactly one
// more must follow, whatever it says. The empty second argument still counts as one, and the
// trailing space in "PWSetup10 " still makes a different word, so both have to reach the program
// unaltered.
const CommandLineCase kCommandLines[] = {
    {"installer", {"PWSetup10", "/install"}, true},
    {"empty_second", {"PWSetup10", ""}, true},
    {"lower_case", {"pwsetup10", "/install"}, false},
    {"upper_case", {"PWSETUP10", "/install"}, false},
    {"keyword_prefix", {"PWSetup1", "/install"}, false},
    {"keyword_longer", {"PWSetup100", "/install"}, false},
    {"keyword_space", {"PWSetup10 ", "/install"}, false},
    {"keyword_second", {"/install", "PWSetup10"}, false},
    {"keyword_only", {"PWSetup10"}, false},
    {"third_argument", {"PWSetup10", "/install", "more"}, false},
    {"none", {}, false},
};

TEST(SetupCommandLine, OnlyTheKeywordAndOneMoreArgumentOpenTheDialog) {
  // One PC serves all the cases because none of them may leave a trace: the dialog is either
  // cancelled or never opened.
  SimulatedPc pc("Setup.CommandLine");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallProduct();
  for (const CommandLineCase& c : kCommandLines) {
    SCOPED_TRACE(c.name);
    // The first list goes to the setup program, the second to the driver that operates it. The
    // shorter form of RunSetup used in the other tests takes only the driver's actions.
    DriverReport report = RunSetup(pc, c.arguments, {"--cancel"});
    if (c.opens) {
      // The space before the name is part of the dialog's title.
      EXPECT_EQ("\" Pairwell Ex Setup\"", report.Value("dialog")) << report.output;
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0u, report.Value("target " + std::to_string(i)).find("enabled=1"))
            << report.output;
      }
      ExpectExitCode(report, "0");
    } else {
      EXPECT_EQ("none", report.Value("dialog")) << report.output;
      // WinMain returns -1 before it creates the dialog object, so a refused command line doesn't
      // load the Palm libraries either.
      ExpectExitCode(report, "-1");
    }
    EXPECT_EQ("", StoredSyncMode(pc));
  }
}

// --- what the dialog offers -----------------------------------------------------------------

TEST(SetupDialog, OpensWithItsVendorsAndPalmDesktopOnlyChosen) {
  // Only PocketMirror is installed here, yet all three vendors are expected in the list: its items
  // don't depend on what is installed, only whether the box is enabled does.
  SimulatedPc pc("Setup.Opening");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallPocketMirror();
  pc.InstallProduct();
  DriverReport report = RunSetup(pc, {"--cancel"});
  EXPECT_EQ("enabled=1 selected=0 items=Outlook Conduits|Chapura PocketMirror|CompanionLink",
            report.Value("vendor"))
      << report.output;
  EXPECT_EQ("enabled=1 checked=1 text=Sync with Palm Desktop Only", report.Value("target 0"));
  EXPECT_EQ("enabled=1 checked=0 text=Sync with Microsoft Outlook Only",
            report.Value("target 1"));
  EXPECT_EQ("enabled=1 checked=0 text=Sync with both Palm Desktop and Outlook",
            report.Value("target 2"));
}

struct VendorCase {
  const char* name;
  bool pocketMirror;
  // Read only when pocketMirror is true; the other rows carry kMachineKey just to fill the field.
  testbed::PocketMirrorRegistration how;
  bool companionLink;
  // Passed to InstallCompanionLink. CompanionLink installed without it must not enable the combo
  // box.
  bool marker;
  bool enabled;
};

// PocketMirror is tried with each of three ways of being registered, and any one of them is
// enough. CompanionLink counts only with its marker, so the row without it expects the same result
// as "neither".
const VendorCase kVendorCases[] = {
    {"neither", false, testbed::PocketMirrorRegistration::kMachineKey, false, false, false},
    {"pocketmirror_machine", true, testbed::PocketMirrorRegistration::kMachineKey, false, false,
     true},
    {"pocketmirror_user", true, testbed::PocketMirrorRegistration::kUserKey, false, false, true},
    {"pocketmirror_override", true, testbed::PocketMirrorRegistration::kSettingsOverride, false,
     false, true},
    {"companionlink", false, testbed::PocketMirrorRegistration::kMachineKey, true, true, true},
    {"companionlink_without_marker", false, testbed::PocketMirrorRegistration::kMachineKey, true,
     false, false},
    {"both", true, testbed::PocketMirrorRegistration::kMachineKey, true, true, true},
};

TEST(SetupDialog, VendorComboIsEnabledOnlyWithPocketMirrorOrCompanionLink) {
  for (const VendorCase& c : kVendorCases) {
    SCOPED_TRACE(c.name);
    // A new PC for each case, since a vendor installed for one row would enable the box in the
    // next.
    SimulatedPc pc(std::string("Setup.Vendor.") + c.name);
    pc.InstallPalmDesktop("4.1.4");
    if (c.pocketMirror) pc.InstallPocketMirror(c.how);
    if (c.companionLink) pc.InstallCompanionLink(c.marker);
    pc.InstallProduct();
    DriverReport report = RunSetup(pc, {"--cancel"});
    // The first item must be selected in the disabled box too, because OK reads the selection in
    // either state.
    EXPECT_EQ(0u, report.Value("vendor").find(c.enabled ? "enabled=1 selected=0"
                                                         : "enabled=0 selected=0"))
        << report.output;
    ExpectExitCode(report, "0");
  }
}

// A disabled combo box still reads its first item: Palm's own Outlook conduits.
TEST(SetupDialog, OkWithoutOtherVendorsStoresPalmsOutlookConduits) {
  SimulatedPc pc("Setup.NoVendors");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallProduct();
  // The driver tries to pick item 2 in the disabled box and is refused, so the selection stays at
  // 0. The stored SyncMode is the item plus one: 1 here, where a successful pick would have stored
  // 3.
  DriverReport report = RunSetup(pc, {"--vendor", "2", "--target", "0", "--ok"});
  EXPECT_EQ(0u, report.Value("pick vendor 2").find("refused")) << report.output;
  EXPECT_EQ("1", StoredSyncMode(pc));
  ExpectExitCode(report, "0");
  EXPECT_EQ(Describe(setuptest::ExpectedRegistrations(pc, "4.1.4", 0, 1)),
            Describe(pc.Registrations()));
}

// --- Cancel --------------------------------------------------------------------------------

TEST(SetupDialog, CancelCloseBoxAndEscapeStoreNothing) {
  static const char* const kWays[] = {"--cancel", "--close", "--escape"};
  for (const char* way : kWays) {
    SCOPED_TRACE(way);
    SimulatedPc pc(std::string("Setup.Cancel") + way);
    pc.InstallPalmDesktop("4.1.4");
    pc.InstallPocketMirror();
    pc.InstallProduct();
    // Gives the PC something to lose, so that an unchanged list means the registrations were left
    // alone.
    RegisterEarlierConduits(pc);
    std::vector<std::string> before = Describe(pc.Registrations());
    // The user changes both choices, then thinks better of it.
    DriverReport report = RunSetup(pc, {"--vendor", "1", "--target", "2", way});
    // Proves that both choices were really changed before the dialog was dismissed; without this
    // the test could pass on an untouched dialog.
    EXPECT_EQ("vendor=1 target=2", report.Value("chosen")) << report.output;
    ExpectExitCode(report, "0");
    EXPECT_FALSE(report.Has("message box")) << report.output;
    EXPECT_EQ("", StoredSyncMode(pc));
    EXPECT_EQ(before, Describe(pc.Registrations()));
    // With true, Registrations reads the system registry instead of the user's; nothing may appear
    // there either.
    EXPECT_TRUE(pc.Registrations(true).empty());
  }
}

// --- OK: every target with every vendor on both Palm Desktop generations ----------------------

struct SwitchCase {
  const char* palmVersion;
  int vendorItem;  // combo box item: 0 Palm's, 1 PocketMirror XT, 2 CompanionLink
  int target;      // radio button: 0 Palm Desktop, 1 Outlook, 2 both
};

// Holds no state of its own: it only ties the test to its SwitchCase parameter.
class SetupSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SetupSwitch, RegistersTheChosenTargetForAllFourApplications) {
  const SwitchCase& c = GetParam();
  SimulatedPc pc("Setup.Switch");
  pc.InstallPalmDesktop(c.palmVersion);
  // Both vendors are installed in every case, so each combo box item can be picked and results
  // differ only by the choices made.
  pc.InstallPocketMirror();
  pc.InstallCompanionLink();
  pc.InstallProduct();
  RegisterEarlierConduits(pc);

  DriverReport report = RunSetup(pc, {"--vendor", std::to_string(c.vendorItem), "--target",
                                      std::to_string(c.target), "--ok"});
  // Checked first because a choice that didn't take would make the later comparisons fail for a
  // misleading reason.
  EXPECT_EQ("vendor=" + std::to_string(c.vendorItem) + " target=" + std::to_string(c.target),
            report.Value("chosen"))
      << report.output;
  EXPECT_EQ(std::string("caption=\"") + setuptest::kSuccessCaption + "\" text=\"" +
                setuptest::kSuccessText + "\"",
            report.Value("message box"))
      << report.output;
  ExpectExitCode(report, "0");

  // The combo box counts from 0 and SyncMode from 1: CompanionLink, item 2, is stored as 3.
  const int syncMode = c.vendorItem + 1;
  EXPECT_EQ(std::to_string(syncMode), StoredSyncMode(pc));
  // The lists are compared line by line and in order. An earlier conduit that survived, or an
  // extra entry, fails the comparison just as a wrong library does.
  EXPECT_EQ(Describe(setuptest::ExpectedRegistrations(pc, c.palmVersion, c.target, syncMode)),
            Describe(pc.Registrations()));
  EXPECT_TRUE(pc.Registrations(true).empty());
}

// Two versions, three vendors and three targets give 18 cases. The version pointers refer to
// string literals, so they stay valid after this function returns.
std::vector<SwitchCase> AllSwitchCases() {
  std::vector<SwitchCase> cases;
  for (const char* version : {"4.1.4", "6.0.0"}) {
    for (int vendor = 0; vendor < 3; ++vendor) {
      for (int target = 0; target < 3; ++target) cases.push_back({version, vendor, target});
    }
  }
  return cases;
}

// GoogleTest wants names that are unique and free of dots, so the version is mapped to a word.
// {"6.0.0", 2, 1} becomes Desktop600_CompanionLink_Outlook. Any version that doesn't start with 4
// maps to Desktop600, so a third generation needs its own word here or its names would collide.
std::string SwitchCaseName(const ::testing::TestParamInfo<SwitchCase>& info) {
  static const char* const kVendors[] = {"Palm", "PocketMirror", "CompanionLink"};
  static const char* const kTargets[] = {"PalmDesktop", "Outlook", "Both"};
  std::string version = info.param.palmVersion[0] == '4' ? "Desktop414" : "Desktop600";
  return version + "_" + kVendors[info.param.vendorItem] + "_" + kTargets[info.param.target];
}

INSTANTIATE_TEST_SUITE_P(AllTargetsAndVendors, SetupSwitch, ::testing::ValuesIn(AllSwitchCases()),
                         SwitchCaseName);

// --- PocketMirror's own entries --------------------------------------------------------------

TEST(SetupDialog, PocketMirrorRegistrationUpdatesItsApplicationEntries) {
  SimulatedPc pc("Setup.PocketMirrorEntries");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallPocketMirror();
  pc.InstallProduct();
  // Item 1 is PocketMirror and target 1 is Outlook only, which registers PocketMirror's conduits
  // themselves and not the dispatchers.
  DriverReport report = RunSetup(pc, {"--vendor", "1", "--target", "1", "--ok"});
  ExpectExitCode(report, "0");

  struct Entry {
    const char* conduit;
    const char* uiEntry;
  };
  static const Entry kEntries[] = {{"AbMirrXT.dll", "AbSettings"},
                                   {"DbMirrXT.dll", "DbSettings"},
                                   {"TdMirrXT.dll", "TdSettings"},
                                   {"MpMirrXT.dll", "MpSettings"}};
  // One entry per application and no more: an update must not leave a second entry beside the
  // first.
  ASSERT_EQ(4, setuptest::ApplicationCount());
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.conduit);
    // Entries are looked up by their conduit path because their order is not part of what is
    // tested.
    int found = -1;
    for (int n = 0; n < setuptest::ApplicationCount(); ++n) {
      if (setuptest::ApplicationValue(n, "Conduit") == pc.PocketMirrorDir() + "\\" + entry.conduit)
        found = n;
    }
    // Stops the test here, so -1 is never used as an entry number below.
    ASSERT_NE(-1, found);
    EXPECT_EQ("MirrXTUI.dll", setuptest::ApplicationValue(found, "UiModule"));
    EXPECT_EQ(entry.uiEntry, setuptest::ApplicationValue(found, "UiEntry"));
  }
}

TEST(SetupDialog, OtherTargetsLeaveNoPocketMirrorSettings) {
  // No "Mirror" in this folder's name: any library path holding it counts as PocketMirror's.
  SimulatedPc pc("Setup.OtherTargetEntries");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallPocketMirror();
  pc.InstallProduct();
  // The same vendor as in the test above, but target 2 registers the dispatchers, so
  // PocketMirror's settings module must not appear in any entry although PocketMirror is the
  // chosen vendor.
  DriverReport report = RunSetup(pc, {"--vendor", "1", "--target", "2", "--ok"});
  ExpectExitCode(report, "0");
  ASSERT_EQ(4, setuptest::ApplicationCount());
  for (int n = 0; n < 4; ++n) EXPECT_EQ("", setuptest::ApplicationValue(n, "UiModule"));
}

// --- without Palm Desktop ---------------------------------------------------------------------

// Without HotSync's conduit manager nothing can be registered, and the warning says so for
// every application.
TEST(SetupDialog, WithoutPalmDesktopEveryApplicationIsNamed) {
  SimulatedPc pc("Setup.NoPalmDesktop");
  pc.InstallProduct();
  // No vendor is picked, so the combo box stays at its first item.
  DriverReport report = RunSetup(pc, {"--target", "2", "--ok"});
  std::string text = report.Value("message box");
  EXPECT_EQ(0u, text.find(std::string("caption=\"") + setuptest::kSuccessCaption +
                          "\" text=\"Some HotSync settings could not be updated."))
      << report.output;
  for (const char* name : {"Contacts", "Calendar", "Tasks", "Notes"}) {
    // The driver writes a line break in a message as a backslash and an n, which is what this
    // searches for. Each application has a line of its own that starts with its name.
    EXPECT_NE(std::string::npos, text.find(std::string("\\n") + name + ": ")) << text;
  }
  // ApplySettings fails for all four, the dialog ends with kSetupIncomplete, and WinMain turns
  // that into 2.
  ExpectExitCode(report, "2");
  // The vendor choice is stored before any application is switched, so it stays even when every
  // registration fails.
  EXPECT_EQ("1", StoredSyncMode(pc));
  EXPECT_TRUE(pc.Registrations().empty());
}

// --- the first-run story: setup, then a HotSync through the dispatchers -------------------

TEST(SetupThenHotSync, BothTargetsRunForEveryApplication) {
  SimulatedPc pc("Setup.FirstRun");
  pc.InstallPalmDesktop("4.1.4");
  // The user must exist before RunHotSync is called with that name.
  pc.AddUser(1001, "Demo User");
  pc.InstallProduct();
  DriverReport report = RunSetup(pc, {"--target", "2", "--vendor", "0", "--ok"});
  // Item 0 is selected when the dialog opens, so the driver has nothing to change and says so;
  // this is not the refusal a disabled box gives for another item.
  EXPECT_EQ("already chosen", report.Value("pick vendor 0")) << report.output;
  ExpectExitCode(report, "0");

  // Leaves only what the following HotSync writes, so the journal can be compared from its first
  // line.
  pc.ClearJournal();
  std::string output;
  ASSERT_EQ(0, pc.RunHotSync("Demo User", "", &output)) << output;
  std::vector<std::string> journal = pc.Journal();
  // Each dispatcher runs Palm Desktop's conduit, then Palm's Outlook conduit.
  static const char* const kExpected[] = {
      "SgContactsCn.dll", "ocpContactsCn.dll", "SgCalendarCn.dll", "ocpCalendarCn.dll",
      "SgTasksCn.dll",    "ocpTasksCn.dll",    "SgMemosCn.dll",    "ocpNotesCn.dll"};
  // Four applications with two conduits each make 8 lines. The test stops on any other count,
  // which also keeps the index below inside kExpected.
  ASSERT_EQ(8u, journal.size()) << output;
  for (size_t i = 0; i < journal.size(); ++i) {
    // Lines are matched by position, so the order within each pair is tested as well as the
    // presence of both conduits.
    EXPECT_EQ(0u, journal[i].find(std::string(kExpected[i]) + " sync=1 user=Demo User"))
        << journal[i];
  }
}

}  // namespace
