// Helpers of the setup program's end-to-end tests: running PWxSetup.exe through the UI
// driver in a simulated PC, reading its report, and the registrations the setup should make.
#ifndef PW_SETUPAPP_TESTS_SETUP_TEST_SUPPORT_H
#define PW_SETUPAPP_TESTS_SETUP_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "simulated_pc.h"

namespace setuptest {

// What the driver printed, one "key: value" line per observation.
struct DriverReport {
  int driverExit = -1;
  std::string output;
  bool Has(const std::string& key) const;
  std::string Value(const std::string& key) const;  // the last line with that key
};

// Runs InstallDir()\PWxSetup.exe with `setupArguments` through the driver with
// `driverOptions` (--vendor, --target, --ok, ...).
DriverReport RunSetup(testbed::SimulatedPc& pc, const std::vector<std::string>& setupArguments,
                      const std::vector<std::string>& driverOptions);
// The usual run: the installer's two arguments.
DriverReport RunSetup(testbed::SimulatedPc& pc, const std::vector<std::string>& driverOptions);

// SyncMode in corvane.ini of the installation directory; "" when absent.
std::string StoredSyncMode(const testbed::SimulatedPc& pc);

// The registration that choosing `target` (0 to 2) with vendor `syncMode` (1 to 3) on Palm
// Desktop `palmVersion` ("4.1.4", "6.0.0") gives each application, in application order.
std::vector<testbed::Registration> ExpectedRegistrations(const testbed::SimulatedPc& pc,
                                                         const std::string& palmVersion,
                                                         int target, int syncMode);

// One line per registration, for comparisons that print well.
std::string Describe(const testbed::Registration& r);
std::vector<std::string> Describe(const std::vector<testbed::Registration>& registrations);

// A value of the current user's "Software\U.S. Robotics\Pilot Desktop\Application<n>" entry,
// as a text without terminating zeros; "" when absent.
std::string ApplicationValue(int n, const char* name);
int ApplicationCount();

extern const char kSuccessText[];
extern const char kSuccessCaption[];

}  // namespace setuptest

#endif
