// A screenshot of the setup dialog as a person sees it, saved in the build tree
// (screenshots/setup_dialog.png). Runs on a real display (Xvfb), not the null driver.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "setup_test_support.h"
#include "simulated_pc.h"
#include "unix_path.h"

namespace {

// The test display has no window manager: windows that Wine hands to none get their
// caption and frame drawn by Wine itself, as Windows would draw them.
void LetWineDrawFrames() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  static const char kNo[] = "N";
  RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(kNo), sizeof(kNo));
  RegCloseKey(key);
}

TEST(SetupScreenshot, SavesTheOpenDialog) {
  LetWineDrawFrames();
  testbed::SimulatedPc pc("Setup.Screenshot");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallPocketMirror();
  pc.InstallCompanionLink();
  pc.InstallProduct();

  const std::string folder = WindowsPathFromUnix(PW_SCREENSHOT_DIR);
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\setup_dialog.png";
  DeleteFileA(path.c_str());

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

}  // namespace
