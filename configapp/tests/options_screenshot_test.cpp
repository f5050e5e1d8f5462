// Screenshots of the options page and the advanced options page as a person sees them,
// saved in the build tree (screenshots/options.png, advanced.png,
// advanced_checked.png), with chosen pixels checked: the page blue behind the
// transparent check boxes, the labels' colours. Runs on a real display (Xvfb).
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "options_e2e_support.h"
#include "screenshot_files.h"
#include "simulated_pc.h"

namespace {

using optionstest::DriverReport;

const char kPageBlue[] = "58,110,165";

void ExpectShot(const DriverReport& report, const std::string& path) {
  std::string shot;
  for (const std::string& value : report.Values("screenshot")) {
    if (value.find(path + " ") == 0) shot = value;
  }
  ASSERT_FALSE(shot.empty()) << report.output;
  size_t colours = shot.find("colours=");
  ASSERT_NE(std::string::npos, colours) << shot;
  EXPECT_GE(atoi(shot.c_str() + colours + 8), 8) << shot;
  std::string png = testbed::ReadWholeFile(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
}

TEST(OptionsScreenshot, BothPagesAndACheckedBox) {
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Options.Screenshot");
  optionstest::MakePc(pc);
  pc.InstallPocketMirror();
  pc.SetSetting("PWWOption", "BackupEnable", "1");
  const std::string folder = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  const std::string options = testbed::FreshScreenshot(folder, "options.png");
  const std::string advanced = testbed::FreshScreenshot(folder, "advanced.png");
  const std::string checked = testbed::FreshScreenshot(folder, "advanced_checked.png");

  DriverReport report = optionstest::RunProgram(
      pc, {},
      {"click", optionstest::kOptionItem, "sleep", "500", "screenshot", options,
       "pixel", "page:380,250", "pixel", "page:12,225",
       "click", optionstest::kAdvancedItem, "sleep", "500", "screenshot", advanced,
       "pixel", "page:246,108", "pixel", "page:12,78",
       "click", optionstest::kDisableBox, "sleep", "500", "screenshot", checked,
       "pixel", "page:246,108", "wmclose", "exit"},
      {"--desktop", "PWOptionsShot"});
  ExpectShot(report, options);
  ExpectShot(report, advanced);
  ExpectShot(report, checked);
  // The page blue far from any text, and behind a check box, checked or not.
  EXPECT_EQ(kPageBlue, report.Value("pixel page:380,250")) << report.output;
  std::vector<std::string> box = report.Values("pixel page:246,108");
  ASSERT_EQ(2u, box.size()) << report.output;
  EXPECT_EQ(kPageBlue, box[0]);
  EXPECT_EQ(kPageBlue, box[1]);
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

}  // namespace
