// On a real display (Xvfb): the installer's pages, the setup dialog it runs, the update page
// of an installation over an earlier one and the uninstaller's pages, saved as PNGs in
// <build>/screenshots/ for a person to look at; and the finish page of an installation whose
// setup could not switch HotSync's settings.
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

  // Installing again: the update page in place of the folder page.
  report = installtest::Drive(pc, installtest::InstallerPath(), {},
                              {"--screenshots", dir + "\\installer-update", "--stop-at", "&Install"});
  EXPECT_NE(std::string::npos, report.find("installer-update-2.png")) << report;
  EXPECT_NE(std::string::npos, report.find("header=\"Update Pairwell Ex\"")) << report;

  report = installtest::Drive(pc, pc.InstallDir() + "\\uninstall.exe", {},
                              {"--screenshots", dir + "\\uninstaller"});
  EXPECT_NE(std::string::npos, report.find("uninstaller-1.png")) << report;
  EXPECT_FALSE(testbed::FileExists(pc.InstallDir() + "\\pwlinkex.exe")) << report;
  std::printf("%s", report.c_str());
  installtest::DeleteUninstallEntry();
}

TEST(InstallerScreenshots, FinishPageOfAnIncompleteSetup) {
  testbed::LetWineDrawFrames();
  installtest::DeleteUninstallEntry();
  testbed::SimulatedPc pc("Installer.ScreensIncomplete");
  installtest::PreparePc(pc, "Hanna");
  for (const char* function : {"CmRemoveConduitByCreatorID", "CmRemoveSystemConduitByCreatorID",
                               "CmInstallCreator", "CmInstallSystemCreator"}) {
    pc.InjectCondMgrFault(function, -1);
  }
  std::string dir = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  std::string shot = testbed::FreshScreenshot(dir, "installer-setup-incomplete.png");

  // Every page is shot on the way (the same as installer-<n>.png); only the finish page is kept.
  std::string report = installtest::InstallAsUser(
      pc, {"--screenshots", pc.Root() + "\\page", "--uncheck", "Start Pairwell Ex now"});
  size_t finish = report.find("button=\"&Finish\"");
  ASSERT_NE(std::string::npos, finish) << report;
  size_t line = report.find("screenshot: ", finish);
  ASSERT_NE(std::string::npos, line) << report;
  line += 12;
  std::string page = report.substr(line, report.find(".png", line) + 4 - line);
  ASSERT_TRUE(CopyFileA(page.c_str(), shot.c_str(), FALSE)) << page << "\n" << report;
  std::printf("%s", report.c_str());
  installtest::DeleteUninstallEntry();
}

}  // namespace
