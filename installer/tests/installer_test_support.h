// Helpers of the installer's end-to-end tests: running the installer and the uninstaller in
// a simulated PC, silently or driven as a user would, and reading back what they left.
#ifndef PW_INSTALLER_TESTS_INSTALLER_TEST_SUPPORT_H
#define PW_INSTALLER_TESTS_INSTALLER_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulated_pc.h"

namespace installtest {

extern const char kUninstallKey[];  // under HKEY_CURRENT_USER
extern const char* const kShippedFiles[8];
extern const char kSavedFile[];  // the registrations from before Pairwell Ex, in its folder
extern const char kHotSyncUser[];  // the HotSync user of the installer tests' PCs

// Palm Desktop 4.1.4's own conduits for the four applications, as it registers them.
std::vector<testbed::Registration> PalmDesktopConduits(const testbed::SimulatedPc& pc);
void RegisterPalmDesktopConduits(testbed::SimulatedPc& pc);
// A PC as the user has it before the installation: Palm Desktop 4.1.4 with its own conduits
// registered and one HotSync user.
void PreparePc(testbed::SimulatedPc& pc, const char* user);

// build/dist/PairwellEx-<version>-setup.exe, as a Windows path.
std::string InstallerPath();

// Runs the installer with /S into the PC's installation directory; returns its exit code.
int InstallSilently(testbed::SimulatedPc& pc, std::string* output = nullptr);
// The same with another build of the installer (a Windows path), and switches before /D.
int InstallSilentlyWith(const std::string& installer, testbed::SimulatedPc& pc,
                        std::string* output = nullptr, const std::string& switches = "");
// Runs the program through the install driver with its arguments and driver options.
std::string Drive(testbed::SimulatedPc& pc, const std::string& program,
                  const std::vector<std::string>& arguments,
                  const std::vector<std::string>& driverOptions = {});
// The installer, every page accepted, "Sync with both Palm Desktop and Outlook" in the
// setup dialog.
std::string InstallAsUser(testbed::SimulatedPc& pc, const std::vector<std::string>& options = {});
std::string InstallAsUserWith(const std::string& installer, testbed::SimulatedPc& pc,
                              const std::vector<std::string>& options = {});
// The uninstall entry's QuietUninstallString, run and waited for (with NSIS's copy of the
// uninstaller in the temporary folder); returns its exit code.
int UninstallSilently(testbed::SimulatedPc& pc);

// A value of the uninstall entry; "" when absent. DWORD values as decimal text.
std::string UninstallValue(const char* name);
void DeleteUninstallEntry();
// The Start menu folder of the product.
std::string StartMenuFolder();

// One line per registration, in application order.
std::string Describe(const std::vector<testbed::Registration>& registrations);

// A name in the PC's installation folder.
std::string InInstallDir(const testbed::SimulatedPc& pc, const std::string& name);

// An installer test: no uninstall entry before it or after it, so a test starts from a PC on
// which Pairwell Ex was never installed whatever the previous one left.
class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override { DeleteUninstallEntry(); }
  void TearDown() override { DeleteUninstallEntry(); }

  static void PreparePc(testbed::SimulatedPc& pc) { installtest::PreparePc(pc, kHotSyncUser); }
};

}  // namespace installtest

#endif
