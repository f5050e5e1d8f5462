// Helpers of the options pages' end-to-end tests.
#include "options_e2e_support.h"

#include <windows.h>

#include <stdlib.h>

#include <algorithm>

namespace optionstest {

const char kOptionItem[] = "97,152";
const char kAdvancedItem[] = "97,178";
const char kSaveButton[] = "page:60,230";
const char kReloadButton[] = "page:240,230";
const char kDisableBox[] = "page:60,116";
const char kDetailLogBox[] = "page:60,151";
const char kBackupBox[] = "page:60,211";
const char kViewLogButton[] = "page:240,151";
const char kPocketMirrorButton[] = "page:60,181";

const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};

namespace {

const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};
const char* const kPalmConduitFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll",
                                          "SgTasksCn.dll", "SgMemosCn.dll"};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string Setting(const testbed::SimulatedPc& pc, const char* section, const char* key) {
  char value[512] = "";
  std::string ini = pc.InstallDir() + "\\corvane.ini";
  GetPrivateProfileStringA(section, key, "<absent>", value, sizeof(value), ini.c_str());
  return value;
}
const char kLogType[] = "PairwellTestLogFile";

std::string RecorderPath() { return FromUnixPath(PW_SHELL_OPEN_RECORDER_PATH); }

std::string OpensFile() {
  std::string recorder = RecorderPath();
  return recorder.substr(0, recorder.find_last_of('\\') + 1) + "shell-opens.txt";
}

void SetClassesValue(const std::string& key, const std::string& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
}

}  // namespace

std::string FromUnixPath(const char* unixPath) {
  std::string path = "Z:";
  for (const char* p = unixPath; *p; ++p) path += (*p == '/') ? '\\' : *p;
  return path;
}

bool DriverReport::Has(const std::string& key) const { return !Values(key).empty(); }

std::string DriverReport::Value(const std::string& key) const {
  std::vector<std::string> all = Values(key);
  return all.empty() ? "" : all.back();
}

std::vector<std::string> DriverReport::Values(const std::string& key) const {
  std::vector<std::string> values;
  for (const std::string& line : Lines(output)) {
    if (line.compare(0, key.size() + 2, key + ": ") == 0) values.push_back(line.substr(key.size() + 2));
  }
  return values;
}

DriverReport RunProgram(testbed::SimulatedPc& pc, const std::vector<std::string>& programArguments,
                        const std::vector<std::string>& steps,
                        const std::vector<std::string>& options) {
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void MakePc(testbed::SimulatedPc& pc) {
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1001, "Alice");
  for (int i = 0; i < 4; ++i) RegisterLibrary(pc, i, pc.PalmDir() + "\\" + kPalmConduitFiles[i]);
  pc.InstallProduct();
  pc.SetSetting("PWWOption", "FirstRun", "0");
}

DriverReport OnPage(testbed::SimulatedPc& pc, const char* item,
                                const std::vector<std::string>& steps,
                                const std::vector<std::string>& options) {
  std::vector<std::string> all = {"click", item, "page"};
  all.insert(all.end(), steps.begin(), steps.end());
  all.push_back("wmclose");
  all.push_back("exit");
  return RunProgram(pc, {}, all, options);
}

std::string Control::Field(const std::string& name) const {
  std::string marker = " " + name + "=";
  size_t at = line.find(marker);
  if (at == std::string::npos) return "";
  at += marker.size();
  if (name == "items") return line.substr(at);  // the last field, with its spaces
  if (at < line.size() && line[at] == '"') {
    size_t end = line.find("\" ", at + 1);
    if (end == std::string::npos) end = line.rfind('"');
    return line.substr(at + 1, end - at - 1);
  }
  size_t end = line.find(' ', at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

unsigned long Control::Style() const { return strtoul(Field("style").c_str(), nullptr, 16); }
unsigned long Control::ExStyle() const { return strtoul(Field("exstyle").c_str(), nullptr, 16); }

std::map<int, Control> Controls(const DriverReport& report) {
  std::map<int, Control> controls;
  for (const std::string& line : Lines(report.output)) {
    if (line.compare(0, 9, "controls ") == 0) controls.clear();  // a new listing
    if (line.compare(0, 9, "control: ") != 0) continue;
    Control control{line.substr(8)};
    controls[atoi(control.Field("id").c_str())] = control;
  }
  return controls;
}

std::string Option(const testbed::SimulatedPc& pc, const char* key) {
  return Setting(pc, "PWWOption", key);
}

std::string PathSetting(const testbed::SimulatedPc& pc, const char* key) {
  return Setting(pc, "Path", key);
}

void RegisterLibrary(testbed::SimulatedPc& pc, int application, const std::string& library) {
  testbed::Registration r;
  r.creator = kCreators[application];
  r.library = library;
  r.directory = kDataFolders[application];
  r.file = std::string(kDataFolders[application]) + ".dat";
  r.priority = 2;
  pc.Register(r);
}

std::vector<std::string> SortedRegistrations(const testbed::SimulatedPc& pc) {
  std::vector<std::string> lines;
  for (const testbed::Registration& r : pc.Registrations()) {
    lines.push_back(r.creator + " " + r.library + " directory=" + r.directory + " file=" +
                    r.file + " remote=" + r.remote + " title=" + r.title +
                    " priority=" + std::to_string(r.priority));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::vector<std::string>> ToolRuns(const testbed::SimulatedPc& pc) {
  std::vector<std::vector<std::string>> runs;
  std::string path = pc.ConduitManagerDir() + "\\ccmgr-seen.txt";
  if (!testbed::FileExists(path)) return runs;
  std::vector<std::string> block;
  for (const std::string& line : Lines(testbed::ReadWholeFile(path))) {
    if (line == "end") {
      std::sort(block.begin() + (block.empty() ? 0 : 1), block.end());
      runs.push_back(block);
      block.clear();
    } else {
      block.push_back(line);
    }
  }
  return runs;
}

LogAssociation::LogAssociation() {
  DeleteFileA(OpensFile().c_str());
  SetClassesValue(".log", kLogType);
  SetClassesValue(std::string(kLogType) + "\\shell\\open\\command",
                  "\"" + RecorderPath() + "\" \"%1\"");
}

LogAssociation::~LogAssociation() {
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kLogType) + "\\shell\\open\\command").c_str());
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kLogType) + "\\shell\\open").c_str());
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kLogType) + "\\shell").c_str());
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kLogType);
  RegDeleteKeyA(HKEY_CLASSES_ROOT, ".log");
  DeleteFileA(OpensFile().c_str());
}

std::vector<std::string> LogAssociation::Opened(unsigned long timeoutMs) const {
  DWORD start = GetTickCount();
  while (!testbed::FileExists(OpensFile()) && GetTickCount() - start < timeoutMs) Sleep(50);
  Sleep(100);  // the recorder's line is written in one go
  if (!testbed::FileExists(OpensFile())) return {};
  return Lines(testbed::ReadWholeFile(OpensFile()));
}

}  // namespace optionstest
