// Helpers of the options pages' end-to-end tests.
#include "options_e2e_support.h"

#include <windows.h>

#include <stdlib.h>

#include <algorithm>

#include "temp_folder.h"
#include "text_lines.h"

namespace optionstest {

// Sets up what a test starts from, runs the program with a list of driver steps, and turns the
// text left behind into values a test can compare. OnPage wraps the steps, and Controls splits its
// report into Control lines keyed by id. ToolRuns and LogAssociation::Opened read note files
// instead, written by other programs during the run. LogAssociation changes registry classes and
// temporary files for its lifetime, so it has to exist before the click it observes.
const char kOptionItem[] = "97,152";
const char kAdvancedItem[] = "97,178";
const char kSaveButton[] = "page:60,230";
const char kReloadButton[] = "page:240,230";
// Each page point has to fall inside the rectangle the controls test expects, such as 60,116
// within 10,105,250,127; moving a control means changing both.
const char kDisableBox[] = "page:60,116";
const char kDetailLogBox[] = "page:60,151";
const char kBackupBox[] = "page:60,211";
const char kViewLogButton[] = "page:240,151";
const char kPocketMirrorButton[] = "page:60,181";

namespace {

// Indexed by the same application number as kCreators, so the order of the two arrays must agree.
const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};

const char kLogType[] = "PairwellTestLogFile";

std::string BuiltRecorderPath() { return FromUnixPath(PW_SHELL_OPEN_RECORDER_PATH); }

// The association names a copy in the prefix's temporary folder: the recorder notes beside
// itself, and the same test runs in the other Windows at the same time.
std::string RecorderPath() { return TempFolder::SystemTemp() + "\\shell_open_recorder.exe"; }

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
  // A null value name sets the key's default value, and the size counts the terminating zero, as
  // REG_SZ requires.
  RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
}

}  // namespace

void MakePc(testbed::SimulatedPc& pc) {
  configtest::PreparePc(pc);
  pc.SetSetting("PWWOption", "FirstRun", "0");
}

DriverReport OnPage(testbed::SimulatedPc& pc, const char* item,
                                const std::vector<std::string>& steps,
                                const std::vector<std::string>& options) {
  // With the single step "controls" on kOptionItem this gives: click 97,152 page controls wmclose
  // exit.
  std::vector<std::string> all = {"click", item, "page"};
  all.insert(all.end(), steps.begin(), steps.end());
  all.push_back("wmclose");
  all.push_back("exit");
  return RunProgram(pc, {}, all, options);
}

std::string Control::Field(const std::string& name) const {
  // The leading space keeps a name from matching the tail of a longer one: " style=" is not found
  // inside "exstyle=".
  std::string marker = " " + name + "=";
  size_t at = line.find(marker);
  if (at == std::string::npos) return "";
  at += marker.size();
  if (name == "items") return line.substr(at);  // the last field, with its spaces
  if (at < line.size() && line[at] == '"') {
    // Quoted text may contain spaces and quotes, so it ends at a quote followed by a space, or at
    // the line's last quote when it is the final field.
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
  for (const std::string& line : SplitLines(report.output)) {
    if (line.compare(0, 9, "controls ") == 0) controls.clear();  // a new listing
    if (line.compare(0, 9, "control: ") != 0) continue;
    // Cutting 8 of the 9 prefix characters keeps the space, without which Field could not find the
    // first field.
    Control control{line.substr(8)};
    controls[atoi(control.Field("id").c_str())] = control;
  }
  return controls;
}

std::string Option(const testbed::SimulatedPc& pc, const char* key) {
  return configtest::Setting(pc, "PWWOption", key, "<absent>");
}

std::string PathSetting(const testbed::SimulatedPc& pc, const char* key) {
  return configtest::Setting(pc, "Path", key, "<absent>");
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
  for (const std::string& line : SplitLines(testbed::ReadWholeFile(path))) {
    if (line == "end") {
      // The first line, the working directory, stays in front and only the rest is sorted. An
      // empty block has no first line to skip. Lines after the last "end" are dropped.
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
  // Notes left by an earlier test would otherwise count as opened files.
  DeleteFileA(OpensFile().c_str());
  CopyFileA(BuiltRecorderPath().c_str(), RecorderPath().c_str(), FALSE);
  SetClassesValue(".log", kLogType);
  // Both quoted parts keep paths with spaces together as one argument.
  SetClassesValue(std::string(kLogType) + "\\shell\\open\\command",
                  "\"" + RecorderPath() + "\" \"%1\"");
}

LogAssociation::~LogAssociation() {
  // RegDeleteKeyA refuses a key that still has subkeys, so the deepest key goes first.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kLogType) + "\\shell\\open\\command").c_str());
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kLogType) + "\\shell\\open").c_str());
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kLogType) + "\\shell").c_str());
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kLogType);
  RegDeleteKeyA(HKEY_CLASSES_ROOT, ".log");
  DeleteFileA(OpensFile().c_str());
  DeleteFileA(RecorderPath().c_str());
}

std::vector<std::string> LogAssociation::Opened(unsigned long timeoutMs) const {
  // The unsigned subtraction stays right when the tick count wraps to zero. A timeout gives an
  // empty list, not an error.
  DWORD start = GetTickCount();
  while (!testbed::FileExists(OpensFile()) && GetTickCount() - start < timeoutMs) Sleep(50);
  Sleep(100);  // the recorder's line is written in one go
  if (!testbed::FileExists(OpensFile())) return {};
  return SplitLines(testbed::ReadWholeFile(OpensFile()));
}

}  // namespace optionstest
