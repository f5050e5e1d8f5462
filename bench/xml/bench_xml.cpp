// Benchmark: loading pwxuser.xml files of 100, 1,000 and 10,000 users (8 sync entries each),
// one GetSyncPair and one StoreSyncPair on each, TinyXML-2 loading the same files, and the
// heap that each loaded document holds.
#include <stdio.h>
#ifdef _WIN32
#include <malloc.h>
#include <windows.h>
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifdef PW_BENCH_TINYXML2
#include <tinyxml2.h>
#endif

#include "pwxml_util.h"
#include "vx_lw_xml_util.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kTargets[] = {"PalmDesktopDuo", "OutlookDuo"};
const char* const kModes[] = {"FastSync", "Synchronize", "HHToPC", "PCToHH", "DoNothing"};

VxLwXMLElement* Append(VxLwXMLNode* parent, const char* name, const char* value = nullptr) {
  VxLwXMLElement* e = CreateElement(name);
  if (value) e->SetValue(value, -1);
  parent->AppendChild(e);
  return e;
}

// A file as the configuration program writes it: users 1..users, every cell stored.
bool Generate(const std::string& path, int users) {
  VxLwXMLUtil doc;
  if (doc.New(path.c_str()) != kVxOk) return false;
  VxLwXMLElement* alluser = Append(Append(doc.Root(), "root"), "alluser");
  int cell = 0;
  for (int u = 1; u <= users; ++u) {
    VxLwXMLElement* user = Append(alluser, "user");
    user->AddAttribute("id")->SetValue(std::to_string(u).c_str(), -1);
    for (const char* creator : kCreators) {
      for (const char* target : kTargets) {
        VxLwXMLElement* sync = Append(user, "sync");
        sync->AddAttribute("creator")->SetValue(creator, -1);
        sync->AddAttribute("product")->SetValue(target, -1);
        const char* mode = kModes[cell++ % 5];
        Append(sync, "temp", mode);
        Append(sync, "perm", mode);
      }
    }
  }
  return doc.Save() == kVxOk;
}

// Bytes of the C runtime's heap in use, with the heap's own overhead per block.
size_t HeapInUse() {
#ifdef _WIN32
  HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
  size_t used = 0;
  PROCESS_HEAP_ENTRY entry = {};
  if (!HeapLock(heap)) return 0;
  while (HeapWalk(heap, &entry)) {
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData + entry.cbOverhead;
  }
  HeapUnlock(heap);
  return used;
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// What a loaded document holds on the heap.
template <typename Load>
double LoadedKilobytes(Load&& load) {
  size_t before = HeapInUse();
  size_t during = load();
  return during >= before ? static_cast<double>(during - before) / 1024 : 0;
}

template <typename F>
double MedianSeconds(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    Clock::time_point start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The medians of two loads timed in turns of a few runs each, so that a busy machine weighs
// on both alike. The first run of a turn is not counted: it pays for the heap that the other
// left behind (freed blocks to reuse, or pages handed back to the system).
template <typename F, typename G>
void MedianSecondsInTurns(int runs, F&& f, G&& g, double* fSeconds, double* gSeconds) {
  constexpr int kTurn = 4;
  std::vector<double> fTimes, gTimes;
  for (int done = 0; done < runs; done += kTurn - 1) {
    for (int i = 0; i < kTurn; ++i) {
      Clock::time_point start = Clock::now();
      f();
      if (i > 0) fTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    for (int i = 0; i < kTurn; ++i) {
      Clock::time_point start = Clock::now();
      g();
      if (i > 0) gTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  std::sort(fTimes.begin(), fTimes.end());
  std::sort(gTimes.begin(), gTimes.end());
  *fSeconds = fTimes[fTimes.size() / 2];
  *gSeconds = gTimes[gTimes.size() / 2];
}

}  // namespace

int main() {
  std::error_code ec;
  std::random_device random;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                              ("pw-bench-xml-" + std::to_string(random()));
  if (!std::filesystem::create_directory(dir, ec)) {
    fprintf(stderr, "bench_xml: cannot create %s\n", dir.string().c_str());
    return 1;
  }

  printf("pwxuser.xml, 8 sync entries per user; medians of repeated runs, the loads in turns\n");
  printf("%7s %9s | %9s %8s %8s | %10s %7s | %9s %10s | %12s %13s\n", "users", "size KB",
         "Load ms", "MB/s", "us/user", "TinyXML ms", "ratio", "doc KB", "TinyXML KB",
         "GetSyncPair", "StoreSyncPair");
  int status = 0;
  for (int users : {100, 1000, 10000}) {
    std::string path = (dir / ("pwxuser-" + std::to_string(users) + ".xml")).string();
    if (!Generate(path, users)) {
      fprintf(stderr, "bench_xml: cannot write %s\n", path.c_str());
      status = 1;
      break;
    }
    double bytes = static_cast<double>(std::filesystem::file_size(path, ec));
    int runs = users <= 100 ? 200 : users <= 1000 ? 40 : 9;

    int32_t loaded = kVxOk;
    auto loadOurs = [&] {
      VxLwXMLUtil doc;
      loaded = doc.Load(path.c_str());
    };
    double load = 0;
    int tinyLoaded = 0;
    double tiny = 0, tinyMemory = 0;
#ifdef PW_BENCH_TINYXML2
    MedianSecondsInTurns(runs, loadOurs, [&] {
      tinyxml2::XMLDocument doc;
      tinyLoaded = doc.LoadFile(path.c_str());
    }, &load, &tiny);
    tinyMemory = LoadedKilobytes([&] {
      tinyxml2::XMLDocument doc;
      doc.LoadFile(path.c_str());
      return HeapInUse();
    });
#else
    load = MedianSeconds(runs, loadOurs);
#endif
    double memory = LoadedKilobytes([&] {
      VxLwXMLUtil doc;
      doc.Load(path.c_str());
      return HeapInUse();
    });
    if (loaded != kVxOk || tinyLoaded != 0) {
      fprintf(stderr, "bench_xml: load failed (%d, %d)\n", loaded, tinyLoaded);
      status = 1;
      break;
    }

    // The last user's last entry: the lookups walk every user before it.
    PWXMLUtil prefs(path.c_str());
    SyncPair pair = {};
    double get = MedianSeconds(runs * 5, [&] { prefs.GetSyncPair(users, "PMem", "OutlookDuo", &pair); });
    int flip = 0;
    double store = MedianSeconds(runs, [&] {
      SyncPair next = {flip % 2 ? 0 : 3, flip % 2 ? 0 : 3};
      ++flip;
      prefs.StoreSyncPair(users, "PMem", "OutlookDuo", &next);
    });

    printf("%7d %9.0f | %9.3f %8.1f %8.3f | %10.3f %7.2f | %9.0f %10.0f | %9.1f us %10.3f ms\n",
           users, bytes / 1024, load * 1e3, bytes / load / 1e6, load * 1e6 / users, tiny * 1e3,
           tiny > 0 ? load / tiny : 0.0, memory, tinyMemory, get * 1e6, store * 1e3);
  }
  std::filesystem::remove_all(dir, ec);
#ifdef PW_BENCH_TINYXML2
  printf("ratio: Load time / TinyXML-2 time (goal at 100 and 10,000 users: at most 1)\n");
#else
  printf("TinyXML-2 not built in (no source folder given): its columns stay 0\n");
#endif
  printf("doc KB: heap held by the loaded document (blocks and the heap's overhead)\n");
  printf("StoreSyncPair includes saving the whole file through a new file and flushing it\n");
  return status;
}
