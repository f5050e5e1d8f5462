// Dispatch overhead, in one process: HotSyncs of PWTodoEx.dll against direct runs of the
// same two recording conduits (each loaded, called and unloaded).
//
// The goal (a dispatched HotSync costs at most 1.5 times the direct calls) is judged the
// way HotSync Manager runs a conduit: it loads the dispatcher, calls OpenConduit and
// unloads it, every time, so each HotSync also loads and unloads the dispatcher and the
// user library it loads. A second, separately labelled figure keeps the dispatcher loaded
// across HotSyncs, which shows the cost of its own work alone.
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

#include "bench_support.h"
#include "conduit_abi.h"
#include "palm_abi.h"
#include "simulated_pc.h"

namespace {

const char kUser[] = "Bench User";
const double kAllowedRatio = 1.5;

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

const char* Verdict(double ratio) { return ratio <= kAllowedRatio ? "met" : "NOT met"; }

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

  // Phase 1, the host's way: nothing of the product stays loaded between HotSyncs.
  std::vector<double> hostWay, hostDirect, dispatcherLoad, userDataLoad;
  for (int i = 0; i < runs; ++i) {
    Time(&hostWay, [&] { RunConduit(dispatcherPath, host, record); });
    Time(&hostDirect, direct);
    Time(&dispatcherLoad, [&] { LoadAndUnload(dispatcherPath); });
    Time(&userDataLoad, [&] { LoadAndUnload(userDataPath); });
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

  double viaHost = MedianMicroseconds(hostWay);
  double viaHostDirect = MedianMicroseconds(hostDirect);
  double loadDispatcher = MedianMicroseconds(dispatcherLoad);
  double loadUserData = MedianMicroseconds(userDataLoad);
  double viaKept = MedianMicroseconds(keptLoaded);
  double viaKeptDirect = MedianMicroseconds(keptDirect);
  double userLookup = MedianMicroseconds(users);
  double hostRatio = viaHost / viaHostDirect;
  double keptRatio = viaKept / viaKeptDirect;
  // The host's way cannot beat the direct runs plus loading and unloading the two
  // libraries it adds, whatever the dispatcher does once loaded.
  double floorRatio = (viaHostDirect + loadDispatcher + loadUserData) / viaHostDirect;

  printf("bench_dispatch: %d HotSyncs of PWTodoEx.dll against %d direct runs of SgTasksCn.dll "
         "and ocpTasksCn.dll, per phase; medians\n", runs, runs);
  printf("HotSync as HotSync Manager runs it (dispatcher loaded, called, unloaded each time); "
         "the %.1f goal is judged here:\n", kAllowedRatio);
  printf("  direct, two conduits loaded, called, unloaded:  %9.1f us\n", viaHostDirect);
  printf("  HotSync through the dispatcher:                 %9.1f us  ratio %.2f  "
         "(at most %.1f: %s)\n", viaHost, hostRatio, kAllowedRatio, Verdict(hostRatio));
  printf("    loading and unloading PWTodoEx.dll alone:     %9.1f us\n", loadDispatcher);
  printf("    loading and unloading UserData.dll alone:     %9.1f us\n", loadUserData);
  printf("    lowest ratio possible with those two loads:   %9.2f\n", floorRatio);
  printf("Dispatcher kept loaded across HotSyncs (its own work only; not the goal's measure):\n");
  printf("  direct, two conduits loaded, called, unloaded:  %9.1f us\n", viaKeptDirect);
  printf("  HotSync through the loaded dispatcher:          %9.1f us  ratio %.2f\n", viaKept,
         keptRatio);
  printf("    of which the user lookup in UserData.dll:     %9.1f us\n", userLookup);
  return 0;
}
