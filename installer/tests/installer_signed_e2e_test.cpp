// The signed release's installer (made by signed_dist_test.sh with a throwaway certificate)
// works as the unsigned one: installed as a user would, the signed dispatchers synchronise
// through HotSync, and its signed uninstaller puts Palm Desktop back.
#include <gtest/gtest.h>

#include <string>

#include "installer_test_support.h"
#include "simulated_pc.h"
#include "unix_path.h"

namespace {

using installtest::Describe;
using testbed::FileExists;
using testbed::SimulatedPc;

TEST(SignedInstaller, InstallsSynchronisesAndUninstallsAsTheUnsignedOne) {
  installtest::DeleteUninstallEntry();
  SimulatedPc pc("Installer.Signed");
  installtest::PreparePc(pc, "Hanna");

  std::string report =
      installtest::InstallAsUserWith(WindowsPathFromUnix(PW_SIGNED_INSTALLER_PATH), pc);
  EXPECT_NE(std::string::npos, report.find("setup target: 2")) << report;
  EXPECT_TRUE(FileExists(pc.InstallDir() + "\\uninstall.exe"));

  pc.RunHotSync("Hanna");
  std::string journal;
  for (const std::string& line : pc.Journal()) journal += line + "\n";
  EXPECT_NE(std::string::npos, journal.find("SgTasksCn.dll")) << journal;
  EXPECT_NE(std::string::npos, journal.find("ocpTasksCn.dll")) << journal;

  ASSERT_EQ(0, installtest::UninstallSilently(pc));
  EXPECT_EQ(Describe(installtest::PalmDesktopConduits(pc)), Describe(pc.Registrations()));
  EXPECT_FALSE(FileExists(pc.InstallDir() + "\\PWTodoEx.dll"));
  installtest::DeleteUninstallEntry();
}

}  // namespace
