// Dispatch overhead, in one process: HotSyncs of PWTodoEx.dll against direct runs of the
// same two recording conduits (each loaded, called and unloaded).
//
// Goals, each a ratio of medians measured side by side in one run:
// - HotSync Manager's way (it loads the dispatcher, calls OpenConduit and unloads it, every
//   time, so each HotSync also loads and unloads the dispatcher and the user library it
//   loads): at most 1.8 times the direct runs. The user library's load alone leaves a
//   floor that no work of the dispatcher's can go under; it is printed beside.
// - The dispatcher kept loaded across HotSyncs (its own work alone): at most 1.15 times.
// - Loading and unloading PWTodoEx.dll alone, which does none of its prescribed attach work
//   then: at most 1.3 times an empty library without any runtime (its own entry point, no
//   start-up code, no imports). An empty library built with the toolchain's usual start-up
//   code and static runtimes is shown beside it: what such a runtime alone costs.
// - The backup step alone (a 1 MB Tasks data file, the dispatcher's own code for it built
//   into this program): with the data file unchanged since the last backup, at most 1.2
//   times one copy of the file over the last copy (CopyFileA, what the single backup cost
//   before generations); with the file changed before each step, at most that copy plus
//   one rename of a backup (the previous copy moved to a generation).
//
// The phases run one after the other, never mixed: while any phase holds the dispatcher or
// UserData.dll, a LoadLibrary of it elsewhere would only count a reference. Within a phase
// the dispatched and direct runs alternate, so that drift (caches, the journal and the log
// growing) hits both alike; each ratio is taken against the direct runs of its own phase.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backup_files.h"
#include "backup_generations.h"
#include "bench_support.h"
#include "conduit_abi.h"
#include "palm_abi.h"
#include "settings_snapshot.h"
#include "simulated_pc.h"

namespace {

const char kUser[] = "Bench User";
const double kHostWayGoal = 1.8;
const double kKeptLoadedGoal = 1.15;
const double kLoadGoal = 1.3;
const double kUnchangedBackupGoal = 1.2;
const DWORD kDataFileBytes = 1 << 20;
const char kEmptyWithRuntimes[] = "bench_empty_with_runtimes.dll";
const char kEmptyWithoutRuntime[] = "bench_empty_without_runtime.dll";

double Seconds() { return bench::NowMs() / 1000.0; }

OpenConduitFn OpenConduitOf(HMODULE library) {
  return reinterpret_cast<OpenConduitFn>(
      reinterpret_cast<void*>(GetProcAddress(library, "OpenConduit")));
}

void SetSyncType(char* record, int32_t syncType) {
  memcpy(record + kSyncTypeOffset, &syncType, sizeof syncType);
}

// Loads a conduit, calls its OpenConduit with the record and unloads it, as the host does.
bool RunConduit(const std::string& path, void* host, char* record) {
  HMODULE library = LoadLibraryA(path.c_str());
  if (!library) return false;
  OpenConduitFn open = OpenConduitOf(library);
  if (open) {
    SetSyncType(record, kSyncFull);
    open(host, record);
  }
  FreeLibrary(library);
  return open != nullptr;
}

// Loads and unloads a library without calling it: what its mere presence costs.
void LoadAndUnload(const std::string& path) {
  HMODULE library = LoadLibraryA(path.c_str());
  if (library) FreeLibrary(library);
}

// What the dispatcher asks UserData.dll to find the one user: count, id, name.
struct UserLookup {
  UmGetUserCountFn count;
  UmGetUserIDFn id;
  UmGetUserNameFn name;
  bool Bind(HMODULE library) {
    count = reinterpret_cast<UmGetUserCountFn>(reinterpret_cast<void*>(GetProcAddress(library, "UmGetUserCount")));
    id = reinterpret_cast<UmGetUserIDFn>(reinterpret_cast<void*>(GetProcAddress(library, "UmGetUserID")));
    name = reinterpret_cast<UmGetUserNameFn>(reinterpret_cast<void*>(GetProcAddress(library, "UmGetUserName")));
    return count && id && name;
  }
  void Run() const {
    short users = count();
    for (short index = 0; index < users; ++index) {
      unsigned long user = 0;
      id(index, &user);
      char text[kSyncUserNameSize];
      long size = sizeof text;
      name(user, text, &size);
      if (strcmp(text, kUser) == 0) break;
    }
  }
};

// Times one run of `work`, in seconds, appending it to `times`.
template <typename Work>
void Time(std::vector<double>* times, Work work) {
  double start = Seconds();
  work();
  times->push_back(Seconds() - start);
}

double MedianMicroseconds(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return median * 1e6;
}

const char* Verdict(double ratio, double goal) { return ratio <= goal ? "met" : "NOT met"; }

// The directory of this program, where the two empty libraries were built.
std::string ProgramDir() {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string dir(path, length < sizeof path ? length : 0);
  size_t slash = dir.find_last_of("\\/");
  return slash == std::string::npos ? "." : dir.substr(0, slash);
}

// A data file of `bytes` bytes; its first byte is changed by Touch.
bool WriteDataFile(const std::string& path, DWORD bytes) {
  std::string content(bytes, '\0');
  for (DWORD i = 0; i < bytes; ++i) content[i] = static_cast<char>('a' + i % 23);
  return testbed::WriteWholeFile(path, content);
}

// Changes one byte in place, as an edit in Palm Desktop changes the file without its size.
void Touch(const std::string& path, int run) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  char byte = static_cast<char>('A' + run % 26);
  DWORD written = 0;
  WriteFile(file, &byte, 1, &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? atoi(argv[1]) : 200;
  if (runs < 1) runs = 1;

  testbed::SimulatedPc pc("bench_dispatch");
  pc.InstallPalmDesktop();
  pc.AddUser(1001, kUser);
  pc.InstallProduct();
  // The settings an installation has; both targets with full synchronisation.
  pc.SetSetting("PWWOption", "SyncSequence", "0");
  pc.SetSetting("PWWOption", "SyncMode", "1");
  pc.SetSetting("PWWOption", "SyncDisable", "0");
  pc.SetSetting("PWWOption", "BackupEnable", "0");

  const std::string dispatcherPath = pc.InstallDir() + "\\PWTodoEx.dll";
  const std::string userDataPath = pc.PalmDir() + "\\UserData.dll";
  const std::string withRuntimesPath = ProgramDir() + "\\" + kEmptyWithRuntimes;
  const std::string withoutRuntimePath = ProgramDir() + "\\" + kEmptyWithoutRuntime;
  const std::string targets[] = {pc.PalmDir() + "\\SgTasksCn.dll",
                                 pc.PalmDir() + "\\ocpTasksCn.dll"};
  char record[kSyncPropertiesSize] = {};
  memcpy(record + kSyncUserNameOffset, kUser, sizeof kUser);
  void* host = reinterpret_cast<void*>(0x48530001);
  auto direct = [&] {
    for (const std::string& target : targets) RunConduit(target, host, record);
  };

  // One HotSync must run both targets, or the figures mean nothing.
  pc.ClearJournal();
  if (!RunConduit(dispatcherPath, host, record) || pc.Journal().size() != 2) {
    fprintf(stderr, "bench_dispatch: the dispatcher did not run both targets\n");
    return 1;
  }
  for (const std::string* empty : {&withRuntimesPath, &withoutRuntimePath}) {
    HMODULE library = LoadLibraryA(empty->c_str());
    if (!library) {
      fprintf(stderr, "bench_dispatch: %s does not load\n", empty->c_str());
      return 1;
    }
    FreeLibrary(library);
  }

  // Phase 1, the host's way: nothing of the product stays loaded between HotSyncs.
  std::vector<double> hostWay, hostDirect, dispatcherLoad, userDataLoad, withRuntimesLoad,
      withoutRuntimeLoad;
  for (int i = 0; i < runs; ++i) {
    Time(&hostWay, [&] { RunConduit(dispatcherPath, host, record); });
    Time(&hostDirect, direct);
    Time(&dispatcherLoad, [&] { LoadAndUnload(dispatcherPath); });
    Time(&userDataLoad, [&] { LoadAndUnload(userDataPath); });
    Time(&withRuntimesLoad, [&] { LoadAndUnload(withRuntimesPath); });
    Time(&withoutRuntimeLoad, [&] { LoadAndUnload(withoutRuntimePath); });
  }

  // Phase 2: the dispatcher (and with it UserData.dll) kept loaded across HotSyncs.
  std::vector<double> keptLoaded, keptDirect;
  HMODULE dispatcher = LoadLibraryA(dispatcherPath.c_str());
  OpenConduitFn dispatch = dispatcher ? OpenConduitOf(dispatcher) : nullptr;
  if (!dispatch) {
    fprintf(stderr, "bench_dispatch: PWTodoEx.dll has no OpenConduit\n");
    return 1;
  }
  for (int i = 0; i < runs; ++i) {
    Time(&keptLoaded, [&] {
      SetSyncType(record, kSyncFull);
      dispatch(host, record);
    });
    Time(&keptDirect, direct);
  }
  FreeLibrary(dispatcher);

  // Phase 3: the user lookup alone, UserData.dll held by this program.
  std::vector<double> users;
  HMODULE userData = LoadLibraryA(userDataPath.c_str());
  UserLookup lookup;
  if (!userData || !lookup.Bind(userData)) {
    fprintf(stderr, "bench_dispatch: no UserData.dll in the Palm Desktop directory\n");
    return 1;
  }
  for (int i = 0; i < runs; ++i) Time(&users, [&] { lookup.Run(); });
  FreeLibrary(userData);
  pc.ClearJournal();

  // Phase 4: the backup step alone, this program running the dispatcher's own code for
  // it (the step's time is lost in a whole HotSync's noise). Each round: the step after the
  // data file changed, the step with it unchanged since, then the single copy over the
  // last copy that the backup was before generations, and a rename of a backup-sized file.
  const std::string dataFile = pc.UserDataFile(kUser, "todo\\todo.dat");
  const std::string lastCopy = pc.UserDataFile(kUser, "todo\\bench-copy.tmp");
  const std::string renamed = pc.UserDataFile(kUser, "todo\\bench-renamed.tmp");
  if (!WriteDataFile(dataFile, kDataFileBytes) ||
      !CopyFileA(dataFile.c_str(), lastCopy.c_str(), FALSE)) {
    fprintf(stderr, "bench_dispatch: can't write %s\n", dataFile.c_str());
    return 1;
  }
  const std::string palmDir = pc.PalmDir();
  // As in a HotSync, the settings come from one reading of corvane.ini.
  SettingsSnapshot settings;
  auto backUp = [&] { BackUpPalmDesktopData(palmDir.c_str(), kUser); };
  backUp();
  std::vector<double> changedRuns, unchangedRuns, copyRuns, renameRuns;
  for (int i = 0; i < runs; ++i) {
    Touch(dataFile, i);
    Time(&changedRuns, backUp);
    Time(&unchangedRuns, backUp);
    Time(&copyRuns, [&] { CopyFileA(dataFile.c_str(), lastCopy.c_str(), FALSE); });
    Time(&renameRuns, [&] { MoveFileA(lastCopy.c_str(), renamed.c_str()); });
    MoveFileA(renamed.c_str(), lastCopy.c_str());
  }
  DeleteFileA(lastCopy.c_str());
  int generations = 0;
  ForEachGeneration(dataFile.c_str(), [](const BackupFile&, void* count) {
    ++*static_cast<int*>(count);
    return true;
  }, &generations);

  double viaHost = MedianMicroseconds(hostWay);
  double viaHostDirect = MedianMicroseconds(hostDirect);
  double loadDispatcher = MedianMicroseconds(dispatcherLoad);
  double loadUserData = MedianMicroseconds(userDataLoad);
  double loadWithRuntimes = MedianMicroseconds(withRuntimesLoad);
  double loadWithoutRuntime = MedianMicroseconds(withoutRuntimeLoad);
  double viaKept = MedianMicroseconds(keptLoaded);
  double viaKeptDirect = MedianMicroseconds(keptDirect);
  double userLookup = MedianMicroseconds(users);
  double hostRatio = viaHost / viaHostDirect;
  double keptRatio = viaKept / viaKeptDirect;
  double loadRatio = loadDispatcher / loadWithoutRuntime;
  // The host's way cannot beat the direct runs plus loading and unloading the user library
  // that the dispatcher must load, whatever the dispatcher itself does.
  double userDataFloor = (viaHostDirect + loadUserData) / viaHostDirect;
  double bothLoadsFloor = (viaHostDirect + loadDispatcher + loadUserData) / viaHostDirect;

  printf("bench_dispatch: %d HotSyncs of PWTodoEx.dll against %d direct runs of SgTasksCn.dll "
         "and ocpTasksCn.dll, per phase; medians\n", runs, runs);
  printf("HotSync as HotSync Manager runs it (dispatcher loaded, called, unloaded each time):\n");
  printf("  direct, two conduits loaded, called, unloaded:  %9.1f us\n", viaHostDirect);
  printf("  HotSync through the dispatcher:                 %9.1f us  ratio %.2f  "
         "(at most %.2f: %s)\n", viaHost, hostRatio, kHostWayGoal, Verdict(hostRatio, kHostWayGoal));
  printf("    loading and unloading UserData.dll alone:     %9.1f us  floor it leaves %.2f\n",
         loadUserData, userDataFloor);
  printf("    loading and unloading PWTodoEx.dll alone:     %9.1f us  floor with both %.2f\n",
         loadDispatcher, bothLoadsFloor);
  printf("Loading and unloading a library alone:\n");
  printf("  empty library without any runtime:              %9.1f us\n", loadWithoutRuntime);
  printf("  empty library with the toolchain's runtimes:    %9.1f us  ratio %.2f\n",
         loadWithRuntimes, loadWithRuntimes / loadWithoutRuntime);
  printf("  PWTodoEx.dll (no attach work of its own):       %9.1f us  ratio %.2f  "
         "(at most %.2f: %s)\n", loadDispatcher, loadRatio, kLoadGoal, Verdict(loadRatio, kLoadGoal));
  printf("Dispatcher kept loaded across HotSyncs (its own work only):\n");
  printf("  direct, two conduits loaded, called, unloaded:  %9.1f us\n", viaKeptDirect);
  printf("  HotSync through the loaded dispatcher:          %9.1f us  ratio %.2f  "
         "(at most %.2f: %s)\n", viaKept, keptRatio, kKeptLoadedGoal,
         Verdict(keptRatio, kKeptLoadedGoal));
  printf("    of which the user lookup in UserData.dll:     %9.1f us\n", userLookup);

  double plainCopy = MedianMicroseconds(copyRuns);
  double oneRename = MedianMicroseconds(renameRuns);
  double unchangedStep = MedianMicroseconds(unchangedRuns);
  double changedStep = MedianMicroseconds(changedRuns);
  double unchangedRatio = unchangedStep / plainCopy;
  double changedRatio = changedStep / (plainCopy + oneRename);
  printf("Backup step alone, 1 MB Tasks data file (%d generations kept at the end):\n",
         generations);
  printf("  one copy over the last copy (the single backup): %8.1f us\n", plainCopy);
  printf("  one rename of a backup:                         %9.1f us\n", oneRename);
  printf("  step, data file unchanged since the last one:   %9.1f us  ratio %.2f to the copy  "
         "(at most %.2f: %s)\n", unchangedStep, unchangedRatio, kUnchangedBackupGoal,
         Verdict(unchangedRatio, kUnchangedBackupGoal));
  printf("  step, data file changed before each step:       %9.1f us  ratio %.2f to the copy "
         "and a rename  (at most 1.00: %s)\n", changedStep, changedRatio,
         Verdict(changedRatio, 1.0));
  return 0;
}
