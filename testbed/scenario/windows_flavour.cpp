// Which Windows the testbed runs in, asked of Windows itself.
#include "windows_flavour.h"

#include <windows.h>

namespace testbed {

bool RunsOn64BitWindows() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

const char* WindowsFlavourName() { return RunsOn64BitWindows() ? "win64" : "win32"; }

}  // namespace testbed
