// pwdemo: plays a HotSync in a simulated PC and prints each step of the story.
//   pwdemo <folder> [<setup UI driver> [<installer>]]
// (the simulated PC is built in the prefix's own Windows folders, as on a user's PC, and
// kept; the pictures go into <folder>; every path may be given as the build machine's Unix
// path). With the installer, Pairwell Ex is installed by it and the story
// ends with its uninstaller; without, build/dist/ is copied.
// One function per step, so later steps slot in between. With PW_DEMO_CONFIG_DRIVER the
// configuration program is driven too, and on a real display (PW_WINE_SCREEN=1) its pages are
// photographed into <folder>.
#include <windows.h>
#include <shlwapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "command_line.h"
#include "screenshot_files.h"
#include "simulated_pc.h"
#include "standin_abi.h"
#include "uninstaller_wait.h"
#include "unix_path.h"
#include "windows_flavour.h"

namespace {

const unsigned long kDemoUserId = 1001;
const char kDemoUser[] = "Anna Berger";
const char kPalmDesktopVersion[] = "4.1.4";

// The Palm Desktop conduit of each PIM application, as Palm Desktop 4.1.4 registers it.
struct DemoConduit {
  const char* creator;
  const char* file;
  const char* directory;
  const char* remote;
};

static const DemoConduit kDemoConduits[] = {
    {"PAdd", "SgContactsCn.dll", "address", "AddressDB"},
    {"PDat", "SgCalendarCn.dll", "datebook", "DatebookDB"},
    {"PTod", "SgTasksCn.dll", "todo", "ToDoDB"},
    {"PMem", "SgMemosCn.dll", "memopad", "MemoDB"},
};

void Heading(const char* title) { printf("\n== %s ==\n", title); }

template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PairwellEx";

void BuildPc(testbed::SimulatedPc& pc, bool copyProduct) {
  Heading("Simulated PC");
  pc.InstallPalmDesktop(kPalmDesktopVersion);
  pc.AddUser(kDemoUserId, kDemoUser);
  if (copyProduct) pc.InstallProduct();
  char windowsUser[256] = "";
  GetEnvironmentVariableA("USERNAME", windowsUser, sizeof(windowsUser));
  printf("Windows:       %s, user %s\n",
         testbed::RunsOn64BitWindows() ? "64-bit" : "32-bit", windowsUser);
  printf("folder:        %s\n", pc.Root().c_str());
  printf("Palm Desktop:  %s (version %s)\n", pc.PalmDir().c_str(), kPalmDesktopVersion);
  printf("HotSync user:  %s (id %lu)\n", kDemoUser, kDemoUserId);
  printf("Pairwell Ex:   %s\n", pc.InstallDir().c_str());
}

// One registration made through condmgr.dll, the way the product's switching does:
// whatever is registered for the creator is removed first.
bool RegisterThroughCondMgr(HMODULE condMgr, const char* creator, const std::string& library,
                            const char* directory, const std::string& file, const char* remote) {
  auto remove = Resolve<testbed::RemoveCreatorCall>(condMgr, "CmRemoveConduitByCreatorID");
  auto install = Resolve<testbed::InstallCreatorCall>(condMgr, "CmInstallCreator");
  auto setName = Resolve<testbed::SetCreatorTextCall>(condMgr, "CmSetCreatorName");
  auto setDirectory = Resolve<testbed::SetCreatorTextCall>(condMgr, "CmSetCreatorDirectory");
  auto setFile = Resolve<testbed::SetCreatorTextCall>(condMgr, "CmSetCreatorFile");
  auto setPriority = Resolve<testbed::SetCreatorNumberCall>(condMgr, "CmSetCreatorPriority");
  auto setRemote = Resolve<testbed::SetCreatorTextCall>(condMgr, "CmSetCreatorRemote");
  if (!remove || !install || !setName || !setDirectory || !setFile || !setPriority || !setRemote)
    return false;
  remove(creator);
  long result = install(creator, 1);
  if (result == 0) result = setName(creator, library.c_str());
  if (result == 0) result = setDirectory(creator, directory);
  if (result == 0) result = setFile(creator, file.c_str());
  if (result == 0) result = setPriority(creator, 2);
  if (result == 0) result = setRemote(creator, remote);
  printf("%s -> %s: %s\n", creator, library.c_str(), result == 0 ? "registered" : "failed");
  return result == 0;
}

HMODULE LoadCondMgr(const testbed::SimulatedPc& pc) {
  std::string path = pc.PalmDir() + "\\condmgr.dll";
  HMODULE condMgr = LoadLibraryA(path.c_str());
  if (!condMgr) printf("condmgr.dll did not load from %s\n", path.c_str());
  return condMgr;
}

// Out of the box every application synchronises with Palm Desktop.
bool RegisterPalmConduits(testbed::SimulatedPc& pc) {
  Heading("Palm Desktop registers its own conduits (condmgr.dll)");
  HMODULE condMgr = LoadCondMgr(pc);
  if (!condMgr) return false;
  bool ok = true;
  for (const DemoConduit& conduit : kDemoConduits) {
    ok = ok && RegisterThroughCondMgr(condMgr, conduit.creator, pc.PalmDir() + "\\" + conduit.file,
                                      conduit.directory, std::string(conduit.directory) + ".dat",
                                      conduit.remote);
  }
  FreeLibrary(condMgr);
  return ok;
}

// Tasks registered to the Tasks dispatcher, which runs both Palm Desktop's and Outlook's.
bool RegisterTasksDispatcher(testbed::SimulatedPc& pc) {
  Heading("Tasks registered to the Pairwell Ex dispatcher (condmgr.dll)");
  HMODULE condMgr = LoadCondMgr(pc);
  if (!condMgr) return false;
  bool ok = RegisterThroughCondMgr(condMgr, "PTod", pc.InstallDir() + "\\PWTodoEx.dll", "todo",
                                   "todo.dat", "Tasks-PTod");
  FreeLibrary(condMgr);
  return ok;
}

void ShowRegistrations(const testbed::SimulatedPc& pc) {
  Heading("HotSync's conduit registry (current user)");
  for (const testbed::Registration& r : pc.Registrations()) {
    printf("%s  %s  directory=%s file=%s remote=%s priority=%ld\n", r.creator.c_str(),
           r.library.c_str(), r.directory.c_str(), r.file.c_str(), r.remote.c_str(), r.priority);
  }
}

void RunHotSync(testbed::SimulatedPc& pc, const char* creator, const char* what) {
  Heading(what);
  pc.ClearJournal();
  std::string output;
  int code = pc.RunHotSync(kDemoUser, creator, &output);
  fputs(output.c_str(), stdout);
  printf("HotSync.exe ended with %d\n", code);
}

void ShowJournal(const testbed::SimulatedPc& pc) {
  Heading("Journal of the recording conduits");
  for (const std::string& line : pc.Journal()) printf("%s\n", line.c_str());
}

// The installer's step: PWxSetup.exe, driven from outside as a user would: pick "Sync with
// both Palm Desktop and Outlook", keep "Outlook Conduits", press OK, dismiss the message.
bool RunSetupAsUser(testbed::SimulatedPc& pc, const std::string& driver) {
  Heading("First run: PWxSetup.exe \"PWSetup10\" install, both targets, OK");
  std::string setup = pc.InstallDir() + "\\PWxSetup.exe";
  std::string line = "\"" + driver + "\" \"" + setup + "\" PWSetup10 install --target 2 --vendor 0 --ok";
  std::string output;
  int code = pc.Run(line, &output);
  fputs(output.c_str(), stdout);
  return code == 0;
}

void ShowInstallDir(const testbed::SimulatedPc& pc) {
  Heading("Installation folder");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((pc.InstallDir() + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    printf("(no folder %s)\n", pc.InstallDir().c_str());
    return;
  }
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) printf("%s\n", found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::string UninstallValue(const char* name) {
  char value[1024] = "";
  DWORD size = sizeof value;
  if (SHGetValueA(HKEY_CURRENT_USER, kUninstallKey, name, nullptr, value, &size) != ERROR_SUCCESS)
    return "";
  return value;
}

void ShowUninstallEntry() {
  Heading("Apps / Programs and Features (the current user's uninstall entry)");
  static const char* const kNames[] = {"DisplayName", "DisplayVersion", "Publisher",
                                       "InstallLocation", "UninstallString",
                                       "QuietUninstallString"};
  if (UninstallValue("DisplayName").empty()) {
    printf("(no entry)\n");
    return;
  }
  for (const char* name : kNames) printf("%-21s %s\n", name, UninstallValue(name).c_str());
}

// The installer run silently: files, Start menu, uninstall entry and the saved
// registrations; no dialog and no registration changed.
bool InstallSilently(testbed::SimulatedPc& pc, const std::string& installer) {
  Heading("The installer, silently: PairwellEx-setup.exe /S");
  // NSIS wants /D last and unquoted.
  int code = pc.Run("\"" + installer + "\" /S /D=" + pc.InstallDir(), nullptr, 120000);
  printf("installer ended with %d\n", code);
  return code == 0;
}

// The uninstall entry's quiet command, as "Apps" would run it.
bool UninstallSilently(testbed::SimulatedPc& pc) {
  Heading("The uninstaller, silently (the uninstall entry's QuietUninstallString)");
  std::string command = UninstallValue("QuietUninstallString");
  printf("%s\n", command.c_str());
  if (command.empty()) return false;
  int code = pc.Run(command, nullptr, 120000);
  WaitForUninstallerCopy(60000);
  printf("uninstaller ended with %d\n", code);
  return code == 0;
}

void ShowSettings(const testbed::SimulatedPc& pc) {
  Heading("corvane.ini");
  std::string path = pc.InstallDir() + "\\corvane.ini";
  fputs(testbed::FileExists(path) ? testbed::ReadWholeFile(path).c_str() : "(none)\n", stdout);
}

void ShowActivityLog(const testbed::SimulatedPc& pc) {
  Heading("pwlinkex.log");
  std::string path = pc.InstallDir() + "\\pwlinkex.log";
  if (!testbed::FileExists(path)) {
    printf("(no pwlinkex.log)\n");
    return;
  }
  fputs(testbed::ReadWholeFile(path).c_str(), stdout);
}

// A page of the configuration program and the screenshot taken of it.
struct DemoShot {
  const char* file;
  const char* steps;  // driver steps that bring the page up ("" for the first page)
};

static const DemoShot kDemoShots[] = {
    {"start.png", ""},
    {"sync_target.png", "click 97,100 "},  // "Sync Mode": the sync target page
};

// pwlinkex.exe started as a user would, each page of kDemoShots brought up and photographed
// from the screen into `folder`, then the program closed. The driver comes from
// PW_DEMO_CONFIG_DRIVER; without it, or without a real display, the step is left out.
bool PhotographConfigurationProgram(testbed::SimulatedPc& pc, const std::string& folder,
                                    const std::string& unixFolder) {
  const char* driver = getenv("PW_DEMO_CONFIG_DRIVER");
  const char* screen = getenv("PW_WINE_SCREEN");
  if (!driver || !*driver || !screen || std::string(screen) != "1") return true;
  Heading("The configuration program pwlinkex.exe, its pages photographed");
  testbed::LetWineDrawFrames();
  std::string line = testbed::QuoteArgument(WindowsPathFromUnix(driver)) + " " +
                     testbed::QuoteArgument(pc.InstallDir() + "\\pwlinkex.exe") + " -- frame";
  // Taken inside the PC, as on Windows, then copied out to the build machine's folder.
  for (const DemoShot& shot : kDemoShots) {
    std::string path = testbed::FreshScreenshot(pc.Root(), shot.file);
    line += std::string(" ") + shot.steps + "page screenshot " + testbed::QuoteArgument(path);
  }
  line += " wmclose exit";
  std::string output;
  int code = pc.Run(line, &output);
  fputs(output.c_str(), stdout);
  bool ok = code == 0;
  for (const DemoShot& shot : kDemoShots) {
    std::string copy = testbed::FreshScreenshot(folder, shot.file);
    bool saved = CopyFileA((pc.Root() + "\\" + shot.file).c_str(), copy.c_str(), FALSE) != 0;
    printf("screenshot: %s/%s%s\n", unixFolder.c_str(), shot.file, saved ? "" : " (not saved)");
    ok = ok && saved;
  }
  return ok;
}

}  // namespace

// The configuration program, driven from outside as a user would: the "Option" item, "Microsoft
// Outlook First", "Save Settings", the confirmation dismissed; then a HotSync of Tasks,
// whose journal shows the Outlook conduit running first. The driver comes from
// PW_DEMO_CONFIG_DRIVER; without it the step is left out.
bool SetOutlookFirstAsUser(testbed::SimulatedPc& pc) {
  const char* driver = getenv("PW_DEMO_CONFIG_DRIVER");
  if (!driver || !*driver) return true;
  Heading("Configuration program: Option, \"Microsoft Outlook First\", Save Settings");
  std::string line = "\"" + WindowsPathFromUnix(driver) + "\" \"" + pc.InstallDir() +
                     "\\pwlinkex.exe\" -- click 97,152 page select 1406 1 click page:60,230 "
                     "messagebox wmclose exit";
  std::string output;
  int code = pc.Run(line, &output);
  fputs(output.c_str(), stdout);
  if (code != 0) return false;
  ShowSettings(pc);
  DeleteFileA((pc.InstallDir() + "\\pwlinkex.log").c_str());
  RunHotSync(pc, "PTod", "HotSync of Tasks: the Outlook conduit first");
  ShowJournal(pc);
  ShowActivityLog(pc);
  return true;
}

// The configuration program's two main pages, driven from outside as a user would: on "Sync
// Mode" Notes goes to Palm Desktop only ("Save Now!"); on "User Settings" the demo user's
// Tasks get "PC to Handheld" on the Outlook side for the next HotSync only (the question
// answered Yes; stored in pwxuser.xml at once); then two HotSyncs, the first running it and
// the second back to Full Synchronize. The driver comes from PW_DEMO_CONFIG_DRIVER; without
// it the step is left out.
bool RunSyncPagesAsUser(testbed::SimulatedPc& pc) {
  const char* driver = getenv("PW_DEMO_CONFIG_DRIVER");
  if (!driver || !*driver) return true;
  Heading("Configuration program: Notes to Palm Desktop, Outlook Tasks \"PC to Handheld\"");
  const char* const steps[] = {
      "click", "97,100", "page",                                  // "Sync Mode"
      "release", "page:210,185", "menu", "p",                     // Notes: Palm Desktop
      "click", "page:160,230",                                    // "Save Now!"
      "click", "97,126", "page",                                  // "User Settings"
      "release", "page:310,155", "menu", "down,down,down,return",  // Tasks, Outlook side
      "answer", "yes",                                            // the next HotSync only
      "key", "escape"};
  std::string line =
      "\"" + WindowsPathFromUnix(driver) + "\" \"" + pc.InstallDir() + "\\pwlinkex.exe\" --";
  for (const char* step : steps) line += std::string(" \"") + step + "\"";
  std::string output;
  int code = pc.Run(line, &output);
  fputs(output.c_str(), stdout);
  if (code != 0) return false;
  const std::string prefs = pc.InstallDir() + "\\pwxuser.xml";
  auto showPrefs = [&prefs](const char* heading) {
    Heading(heading);
    fputs(testbed::FileExists(prefs) ? testbed::ReadWholeFile(prefs).c_str() : "(none)", stdout);
    printf("\n");
  };
  showPrefs("pwxuser.xml");
  ShowRegistrations(pc);
  RunHotSync(pc, "", "HotSync after the sync target and sync mode pages");
  ShowJournal(pc);
  showPrefs("pwxuser.xml after the HotSync that ran the one-time action");
  RunHotSync(pc, "", "The next HotSync: Outlook Tasks back to Full Synchronize");
  ShowJournal(pc);
  ShowActivityLog(pc);
  return true;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    fprintf(stderr, "usage: pwdemo <folder> [<setup UI driver> [<installer>]]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IONBF, 0);
  const std::string installerPath = argc == 4 ? WindowsPathFromUnix(argv[3]) : "";
  const char* installer = argc == 4 ? installerPath.c_str() : nullptr;
  SHDeleteKeyA(HKEY_CURRENT_USER, kUninstallKey);
  testbed::SimulatedPc pc("Pairwell Ex demo");
  pc.Keep();
  BuildPc(pc, installer == nullptr);
  if (!RegisterPalmConduits(pc)) return 1;
  ShowRegistrations(pc);
  RunHotSync(pc, "", "HotSync of all four applications, out of the box");
  ShowJournal(pc);

  if (installer) {
    if (!InstallSilently(pc, installer)) return 1;
    ShowInstallDir(pc);
    ShowUninstallEntry();
    ShowRegistrations(pc);
  }

  if (!RegisterTasksDispatcher(pc)) return 1;
  ShowRegistrations(pc);
  RunHotSync(pc, "PTod", "HotSync of Tasks through the dispatcher");
  ShowJournal(pc);
  ShowActivityLog(pc);
  if (argc < 3) return 0;

  DeleteFileA((pc.InstallDir() + "\\pwlinkex.log").c_str());
  if (!RunSetupAsUser(pc, WindowsPathFromUnix(argv[2]))) return 1;
  ShowSettings(pc);
  ShowRegistrations(pc);
  RunHotSync(pc, "", "HotSync of all four applications through the dispatchers");
  ShowJournal(pc);
  ShowActivityLog(pc);
  if (!SetOutlookFirstAsUser(pc)) return 1;
  if (!PhotographConfigurationProgram(pc, WindowsPathFromUnix(argv[1]), argv[1])) return 1;
  if (!RunSyncPagesAsUser(pc)) return 1;
  if (!installer) return 0;

  Heading("Before the uninstall");
  ShowRegistrations(pc);
  if (!UninstallSilently(pc)) return 1;
  Heading("After the uninstall");
  ShowRegistrations(pc);
  ShowInstallDir(pc);
  ShowUninstallEntry();
  RunHotSync(pc, "", "HotSync of all four applications after the uninstall");
  ShowJournal(pc);
  return 0;
}
