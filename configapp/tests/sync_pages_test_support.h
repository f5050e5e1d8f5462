// Helpers of the sync pages' end-to-end tests: pwlinkex.exe run in a simulated PC through
// the UI driver, and the driver's report.
#ifndef PW_CONFIGAPP_TESTS_SYNC_PAGES_TEST_SUPPORT_H
#define PW_CONFIGAPP_TESTS_SYNC_PAGES_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "simulated_pc.h"

namespace syncpagestest {

// What the driver printed, one "key: value" line per observation.
struct DriverReport {
  int driverExit = -1;
  std::string output;
  std::string Value(const std::string& key) const;                // the last line with that key
  std::vector<std::string> Values(const std::string& key) const;  // every one, in order
};

// Runs InstallDir()\pwlinkex.exe with `programArguments` through the driver: `options`
// before the program, `steps` after it.
DriverReport RunProgram(testbed::SimulatedPc& pc, const std::vector<std::string>& programArguments,
                        const std::vector<std::string>& steps,
                        const std::vector<std::string>& options = {});

}  // namespace syncpagestest

#endif
