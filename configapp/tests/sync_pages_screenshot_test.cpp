// The sync target and sync mode pages on a real display: pictures in build/screenshots/ for
// a person to look at, and chosen pixels of the grids read from the screen.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "simulated_pc.h"
#include "screenshot_files.h"

namespace {

using configtest::DriverReport;

const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kPalmFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                   "SgMemosCn.dll"};
const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};

std::string Shot(const char* name) {
  return testbed::ScreenshotFolder(PW_SCREENSHOT_DIR) + "\\" + name;
}

void PreparePc(testbed::SimulatedPc& pc) {
  pc.InstallPalmDesktop("4.1.4");
  // HotSync users as a household names them.
  pc.AddUser(1001, "Anna Berger");
  pc.AddUser(1002, "Tom Berger");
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

// The note that takes the hint's place, as a user meets it: Tasks set to both sides and
// saved, then Outlook's Tasks mode picked fast while Palm Desktop runs first; after saving
// "Microsoft Outlook First" the note is about Palm Desktop's fast mode instead. The yellow
// of the hint's line is counted in frame coordinates (the page lies at 188, 50), and its
// page's last 15 pixels must stay clear: a line that long would be cut at the edge.
TEST(SyncPagesScreenshot, SyncModeNoteOnFastForTheSideThatRunsSecond) {
  testbed::SimulatedPc pc("Config.Screenshot.SyncModeNote");
  PreparePc(pc);
  const std::string band = "find-colour 255,255,0 208,270,575,286";
  const std::string edge = "find-colour 255,255,0 560,270,575,286";
  const std::vector<std::string> count = {"sleep", "300", "find-colour", "255,255,0",
                                          "208,270,575,286", "find-colour", "255,255,0",
                                          "560,270,575,286"};
  const std::vector<std::string> tasksOutlookFast = {"release", "page:310,155", "menu",
                                                     "down,down,return"};
  std::vector<std::string> steps = {
      "click", "97,100", "release", "page:210,155", "menu", "b", "click", "page:160,230",
      "sleep", "300", "click", "97,126"};
  steps.insert(steps.end(), count.begin(), count.end());  // 0: the hint
  steps.insert(steps.end(), tasksOutlookFast.begin(), tasksOutlookFast.end());
  steps.insert(steps.end(), count.begin(), count.end());  // 1: the note on Outlook
  steps.insert(steps.end(), {"screenshot", Shot("sync_mode_note.png"), "release",
                             "page:310,155", "menu", "down,return"});
  steps.insert(steps.end(), count.begin(), count.end());  // 2: Full again, the hint
  steps.insert(steps.end(), tasksOutlookFast.begin(), tasksOutlookFast.end());
  steps.insert(steps.end(), {"click", "97,152", "select", "1406", "1", "click", "page:60,230",
                             "messagebox", "click", "97,126"});
  steps.insert(steps.end(), count.begin(), count.end());  // 3: Outlook first, the hint
  steps.insert(steps.end(), {"release", "page:170,155", "menu", "down,down,return"});
  steps.insert(steps.end(), count.begin(), count.end());  // 4: the note on Palm Desktop
  steps.insert(steps.end(), {"screenshot", Shot("sync_mode_note_palm.png"), "key", "escape"});
  DriverReport report = configtest::RunProgram(pc, {}, steps);
  ExpectSaved(report, "sync_mode_note.png");
  ExpectSaved(report, "sync_mode_note_palm.png");
  const std::vector<std::string> lines = report.Values(band);
  ASSERT_EQ(5u, lines.size()) << report.output;
  EXPECT_GT(atoi(lines[0].c_str()), 100) << "the hint is drawn";
  EXPECT_NE(lines[0], lines[1]) << "the note on Outlook";
  EXPECT_EQ(lines[0], lines[2]) << "Full Synchronize brings the hint back";
  EXPECT_EQ(lines[0], lines[3]) << "fast on Outlook is fine when it runs first";
  EXPECT_NE(lines[0], lines[4]) << "the note on Palm Desktop";
  EXPECT_NE(lines[1], lines[4]) << "a line of its own for each side";
  EXPECT_EQ(std::vector<std::string>(5, "0"), report.Values(edge)) << "nothing cut at the edge";
  EXPECT_EQ("1", configtest::Setting(pc, "PWWOption", "SyncSequence"));
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// A one-time action as a user sets it: "PC to Handheld" on Outlook's Tasks asks first (the
// question photographed on its own), Yes; the cell then says "(once)" and the hint line what
// the next HotSync does, whole: nothing yellow in the page's last 15 pixels.
TEST(SyncPagesScreenshot, SyncModeOneTimeQuestionAndThePendingCell) {
  testbed::SimulatedPc pc("Config.Screenshot.SyncModeOnce");
  PreparePc(pc);
  testbed::LetWineDrawFrames();  // the question box's caption and frame, with no window manager
  std::vector<std::string> steps = {
      "click", "97,126", "sleep", "300", "release", "page:310,155", "menu", "down,down,down,return",
      "screenshot-box", Shot("sync_mode_once_question.png"), "answer", "yes",
      "move", "page:60,125", "sleep", "500", "screenshot", Shot("sync_mode_once.png"),
      "find-colour", "255,255,0", "208,270,575,286", "find-colour", "255,255,0",
      "560,270,575,286", "key", "escape"};
  DriverReport report = configtest::RunProgram(pc, {}, steps);
  ExpectSaved(report, "sync_mode_once.png");
  EXPECT_EQ(0u, report.Value("screenshot-box").find(Shot("sync_mode_once_question.png")))
      << report.output;
  EXPECT_NE(std::string::npos, report.output.find("message box answered: yes")) << report.output;
  EXPECT_GT(atoi(report.Value("find-colour 255,255,0 208,270,575,286").c_str()), 100)
      << report.output;
  EXPECT_EQ("0", report.Value("find-colour 255,255,0 560,270,575,286")) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

}  // namespace
