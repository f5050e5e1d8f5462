// Times the conduit loading of the configuration program's start-up on a simulated PC
// with all four applications registered: one ReloadSets of the four managers and one
// Refresh(17) of the conduit manager, each a median over repeated runs.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "palm_libs.h"

namespace {

const int kRuns = 31;
const int kLabelWidth = 34;

}  // namespace

int main() {
  testbed::SimulatedPc pc("bench_registration");
  pc.InstallPalmDesktop("4.1.4");
  bench::RegisterPalmDesktopConduits(pc);
  if (!LoadPalmLibraries(kAllPalmLibraries)) {
    fprintf(stderr, "the Palm libraries did not load\n");
    return 1;
  }

  CCondMgr* manager = GetConduitManager();
  manager->Refresh(kRefreshStandard);
  printf("conduit manager entries: %d\n", manager->Entries()->Count());
  CreateConduitDataManagers();

  std::vector<double> reload = bench::TimeRuns(kRuns, [](int) {
    for (PWDuoCondDataMgr* sets : g_condDataMgrs) sets->ReloadSets();
  });
  std::vector<double> refresh = bench::TimeRuns(kRuns, [manager](int) { manager->Refresh(kRefreshStandard); });

  bench::ReportTimes("ReloadSets of the four managers", reload, kLabelWidth);
  bench::ReportTimes("Refresh(17) of the conduit manager", refresh, kLabelWidth);

  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
  return 0;
}
