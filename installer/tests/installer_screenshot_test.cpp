// On a real display (Xvfb): the installer's pages, the setup dialog it runs and the
// uninstaller's pages saved as PNGs in <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "installer_test_support.h"
#include "simulated_pc.h"

namespace {

// The test display has no window manager: Wine draws the captions and frames itself, as
// Windows would.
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

std::string ScreenshotDir() {
  std::string path = std::string("Z:") + PW_SCREENSHOT_DIR;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

TEST(InstallerScreenshots, InstallerPagesAndUninstallerConfirmation) {
  LetWineDrawFrames();
  installtest::DeleteUninstallEntry();
  testbed::SimulatedPc pc("Installer.Screens");
  pc.InstallPalmDesktop("4.1.4");
  installtest::RegisterPalmDesktopConduits(pc);
  std::string dir = ScreenshotDir();

  std::string report =
      installtest::InstallAsUser(pc, {"--screenshots", dir + "\\installer"});
  EXPECT_NE(std::string::npos, report.find("installer-1.png")) << report;
  EXPECT_NE(std::string::npos, report.find("installer-setup.png")) << report;
  EXPECT_TRUE(testbed::FileExists(pc.InstallDir() + "\\pwlinkex.exe")) << report;

  report = installtest::Drive(pc, pc.InstallDir() + "\\uninstall.exe", {},
                              {"--screenshots", dir + "\\uninstaller"});
  EXPECT_NE(std::string::npos, report.find("uninstaller-1.png")) << report;
  EXPECT_FALSE(testbed::FileExists(pc.InstallDir() + "\\pwlinkex.exe")) << report;
  std::printf("%s", report.c_str());
  installtest::DeleteUninstallEntry();
}

}  // namespace
