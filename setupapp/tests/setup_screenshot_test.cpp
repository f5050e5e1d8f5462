// A screenshot of the setup dialog as a person sees it, saved in the build tree
// (screenshots/setup_dialog.png). Runs on a real display (Xvfb), not the null driver.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "setup_test_support.h"
#include "screenshot_files.h"
#include "simulated_pc.h"

namespace {

TEST(SetupScreenshot, SavesTheOpenDialog) {
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Setup.Screenshot");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallPocketMirror();
  pc.InstallCompanionLink();
  pc.InstallProduct();

  const std::string path =
      testbed::FreshScreenshot(testbed::ScreenshotFolder(PW_SCREENSHOT_DIR), "setup_dialog.png");

  // A desktop of its own: it gets the display driver of the moment, the real one, whatever
  // desktop the runner's first Wine command made.
  setuptest::DriverReport report = setuptest::RunSetup(
      pc, {"--desktop", "PWScreenshot", "--screenshot", path, "--cancel"});
  const std::string shot = report.Value("screenshot");
  ASSERT_EQ(0u, shot.find(path + " ")) << report.output;
  // A blank or unreadable window gives one colour; the dialog's text, frame and icon more.
  size_t colours = shot.find("colours=");
  ASSERT_NE(std::string::npos, colours) << shot;
  EXPECT_GE(atoi(shot.c_str() + colours + 8), 4) << shot;

  std::string png = testbed::ReadWholeFile(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
  EXPECT_EQ("0", report.Value("exit code"));
}

// The dialog at 125, 150 and 200 % (setup_dialog_125.png, ...): its layout in dialog units
// grows with the font; at 100 % as before.
TEST(SetupScreenshot, SavesTheDialogAtEachDisplayScale) {
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Setup.Screenshot.Scale");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallProduct();
  int baseWidth = 0, baseHeight = 0;
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE("LogPixels " + std::to_string(dpi));
    ASSERT_TRUE(testbed::SetDisplayDpi(dpi));
    // The picture at 100 % is setup_dialog.png's: this one only gives the sizes.
    const std::string name = "setup_dialog_" + std::to_string(dpi * 100 / 96) + ".png";
    const std::string path = testbed::FreshScreenshot(
        dpi == 96 ? pc.Root() : testbed::ScreenshotFolder(PW_SCREENSHOT_DIR), name);
    setuptest::DriverReport report = setuptest::RunSetup(
        pc, {"--desktop", "PWScreenshot" + std::to_string(dpi), "--screenshot", path,
             "--cancel"});
    int width = 0, height = 0;
    const std::string shot = report.Value("screenshot");
    ASSERT_EQ(0u, shot.find(path + " ")) << report.output;
    ASSERT_EQ(2, sscanf(shot.c_str() + path.size() + 1, "%dx%d", &width, &height)) << shot;
    if (dpi == 96) {
      baseWidth = width;
      baseHeight = height;
    } else {
      // The font's pixel size rounds: the dialog units follow it within a few per cent.
      const double scale = dpi / 96.0;
      EXPECT_NEAR(baseWidth * scale, width, baseWidth * scale * 0.08) << report.output;
      EXPECT_NEAR(baseHeight * scale, height, baseHeight * scale * 0.1) << report.output;
    }
    EXPECT_EQ("0", report.Value("exit code"));
  }
  testbed::SetDisplayDpi(96);
}

// PocketMirror XT chosen but not installed: the warning that names the four applications.
TEST(SetupScreenshot, SavesTheWarning) {
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Setup.Screenshot.Warning");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallCompanionLink();
  pc.InstallProduct();
  const std::string path =
      testbed::FreshScreenshot(testbed::ScreenshotFolder(PW_SCREENSHOT_DIR), "setup_warning.png");
  setuptest::DriverReport report = setuptest::RunSetup(
      pc, {"--desktop", "PWScreenshotWarning", "--vendor", "1", "--target", "1",
           "--box-screenshot", path, "--ok"});
  EXPECT_EQ(0u, report.Value("screenshot").find(path + " ")) << report.output;
  EXPECT_EQ("2", report.Value("exit code"));
}

}  // namespace
