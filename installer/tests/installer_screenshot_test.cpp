// On a real display (Xvfb): the installer's pages, the setup dialog it runs and the
// uninstaller's pages saved as PNGs in <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "installer_test_support.h"
#include "screenshot_files.h"
#include "simulated_pc.h"

namespace {

TEST(InstallerScreenshots, InstallerPagesAndUninstallerConfirmation) {
  testbed::LetWineDrawFrames();
  installtest::DeleteUninstallEntry();
  testbed::SimulatedPc pc("Installer.Screens");
  pc.InstallPalmDesktop("4.1.4");
  installtest::RegisterPalmDesktopConduits(pc);
  std::string dir = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);

  // No /D: the folder page shows the installer's own default folder, the PC's installation
  // folder.
  std::string report = installtest::Drive(pc, installtest::InstallerPath(), {},
                                          {"--target", "2", "--screenshots", dir + "\\installer"});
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
