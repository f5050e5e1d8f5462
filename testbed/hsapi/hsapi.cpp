// HSAPI.DLL stand-in: records every HsSetAppStatus call in hsapi-calls.txt beside the library.
#include <windows.h>

#include <type_traits>

#include "module.h"
#include "standin_abi.h"
#include "standin_text.h"
#include "text.h"

extern "C" long __cdecl HsSetAppStatus(long status, long flags) {
  char path[MAX_PATH];
  char line[64];
  if (testbed::PathBesideModule(ThisModule(), "hsapi-calls.txt", path, sizeof(path)) &&
      FormatText(line, sizeof(line), "HsSetAppStatus(%ld, %ld)", status, flags)) {
    testbed::AppendLine(path, line);
  }
  return 0;  // callers don't examine it
}

static_assert(std::is_same<decltype(&HsSetAppStatus), testbed::SetAppStatusCall>::value, "");
