// Running the setup program through the UI driver, and the registrations it should make:
// the template values of the four current creators and the libraries detection finds.
#include "setup_test_support.h"

#include <windows.h>

#include <sstream>

#include "unix_path.h"

namespace setuptest {

// The extern declarations in the header give these constants external linkage; otherwise a const
// at namespace scope would be private to this file.
const char kSuccessText[] = "The Palm HotSync settings were updated successfully.";
const char kSuccessCaption[] = "Pairwell Ex Setup";

namespace {

const char kPilotDesktopKey[] = "Software\\U.S. Robotics\\Pilot Desktop";

// Keeps a path with spaces together as one argument. Nothing is escaped, so the text must contain
// no quotes and not end in a backslash.
std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Template values per application (Contacts, Calendar, Tasks, Notes).
struct TemplateRow {
  const char* directory;
  const char* file;
  const char* remote;
  long priority;
};
// The index is the application, in the order of kCreators. The template groups and library lists
// all share it, so a reordering must be made in all of them.
typedef TemplateRow TemplateGroup[4];

const TemplateGroup kDispatcherGroup = {{"address", "address.dat", "Contacts-PAdd", 2},
                                        {"datebook", "datebook.dat", "Calendar-PDat", 2},
                                        {"todo", "todo.dat", "Tasks-PTod", 2},
                                        {"memopad", "memopad.dat", "Memos-PMem", 2}};
// Tasks has priority 1 here, the other three have 2.
const TemplateGroup kPalmOutlookGroup = {{"address", "address.dat", "", 2},
                                         {"datebook", "datebook.dat", "", 2},
                                         {"todo", "todo.dat", "", 1},
                                         {"memopad", "memopad.dat", "", 2}};
const TemplateGroup kPocketMirrorGroup = {{"address", "address.dat", "", 1},
                                          {"datebook", "datebook.dat", "", 1},
                                          {"todo", "todo.dat", "", 1},
                                          {"memopad", "memopad.dat", "", 1}};
const TemplateGroup kCompanionLinkGroup = {{"address", "address.dat", "", 1},
                                           {"datebook", "datebook.dat", "", 1},
                                           {"todo", "todo.dat", "", 1},
                                           {"memopad", "memopad.dat", "", 1}};
const TemplateGroup kNewDesktopGroup = {{"Address", "Address.mdb", "Contacts-PAdd", 2},
                                        {"DateBook", "DateBook.mdb", "Calendar-PDat", 2},
                                        {"Todo", "Todolist.mdb", "Tasks-PTod", 2},
                                        {"Memopad", "MemoPad.mdb", "Memos-PMem", 2}};
const TemplateGroup kOldDesktopGroup = {{"address", "address.dat", "", 1},
                                        {"datebook", "datebook.dat", "", 1},
                                        {"todo", "todo.dat", "", 1},
                                        {"memopad", "memopad.dat", "", 1}};

typedef const char* LibraryNames[4];
const LibraryNames kOldPalmLibraries = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                        "SgMemosCn.dll"};
const LibraryNames kPalmLibraries = {"AddrCond.dll", "DateCond.dll", "TodoCond.dll",
                                     "MemoCond.dll"};
const LibraryNames kCompanionLinkLibraries = {"ClxAddr2.dll", "ClxDate2.dll", "ClxTodo2.dll",
                                              "ClxMemo2.dll"};
const LibraryNames kPocketMirrorLibraries = {"AbMirrXT.dll", "DbMirrXT.dll", "TdMirrXT.dll",
                                             "MpMirrXT.dll"};
const LibraryNames kNewPalmOutlookLibraries = {"AddrCond.dll", "AddrCond.dll", "AddrCond.dll",
                                               "AddrCond.dll"};
const LibraryNames kPalmOutlookLibraries = {"ocpContactsCn.dll", "ocpCalendarCn.dll",
                                            "ocpTasksCn.dll", "ocpNotesCn.dll"};
const LibraryNames kDispatcherLibraries = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                           "PWMemoEx.dll"};

const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};

}  // namespace

bool DriverReport::Has(const std::string& key) const {
  // Tells a key printed with an empty value from a missing key; Value() gives "" for both.
  return output.find(key + ": ") != std::string::npos;
}

std::string DriverReport::Value(const std::string& key) const {
  std::istringstream lines(output);
  std::string line, value;
  while (std::getline(lines, line)) {
    // Windows text output ends lines with CR LF and getline removes only the LF. Without this
    // "exit code: 0" would give "0\r".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // For "exit code" the first 11 characters must be "exit code: ", and the rest is the value. A
    // shorter line just compares unequal. Later matches overwrite earlier ones, so the last wins.
    if (line.compare(0, key.size() + 2, key + ": ") == 0) value = line.substr(key.size() + 2);
  }
  return value;
}

// The driver comes first, then the program it is to start, then the program's arguments and the
// driver's own options. driverExit concerns the driver; the setup's exit code is a line of the
// report.
DriverReport RunSetup(testbed::SimulatedPc& pc, const std::vector<std::string>& setupArguments,
                      const std::vector<std::string>& driverOptions) {
  std::string command = Quote(WindowsPathFromUnix(PW_UIDRIVER_PATH)) + " " +
                        Quote(pc.InstallDir() + "\\PWxSetup.exe");
  // Through --arg, so that an argument can never pass for a driver option.
  for (const std::string& argument : setupArguments) command += " --arg " + Quote(argument);
  for (const std::string& option : driverOptions) command += " " + Quote(option);
  DriverReport report;
  report.driverExit = pc.Run(command, &report.output, 120000);
  return report;
}

DriverReport RunSetup(testbed::SimulatedPc& pc, const std::vector<std::string>& driverOptions) {
  return RunSetup(pc, {"PWSetup10", "/install"}, driverOptions);
}

std::string StoredSyncMode(const testbed::SimulatedPc& pc) {
  char value[32] = "";
  std::string ini = pc.InstallDir() + "\\corvane.ini";
  // The empty default covers a missing file, section or key alike. The file name needs its full
  // path, since a bare name would be looked up in the Windows directory.
  GetPrivateProfileStringA("PWWOption", "SyncMode", "", value, sizeof(value), ini.c_str());
  return value;
}

// Chooses a template group, a library list and a directory from the target, vendor and version,
// then combines them by index into four registrations.
std::vector<testbed::Registration> ExpectedRegistrations(const testbed::SimulatedPc& pc,
                                                         const std::string& palmVersion,
                                                         int target, int syncMode) {
  // Versions compare as text, which suits single-digit major numbers: "6.0.0" sorts after "6", and
  // "4.1.4" before it.
  const bool newDesktop = palmVersion >= "6";
  // A version between the two limits, such as "5.0", gets the old desktop's templates with the
  // newer library names.
  const bool oldNames = palmVersion <= "4.1.4";
  const TemplateRow* group = nullptr;
  const char* const* libraries = nullptr;
  // Holds for the Palm and CompanionLink libraries; the PocketMirror and dispatcher branches
  // replace it.
  std::string directory = pc.PalmDir();
  // With target 0 the vendor has no influence.
  if (target == 0) {
    group = newDesktop ? kNewDesktopGroup : kOldDesktopGroup;
    libraries = oldNames ? kOldPalmLibraries : kPalmLibraries;
  } else if (target == 1 && syncMode == 3) {
    group = kCompanionLinkGroup;
    libraries = kCompanionLinkLibraries;
  } else if (target == 1 && syncMode == 2) {
    group = kPocketMirrorGroup;
    libraries = kPocketMirrorLibraries;
    directory = pc.PocketMirrorDir();
  } else if (target == 1) {
    // Reached for target 1 with a vendor other than 2 or 3. Of the Outlook choices only this one
    // depends on the Palm version.
    group = newDesktop ? kNewDesktopGroup : kPalmOutlookGroup;
    libraries = newDesktop ? kNewPalmOutlookLibraries : kPalmOutlookLibraries;
  } else {
    // Target 2 ends here, whatever the vendor and version, and its libraries come from the
    // installation directory.
    group = kDispatcherGroup;
    libraries = kDispatcherLibraries;
    directory = pc.InstallDir();
  }
  std::vector<testbed::Registration> expected;
  for (int application = 0; application < 4; ++application) {
    testbed::Registration r;
    r.creator = kCreators[application];
    // For target 2 and application 0 this is InstallDir()\PWAddrEx.dll, with creator "PAdd", file
    // "address.dat", remote "Contacts-PAdd" and priority 2.
    r.library = directory + "\\" + libraries[application];
    r.directory = group[application].directory;
    r.file = group[application].file;
    r.remote = group[application].remote;
    r.title = "";
    r.priority = group[application].priority;
    expected.push_back(r);
  }
  return expected;
}

std::string Describe(const testbed::Registration& r) {
  return r.creator + " library=" + r.library + " directory=" + r.directory + " file=" + r.file +
         " remote=" + r.remote + " title=" + r.title + " priority=" + std::to_string(r.priority);
}

// Keeps the order, so a failed comparison of two lists shows which application differs.
std::vector<std::string> Describe(const std::vector<testbed::Registration>& registrations) {
  std::vector<std::string> lines;
  for (const testbed::Registration& r : registrations) lines.push_back(Describe(r));
  return lines;
}

// Returns "" for a missing key, a missing value and a value longer than the 512-byte buffer, so a
// caller can't tell these apart.
std::string ApplicationValue(int n, const char* name) {
  std::string key = std::string(kPilotDesktopKey) + "\\Application" + std::to_string(n);
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) !=
      ERROR_SUCCESS) {
    return "";
  }
  char data[512];
  DWORD size = sizeof(data);
  DWORD type = 0;
  LONG status = RegQueryValueExA(handle, name, nullptr, &type,
                                 reinterpret_cast<BYTE*>(data), &size);
  // Closed before the status is checked, so that a failed query releases the key too.
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return "";
  std::string value(data, size);
  // Whether a terminator shows depends on how the value was stored; the text is what counts.
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

// Counts the consecutive entries from Application0 up to the first that can't be opened. With
// entries 0, 1 and 3 the result is 2.
int ApplicationCount() {
  int count = 0;
  for (;; ++count) {
    std::string key = std::string(kPilotDesktopKey) + "\\Application" + std::to_string(count);
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) !=
        ERROR_SUCCESS) {
      return count;
    }
    // Each key is opened only to see that it exists, so it is closed before the next number is
    // tried.
    RegCloseKey(handle);
  }
}

}  // namespace setuptest
