// Running the installer and the uninstaller in simulated PCs, and reading back the
// registry, the files and the Start menu they leave.
#include "installer_test_support.h"

#include "uninstaller_wait.h"
#include "unix_path.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <iterator>

namespace installtest {

// Builds the command lines for the installer, the uninstaller and the install driver, runs them
// through the simulated PC, and reads the outcome back from the registry. Silent and driven
// installs both name the PC's InstallDir with /D, while the silent uninstall takes its command
// from the uninstall entry and so needs an earlier installation. That entry is one fixed key under
// HKEY_CURRENT_USER, shared by all simulated PCs, so tests have to delete it between runs.
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PairwellEx";
const char* const kShippedFiles[8] = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                      "PWMemoEx.dll", "pwlinkex.exe", "PWxSetup.exe",
                                      "PWxReg.exe",   "pwxhelp.chm"};
const char kSavedFile[] = "saved-conduits.txt";
const char kHotSyncUser[] = "Hanna";

std::string InInstallDir(const testbed::SimulatedPc& pc, const std::string& name) {
  return pc.InstallDir() + "\\" + name;
}

namespace {

struct PalmConduit {
  const char* creator;
  const char* file;
  const char* directory;
  const char* remote;
  const char* title;
};
// The row order carries through to PalmDesktopConduits, whose callers pick entries by position:
// index 1 has to stay Calendar.
const PalmConduit kPalmConduits[] = {
    {"PAdd", "SgContactsCn.dll", "address", "AddressDB", "Contacts"},
    {"PDat", "SgCalendarCn.dll", "datebook", "DatebookDB", "Calendar"},
    {"PTod", "SgTasksCn.dll", "todo", "ToDoDB", "Tasks"},
    {"PMem", "SgMemosCn.dll", "memopad", "MemoDB", "Notes"},
};

}  // namespace


std::vector<testbed::Registration> PalmDesktopConduits(const testbed::SimulatedPc& pc) {
  std::vector<testbed::Registration> registrations;
  for (const PalmConduit& c : kPalmConduits) {
    testbed::Registration r;
    r.creator = c.creator;
    r.library = pc.PalmDir() + "\\" + c.file;
    r.directory = c.directory;
    // The data file is named after the directory, so "address" gives "address.dat".
    r.file = std::string(c.directory) + ".dat";
    r.remote = c.remote;
    r.title = c.title;
    r.priority = 2;
    registrations.push_back(r);
  }
  return registrations;
}

void RegisterPalmDesktopConduits(testbed::SimulatedPc& pc) {
  for (const testbed::Registration& r : PalmDesktopConduits(pc)) pc.Register(r);
}

void PreparePc(testbed::SimulatedPc& pc, const char* user) {
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1001, user);
  RegisterPalmDesktopConduits(pc);
}

std::string InstallerPath() { return WindowsPathFromUnix(PW_INSTALLER_PATH); }

int InstallSilently(testbed::SimulatedPc& pc, std::string* output) {
  return InstallSilentlyWith(InstallerPath(), pc, output);
}

// With no switches the line already ends in the space after /S, giving "setup.exe" /S /D=folder;
// with switches another space is needed to part them from /D.
int InstallSilentlyWith(const std::string& installer, testbed::SimulatedPc& pc,
                        std::string* output, const std::string& switches) {
  // /D must come last and unquoted, spaces and all.
  std::string line = "\"" + installer + "\" /S " + switches;
  if (!switches.empty()) line += " ";
  return pc.Run(line + "/D=" + pc.InstallDir(), output, 120000);
}

// The program and its arguments come before the driver's own options. Each part is quoted whole,
// so spaces survive, but a part must not hold a quote itself because nothing is escaped.
std::string Drive(testbed::SimulatedPc& pc, const std::string& program,
                  const std::vector<std::string>& arguments,
                  const std::vector<std::string>& driverOptions) {
  std::string line = "\"" + WindowsPathFromUnix(PW_INSTALLDRIVER_PATH) + "\" \"" + program + "\"";
  for (const std::string& a : arguments) line += " \"" + a + "\"";
  for (const std::string& o : driverOptions) line += " \"" + o + "\"";
  std::string output;
  int code = pc.Run(line, &output, 180000);
  // The exit code joins the report as text, so a failed expectation that prints the report shows
  // it too.
  return output + "driver exit: " + std::to_string(code) + "\n";
}

std::string InstallAsUser(testbed::SimulatedPc& pc, const std::vector<std::string>& options) {
  return InstallAsUserWith(InstallerPath(), pc, options);
}

std::string InstallAsUserWith(const std::string& installer, testbed::SimulatedPc& pc,
                              const std::vector<std::string>& options) {
  // The caller's options follow the target choice, so {"--answer", "no"} gives --target 2 --answer
  // no.
  std::vector<std::string> all = {"--target", "2"};
  all.insert(all.end(), options.begin(), options.end());
  return Drive(pc, installer, {"/D=" + pc.InstallDir()}, all);
}

int UninstallSilently(testbed::SimulatedPc& pc) {
  std::string command = UninstallValue("QuietUninstallString");
  // Without an uninstall entry nothing is run, and -1 tells the caller so.
  if (command.empty()) return -1;
  int code = pc.Run(command, nullptr, 120000);
  // The uninstaller runs on from its copy in the temporary folder.
  WaitForUninstallerCopy(60000);
  // This is the exit code of the command that was started; running out of time in the wait above
  // does not alter it.
  return code;
}

std::string UninstallValue(const char* name) {
  char buffer[1024] = "";
  DWORD size = sizeof buffer;
  DWORD type = 0;
  // A missing key, a missing value and one too long for the buffer all read as "".
  if (SHGetValueA(HKEY_CURRENT_USER, kUninstallKey, name, &type, buffer, &size) != ERROR_SUCCESS) {
    return "";
  }
  if (type == REG_DWORD) return std::to_string(*reinterpret_cast<DWORD*>(buffer));
  return std::string(buffer);
}

void DeleteUninstallEntry() { SHDeleteKeyA(HKEY_CURRENT_USER, kUninstallKey); }

std::string StartMenuFolder() {
  char programs[MAX_PATH] = "";
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, programs);
  return std::string(programs) + "\\Pairwell Ex";
}

// Two lists with the same registrations made in a different order give the same text, provided
// each creator occurs once and is one of the four, so tests can compare states as strings.
std::string Describe(const std::vector<testbed::Registration>& registrations) {
  // In application order: HotSync's registry keeps them in the order they were made.
  static const char* const kOrder[] = {"PAdd", "PDat", "PTod", "PMem"};
  std::vector<testbed::Registration> sorted;
  for (const char* creator : kOrder) {
    for (const testbed::Registration& r : registrations) {
      if (r.creator == creator) sorted.push_back(r);
    }
  }
  // Registrations of other creators go last in their given order, so an unexpected one shows up in
  // the text.
  for (const testbed::Registration& r : registrations) {
    if (std::find(std::begin(kOrder), std::end(kOrder), r.creator) == std::end(kOrder)) {
      sorted.push_back(r);
    }
  }
  std::string text;
  for (const testbed::Registration& r : sorted) {
    text += r.creator + " " + r.library + " dir=" + r.directory + " file=" + r.file +
            " remote=" + r.remote + " title=" + r.title + " priority=" +
            std::to_string(r.priority) + "\n";
  }
  return text;
}

}  // namespace installtest
