// The sync target and sync mode pages on a real display: pictures in build/screenshots/ for
// a person to look at, and chosen pixels of the grids read from the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "simulated_pc.h"
#include "unix_path.h"

namespace {

using configtest::DriverReport;

const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kPalmFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                   "SgMemosCn.dll"};
const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};

std::string Shot(const char* name) {
  return WindowsPathFromUnix(PW_SCREENSHOT_DIR) + "\\" + name;
}

void PreparePc(testbed::SimulatedPc& pc) {
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1001, "Alice");
  pc.AddUser(1002, "Bob");
  for (int i = 0; i < 4; ++i) {
    testbed::Registration r;
    r.creator = kCreators[i];
    r.library = pc.PalmDir() + "\\" + kPalmFiles[i];
    r.directory = kDataFolders[i];
    r.file = std::string(kDataFolders[i]) + ".dat";
    pc.Register(r);
  }
  pc.InstallProduct();
  pc.SetSetting("PWWOption", "FirstRun", "0");
}

// "screenshot: <path> <width>x<height> colours=<n>" once the picture is written.
void ExpectSaved(const DriverReport& report, const char* name) {
  bool saved = false;
  for (const std::string& line : report.Values("screenshot")) {
    if (line.find(Shot(name) + " 636x358") == 0) saved = true;
  }
  EXPECT_TRUE(saved) << report.output;
}

// Page coordinates of the grid's painted pixels: the grid lies at (10, 50), its painted
// rows are 29 high from y 31, the label line at x 101.
TEST(SyncPagesScreenshot, SyncTargetPageBeforeAndAfterAPick) {
  testbed::SimulatedPc pc("Config.Screenshot.SyncTarget");
  PreparePc(pc);
  std::vector<std::string> steps = {
      "click", "97,100", "sleep", "300", "screenshot", Shot("sync_target.png"),
      // Contacts to Outlook, then the mouse over Tasks: its row is hot, the buttons shown.
      "release", "page:210,95", "menu", "o", "move", "page:210,155", "sleep", "300",
      "screenshot", Shot("sync_target_modified.png"),
      "pixel", "page:15,55", "pixel", "page:120,145", "pixel", "page:120,85",
      "pixel", "page:111,100", "pixel", "page:151,227",
      // "Save Now!" under the mouse repaints the page, and the grid after it.
      "move", "page:160,230", "sleep", "300", "pixel", "page:360,115", "key", "escape"};
  DriverReport report = configtest::RunProgram(pc, {}, steps);
  ExpectSaved(report, "sync_target.png");
  ExpectSaved(report, "sync_target_modified.png");
  EXPECT_EQ("224,224,224", report.Value("pixel page:360,115")) << "cell after a page repaint";
  EXPECT_EQ("0,0,0", report.Value("pixel page:15,55")) << "header";
  EXPECT_EQ("255,255,255", report.Value("pixel page:120,145")) << "hot cell";
  EXPECT_EQ("224,224,224", report.Value("pixel page:120,85")) << "other cell";
  EXPECT_EQ("192,192,255", report.Value("pixel page:111,100")) << "grid line";
  EXPECT_EQ("255,255,255", report.Value("pixel page:151,227")) << "the box of Save Now!";
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// PocketMirror XT chosen but not installed: the row's menu offers Outlook grayed.
TEST(SyncPagesScreenshot, SyncTargetMenuWithATargetNotInstalled) {
  testbed::SimulatedPc pc("Config.Screenshot.SyncTargetDisabled");
  PreparePc(pc);
  pc.SetSetting("PWWOption", "SyncMode", "2");
  std::vector<std::string> steps = {
      "click", "97,100", "sleep", "300", "release", "page:210,125", "sleep", "500",
      "screenshot", Shot("sync_target_menu_disabled.png"), "menu", "escape", "key", "escape"};
  DriverReport report = configtest::RunProgram(pc, {}, steps);
  ExpectSaved(report, "sync_target_menu_disabled.png");
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

TEST(SyncPagesScreenshot, SyncModePageAndItsModeMenu) {
  testbed::SimulatedPc pc("Config.Screenshot.SyncMode");
  PreparePc(pc);
  std::vector<std::string> steps = {
      "click", "97,126", "sleep", "300", "screenshot", Shot("sync_mode.png"),
      "pixel", "page:254,85",
      "release", "page:170,125", "sleep", "500", "screenshot", Shot("sync_mode_menu.png"),
      "menu", "escape", "pixel", "page:120,115", "key", "escape"};
  DriverReport report = configtest::RunProgram(pc, {}, steps);
  ExpectSaved(report, "sync_mode.png");
  ExpectSaved(report, "sync_mode_menu.png");
  EXPECT_EQ("224,224,224", report.Value("pixel page:254,85")) << "Outlook cell of Contacts";
  EXPECT_EQ("255,255,255", report.Value("pixel page:120,115")) << "the hot cell";
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

}  // namespace
