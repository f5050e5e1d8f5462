// Screenshots of the configuration program as a person sees it, saved in the build tree
// (screenshots/progress.png, start.png, start_hover.png), with chosen pixels checked: the
// page blue, the selected item's grey, the hovered item's yellow, the desktop through the
// cut-out. Runs on a real display (Xvfb), not the null driver.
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

class ConfigScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text in its exact colour; menus that stay open without a window manager.
    testbed::KeepTextColoursExact();
    testbed::LetWineDrawFrames();
    configtest::PreparePc(pc_);
    pc_.SetSetting("PWWOption", "FirstRun", "0");
    folder_ = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  }

  std::string Shot(const char* name) { return testbed::FreshScreenshot(folder_, name); }

  void ExpectPicture(const DriverReport& report, const char* step, const std::string& path,
                     const char* size) {
    const std::string shot = report.Value(step);
    ASSERT_EQ(0u, shot.find(path + " " + size + " ")) << report.output;
    size_t colours = shot.find("colours=");
    ASSERT_NE(std::string::npos, colours) << shot;
    EXPECT_GE(atoi(shot.c_str() + colours + 8), 8) << shot;  // not a blank window
    std::string png = testbed::ReadWholeFile(path);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
  }

  testbed::SimulatedPc pc_{"Config.Screenshot"};
  std::string folder_;
};

// A desktop of its own for each run: it gets the display driver of the moment, the real one.
const std::vector<std::string> kOnScreen = {"--desktop", "PWScreenshot"};

TEST_F(ConfigScreenshot, TheProgressWindowWhileTheConduitRegistryIsSlow) {
  pc_.InjectCondMgrDelay(100);
  const std::string path = Shot("progress.png");
  std::vector<std::string> options = kOnScreen;
  for (const char* option : {"--no-wait", "--timeout", "60000"}) options.push_back(option);
  DriverReport report = RunProgram(
      pc_, {}, {"wait-window", "UxFrame_Class", "sleep", "300", "screenshot-window", path,
                "wait-frame", "key", "escape"},
      options);
  ExpectPicture(report, "screenshot-window", path, "400x180");
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

TEST_F(ConfigScreenshot, TheStartPageWithStartSelected) {
  const std::string path = Shot("start.png");
  DriverReport report = RunProgram(
      pc_, {}, {"screenshot", path, "pixel", "560,295", "pixel", "40,67", "pixel", "0,0",
                "pixel", "-20,100", "find-colour", "0,0,128", "35,65,160,83", "key", "escape"},
      kOnScreen);
  ExpectPicture(report, "screenshot", path, "636x358");
  EXPECT_EQ("58,110,165", report.Value("pixel 560,295")) << report.output;  // the page blue
  EXPECT_EQ("192,192,192", report.Value("pixel 40,67")) << report.output;   // "Start" selected
  EXPECT_GT(atoi(report.Value("find-colour 0,0,128 35,65,160,83").c_str()), 20)
      << report.output;  // its navy label
  // Outside the outline the desktop shows, as it does beside the frame.
  EXPECT_EQ(report.Value("pixel -20,100"), report.Value("pixel 0,0")) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

TEST_F(ConfigScreenshot, TheStartPageWithANavigationItemHovered) {
  const std::string path = Shot("start_hover.png");
  DriverReport report = RunProgram(
      pc_, {}, {"move", "97,100", "screenshot", path, "find-colour", "255,255,0", "35,91,160,109",
                "find-colour", "255,255,0", "35,117,160,135", "pixel", "40,67", "key",
                "escape"},
      kOnScreen);
  ExpectPicture(report, "screenshot", path, "636x358");
  EXPECT_GT(atoi(report.Value("find-colour 255,255,0 35,91,160,109").c_str()), 20)
      << report.output;  // "Sync Mode" in yellow
  EXPECT_EQ("0", report.Value("find-colour 255,255,0 35,117,160,135")) << report.output;
  EXPECT_EQ("192,192,192", report.Value("pixel 40,67")) << report.output;  // Start still selected
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// A button hovered, clicked, and its page shown again from the navigation: the button is
// no longer drawn hovered, although the mouse never crossed the page again.
TEST_F(ConfigScreenshot, ThePageShownAgainDrawsNoButtonHovered) {
  DriverReport report = RunProgram(
      pc_, {}, {"move", "page:70,210", "find-colour", "255,255,0", "188,250,330,270",
                "click", "page:70,210", "click", "97,74", "page", "find-colour", "255,255,0",
                "188,250,330,270", "key", "escape"},
      kOnScreen);
  std::vector<std::string> yellow = report.Values("find-colour 255,255,0 188,250,330,270");
  ASSERT_EQ(2u, yellow.size()) << report.output;
  EXPECT_GT(atoi(yellow[0].c_str()), 20) << report.output;  // "Set Sync Mode" hovered
  EXPECT_EQ("0", yellow[1]) << report.output;
  EXPECT_EQ(0u, report.Value("page").find("\"Welcome to Pairwell Ex\"")) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// The real pointer, moved and clicked through the system's input queue.
TEST_F(ConfigScreenshot, RealInputHoversAndClicksLikeAUser) {
  std::vector<std::string> options = kOnScreen;
  options.push_back("--real-input");
  DriverReport report = RunProgram(
      pc_, {}, {"move", "97,152", "sleep", "300", "find-colour", "255,255,0", "35,143,160,161",
                "click", "97,178", "sleep", "300", "page", "key", "escape"},
      options);
  EXPECT_GT(atoi(report.Value("find-colour 255,255,0 35,143,160,161").c_str()), 20)
      << report.output;  // "Option" in yellow
  EXPECT_EQ(0u, report.Value("page").find("\"Set Advanced Options\"")) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

TEST_F(ConfigScreenshot, StartedWithAnArgumentUserSettingsIsSelected) {
  DriverReport report = RunProgram(pc_, {"1"}, {"pixel", "40,119", "pixel", "40,67", "key",
                                                "escape"},
                                   kOnScreen);
  EXPECT_EQ("192,192,192", report.Value("pixel 40,119")) << report.output;
  EXPECT_EQ("0,0,0", report.Value("pixel 40,67")) << report.output;  // "Start" not selected
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

}  // namespace
