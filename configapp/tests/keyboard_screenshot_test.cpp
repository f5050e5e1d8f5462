// The focus cue as a person sees it, on a real display (Xvfb): none while the program has
// only been looked at (screenshots/focus_before_key.png), the system's dotted rectangle on
// the focused navigation item once a key has been pressed (focus_after_key.png), and on a
// grid cell and a page's text button (focus_grid.png, focus_button.png).
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "screenshot_files.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::RunProgram;

int Count(const DriverReport& report, const std::string& step) {
  return atoi(report.Value(step).c_str());
}

// The cue inverts what it is drawn on: the selected item's grey (192, 192, 192) becomes
// (63, 63, 63), a grid cell's grey (224, 224, 224) becomes (31, 31, 31), the page blue
// (58, 110, 165) becomes (197, 145, 90).
const char kOnSelectedItem[] = "63,63,63";
const char kStartItem[] = "35,65,160,83";          // frame client coordinates
const char kSyncModeItem[] = "35,91,160,109";
const char kOnGridCell[] = "31,31,31";
const char kFirstTargetCell[] = "299,131,564,160";  // Contacts' cell of the sync target grid
const char kOnPageBlue[] = "197,145,90";
const char kSaveNowButton[] = "333,269,423,291";    // around "Save Now!"

TEST(KeyboardScreenshot, TheFocusCueShowsOnlyAfterTheFirstKey) {
  // Text in its exact colour; menus that stay open without a window manager.
  testbed::KeepTextColoursExact();
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Config.Keyboard.Screenshot");
  configtest::PreparePc(pc);
  pc.SetSetting("PWWOption", "FirstRun", "0");
  const std::string folder = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  const std::string before = testbed::FreshScreenshot(folder, "focus_before_key.png");
  const std::string after = testbed::FreshScreenshot(folder, "focus_after_key.png");
  const std::string grid = testbed::FreshScreenshot(folder, "focus_grid.png");
  const std::string button = testbed::FreshScreenshot(folder, "focus_button.png");

  DriverReport report = RunProgram(
      pc, {},
      {"sleep", "300", "focus", "screenshot", before, "find-colour", kOnSelectedItem, kStartItem,
       "key", "home", "screenshot", after, "find-colour", kOnSelectedItem, kStartItem,
       "keys", "down,return,tab", "sleep", "300", "screenshot", grid, "find-colour", kOnGridCell,
       kFirstTargetCell, "find-colour", kOnSelectedItem, kSyncModeItem, "key", "return", "menu",
       "p", "key", "tab", "sleep", "300", "screenshot", button, "find-colour", kOnPageBlue,
       kSaveNowButton, "key", "escape"},
      {"--desktop", "PWKeyboardScreenshot"});
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
  // The frame has the keyboard focus from the start, but shows no cue for it.
  EXPECT_EQ("frame item=\"Start\"", report.Value("focus")) << report.output;
  const std::string startCue = std::string("find-colour ") + kOnSelectedItem + " " + kStartItem;
  std::vector<std::string> start = report.Values(startCue);
  ASSERT_EQ(2u, start.size()) << report.output;
  EXPECT_EQ("0", start[0]) << report.output;
  EXPECT_GT(atoi(start[1].c_str()), 60) << report.output;
  EXPECT_GT(Count(report, std::string("find-colour ") + kOnGridCell + " " + kFirstTargetCell), 60)
      << report.output;
  // The page shown is selected in the list, but the keyboard is in the grid: no cue there.
  EXPECT_EQ("0", report.Value(std::string("find-colour ") + kOnSelectedItem + " " + kSyncModeItem))
      << report.output;
  EXPECT_GT(Count(report, std::string("find-colour ") + kOnPageBlue + " " + kSaveNowButton), 40)
      << report.output;
}

}  // namespace
