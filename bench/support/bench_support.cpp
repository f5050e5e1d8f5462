// The benchmarks' clock, medians, report line and Palm Desktop conduit registrations.
#include "bench_support.h"

#include <stdio.h>

#include <algorithm>

namespace bench {

namespace {

// The three four-entry tables in this file are parallel: index i is the same application in each,
// so a reordering must touch all of them. Index 1 is PDat, datebook and SgCalendarCn.dll.
const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kDataFolders[4] = {"address", "datebook", "todo", "memopad"};

double Frequency() {
  static LARGE_INTEGER frequency = {};
  // Windows fixes the counter's frequency at boot, so one query serves the whole process; zero
  // marks it as not yet read.
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart);
}

}  // namespace

const char* const kPalmConduitFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll",
                                          "SgTasksCn.dll", "SgMemosCn.dll"};

double NowMs() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / Frequency();
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  // The ticks are subtracted as integers before the conversion, so a short interval loses no
  // precision to a large counter value.
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / Frequency();
}

// Sorts its own copy, so the caller's samples keep their run order. There must be at least one
// sample; 21 samples give index 10.
double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void ReportTimes(const std::string& what, const std::vector<double>& samples, int labelWidth,
                 int numberWidth) {
  printf("%-*s median %*.3f ms   min %*.3f ms   max %*.3f ms   (%d runs)\n", labelWidth,
         what.c_str(), numberWidth, Median(samples), numberWidth,
         *std::min_element(samples.begin(), samples.end()), numberWidth,
         *std::max_element(samples.begin(), samples.end()), static_cast<int>(samples.size()));
}

void RegisterPalmDesktopConduits(testbed::SimulatedPc& pc, bool dataFolders) {
  for (int i = 0; i < 4; ++i) {
    testbed::Registration r;
    r.creator = kCreators[i];
    r.library = pc.PalmDir() + "\\" + kPalmConduitFiles[i];
    if (dataFolders) {
      r.directory = kDataFolders[i];
      // For PAdd this gives folder "address" and file "address.dat".
      r.file = std::string(kDataFolders[i]) + ".dat";
    }
    pc.Register(r);
  }
}

}  // namespace bench
