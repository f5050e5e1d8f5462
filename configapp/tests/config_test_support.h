// Helpers of the configuration program's end-to-end tests: a simulated PC with Palm Desktop,
// a user, its conduits registered and the product installed; pwlinkex.exe run through the
// UI driver; the driver's report.
#ifndef PW_CONFIGAPP_TESTS_CONFIG_TEST_SUPPORT_H
#define PW_CONFIGAPP_TESTS_CONFIG_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "simulated_pc.h"

namespace configtest {

// A Unix path of the build tree compiled into the test, as Wine sees it (Z:\...).
std::string FromUnixPath(const char* unixPath);

// What the driver printed, one "key: value" line per observation.
struct DriverReport {
  int driverExit = -1;
  std::string output;
  bool Has(const std::string& key) const;
  std::string Value(const std::string& key) const;  // the last line with that key
  std::vector<std::string> Values(const std::string& key) const;  // every one, in order
};

// Palm Desktop of `palmVersion` with one user and its own conduits registered for the four
// applications, and the product installed.
void PreparePc(testbed::SimulatedPc& pc, const std::string& palmVersion = "4.1.4");

// Runs InstallDir()\pwlinkex.exe with `programArguments` through the driver: `options`
// before the program, `steps` after it.
DriverReport RunProgram(testbed::SimulatedPc& pc, const std::vector<std::string>& programArguments,
                        const std::vector<std::string>& steps,
                        const std::vector<std::string>& options = {});

// A value of corvane.ini in the installation directory; `fallback` when absent.
std::string Setting(const testbed::SimulatedPc& pc, const char* section, const char* key,
                    const char* fallback = "");

// Points the prefix's file associations for .chm and the http and https protocols at the
// open recorder, which appends what it was asked to open to `journal`.
bool RecordShellOpens(const std::string& journal);
// The journal's lines, waiting up to `timeoutMs` for at least `count` of them.
std::vector<std::string> RecordedOpens(const std::string& journal, size_t count,
                                       unsigned long timeoutMs = 10000);

extern const char* const kCreators[4];          // PAdd, PDat, PTod, PMem
extern const char* const kDispatcherFiles[4];   // PWAddrEx.dll ...
extern const char* const kPalmConduitFiles[4];  // the Palm Desktop 4.1.4 conduits

}  // namespace configtest

#endif
