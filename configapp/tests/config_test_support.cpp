// Building the configuration program's simulated PC and running pwlinkex.exe through the UI
// driver.
#include "config_test_support.h"

#include <windows.h>

#include "text_lines.h"

namespace configtest {

// Prepares a simulated PC, runs the program on it through a driver process and turns the text left
// behind into values that tests can compare. PreparePc comes first, because RunProgram starts
// pwlinkex.exe from the install directory. RunProgram returns the driver's output in a
// DriverReport, which is parsed again on each query. RecordShellOpens must precede the action
// under test, and RecordedOpens then reads the same journal path. The four-entry arrays are
// parallel, so one index means the same application in each and their order must stay in step.
const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kDispatcherFiles[4] = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                         "PWMemoEx.dll"};
const char* const kPalmConduitFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll",
                                          "SgTasksCn.dll", "SgMemosCn.dll"};

namespace {

const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

const char kRecorderClass[] = "PairwellTest.Recorder";

// Writes the key's default value, creating the key if needed; the null value name selects that
// default.
bool SetClassText(const std::string& key, const std::string& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The length of a REG_SZ counts its terminating null, hence size() + 1.
  LONG status = RegSetValueExA(handle, nullptr, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

}  // namespace

// Prefixes the drive and flips the slashes: "/tmp/a" becomes "Z:\tmp\a".
std::string FromUnixPath(const char* unixPath) {
  std::string path = "Z:";
  for (const char* p = unixPath; *p; ++p) path += (*p == '/') ? '\\' : *p;
  return path;
}

bool DriverReport::Has(const std::string& key) const {
  return !Values(key).empty();
}

std::string DriverReport::Value(const std::string& key) const {
  std::vector<std::string> all = Values(key);
  return all.empty() ? "" : all.back();
}

std::vector<std::string> DriverReport::Values(const std::string& key) const {
  std::vector<std::string> values;
  for (const std::string& line : SplitLines(output)) {
    // The separator is part of the match, so key "box" does not pick up "boxes: 1". A line shorter
    // than the prefix simply compares unequal.
    if (line.compare(0, key.size() + 2, key + ": ") == 0) values.push_back(line.substr(key.size() + 2));
  }
  return values;
}

void PreparePc(testbed::SimulatedPc& pc, const std::string& palmVersion) {
  pc.InstallPalmDesktop(palmVersion);
  pc.AddUser(1001, "Alice");
  for (int i = 0; i < 4; ++i) {
    testbed::Registration r;
    r.creator = kCreators[i];
    r.library = pc.PalmDir() + "\\" + kPalmConduitFiles[i];
    r.directory = kDataFolders[i];
    r.file = std::string(kDataFolders[i]) + ".dat";
    r.priority = 2;
    pc.Register(r);
  }
  pc.InstallProduct();
}

DriverReport RunProgram(testbed::SimulatedPc& pc, const std::vector<std::string>& programArguments,
                        const std::vector<std::string>& steps,
                        const std::vector<std::string>& options) {
  // The command reads: driver, options, program, its arguments, a bare --, then the steps. Quote
  // adds quotes but escapes none inside the text.
  std::string command = Quote(FromUnixPath(PW_UIDRIVER_PATH));
  for (const std::string& option : options) command += " " + Quote(option);
  command += " " + Quote(pc.InstallDir() + "\\pwlinkex.exe");
  for (const std::string& argument : programArguments) command += " " + Quote(argument);
  command += " --";
  for (const std::string& step : steps) command += " " + Quote(step);
  DriverReport report;
  report.driverExit = pc.Run(command, &report.output, 120000);
  return report;
}

bool RecordShellOpens(const std::string& journal) {
  // The shell replaces %1 with the file or address; its quotes keep a name with spaces in one
  // argument.
  const std::string command =
      Quote(FromUnixPath(PW_OPEN_RECORDER_PATH)) + " " + Quote(journal) + " \"%1\"";
  bool ok = SetClassText(".chm", kRecorderClass) &&
            SetClassText(std::string(kRecorderClass) + "\\shell\\open\\command", command);
  for (const char* protocol : {"http", "https"}) {
    ok = ok && SetClassText(protocol, "URL:" + std::string(protocol)) &&
         SetClassText(std::string(protocol) + "\\shell\\open\\command", command);
  }
  return ok;
}

std::vector<std::string> RecordedOpens(const std::string& journal, size_t count,
                                       unsigned long timeoutMs) {
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps. The journal is
  // read before the time check, so a zero timeout still gives one read, and on timeout the caller
  // gets fewer than `count` lines.
  DWORD start = GetTickCount();
  std::vector<std::string> lines;
  for (;;) {
    lines = SplitLines(testbed::ReadWholeFile(journal));
    if (lines.size() >= count || GetTickCount() - start >= timeoutMs) return lines;
    Sleep(100);
  }
}

std::string Setting(const testbed::SimulatedPc& pc, const char* section, const char* key,
                    const char* fallback) {
  // Values longer than 511 characters are cut to fit.
  char value[512] = "";
  std::string ini = pc.InstallDir() + "\\corvane.ini";
  GetPrivateProfileStringA(section, key, fallback, value, sizeof(value), ini.c_str());
  return value;
}

}  // namespace configtest
