// The configuration program end to end with the keyboard alone and read by an accessibility
// client in another process: pwlinkex.exe in simulated PCs, driven through pwl_uidriver with
// key messages only (no mouse message at all), its accessible objects read through
// AccessibleObjectFromWindow from the driver's process; then the conduit registry,
// pwxuser.xml and corvane.ini as the mouse would have left them.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "pwxml_util.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::PreparePc;
using configtest::RunProgram;
using testbed::SimulatedPc;

typedef std::vector<std::string> Steps;

Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Steps Keys(const std::string& keys) { return {"keys", keys, "focus"}; }

void ExpectEnded(const DriverReport& report) {
  EXPECT_EQ(0, report.driverExit) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// Every step a mouse would take, absent: the keyboard did it all.
void ExpectNoMouse(const DriverReport& report) {
  for (const char* mouse : {"click ", "release ", "move ", "rclick "}) {
    EXPECT_EQ(std::string::npos, report.output.find("\n" + std::string(mouse)))
        << mouse << report.output;
  }
}

std::string LibraryOf(const SimulatedPc& pc, const std::string& creator) {
  for (const testbed::Registration& r : pc.Registrations()) {
    if (r.creator == creator) return r.library.substr(r.library.find_last_of('\\') + 1);
  }
  return "(none)";
}

std::string StoredPair(const SimulatedPc& pc, long user, const char* creator,
                       const char* target) {
  PWXMLUtil prefs((pc.InstallDir() + "\\" + kPreferencesFileName).c_str());
  if (!prefs.FindSyncElement(user, creator, target, false)) return "absent";
  SyncPair pair = {};
  prefs.GetSyncPair(user, creator, target, &pair);
  return std::to_string(pair.temporary) + "," + std::to_string(pair.permanent);
}

class ConfigKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    PreparePc(pc_);  // Alice, Palm Desktop's conduits registered
    pc_.SetSetting("PWWOption", "FirstRun", "0");
  }
  SimulatedPc pc_{"Config.Keyboard"};
};

// Each page opened from the navigation list; on the sync target page Tasks set to Outlook
// and saved; on the sync mode page Tasks' Outlook side set to PC to Handheld; on the
// advanced page the dispatcher switched off with Space; the program left through "Exit".
// The Tab order follows what each page shows, top to bottom and left to right.
TEST_F(ConfigKeyboard, EveryPageWorksWithTheKeyboardAlone) {
  const Steps steps =
      Steps{"focus"} +
      // Sync Mode: the grid, Tasks, its menu; then "Save Now!".
      Keys("down,return,tab") + Keys("down,down") + Steps{"key", "return", "menu", "o"} +
      Keys("tab") + Keys("return") +
      // User Settings: the user list, the grid, Tasks on the Outlook side, "PC to Handheld".
      Keys("shift+tab,down,return,tab") + Keys("tab,down,down,right") +
      Steps{"key", "return", "menu", "down,down,down,return"} +
      // PC to Handheld asks whether for the next HotSync only: No, every HotSync. The box
      // gone, the keyboard is back on the cell (not on the navigation list).
      Steps{"answer", "no"} +
      // Option, then Advanced: every control in reading order, Space on the first box.
      Keys("shift+tab,shift+tab,down,return,tab") + Keys("tab") + Keys("tab") +
      Keys("tab") + Keys("tab") + Keys("down,return,tab") + Keys("tab") + Keys("space") +
      Keys("tab") + Keys("tab") + Keys("tab") + Keys("tab") + Keys("tab") + Keys("shift+tab") +
      // Back to the list, on to "Exit".
      Keys("tab") + Steps{"keys", "end,return", "exit"};
  DriverReport report = RunProgram(pc_, {}, steps);
  ExpectEnded(report);
  ExpectNoMouse(report);

  const std::vector<std::string> kFocus = {
      "frame item=\"Start\"",
      "grid item=\"Contacts, Sync Mode: Sync with Palm Desktop\"",
      "grid item=\"Tasks, Sync Mode: Sync with Palm Desktop\"",
      "page \"Configure Sync Mode:\" item=\"Save Now!\"",
      // The button went with the saved change: the grid has the keyboard.
      "grid item=\"Tasks, Sync Mode: Sync with Outlook\"",
      "control ComboBox id=1302 item=\"\"",
      "grid item=\"Tasks, Outlook: Full Synchronize\"",
      "control ComboBox id=1406 item=\"\"",
      "control Edit id=1401 item=\"\"",
      "page \"Set Pairwell Options\" item=\"Save Settings\"",
      "page \"Set Pairwell Options\" item=\"Reload Settings\"",
      "frame item=\"Option\"",
      "control ComboBox id=1450 item=\"\"",
      "control Button id=1451 item=\"\"",
      "control Button id=1451 item=\"\"",
      "control Button id=1452 item=\"\"",
      "control Button id=1453 item=\"\"",
      // The PocketMirror button is disabled without PocketMirror XT: passed over.
      "control Button id=1455 item=\"\"",
      // "Restore Backup..." below the backup box, then round to the list and back.
      "control Button id=1456 item=\"\"",
      "frame item=\"Advanced\"",
      "control Button id=1456 item=\"\"",
      "frame item=\"Advanced\"",
  };
  EXPECT_EQ(kFocus, report.Values("focus")) << report.output;
  EXPECT_EQ((std::vector<std::string>{"open", "closed", "open", "closed"}),
            report.Values("menu"))
      << report.output;

  EXPECT_EQ("ocpTasksCn.dll", LibraryOf(pc_, "PTod"));
  EXPECT_EQ("SgContactsCn.dll", LibraryOf(pc_, "PAdd"));
  EXPECT_EQ("3,3", StoredPair(pc_, 1001, "PTod", "OutlookDuo"));
  EXPECT_EQ("absent", StoredPair(pc_, 1001, "PTod", "PalmDesktopDuo"));
  EXPECT_EQ("1", configtest::Setting(pc_, "PWWOption", "SyncDisable"));
}

// The start page's text buttons take the focus in turn (Tab, the arrows) and Enter presses
// one: its page opens, and the keyboard goes back to the navigation list.
TEST_F(ConfigKeyboard, TheStartPageButtonsArePressedWithEnter) {
  DriverReport report =
      RunProgram(pc_, {},
                 Keys("tab") + Keys("right") + Keys("left,right") +
                     Steps{"keys", "return", "page", "focus", "key", "escape"});
  ExpectEnded(report);
  EXPECT_EQ((std::vector<std::string>{
                "page \"Welcome to Pairwell Ex\" item=\"Set Sync Mode\"",
                "page \"Welcome to Pairwell Ex\" item=\"User Settings\"",
                "page \"Welcome to Pairwell Ex\" item=\"User Settings\"",
                "frame item=\"User Settings\""}),
            report.Values("focus"))
      << report.output;
  EXPECT_EQ(0u, report.Value("page").find("\"Configure User Settings:\"")) << report.output;
}

// The menu key and Shift+F10 open the program's popup menu below the focused item; a choice
// from it by keyboard opens its page; Escape closes the program from a page.
TEST_F(ConfigKeyboard, TheMenuKeyAndShiftF10OpenThePopupMenu) {
  DriverReport report = RunProgram(
      pc_, {},
      Steps{"key", "apps", "wait-window", "#32768", "menu", "escape", "key", "shift+f10", "menu",
            "o", "page"} +
          Keys("tab,shift+tab,up,up,up,return,tab") +
          Steps{"key", "apps", "wait-window", "#32768", "menu", "s", "page", "key", "escape"});
  ExpectEnded(report);
  ExpectNoMouse(report);
  EXPECT_EQ((std::vector<std::string>{"open", "closed", "open", "closed", "open", "closed"}),
            report.Values("menu"))
      << report.output;
  std::vector<std::string> pages = report.Values("page");
  ASSERT_EQ(2u, pages.size()) << report.output;
  EXPECT_EQ(0u, pages[0].find("\"Set Pairwell Options\"")) << report.output;
  EXPECT_EQ(0u, pages[1].find("\"Welcome to Pairwell Ex\"")) << report.output;
  // The frame at (194, 205): "Start" ends at 83 in it, "Set Sync Mode" at 220 in the page,
  // which starts at (188, 50).
  std::vector<std::string> menus = report.Values("wait-window");
  ASSERT_EQ(2u, menus.size()) << report.output;
  EXPECT_NE(std::string::npos, menus[0].find(" rect=229,288,")) << menus[0];
  EXPECT_NE(std::string::npos, menus[1].find(" rect=392,475,")) << menus[1];
}

// The cell menu opened by keyboard grays a target that is not installed, as the mouse's
// does: its mnemonic picks nothing. The accessible name says so of a cell showing it.
TEST_F(ConfigKeyboard, AGrayedTargetCannotBeChosenFromTheKeyboard) {
  pc_.SetSetting("PWWOption", "SyncMode", "2");  // PocketMirror XT, not installed here
  DriverReport report = RunProgram(
      pc_, {},
      Keys("down,return,tab") +
          Steps{"key", "return", "menu", "o,escape", "acc", "page", "key", "escape"});
  ExpectEnded(report);
  EXPECT_EQ((std::vector<std::string>{"open", "closed"}), report.Values("menu")) << report.output;
  // No pick: the hint still shows, no "Save Now!".
  // The hint line and the grid's window.
  EXPECT_EQ("page role=" + std::to_string(ROLE_SYSTEM_PANE) +
                " name=\"Configure Sync Mode:\" children=2",
            report.Value("acc"))
      << report.output;
  EXPECT_EQ("grid item=\"Contacts, Sync Mode: Sync with Palm Desktop\"", report.Value("focus"))
      << report.output;
}

// --- read by an accessibility client ---------------------------------------------------------

// The navigation list: seven list items named by their labels, the current page's selected,
// the focused one focused, then the page's window; the grid of the sync target page: its
// headers, row labels and cells with their names and the default action "Choose", which
// opens the cell's menu; the page: its text buttons, then the grid's window.
TEST_F(ConfigKeyboard, AnAccessibilityClientReadsTheListAndTheGridAndChoosesACell) {
  DriverReport report = RunProgram(
      pc_, {},
      {"acc", "frame", "keys", "down,return", "acc", "frame", "acc", "grid", "acc-do", "grid",
       "8", "menu", "o", "acc", "grid", "acc", "page", "focus", "key", "escape"});
  ExpectEnded(report);
  ExpectNoMouse(report);

  std::vector<std::string> objects = report.Values("acc");
  ASSERT_EQ(5u, objects.size()) << report.output;
  const std::string list = "role=" + std::to_string(ROLE_SYSTEM_LIST);
  EXPECT_EQ("frame " + list + " name=\"Pairwell Ex\" children=8", objects[0]);
  // A grid has no text of its own: it is named by its page.
  EXPECT_EQ("grid role=" + std::to_string(ROLE_SYSTEM_TABLE) +
                " name=\"Configure Sync Mode:\" children=10",
            objects[2]);
  EXPECT_EQ("page role=" + std::to_string(ROLE_SYSTEM_PANE) +
                " name=\"Configure Sync Mode:\" children=3",
            objects[4]);

  char selectedFocused[96], plain[96];
  const long item = ROLE_SYSTEM_LISTITEM;
  const unsigned long selectable = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
  snprintf(selectedFocused, sizeof(selectedFocused), "role=%ld state=0x%08lX", item,
           selectable | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED);
  snprintf(plain, sizeof(plain), "role=%ld state=0x%08lX", item, selectable);
  std::vector<std::string> items = report.Values("acc-item");
  // 8 + 8 frame children, 10 grid items, 10 again, 3 page children.
  ASSERT_EQ(39u, items.size()) << report.output;
  const char* const kLabels[] = {"Start", "Sync Mode", "User Settings", "Option",
                                 "Advanced", "Help", "Exit"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(kLabels[i]);
    const std::string action = i == 6 ? "Exit" : "Open";
    const std::string tail = " name=\"" + std::string(kLabels[i]) + "\" action=\"" + action + "\"";
    // At start "Start" is the page shown and has the focus; after Down and Return, "Sync Mode".
    EXPECT_EQ(std::to_string(i + 1) + " " + (i == 0 ? selectedFocused : plain) + tail, items[i]);
    EXPECT_EQ(std::to_string(i + 1) + " " + (i == 1 ? selectedFocused : plain) + tail,
              items[8 + i]);
  }
  // The page shown answers for itself.
  const std::string pane = "role=" + std::to_string(ROLE_SYSTEM_PANE);
  EXPECT_EQ(0u, items[7].find("8 " + pane)) << items[7];
  EXPECT_NE(std::string::npos, items[7].find("name=\"Welcome to Pairwell Ex\"")) << items[7];
  EXPECT_NE(std::string::npos, items[15].find("name=\"Configure Sync Mode:\"")) << items[15];
  const std::vector<std::string> kGrid = {
      "Application", "Sync Mode", "Contacts", "Contacts, Sync Mode: Sync with Palm Desktop",
      "Calendar", "Calendar, Sync Mode: Sync with Palm Desktop", "Tasks",
      "Tasks, Sync Mode: Sync with Palm Desktop", "Notes",
      "Notes, Sync Mode: Sync with Palm Desktop"};
  for (size_t i = 0; i < kGrid.size(); ++i) {
    SCOPED_TRACE(kGrid[i]);
    const std::string& line = items[16 + i];
    EXPECT_NE(std::string::npos, line.find(" name=\"" + kGrid[i] + "\"")) << line;
    const bool cell = i >= 2 && i % 2 == 1;
    EXPECT_NE(std::string::npos,
              line.find("role=" + std::to_string(cell ? ROLE_SYSTEM_CELL
                                                 : i < 2 ? ROLE_SYSTEM_COLUMNHEADER
                                                         : ROLE_SYSTEM_ROWHEADER)))
        << line;
    EXPECT_NE(std::string::npos, line.find(cell ? "action=\"Choose\"" : "action=\"\"")) << line;
  }
  // The default action opened Tasks' menu; Outlook picked is shown, not saved yet.
  EXPECT_EQ("grid 8 done", report.Value("acc-do"));
  EXPECT_NE(std::string::npos,
            items[16 + 10 + 7].find("name=\"Tasks, Sync Mode: Sync with Outlook (not saved)\""))
      << items[16 + 10 + 7];
  EXPECT_NE(std::string::npos, items[36].find("name=\"Save Now!\" action=\"Press\""));
  EXPECT_NE(std::string::npos, items[37].find("name=\"Cancel\" action=\"Press\""));
  EXPECT_EQ(0u, items[38].find("3 role=" + std::to_string(ROLE_SYSTEM_TABLE))) << items[38];
  EXPECT_EQ("grid item=\"Tasks, Sync Mode: Sync with Outlook (not saved)\"",
            report.Value("focus"));
  EXPECT_EQ("SgTasksCn.dll", LibraryOf(pc_, "PTod"));  // nothing saved
}

}  // namespace
