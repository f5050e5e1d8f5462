// Times the conduit loading of the configuration program's start-up on a simulated PC
// with all four applications registered: one ReloadSets of the four managers and one
// Refresh(17) of the conduit manager, each a median over repeated runs.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../testbed/scenario/simulated_pc.h"
#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "palm_libs.h"

namespace {

const int kRuns = 31;

// Palm Desktop's own conduits, by application index.
const char* const kPalmConduits[kApplicationCount] = {
    "SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll", "SgMemosCn.dll",
};

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  static LARGE_INTEGER frequency = {};
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

template <typename Work>
std::vector<double> Time(Work work) {
  std::vector<double> samples;
  for (int run = 0; run < kRuns; ++run) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    samples.push_back(Milliseconds(start, end));
  }
  return samples;
}

void Report(const char* what, const std::vector<double>& samples) {
  printf("%-34s median %8.3f ms   min %8.3f ms   max %8.3f ms   (%d runs)\n", what,
         Median(samples), *std::min_element(samples.begin(), samples.end()),
         *std::max_element(samples.begin(), samples.end()), static_cast<int>(samples.size()));
}

}  // namespace

int main() {
  testbed::SimulatedPc pc("bench_registration");
  pc.InstallPalmDesktop("4.1.4");
  for (int i = 0; i < kApplicationCount; ++i) {
    testbed::Registration r;
    r.creator = kApplications[i].creator;
    r.library = pc.PalmDir() + "\\" + kPalmConduits[i];
    pc.Register(r);
  }
  if (!LoadPalmLibraries(kAllPalmLibraries)) {
    fprintf(stderr, "the Palm libraries did not load\n");
    return 1;
  }

  CCondMgr* manager = GetConduitManager();
  manager->Refresh(kRefreshStandard);
  printf("conduit manager entries: %d\n", manager->Entries()->Count());
  CreateConduitDataManagers();

  std::vector<double> reload = Time([] {
    for (PWDuoCondDataMgr* sets : g_condDataMgrs) sets->ReloadSets();
  });
  std::vector<double> refresh = Time([manager] { manager->Refresh(kRefreshStandard); });

  Report("ReloadSets of the four managers", reload);
  Report("Refresh(17) of the conduit manager", refresh);

  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
  return 0;
}
