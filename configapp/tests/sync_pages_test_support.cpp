// Running pwlinkex.exe through pwl_uidriver and reading what the driver printed.
#include "sync_pages_test_support.h"

#include "unix_path.h"

namespace syncpagestest {

namespace {

// Adds the quotes and escapes nothing, so the text must hold no quote of its own and not end in a
// backslash.
std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::vector<std::string> DriverReport::Values(const std::string& key) const {
  std::vector<std::string> values;
  const std::string prefix = key + ": ";
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    // A last line without a newline still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The colon and space in the prefix make the key match whole: "pixel page:15,5" doesn't pick
    // up "pixel page:15,55: 0,0,0".
    if (line.compare(0, prefix.size(), prefix) == 0) values.push_back(line.substr(prefix.size()));
    start = end + 1;
  }
  return values;
}

// An absent key and a key printed with nothing after it both give "".
std::string DriverReport::Value(const std::string& key) const {
  std::vector<std::string> values = Values(key);
  return values.empty() ? std::string() : values.back();
}

DriverReport RunProgram(testbed::SimulatedPc& pc, const std::vector<std::string>& programArguments,
                        const std::vector<std::string>& steps,
                        const std::vector<std::string>& options) {
  std::string command = Quote(WindowsPathFromUnix(PW_UIDRIVER_PATH));
  for (const std::string& option : options) command += " " + Quote(option);
  command += " " + Quote(pc.InstallDir() + "\\pwlinkex.exe");
  for (const std::string& argument : programArguments) command += " " + Quote(argument);
  // Both lists vary in length, so this marks where the program's arguments end and the steps
  // begin.
  command += " --";
  for (const std::string& step : steps) command += " " + Quote(step);
  DriverReport report;
  report.driverExit = pc.Run(command, &report.output, 180000);
  return report;
}

}  // namespace syncpagestest
