// Finding NSIS's running copy of the uninstaller among the processes.
#include "uninstaller_wait.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string.h>

// Looks for the uninstaller's temporary copy by process name, ignoring case, and polls until it is
// gone. A failed snapshot counts as not running, which ends the wait as a success.
bool UninstallerCopyRunning() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot, &entry); more && !found;
       more = Process32Next(snapshot, &entry)) {
    const char* name = entry.szExeFile;
    found = _stricmp(name, "Un.exe") == 0 || _strnicmp(name, "Un_", 3) == 0 ||
            _strnicmp(name, "Au_", 3) == 0;
  }
  CloseHandle(snapshot);
  return found;
}

bool WaitForUninstallerCopy(unsigned long timeoutMs) {
  DWORD start = GetTickCount();
  while (UninstallerCopyRunning()) {
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to zero
    // during the wait.
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(100);
  }
  return true;
}
