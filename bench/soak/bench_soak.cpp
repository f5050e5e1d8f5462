// Soak: HotSync Manager runs for months in one process and loads each of the four
// dispatchers at every HotSync; whatever a load leaves behind adds up. Runs HotSyncs of all
// four applications in one process, with the detail log and the backup on:
// - the host's way: each dispatcher loaded, called and unloaded, with the user library and
//   the target conduits it loads in turn;
// - the dispatchers kept loaded, called again and again.
// Every `step` HotSyncs it prints the working set and the C heap's bytes in use (Wine
// reports no private bytes or handle counts). Goal, in each loop: the working set after the
// last HotSync within 1 MB of the one after the first step, and the process alive to the end.
//   bench_soak [hotsyncs (10000)] [step (1000)] [host|kept (both loops)]
#include <windows.h>

#include <malloc.h>
#include <psapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "conduit_abi.h"
#include "simulated_pc.h"

namespace {

const char kUser[] = "Soak User";
const char* const kDispatchers[] = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                    "PWMemoEx.dll"};
const size_t kDispatcherCount = sizeof kDispatchers / sizeof kDispatchers[0];
const double kGrowthGoalKb = 1024;
// Two targets for each of the four dispatchers.
const size_t kJournalLinesPerHotSync = 2 * kDispatcherCount;

struct Memory {
  double workingSetKb;
  double heapInUseKb;
};

Memory Measure() {
  Memory memory = {};
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    memory.workingSetKb = static_cast<double>(counters.WorkingSetSize) / 1024;
  }
  _HEAPINFO entry = {};
  size_t used = 0;
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += entry._size;
  }
  memory.heapInUseKb = static_cast<double>(used) / 1024;
  return memory;
}

OpenConduitFn OpenConduitOf(HMODULE library) {
  return reinterpret_cast<OpenConduitFn>(
      reinterpret_cast<void*>(GetProcAddress(library, "OpenConduit")));
}

void SetSyncType(char* record, int32_t syncType) {
  memcpy(record + kSyncTypeOffset, &syncType, sizeof syncType);
}

// One loop: `hotsync(run)` for each HotSync, figures every `step`. False when a HotSync
// failed; the figures after the first step and the last go to `first` and `last`.
template <typename HotSync>
bool Soak(const char* title, int hotsyncs, int step, HotSync hotsync, Memory* first,
          Memory* last) {
  printf("%s\n", title);
  printf("  %9s  %12s  %14s  %10s\n", "HotSyncs", "working set", "C heap in use", "seconds");
  fflush(stdout);
  double start = bench::NowMs();
  for (int run = 1; run <= hotsyncs; ++run) {
    if (!hotsync(run)) {
      printf("  HotSync %d failed\n", run);
      return false;
    }
    if (run % step == 0 || run == hotsyncs) {
      Memory now = Measure();
      if (run == step || (run < step && run == hotsyncs)) *first = now;
      *last = now;
      printf("  %9d  %9.0f KB  %11.0f KB  %10.1f\n", run, now.workingSetKb, now.heapInUseKb,
             (bench::NowMs() - start) / 1000);
      fflush(stdout);
    }
  }
  return true;
}

const char* Verdict(double growthKb) { return growthKb <= kGrowthGoalKb ? "met" : "NOT met"; }

void ReportGrowth(const char* what, int step, int hotsyncs, const Memory& first,
                  const Memory& last) {
  double growth = last.workingSetKb - first.workingSetKb;
  printf("  %s: working set %+.0f KB from HotSync %d to %d (at most %+.0f KB: %s), "
         "C heap %+.0f KB\n", what, growth, step, hotsyncs, kGrowthGoalKb, Verdict(growth),
         last.heapInUseKb - first.heapInUseKb);
}

}  // namespace

int main(int argc, char** argv) {
  int hotsyncs = argc > 1 ? atoi(argv[1]) : 10000;
  int step = argc > 2 ? atoi(argv[2]) : 1000;
  if (hotsyncs < 1) hotsyncs = 1;
  if (step < 1) step = 1;
  const char* only = argc > 3 ? argv[3] : "";
  bool runHostWay = strcmp(only, "kept") != 0;
  bool runKept = strcmp(only, "host") != 0;

  testbed::SimulatedPc pc("bench_soak");
  pc.InstallPalmDesktop();
  pc.AddUser(1001, kUser);
  pc.InstallProduct();
  pc.SetSetting("PWWOption", "SyncSequence", "0");
  pc.SetSetting("PWWOption", "SyncMode", "1");
  pc.SetSetting("PWWOption", "SyncDisable", "0");
  pc.SetSetting("PWWOption", "BackupEnable", "1");
  pc.SetSetting("PWWOption", "EnableDetailLog", "1");

  std::vector<std::string> paths;
  for (const char* file : kDispatchers) paths.push_back(pc.InstallDir() + "\\" + file);
  char record[kSyncPropertiesSize] = {};
  memcpy(record + kSyncUserNameOffset, kUser, sizeof kUser);
  void* host = reinterpret_cast<void*>(0x48530001);

  // The journal of the target conduits shows that every HotSync ran all eight; it is
  // emptied at each report so that it does not grow for the whole run.
  int journalFrom = 0;  // the HotSyncs after this one are in the journal
  auto checked = [&](int run, bool ran) {
    if (!ran) return false;
    if (run % step != 0 && run != 1 && run != hotsyncs) return true;
    size_t lines = pc.Journal().size();
    size_t expected = static_cast<size_t>(run - journalFrom) * kJournalLinesPerHotSync;
    pc.ClearJournal();
    journalFrom = run == hotsyncs ? 0 : run;
    if (lines != expected) {
      printf("  the target conduits ran %u times, not %u\n", static_cast<unsigned>(lines),
             static_cast<unsigned>(expected));
      return false;
    }
    return true;
  };

  printf("bench_soak: %d HotSyncs of the four applications, detail log and backup on\n",
         hotsyncs);
  Memory hostFirst = {}, hostLast = {};
  const char* hostTitle =
      "HotSync as HotSync Manager runs it (each dispatcher loaded, called, unloaded):";
  bool hostWay = !runHostWay || Soak(hostTitle, hotsyncs, step, [&](int run) {
    bool ran = true;
    for (const std::string& path : paths) {
      HMODULE library = LoadLibraryA(path.c_str());
      OpenConduitFn open = library ? OpenConduitOf(library) : nullptr;
      if (open) {
        SetSyncType(record, kSyncFull);
        open(host, record);
      }
      if (library) FreeLibrary(library);
      ran = ran && open;
    }
    return checked(run, ran);
  }, &hostFirst, &hostLast);
  if (!hostWay) return 1;

  HMODULE loaded[kDispatcherCount] = {};
  OpenConduitFn opens[kDispatcherCount] = {};
  for (size_t i = 0; i < kDispatcherCount; ++i) {
    loaded[i] = LoadLibraryA(paths[i].c_str());
    opens[i] = loaded[i] ? OpenConduitOf(loaded[i]) : nullptr;
    if (!opens[i]) {
      fprintf(stderr, "bench_soak: %s does not load\n", kDispatchers[i]);
      return 1;
    }
  }
  pc.ClearJournal();
  Memory keptFirst = {}, keptLast = {};
  const char* keptTitle = "The dispatchers kept loaded across HotSyncs:";
  bool kept = !runKept || Soak(keptTitle, hotsyncs, step, [&](int run) {
    for (OpenConduitFn open : opens) {
      SetSyncType(record, kSyncFull);
      open(host, record);
    }
    return checked(run, true);
  }, &keptFirst, &keptLast);
  for (HMODULE library : loaded) FreeLibrary(library);
  if (!kept) return 1;

  printf("Growth:\n");
  if (runHostWay) ReportGrowth("the host's way          ", step, hotsyncs, hostFirst, hostLast);
  if (runKept) ReportGrowth("dispatchers kept loaded ", step, hotsyncs, keptFirst, keptLast);
  return 0;
}
