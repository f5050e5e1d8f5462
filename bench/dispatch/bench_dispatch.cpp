// Dispatch overhead, in one process: N HotSyncs of PWTodoEx.dll through the host against
// N direct runs of the same two recording conduits (each loaded, called and unloaded).
// The host keeps the dispatcher loaded across HotSyncs, so its user library is loaded
// once; a second figure loads and unloads the dispatcher around every HotSync as well.
// Prints the medians and their ratios.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conduit_abi.h"
#include "palm_abi.h"
#include "simulated_pc.h"

namespace {

const char kUser[] = "Bench User";
const double kAllowedRatio = 1.5;

double Seconds() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

OpenConduitFn OpenConduitOf(HMODULE library) {
  return reinterpret_cast<OpenConduitFn>(
      reinterpret_cast<void*>(GetProcAddress(library, "OpenConduit")));
}

void SetSyncType(char* record, int32_t syncType) {
  memcpy(record + kSyncTypeOffset, &syncType, sizeof syncType);
}

// Loads a conduit, calls its OpenConduit with the record and unloads it.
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

double MedianMicroseconds(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return median * 1e6;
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
  const std::string targets[] = {pc.PalmDir() + "\\SgTasksCn.dll",
                                 pc.PalmDir() + "\\ocpTasksCn.dll"};
  char record[kSyncPropertiesSize] = {};
  memcpy(record + kSyncUserNameOffset, kUser, sizeof kUser);
  void* host = reinterpret_cast<void*>(0x48530001);

  HMODULE dispatcher = LoadLibraryA(dispatcherPath.c_str());
  OpenConduitFn dispatch = dispatcher ? OpenConduitOf(dispatcher) : nullptr;
  // One HotSync must run both targets, or the figures mean nothing.
  pc.ClearJournal();
  if (!dispatch || (SetSyncType(record, kSyncFull), dispatch(host, record)) != 0 ||
      pc.Journal().size() != 2) {
    fprintf(stderr, "bench_dispatch: the dispatcher did not run both targets\n");
    return 1;
  }

  HMODULE userData = LoadLibraryA((pc.PalmDir() + "\\UserData.dll").c_str());
  UserLookup lookup;
  if (!userData || !lookup.Bind(userData)) {
    fprintf(stderr, "bench_dispatch: no UserData.dll in the Palm Desktop directory\n");
    return 1;
  }

  std::vector<double> dispatched, reloaded, direct, users;
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so that drift (caches, the journal and log growing) hits both alike.
    double start = Seconds();
    SetSyncType(record, kSyncFull);
    dispatch(host, record);
    dispatched.push_back(Seconds() - start);

    start = Seconds();
    for (const std::string& target : targets) RunConduit(target, host, record);
    direct.push_back(Seconds() - start);
  }
  FreeLibrary(dispatcher);
  for (int i = 0; i < runs; ++i) {
    double start = Seconds();
    lookup.Run();
    users.push_back(Seconds() - start);
  }
  FreeLibrary(userData);
  for (int i = 0; i < runs; ++i) {
    double start = Seconds();
    RunConduit(dispatcherPath, host, record);
    reloaded.push_back(Seconds() - start);
  }
  pc.ClearJournal();

  double viaDispatcher = MedianMicroseconds(dispatched);
  double viaReload = MedianMicroseconds(reloaded);
  double viaDirect = MedianMicroseconds(direct);
  double userLookup = MedianMicroseconds(users);
  double ratio = viaDispatcher / viaDirect;
  printf("bench_dispatch: %d HotSyncs of PWTodoEx.dll, %d direct runs of SgTasksCn.dll and "
         "ocpTasksCn.dll\n", runs, runs);
  printf("  direct, two conduits loaded, called, unloaded: median %9.1f us\n", viaDirect);
  printf("  HotSync through the dispatcher (kept loaded):  median %9.1f us  ratio %.2f "
         "(at most %.1f: %s)\n", viaDispatcher, ratio, kAllowedRatio,
         ratio <= kAllowedRatio ? "met" : "NOT met");
  printf("    of which the user lookup in UserData.dll: median %9.1f us; without it, ratio %.2f\n",
         userLookup, (viaDispatcher - userLookup) / viaDirect);
  printf("  HotSync with the dispatcher loaded each time:  median %9.1f us  ratio %.2f\n",
         viaReload, viaReload / viaDirect);
  return 0;
}
