// What the benchmark programs share: the clock, medians, timed runs, the report line and
// a simulated PC with Palm Desktop's own conduits registered.
#ifndef PW_BENCH_SUPPORT_BENCH_SUPPORT_H
#define PW_BENCH_SUPPORT_BENCH_SUPPORT_H

#include <windows.h>

#include <string>
#include <vector>

#include "simulated_pc.h"

namespace bench {

// The performance counter in milliseconds.
double NowMs();
double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to);

// The middle sample after sorting (the upper one of an even count).
double Median(std::vector<double> samples);

// Runs `work(run)` `runs` times; the milliseconds of each run.
template <typename Work>
std::vector<double> TimeRuns(int runs, Work work) {
  std::vector<double> samples;
  for (int run = 0; run < runs; ++run) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    work(run);
    QueryPerformanceCounter(&end);
    samples.push_back(Milliseconds(start, end));
  }
  return samples;
}

// "<what> median .. ms   min .. ms   max .. ms   (n runs)", the label in a column of
// `labelWidth`, the figures `numberWidth` wide.
void ReportTimes(const std::string& what, const std::vector<double>& samples, int labelWidth,
                 int numberWidth = 8);

// Palm Desktop's own conduits for the four applications (PAdd, PDat, PTod, PMem).
extern const char* const kPalmConduitFiles[4];

// Registers Palm Desktop's own conduit for each application; with `dataFolders` also its
// data folder and file, as Palm Desktop's installation does.
void RegisterPalmDesktopConduits(testbed::SimulatedPc& pc, bool dataFolders = false);

}  // namespace bench

#endif
