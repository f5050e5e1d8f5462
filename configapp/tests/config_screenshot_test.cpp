// Screenshots of the configuration program as a person sees it, saved in the build tree
// (screenshots/start.png: the frame on the start page). Runs on a real display (Xvfb), not
// the null driver; the program is started and looked at through the UI driver.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "command_line.h"
#include "simulated_pc.h"
#include "unix_path.h"

namespace {

// The test display has no window manager: popup menus and frames are then Wine's own.
void LetWineManageNoWindows() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  static const char kNo[] = "N";
  RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(kNo), sizeof(kNo));
  RegCloseKey(key);
}

// The value of the driver's first "key: value" line for that key, empty when none.
std::string ReportValue(const std::string& output, const std::string& key) {
  size_t at = output.find(key + ": ");
  if (at == std::string::npos) return std::string();
  at += key.size() + 2;
  size_t end = output.find_first_of("\r\n", at);
  return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(ConfigScreenshot, SavesTheStartPage) {
  LetWineManageNoWindows();
  testbed::SimulatedPc pc("Config.Screenshot");
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1001, "Screenshot User");
  pc.InstallProduct();

  const std::string folder = WindowsPathFromUnix(PW_SCREENSHOT_DIR);
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\start.png";
  DeleteFileA(path.c_str());

  // A desktop of its own: it gets the display driver of the moment, the real one.
  std::string command = testbed::QuoteArgument(WindowsPathFromUnix(PW_CONFIG_DRIVER_PATH)) +
                        " --desktop PWConfigShot " +
                        testbed::QuoteArgument(pc.InstallDir() + "\\pwlinkex.exe") +
                        " -- page screenshot " + testbed::QuoteArgument(path) + " wmclose exit";
  std::string output;
  ASSERT_EQ(0, pc.Run(command, &output, 120000)) << output;
  EXPECT_EQ(0u, ReportValue(output, "page").find("\"Welcome to Pairwell Ex\"")) << output;
  const std::string shot = ReportValue(output, "screenshot");
  ASSERT_EQ(0u, shot.find(path + " 636x358 ")) << output;
  // The skin, the navigation, the page and its text give many colours; a blank or
  // unreadable screen one.
  size_t colours = shot.find("colours=");
  ASSERT_NE(std::string::npos, colours) << shot;
  EXPECT_GE(atoi(shot.c_str() + colours + 8), 8) << shot;

  std::string png = testbed::ReadWholeFile(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
  EXPECT_EQ("0", ReportValue(output, "exit code")) << output;
}

}  // namespace
