// A program for the runner's test, run under wine-run.sh: writes into its prefix's files in
// place (as Wine and programs may), or waits to be killed.
//   prefix_writer write            overwrites the start of system.reg and win.ini in place
//   prefix_writer wait <marker>    writes the prefix's path into <marker>, then sleeps
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "unix_path.h"

namespace {

const char kMark[] = ";written in place by the runner's test\r\n";

// Writes over the first bytes of an existing file, keeping the same file (no new one, no
// truncation): what a hard-linked copy would share with its template.
bool WriteInPlace(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "prefix_writer: can't open %s (error %lu)\n", path.c_str(), GetLastError());
    return false;
  }
  DWORD written = 0;
  bool ok = WriteFile(file, kMark, sizeof kMark - 1, &written, nullptr) &&
            written == sizeof kMark - 1;
  CloseHandle(file);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const char* prefix = getenv("WINEPREFIX");  // the Unix environment reaches Wine's programs
  if (!prefix || argc < 2) return 2;
  const std::string root = WindowsPathFromUnix(prefix);
  if (strcmp(argv[1], "write") == 0) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    bool ok = WriteInPlace(root + "\\system.reg") &&
              WriteInPlace(std::string(windows) + "\\win.ini");
    printf("%s\n", prefix);
    return ok ? 0 : 1;
  }
  if (strcmp(argv[1], "wait") == 0 && argc == 3) {
    FILE* marker = fopen(WindowsPathFromUnix(argv[2]).c_str(), "w");
    if (!marker) return 1;
    fprintf(marker, "%s\n", prefix);
    fclose(marker);
    Sleep(600000);
    return 0;
  }
  return 2;
}
