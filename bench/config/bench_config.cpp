// Start-up of the configuration program: time from process start to the end of the frame's
// first paint in a simulated PC with Palm Desktop 4.1.4 and all four applications
// registered, side by side with what the start-up must do anyway: the platform work its
// sequence prescribes (one Refresh(17) of the conduit manager, then the four conduit-set
// managers created and their ReloadSets run twice, once in the frame's creation and once
// in RefreshConduitStates), measured alone in a process of its own started from the
// installation directory (a copy of this program: the same corvane.ini, dispatchers and
// Palm Desktop directory as the program's), and a bare Win32 program that creates a popup
// window of the frame's size and paints it once.
//
// Goal: start to first paint at most 1.2 x (bare window + platform work).
//
// A second comparison starts the program at the display scale of 200 % (the prefix's
// LogPixels 192: a frame four times the pixels, its own skin, region and fonts) and at
// 100 %, interleaved. Goal: start to first paint at 200 % at most 1.2 x at 100 %.
// `bench_config --display-scales` runs this comparison alone.
//
// The end of the first paint is seen from outside, with no hook in the program: the frame
// (class UxFrame_Class, title "Pairwell Ex", of the started process) is visible, neither
// it nor any visible child has an update region left, and its thread then answers a
// WM_NULL. BeginPaint empties the update region as painting starts; the answer comes only
// once the thread is back in its message loop, so the last paint handler has returned.
// The bare program is observed the same way. FirstRun is 0 in the settings: the first-run
// switch (conduits re-registered, HotSync told to restart) happens once in a PC's life and
// is not part of the prescribed work; every start measured here takes the same path.
// For a profile seen from outside it also shows when the program's first window (the
// start-up progress window) appeared, and what loading the Palm libraries costs. A second
// split counts the two start-up calls the sequence also prescribes, InitCommonControlsEx
// and CoInitialize (each with the loading of its library, which the program's process
// pays at its start), with the platform work.
#include <windows.h>

#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../testbed/scenario/simulated_pc.h"
#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "environment.h"
#include "foreign_window.h"
#include "palm_libs.h"
#include "program_launch.h"

namespace {

const int kStarts = 31;  // of each kind, and as many runs of the platform work alone
const double kAllowedRatio = 1.2;
const int kScaleStarts = 21;  // at each of the two display scales
const DWORD kBaseDpi = 96, kLargeDpi = 192;
const DWORD kStartTimeoutMs = 30000;
const DWORD kExitTimeoutMs = 10000;
const DWORD kPollMs = 1;       // once the program waits for input
const DWORD kIdlePollMs = 5;   // before: how often its first window is looked for

const char kFrameClass[] = "UxFrame_Class";
const char kFrameTitle[] = "Pairwell Ex";
const char kBareClass[] = "PWBenchBareWindow";
const char kBareProgram[] = "bench_bare_window.exe";
// A copy of this program in the installation directory measures the platform work alone.
const char kWorkProgram[] = "bench_config_work.exe";
const char kPlatformWorkArgument[] = "--platform-work";
const char kDisplayScalesArgument[] = "--display-scales";

// Palm Desktop's own conduits, by application index.
const char* const kPalmConduits[kApplicationCount] = {
    "SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll", "SgMemosCn.dll",
};

// The ReloadSets rounds of the start-up: the frame's creation and RefreshConduitStates.
const int kReloadRounds = 2;

// The program's InitCommonControlsEx arguments: structure size and every class it names.
const DWORD kControlsSize = 8;
const DWORD kControlClasses = 0x1FF;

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

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void Report(const char* what, const std::vector<double>& samples) {
  printf("%-44s median %8.2f ms   min %8.2f ms   max %8.2f ms   (%d runs)\n", what,
         1000.0 * Median(samples), 1000.0 * *std::min_element(samples.begin(), samples.end()),
         1000.0 * *std::max_element(samples.begin(), samples.end()),
         static_cast<int>(samples.size()));
}

std::string ModuleDir() {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) return ".";
  std::string dir(path, length);
  size_t slash = dir.find_last_of("\\/");
  return slash == std::string::npos ? "." : dir.substr(0, slash);
}

BOOL CALLBACK FindPendingPaint(HWND child, LPARAM lParam) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
  }
  return TRUE;
}

// Visible, and nothing of it or of its visible children waits to be painted.
bool Painted(HWND hwnd) {
  if (!IsWindowVisible(hwnd) || GetUpdateRect(hwnd, nullptr, FALSE)) return false;
  bool pending = false;
  EnumChildWindows(hwnd, FindPendingPaint, reinterpret_cast<LPARAM>(&pending));
  return !pending;
}

struct StartTimes {
  double firstWindow;  // seconds until the process showed its first top-level window
  double firstPaint;   // seconds until the end of the first paint of the window sought
};

// Starts the program and times it until its window's first paint ended; negative times
// when that never came. The process is closed through its window and waited for, so the
// next start finds no instance running.
StartTimes TimeStart(const std::string& program, const std::string& directory,
                     const char* className, const char* title) {
  StartTimes times = {-1.0, -1.0};
  PROCESS_INFORMATION process = {};
  const double start = Seconds();
  if (!LaunchProgram("\"" + program + "\"", directory, "", &process)) {
    fprintf(stderr, "can't start %s (error %lu)\n", program.c_str(), GetLastError());
    return times;
  }
  HWND found = nullptr;
  // Until the process first waits for input it is left alone but for a look every few
  // milliseconds for its first window: a tight poll would load the Wine server that every
  // registry, file and window call of the program goes through, and so slow the very
  // calls being timed. Once it waits for input, its paints are checked at once.
  bool idle = false;
  while (Seconds() - start < kStartTimeoutMs / 1000.0) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;  // it ended
    if (!idle) idle = WaitForInputIdle(process.hProcess, kIdlePollMs) == 0;
    if (times.firstWindow < 0 && !VisibleTopLevelWindows(process.dwProcessId).empty()) {
      times.firstWindow = Seconds() - start;
    }
    if (!idle) continue;
    if (!found) found = FindTopLevelWindow(process.dwProcessId, className, title);
    if (found && Painted(found)) {
      DWORD_PTR ignored = 0;
      if (SendMessageTimeoutA(found, WM_NULL, 0, 0, SMTO_NORMAL, kStartTimeoutMs, &ignored) &&
          Painted(found)) {
        times.firstPaint = Seconds() - start;
        break;
      }
    }
    Sleep(kPollMs);
  }
  if (found) PostMessageA(found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0) {
    fprintf(stderr, "%s did not end after WM_CLOSE\n", program.c_str());
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hProcess);
  if (times.firstPaint < 0) fprintf(stderr, "%s: no first paint seen\n", program.c_str());
  return times;
}

typedef BOOL(WINAPI* InitCommonControlsExFn)(const INITCOMMONCONTROLSEX*);
typedef HRESULT(WINAPI* CoInitializeFn)(void*);
typedef void(WINAPI* CoUninitializeFn)(void);

// The program's first two calls, InitCommonControlsEx and CoInitialize, each with the load
// of its library. Returns the seconds they took, or a negative time when one failed.
double TimeStartUpCalls() {
  const double start = Seconds();
  HMODULE controls = LoadLibraryA("comctl32.dll");
  HMODULE com = LoadLibraryA("ole32.dll");
  InitCommonControlsExFn init = controls ? reinterpret_cast<InitCommonControlsExFn>(
      reinterpret_cast<void*>(GetProcAddress(controls, "InitCommonControlsEx"))) : nullptr;
  CoInitializeFn coInitialize = com ? reinterpret_cast<CoInitializeFn>(
      reinterpret_cast<void*>(GetProcAddress(com, "CoInitialize"))) : nullptr;
  INITCOMMONCONTROLSEX classes = {kControlsSize, kControlClasses};
  bool ok = init && init(&classes) && coInitialize && coInitialize(nullptr) == S_OK;
  const double took = Seconds() - start;
  // Both stay loaded and initialised for the rest of this process, as in the program.
  return ok ? took : -1.0;
}

// The loading the start-up sequence prescribes, as the program's process meets it: run in a
// process of its own whose file sits in the installation directory, so that corvane.ini,
// the dispatchers beside it and the Palm Desktop directory made current are the program's
// own, with a fresh conduit manager, fresh managers and the Palm libraries just loaded
// (their loading is not counted here). Prints the seconds it took, the manager's entries
// and the seconds of the two start-up calls made before it, as the program makes them.
int MeasurePlatformWorkHere() {
  const double startUpCalls = TimeStartUpCalls();
  if (startUpCalls < 0) return 1;
  char palmDir[MAX_PATH] = "";
  FindPalmDesktopDir(palmDir, sizeof(palmDir) - 1);
  SetCurrentDirectoryA(palmDir);
  if (!LoadPalmLibraries(kAllPalmLibraries)) return 1;
  const double start = Seconds();
  GetConduitManager()->Refresh(kRefreshStandard);
  CreateConduitDataManagers();
  for (int round = 0; round < kReloadRounds; ++round) {
    for (PWDuoCondDataMgr* sets : g_condDataMgrs) {
      if (sets) sets->ReloadSets();
    }
  }
  const double took = Seconds() - start;
  printf("%.6f %d %.6f\n", took, GetConduitManager()->Entries()->Count(), startUpCalls);
  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
  return 0;
}

struct WorkTimes {
  double seconds;  // negative when the measurement failed
  int entries;     // what the conduit manager listed
  double startUpCalls;  // InitCommonControlsEx and CoInitialize with their libraries
};

// One measurement of the platform work by the copy of this program in the installation
// directory.
WorkTimes TimePlatformWork(testbed::SimulatedPc& pc, const std::string& workProgram) {
  WorkTimes times = {-1.0, 0, -1.0};
  std::string output;
  if (pc.Run("\"" + workProgram + "\" " + kPlatformWorkArgument, &output) != 0 ||
      sscanf(output.c_str(), "%lf %d %lf", &times.seconds, &times.entries,
             &times.startUpCalls) != 3) {
    fprintf(stderr, "the platform work was not measured: %s\n", output.c_str());
    times.seconds = -1.0;
  }
  return times;
}

// The display scale of the programs started from now on (the user's LogPixels).
bool SetDisplayDpi(DWORD dpi) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  LONG status = RegSetValueExA(key, "LogPixels", 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// Start to first paint at 200 % against 100 %, the two interleaved.
bool BenchDisplayScales(const std::string& program, const std::string& directory) {
  std::vector<double> base, large, ratios;
  for (DWORD dpi : {kLargeDpi, kBaseDpi}) {  // one of each first, not counted
    if (!SetDisplayDpi(dpi)) return false;
    TimeStart(program, directory, kFrameClass, kFrameTitle);
  }
  for (int run = 0; run < kScaleStarts; ++run) {
    SetDisplayDpi(kLargeDpi);
    StartTimes l = TimeStart(program, directory, kFrameClass, kFrameTitle);
    SetDisplayDpi(kBaseDpi);
    StartTimes b = TimeStart(program, directory, kFrameClass, kFrameTitle);
    if (l.firstPaint < 0 || b.firstPaint < 0) return false;
    large.push_back(l.firstPaint);
    base.push_back(b.firstPaint);
    ratios.push_back(l.firstPaint / b.firstPaint);
  }
  Report("pwlinkex.exe at 100 %: start to first paint", base);
  Report("pwlinkex.exe at 200 %: start to first paint", large);
  const double ratio = Median(large) / Median(base);
  printf("200 %% / 100 %% = %.2f / %.2f ms = %.2f (goal <= %.1f: %s); median of the runs' own "
         "ratios: %.2f\n",
         1000.0 * Median(large), 1000.0 * Median(base), ratio, kAllowedRatio,
         ratio <= kAllowedRatio ? "met" : "not met", Median(ratios));
  return true;
}

// Loading and unloading the four Palm Desktop libraries, which the program's start-up
// does before the frame exists (shown for information; not part of the goal's yardstick).
double TimePalmLibraries() {
  const double start = Seconds();
  LoadPalmLibraries(kAllPalmLibraries);
  UnloadPalmLibraries(kAllPalmLibraries);
  return Seconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], kPlatformWorkArgument) == 0) return MeasurePlatformWorkHere();

  testbed::SimulatedPc pc("bench_config");
  pc.InstallPalmDesktop("4.1.4");
  for (int i = 0; i < kApplicationCount; ++i) {
    testbed::Registration r;
    r.creator = kApplications[i].creator;
    r.library = pc.PalmDir() + "\\" + kPalmConduits[i];
    pc.Register(r);
  }
  pc.InstallProduct();
  pc.SetSetting("PWWOption", "FirstRun", "0");

  const std::string program = pc.InstallDir() + "\\pwlinkex.exe";
  if (argc > 1 && strcmp(argv[1], kDisplayScalesArgument) == 0) {
    return BenchDisplayScales(program, pc.InstallDir()) ? 0 : 1;
  }
  const std::string bare = ModuleDir() + "\\" + kBareProgram;
  if (!testbed::FileExists(program) || !testbed::FileExists(bare)) {
    fprintf(stderr, "missing %s or %s\n", program.c_str(), bare.c_str());
    return 1;
  }
  // The platform work runs from the installation directory, beside the program.
  const std::string workProgram = pc.InstallDir() + "\\" + kWorkProgram;
  char self[MAX_PATH] = "";
  DWORD selfLength = GetModuleFileNameA(nullptr, self, sizeof(self));
  if (selfLength == 0 || selfLength >= sizeof(self) ||
      !CopyFileA(self, workProgram.c_str(), FALSE)) {
    fprintf(stderr, "can't copy this program to %s\n", workProgram.c_str());
    return 1;
  }
  // One of each first, not counted: the first start of a program pays for the file cache
  // and Wine's first look at the executable, the first loading for the manager's tables.
  TimeStart(program, pc.InstallDir(), kFrameClass, kFrameTitle);
  TimeStart(bare, ModuleDir(), kBareClass, nullptr);
  if (TimePlatformWork(pc, workProgram).seconds < 0) return 1;

  // Interleaved, so that drift (caches, the registry growing, the machine's other work)
  // hits all three alike.
  std::vector<double> programPaint, programWindow, barePaint, work, calls, ratios, callsRatios;
  int entries = 0;
  for (int run = 0; run < kStarts; ++run) {
    StartTimes p = TimeStart(program, pc.InstallDir(), kFrameClass, kFrameTitle);
    StartTimes b = TimeStart(bare, ModuleDir(), kBareClass, nullptr);
    if (p.firstPaint < 0 || b.firstPaint < 0) return 1;
    programPaint.push_back(p.firstPaint);
    programWindow.push_back(p.firstWindow);
    barePaint.push_back(b.firstPaint);
    WorkTimes w = TimePlatformWork(pc, workProgram);
    if (w.seconds < 0) return 1;
    work.push_back(w.seconds);
    calls.push_back(w.startUpCalls);
    entries = w.entries;
    ratios.push_back(p.firstPaint / (b.firstPaint + work.back()));
    callsRatios.push_back(p.firstPaint / (b.firstPaint + work.back() + calls.back()));
  }
  printf("conduit manager entries: %d\n", entries);
  std::vector<double> libraries;
  for (int run = 0; run < kStarts; ++run) libraries.push_back(TimePalmLibraries());

  Report("pwlinkex.exe: start to end of first paint", programPaint);
  Report("bare window: start to end of first paint", barePaint);
  Report("platform work: Refresh(17) + 2 x 4 ReloadSets", work);
  Report("InitCommonControlsEx + CoInitialize", calls);
  Report("(pwlinkex.exe: start to progress window shown)", programWindow);
  Report("(Palm libraries loaded and unloaded)", libraries);
  const double yardstick = Median(barePaint) + Median(work);
  const double ratio = Median(programPaint) / yardstick;
  printf("start-up / (bare window + platform work) = %.2f / %.2f ms = %.2f (goal <= %.1f: %s)\n",
         1000.0 * Median(programPaint), 1000.0 * yardstick, ratio, kAllowedRatio,
         ratio <= kAllowedRatio ? "met" : "not met");
  printf("the program's own share (start-up less both): %.2f ms\n",
         1000.0 * (Median(programPaint) - yardstick));
  // The same judged run by run: each start against the bare start and the platform work
  // measured next to it, which cancels the machine's drift between runs.
  printf("median of the runs' own ratios: %.2f\n", Median(ratios));
  // The second split: the two prescribed start-up calls counted with the platform work.
  const double withCalls = yardstick + Median(calls);
  printf("start-up / (bare window + platform work + the two start-up calls) = %.2f / %.2f ms"
         " = %.2f\n", 1000.0 * Median(programPaint), 1000.0 * withCalls,
         Median(programPaint) / withCalls);
  printf("the program's own share (start-up less all three): %.2f ms; median of the runs' "
         "own ratios: %.2f\n", 1000.0 * (Median(programPaint) - withCalls), Median(callsRatios));
  if (!BenchDisplayScales(program, pc.InstallDir())) {
    fprintf(stderr, "the display scales were not measured\n");
    return 1;
  }
  return 0;
}
