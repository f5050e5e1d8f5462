// The one launcher of the UI drivers and benchmarks.
#include "program_launch.h"

#include <vector>

bool LaunchProgram(const std::string& commandLine, const std::string& directory,
                   const std::string& desktop, PROCESS_INFORMATION* started) {
  *started = PROCESS_INFORMATION();
  // CreateProcessA may write into the command line: it gets a copy of its own.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  std::vector<char> desktopName(desktop.begin(), desktop.end());
  desktopName.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  if (!desktop.empty()) startup.lpDesktop = desktopName.data();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, started)) {
    *started = PROCESS_INFORMATION();
    return false;
  }
  CloseHandle(started->hThread);
  started->hThread = nullptr;
  return true;
}
