// The dispatcher conduit's exports and its load and unload hooks.
#include <windows.h>

#include "conduit_abi.h"
#include "conduit_info.h"
#include "dispatcher_state.h"
#include "environment.h"
#include "module.h"
#include "open_conduit.h"
#include "text.h"

namespace {

const char kConfigurationProgram[] = "pwlinkex.exe";

// pwlinkex.exe beside this library, with the argument that opens its sync mode page.
void StartConfigurationProgram() {
  char program[kPathSize];
  if (!GetModuleDirectory(ThisModule(), program) ||
      !AppendText(program, kConfigurationProgram)) {
    return;
  }
  char commandLine[kPathSize + 8];
  if (!FormatText(commandLine, sizeof commandLine, "\"%s\" 1", program)) return;
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process;
  if (CreateProcessA(program, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace

extern "C" {

// Nothing escapes into HotSync's process: the dispatcher is built without exceptions and
// allocates only through functions that report failure as a null pointer.
long __cdecl OpenConduit(void* host, void* record) { return DispatchHotSync(host, record); }

long __cdecl GetConduitName(char* buffer, unsigned short length) {
  return ConduitName(buffer, length);
}

long __cdecl GetConduitVersion(void) { return kDispatcherVersion; }

long __cdecl GetConduitInfo(long kind, void* /*reserved*/, void* buffer, unsigned long* size) {
  return ConduitInfo(kind, buffer, size);
}

// Also exported as ConfigureConduit; its arguments, if any, are not read.
long __cdecl CfgConduit(void) {
  StartConfigurationProgram();
  return 0;
}

// The library's entry point itself: no runtime start-up code runs before or after it.
BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID reserved) {
  // A null reserved pointer at detach means FreeLibrary; otherwise the process is ending
  // and the user library may already be gone.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) ReleaseUserLibrary();
  return TRUE;
}

}  // extern "C"
