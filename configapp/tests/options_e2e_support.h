// Helpers of the options pages' end-to-end tests: a simulated PC past its first run, the
// steps that open a page, the driver's control lines, PocketMirror's tool notes and the
// shell's "open" of .log files pointed at a recording program.
#ifndef PW_CONFIGAPP_TESTS_OPTIONS_E2E_SUPPORT_H
#define PW_CONFIGAPP_TESTS_OPTIONS_E2E_SUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "config_test_support.h"
#include "simulated_pc.h"

namespace optionstest {

// The driver's report, pwlinkex.exe run through the driver and the paths of the build tree
// are the configuration program's end-to-end test support's.
using configtest::DriverReport;
using configtest::FromUnixPath;
using configtest::RunProgram;
using configtest::kCreators;

// Palm Desktop 4.1.4, Alice, her Palm Desktop conduits registered, the product installed
// and its first-run switch done already (FirstRun 0), so registrations stay as set.
void MakePc(testbed::SimulatedPc& pc);

// Navigation items of the frame (client points) and points of the pages' buttons and boxes
// (page points), where a user clicks.
extern const char kOptionItem[];     // "Option"
extern const char kAdvancedItem[];   // "Advanced"
extern const char kSaveButton[];
extern const char kReloadButton[];
extern const char kDisableBox[];
extern const char kDetailLogBox[];
extern const char kBackupBox[];
extern const char kViewLogButton[];
extern const char kPocketMirrorButton[];

// Opens the page through its navigation item, runs the steps, closes the program.
DriverReport OnPage(testbed::SimulatedPc& pc, const char* item,
                                const std::vector<std::string>& steps,
                                const std::vector<std::string>& options = {});

// One "control:" line of the driver, by field.
struct Control {
  std::string line;
  std::string Field(const std::string& name) const;  // "" when absent
  unsigned long Style() const;
  unsigned long ExStyle() const;
};
// The controls of the last "controls" step, by id.
std::map<int, Control> Controls(const DriverReport& report);

// corvane.ini of the installation directory; "<absent>" when the key is missing.
std::string Option(const testbed::SimulatedPc& pc, const char* key);
std::string PathSetting(const testbed::SimulatedPc& pc, const char* key);

// Registers the creator's conduit from a library path with the values the product's own
// registration would give (directory, file, priority 2).
void RegisterLibrary(testbed::SimulatedPc& pc, int application, const std::string& library);
// One line per registration, sorted by creator: the order of HotSync's entries is not
// part of a registration.
std::vector<std::string> SortedRegistrations(const testbed::SimulatedPc& pc);

// The blocks CCmgr.exe noted, one per run: "cwd=...", then "<creator> <library>" sorted.
std::vector<std::vector<std::string>> ToolRuns(const testbed::SimulatedPc& pc);

// .log files open with the recording program while alive; the files it was asked to open.
class LogAssociation {
 public:
  LogAssociation();
  ~LogAssociation();
  LogAssociation(const LogAssociation&) = delete;
  LogAssociation& operator=(const LogAssociation&) = delete;
  // Waits up to `timeoutMs` for the first file to arrive.
  std::vector<std::string> Opened(unsigned long timeoutMs = 10000) const;
};

}  // namespace optionstest

#endif
