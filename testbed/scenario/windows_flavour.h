// Which Windows the testbed runs in: a 32-bit one, or a 64-bit one where the testbed, like
// HotSync Manager, Palm Desktop and the product, runs as a 32-bit program under WoW64.
#ifndef PW_TESTBED_SCENARIO_WINDOWS_FLAVOUR_H
#define PW_TESTBED_SCENARIO_WINDOWS_FLAVOUR_H

namespace testbed {

bool RunsOn64BitWindows();
// "win64" or "win32", the names the test runner gives the two Windows.
const char* WindowsFlavourName();

}  // namespace testbed

#endif
