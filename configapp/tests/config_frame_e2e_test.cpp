// The configuration program's frame end to end, driven from outside as a user would: its
// window (class, title, style, size, centring, skin region), navigation items, start page
// buttons and popup menu entries, dragging, cursors, help and web link through the shell,
// and every way out.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::PreparePc;
using configtest::RunProgram;
using testbed::SimulatedPc;

// The titles carry their own quotation marks because the report prints a page's title quoted and
// PageTitle leaves the quotes on.
const char kStartTitle[] = "\"Welcome to Pairwell Ex\"";
const char kSyncTargetTitle[] = "\"Configure Sync Mode:\"";
// Shown by the "User Settings" item, while the "Sync Mode" item shows kSyncTargetTitle; the
// constants' names do not follow the labels.
const char kSyncModeTitle[] = "\"Configure User Settings:\"";
const char kOptionsTitle[] = "\"Set Pairwell Options\"";
const char kAdvancedTitle[] = "\"Set Advanced Options\"";
const char kWebAddress[] = "https://www.pairwell.example.com/";
const char kPagePoint[] = "page:200,250";  // empty space on every page, below all buttons

enum { kSkinResource = 105, kHandCursorResource = 103 };

// Two results are checked: the driver's own exit code, a number, and the program's, which the
// report holds as text and so is compared as text.
void ExpectExit(const DriverReport& report, const std::string& code) {
  EXPECT_EQ(0, report.driverExit) << report.output;
  EXPECT_EQ(code, report.Value("exit code")) << report.output;
}

// Cuts the line before its rectangle, keeping the quoted title. If " rect=" is absent, find gives
// npos and the whole line comes back, so an unexpected line shows up in full in the failed
// comparison.
std::string PageTitle(const std::string& pageLine) {
  return pageLine.substr(0, pageLine.find(" rect="));
}

// Titles come in the order of the script's "page" steps, so one comparison checks both which pages
// were shown and when.
std::vector<std::string> PageTitles(const DriverReport& report) {
  std::vector<std::string> titles;
  for (const std::string& line : report.Values("page")) titles.push_back(PageTitle(line));
  return titles;
}

// Takes the text from after the first "name=" up to the next space, or to the end of the line:
// "size=636x358 style=..." gives "636x358" for "size". A missing field gives an empty string. A
// quoted title with a space in it would be cut short, and "style" is found rightly only because it
// stands before "exstyle" in the line.
std::string Field(const std::string& line, const std::string& name) {
  size_t at = line.find(name + "=");
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  return line.substr(at, line.find(' ', at) - at);
}

// Loads the program as data, so none of its code runs. A program that cannot be loaded counts as
// one without the resource, which makes the callers take their path for a missing resource.
bool ProgramHasResource(const SimulatedPc& pc, LPCSTR type, int id) {
  std::string program = pc.InstallDir() + "\\pwlinkex.exe";
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return false;
  bool found = FindResourceA(module, MAKEINTRESOURCEA(id), type) != nullptr;
  FreeLibrary(module);
  return found;
}

// Replaces the installed program's skin with a bitmap far too small to be the frame.
bool DamageSkin(const SimulatedPc& pc) {
  std::string program = pc.InstallDir() + "\\pwlinkex.exe";
  // A bitmap resource starts at the info header, without the file header of a .bmp file. Two by
  // two pixels at 32 bits need 16 bytes, the four DWORDs here, left at zero.
  struct TinyBitmap {
    BITMAPINFOHEADER header;
    DWORD pixels[4];
  } tiny = {};
  tiny.header.biSize = sizeof(tiny.header);
  tiny.header.biWidth = 2;
  tiny.header.biHeight = 2;
  tiny.header.biPlanes = 1;
  tiny.header.biBitCount = 32;
  tiny.header.biCompression = BI_RGB;
  // FALSE keeps the program's other resources; TRUE would drop them all and leave more damaged
  // than the skin.
  HANDLE update = BeginUpdateResourceA(program.c_str(), FALSE);
  if (!update) return false;
  bool ok = UpdateResourceA(update, MAKEINTRESOURCEA(2) /* RT_BITMAP */,
                            MAKEINTRESOURCEA(kSkinResource), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                            &tiny, sizeof(tiny)) != FALSE;
  // The second argument discards the changes when the update failed. The call stands before "&&
  // ok" so that the update handle is closed in either case.
  return EndUpdateResourceA(update, !ok) && ok;
}

class ConfigFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    PreparePc(pc_);
    // Marks the first-run switch as done, so that these tests meet the frame without the conduit
    // changes that a first start makes.
    pc_.SetSetting("PWWOption", "FirstRun", "0");
  }
  SimulatedPc pc_{"Config.Frame"};
};

// --- the window ----------------------------------------------------------------------------

TEST_F(ConfigFrame, IsABorderlessPopupCentredOnTheDesktop) {
  DriverReport report = RunProgram(pc_, {}, {"frame", "key", "escape"});
  // The first "frame" value tells when the window was found; the second is the description asked
  // for by the "frame" step. With at(), a missing value throws and fails the test instead of
  // reading past the end.
  const std::string frame = report.Values("frame").at(1);
  EXPECT_EQ("UxFrame_Class", Field(frame, "class")) << frame;
  // The title is checked as part of the line's beginning because Field would stop at the space
  // inside it.
  EXPECT_EQ(0u, frame.find("class=UxFrame_Class title=\"Pairwell Ex\" ")) << frame;
  EXPECT_EQ("1024x768", report.Value("desktop")) << report.output;
  // (1024 - 636) / 2, (768 - 358) / 2
  EXPECT_EQ("194,205,830,563", Field(frame, "rect")) << frame;
  EXPECT_EQ("636x358", Field(frame, "size")) << frame;
  // Base 16 also accepts the "0x" in front of the number.
  unsigned long style = strtoul(Field(frame, "style").c_str(), nullptr, 16);
  EXPECT_EQ(static_cast<unsigned long>(WS_POPUP | WS_VISIBLE), style & (WS_POPUP | WS_VISIBLE))
      << frame;
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so a plain border alone fails this
  // check too.
  EXPECT_EQ(0u, style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_CHILD)) << frame;
  unsigned long exStyle = strtoul(Field(frame, "exstyle").c_str(), nullptr, 16);
  EXPECT_EQ(0u, exStyle & WS_EX_TOOLWINDOW) << frame;  // it has a taskbar button
  ExpectExit(report, "0");
}

TEST_F(ConfigFrame, TheSkinShapesTheWindowAndAnUnusableSkinLeavesItRectangular) {
  // A program without the skin resource goes straight to the second half, where a missing skin
  // must give the same result as a damaged one.
  if (ProgramHasResource(pc_, MAKEINTRESOURCEA(2), kSkinResource)) {
    DriverReport shaped =
        RunProgram(pc_, {}, {"frame", "inregion", "0,0", "inregion", "635,357", "inregion",
                             "318,179", "inregion", "97,74", "key", "escape"});
    const std::string region = shaped.Value("region");
    ASSERT_NE("none", region) << shaped.output;
    // One rectangle would be just the plain window outline, so a real cut-out needs at least two.
    EXPECT_GT(atoi(Field(region, "rectangles").c_str()), 1) << region;
    EXPECT_EQ("no", shaped.Value("inregion 0,0")) << shaped.output;  // the desktop shows there
    EXPECT_EQ("no", shaped.Value("inregion 635,357")) << shaped.output;
    EXPECT_EQ("yes", shaped.Value("inregion 318,179")) << shaped.output;
    EXPECT_EQ("yes", shaped.Value("inregion 97,74")) << shaped.output;
    ExpectExit(shaped, "0");
    // Must succeed before the next run: with the good skin still in place the window would have a
    // region and the checks below would fail for the wrong reason.
    ASSERT_TRUE(DamageSkin(pc_));
  }
  DriverReport plain = RunProgram(pc_, {}, {"frame", "page", "key", "escape"});
  EXPECT_EQ("none", plain.Value("region")) << plain.output;
  EXPECT_EQ(kStartTitle, PageTitle(plain.Value("page"))) << plain.output;
  ExpectExit(plain, "0");
}

// --- navigation ----------------------------------------------------------------------------

TEST_F(ConfigFrame, EveryNavigationItemAndStartButtonShowsItsPage) {
  // The items lie 26 pixels apart, from "Start" at y 74 to "Advanced" at y 178. The return to
  // "Start" before the second button is needed because the buttons are on the start page only.
  DriverReport report = RunProgram(
      pc_, {}, {"page",
                "click", "97,100", "page",           // Sync Mode
                "click", "97,126", "page",           // User Settings
                "click", "97,152", "page",           // Option
                "click", "97,178", "page",           // Advanced
                "click", "97,74", "page",            // Start
                "click", "page:70,210", "page",      // the start page's "Set Sync Mode"
                "click", "97,74", "page",
                "click", "page:215,210", "page",     // the start page's "User Settings"
                "key", "escape"});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::string>{kStartTitle, kSyncTargetTitle, kSyncModeTitle,
                                      kOptionsTitle, kAdvancedTitle, kStartTitle,
                                      kSyncTargetTitle, kStartTitle, kSyncModeTitle}),
            PageTitles(report))
      << report.output;
  for (const std::string& page : report.Values("page")) {
    EXPECT_EQ("188,50,575,310", Field(page, "rect")) << page;  // the page area
  }
  ExpectExit(report, "0");
}

TEST_F(ConfigFrame, ThePageShownStaysWhenItsItemIsClickedAgain) {
  DriverReport report = RunProgram(pc_, {}, {"page", "click", "97,74", "page", "click", "97,126",
                                             "page", "click", "97,126", "page", "key", "escape"});
  std::vector<std::string> pages = report.Values("page");
  // Stops the test here if a page line is missing, since the lines below index up to 3.
  ASSERT_EQ(4u, pages.size()) << report.output;
  EXPECT_EQ(pages[0], pages[1]);  // same title, place and window
  EXPECT_EQ(pages[2], pages[3]);
  EXPECT_EQ(kSyncModeTitle, PageTitle(pages[3]));
  ExpectExit(report, "0");
}

TEST_F(ConfigFrame, EveryPopupMenuEntryShowsItsPage) {
  struct MenuCase {
    const char* keys;
    const char* title;
  };
  // The order matters, as all the entries run in one program. The last one expects the page left
  // by the entry before it, and its "escape" goes to the open menu, not to the frame, which would
  // close.
  const MenuCase kEntries[] = {
      {"e", kSyncTargetTitle},   {"c", kSyncModeTitle}, {"o", kOptionsTitle},
      {"a", kAdvancedTitle},     {"s", kStartTitle},
      {"down,down,down,return", kSyncModeTitle},  // the third entry by the arrows
      {"escape", kSyncModeTitle},                 // dismissed: nothing changes
  };
  std::vector<std::string> steps;
  std::vector<std::string> expected;
  for (const MenuCase& entry : kEntries) {
    // Each entry becomes five strings: a right click with its point, a menu step with its keys,
    // and a page step that records the result.
    for (const char* step : {"rclick", kPagePoint, "menu", entry.keys, "page"}) steps.push_back(step);
    expected.push_back(entry.title);
  }
  // The frame's own right click opens the same menu.
  for (const char* step : {"rclick", "97,230", "menu", "o", "page"}) steps.push_back(step);
  expected.push_back(kOptionsTitle);
  steps.push_back("key");
  steps.push_back("escape");
  DriverReport report = RunProgram(pc_, {}, steps);
  EXPECT_EQ(expected, PageTitles(report)) << report.output;
  std::vector<std::string> menuStates;
  // Every menu step reports "open" and then "closed", so the seven entries and the frame's own
  // menu give 16 values. A menu that did not open or stayed open breaks the pattern.
  for (size_t i = 0; i < expected.size(); ++i) {
    menuStates.push_back("open");
    menuStates.push_back("closed");
  }
  EXPECT_EQ(menuStates, report.Values("menu")) << report.output;
  ExpectExit(report, "0");
}

// --- dragging ------------------------------------------------------------------------------

TEST_F(ConfigFrame, OutsideTheNavigationAndTheLinkTheSkinDragsTheWindow) {
  struct HitCase {
    const char* point;
    const char* target;
    const char* hit;
  };
  // Points on both sides of the panel's edges fix its bounds: x 35 still belongs to it, x 34
  // drags. The last point lies on the page, which is a window of its own and answers for itself.
  const HitCase kPoints[] = {
      {"97,74", "frame", "HTCLIENT"},      // a navigation item
      {"35,45", "frame", "HTCLIENT"},      // the navigation panel's corner
      {"97,230", "frame", "HTCLIENT"},     // the panel between the items
      {"92,327", "frame", "HTCLIENT"},     // the web link
      {"34,100", "frame", "HTCAPTION"},    // just left of the panel
      {"97,316", "frame", "HTCAPTION"},    // just below it
      {"175,180", "frame", "HTCAPTION"},   // between the panel and the page
      {"400,330", "frame", "HTCAPTION"},   // the notice line
      {"300,45", "frame", "HTCAPTION"},    // above the page
      {"300,150", "page \"Welcome to Pairwell Ex\"", "HTCLIENT"},
  };
  std::vector<std::string> steps;
  for (const HitCase& c : kPoints) {
    steps.push_back("hittest");
    steps.push_back(c.point);
  }
  // A press on the skin starts a drag: no click reaches the program.
  for (const char* step : {"click", "97,100", "page", "click", "175,180", "page", "key", "escape"}) {
    steps.push_back(step);
  }
  DriverReport report = RunProgram(pc_, {}, steps);
  for (const HitCase& c : kPoints) {
    // Results are looked up by the step and its point: "hittest 97,74" must give "target=frame
    // hit=HTCLIENT".
    EXPECT_EQ(std::string("target=") + c.target + " hit=" + c.hit,
              report.Value(std::string("hittest ") + c.point))
        << report.output;
  }
  EXPECT_EQ("drag, no click sent", report.Value("click 175,180")) << report.output;
  // The page shown by the click on 97,100 is still there after the press at 175,180.
  EXPECT_EQ((std::vector<std::string>{kSyncTargetTitle, kSyncTargetTitle}), PageTitles(report))
      << report.output;
  ExpectExit(report, "0");
}

// --- cursors -------------------------------------------------------------------------------

TEST_F(ConfigFrame, TheHandShowsOverWhatCanBeClicked) {
  if (!ProgramHasResource(pc_, MAKEINTRESOURCEA(12) /* RT_GROUP_CURSOR */, kHandCursorResource)) {
    GTEST_SKIP() << "the program has no hand cursor yet";
  }
  struct CursorCase {
    const char* point;
    const char* cursor;
  };
  // No step clicks, so the start page stays up and its two buttons can be found at their page
  // points. The item of the page being shown, 97,74, has the hand as well.
  const CursorCase kPoints[] = {
      {"97,74", "hand"},         {"97,296", "hand"},         {"97,230", "arrow"},
      {"92,327", "hand"},        {"page:70,210", "hand"},    {"page:215,210", "hand"},
      {"page:200,150", "arrow"}, {"175,180", "arrow"},       {"97,126", "hand"},
  };
  std::vector<std::string> steps;
  for (const CursorCase& c : kPoints) {
    steps.push_back("move");
    steps.push_back(c.point);
  }
  steps.push_back("key");
  steps.push_back("escape");
  DriverReport report = RunProgram(pc_, {}, steps);
  std::vector<std::string> cursors = report.Values("cursor");
  // The loop below uses one index for both lists, so they must be equally long.
  ASSERT_EQ(sizeof(kPoints) / sizeof(kPoints[0]), cursors.size()) << report.output;
  std::string hand;
  for (size_t i = 0; i < cursors.size(); ++i) {
    SCOPED_TRACE(kPoints[i].point);
    EXPECT_EQ(kPoints[i].cursor, cursors[i].substr(0, cursors[i].find(' '))) << report.output;
    // One hand everywhere: the program's own cursor.
    if (std::string(kPoints[i].cursor) == "hand") {
      std::string handle = cursors[i].substr(cursors[i].find(' ') + 1);
      // The first hand's handle becomes the reference for the later ones. An equal name with
      // another handle would mean a second cursor.
      if (hand.empty()) hand = handle;
      EXPECT_EQ(hand, handle) << report.output;
    }
  }
  ExpectExit(report, "0");
}

// --- help and the web link -----------------------------------------------------------------

TEST_F(ConfigFrame, HelpOpensTheHelpFileBesideTheProgramAndTheLinkItsAddress) {
  const std::string journal = pc_.Root() + "\\opened.txt";
  // Recording is set up before the program starts, so that its opens go into the journal.
  ASSERT_TRUE(configtest::RecordShellOpens(journal));
  const std::string help = pc_.InstallDir() + "\\pwxhelp.chm";  // shipped with the product
  if (!testbed::FileExists(help)) {
    ASSERT_TRUE(testbed::WriteWholeFile(help, "help\r\n"));
  }
  // Help is asked for three ways, by the item at 97,270, by F1 and by the menu's "h", and the link
  // is clicked once: four opens in all.
  DriverReport report = RunProgram(
      pc_, {}, {"click", "97,270", "page", "key", "f1", "rclick", kPagePoint, "menu", "h",
                "click", "92,327", "page", "key", "escape"});
  ExpectExit(report, "0");
  EXPECT_EQ((std::vector<std::string>{kStartTitle, kStartTitle}), PageTitles(report))
      << report.output;
  std::vector<std::string> opened = configtest::RecordedOpens(journal, 4);
  ASSERT_EQ(4u, opened.size()) << testbed::ReadWholeFile(journal);
  int helpOpens = 0;
  int webOpens = 0;
  for (const std::string& line : opened) {
    // Windows paths ignore case, so the help file is compared that way; the web address must match
    // exactly.
    if (lstrcmpiA(line.c_str(), help.c_str()) == 0) ++helpOpens;
    if (line == kWebAddress) ++webOpens;
  }
  EXPECT_EQ(3, helpOpens) << testbed::ReadWholeFile(journal);
  EXPECT_EQ(1, webOpens) << testbed::ReadWholeFile(journal);
}

TEST_F(ConfigFrame, AMissingHelpFileIsIgnored) {
  const std::string journal = pc_.Root() + "\\opened.txt";
  ASSERT_TRUE(configtest::RecordShellOpens(journal));
  // The result is not checked because the file may not have been there to begin with.
  DeleteFileA((pc_.InstallDir() + "\\pwxhelp.chm").c_str());
  DriverReport report =
      RunProgram(pc_, {}, {"click", "97,270", "messagebox", "page", "key", "escape"},
                 {"--timeout", "2000"});
  EXPECT_EQ("none", report.Value("message box")) << report.output;
  EXPECT_EQ(kStartTitle, PageTitle(report.Value("page"))) << report.output;
  ExpectExit(report, "0");
  // Any entry fails the test: with the help file gone, nothing may be handed to the shell.
  EXPECT_TRUE(configtest::RecordedOpens(journal, 1, 500).empty());
}

// --- ways out ------------------------------------------------------------------------------

TEST_F(ConfigFrame, EveryWayOutEndsWithExitCodeZero) {
  struct WayOut {
    const char* name;
    std::vector<std::string> steps;
  };
  // The last step of each way must end the program by itself, so no closing "escape" is added that
  // could hide a way out that does nothing.
  const WayOut kWays[] = {
      {"Escape", {"key", "escape"}},
      {"Escape on another page", {"click", "97,152", "key", "escape"}},
      {"the Exit item", {"click", "97,296"}},
      {"the menu's exit entry", {"rclick", kPagePoint, "menu", "x"}},
      {"the system close", {"close"}},
  };
  for (const WayOut& way : kWays) {
    SCOPED_TRACE(way.name);
    DriverReport report = RunProgram(pc_, {}, way.steps);
    // Shows that the frame had appeared. The exit code alone would not prove it, as a program that
    // ends early can also return 0.
    EXPECT_EQ(0u, report.Values("frame").front().find("found after")) << report.output;
    ExpectExit(report, "0");
  }
}

}  // namespace
