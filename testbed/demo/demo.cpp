// pwdemo: plays a HotSync in a simulated PC and prints each step of the story.
//   pwdemo <folder>   (the simulated PC is built in <folder>\pc and kept)
// One function per step, so later steps (the dispatcher at work) slot in between.
#include <windows.h>

#include <stdio.h>

#include <string>

#include "palm_abi.h"
#include "simulated_pc.h"

namespace {

const unsigned long kDemoUserId = 1001;
const char kDemoUser[] = "Demo User";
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

void BuildPc(testbed::SimulatedPc& pc) {
  Heading("Simulated PC");
  pc.InstallPalmDesktop(kPalmDesktopVersion);
  pc.AddUser(kDemoUserId, kDemoUser);
  pc.InstallProduct();
  printf("folder:        %s\n", pc.Root().c_str());
  printf("Palm Desktop:  %s (version %s)\n", pc.PalmDir().c_str(), kPalmDesktopVersion);
  printf("HotSync user:  %s (id %lu)\n", kDemoUser, kDemoUserId);
  printf("Pairwell Ex:   %s\n", pc.InstallDir().c_str());
}

// Registers through the condmgr stand-in, the way the product's switching does.
bool RegisterPalmConduits(testbed::SimulatedPc& pc) {
  Heading("Registering the Palm Desktop conduits through condmgr.dll");
  std::string path = pc.PalmDir() + "\\condmgr.dll";
  HMODULE condMgr = LoadLibraryA(path.c_str());
  if (!condMgr) {
    printf("condmgr.dll did not load from %s\n", path.c_str());
    return false;
  }
  auto install = Resolve<CmInstallCreatorFn>(condMgr, "CmInstallCreator");
  auto setName = Resolve<CmSetCreatorTextFn>(condMgr, "CmSetCreatorName");
  auto setDirectory = Resolve<CmSetCreatorTextFn>(condMgr, "CmSetCreatorDirectory");
  auto setFile = Resolve<CmSetCreatorTextFn>(condMgr, "CmSetCreatorFile");
  auto setPriority = Resolve<CmSetCreatorValueFn>(condMgr, "CmSetCreatorPriority");
  auto setRemote = Resolve<CmSetCreatorTextFn>(condMgr, "CmSetCreatorRemote");
  bool ok = install && setName && setDirectory && setFile && setPriority && setRemote;
  for (const DemoConduit& conduit : kDemoConduits) {
    if (!ok) break;
    std::string library = pc.PalmDir() + "\\" + conduit.file;
    std::string file = std::string(conduit.directory) + ".dat";
    long result = install(conduit.creator, 1);
    if (result == 0) result = setName(conduit.creator, library.c_str());
    if (result == 0) result = setDirectory(conduit.creator, conduit.directory);
    if (result == 0) result = setFile(conduit.creator, file.c_str());
    if (result == 0) result = setPriority(conduit.creator, 2);
    if (result == 0) result = setRemote(conduit.creator, conduit.remote);
    printf("%s -> %s: %s\n", conduit.creator, conduit.file, result == 0 ? "registered" : "failed");
    ok = result == 0;
  }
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

void RunHotSync(testbed::SimulatedPc& pc) {
  Heading("HotSync");
  pc.ClearJournal();
  std::string output;
  int code = pc.RunHotSync(kDemoUser, "", &output);
  fputs(output.c_str(), stdout);
  printf("HotSync.exe ended with %d\n", code);
}

void ShowJournal(const testbed::SimulatedPc& pc) {
  Heading("Journal of the recording conduits");
  for (const std::string& line : pc.Journal()) printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: pwdemo <folder>\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IONBF, 0);
  testbed::SimulatedPc pc("pc", argv[1]);
  pc.Keep();
  BuildPc(pc);
  if (!RegisterPalmConduits(pc)) return 1;
  ShowRegistrations(pc);
  RunHotSync(pc);
  ShowJournal(pc);
  return 0;
}
