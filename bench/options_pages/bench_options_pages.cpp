// Times what the options pages make a user wait for, on a simulated PC with all four
// applications on Palm Desktop and PocketMirror XT installed: creating the two pages, one
// switch click (a corvane.ini write), the PocketMirror tool's round trip of registrations
// with no tool to start, and with the tool started and waited for. Medians over runs.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "palm_libs.h"
#include "pocketmirror_tool.h"
#include "pww_adv_option_form.h"
#include "pww_option_form.h"
#include "settings.h"

namespace {

const int kRuns = 21;

const int kLabelWidth = 44;

void SetSetting(const char* section, const char* key, const char* value) {
  char path[kPathSize];
  if (GetSettingsFilePath(path)) WritePrivateProfileStringA(section, key, value, path);
}

}  // namespace

int main() {
  testbed::SimulatedPc pc("bench_options_pages");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallPocketMirror();
  bench::RegisterPalmDesktopConduits(pc, true);
  SetSetting(kOptionSection, "SyncMode", "2");
  if (!LoadPalmLibraries(kAllPalmLibraries)) {
    fprintf(stderr, "the Palm libraries did not load\n");
    return 1;
  }
  GetConduitManager()->Refresh(kRefreshStandard);
  CreateConduitDataManagers();
  for (PWDuoCondDataMgr* sets : g_condDataMgrs) sets->ReloadSets();

  HWND parent = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 420, 280, nullptr,
                                nullptr, nullptr, nullptr);
  RECT rect = {0, 0, 387, 260};
  bench::ReportTimes("options + advanced page created", bench::TimeRuns(kRuns, [&](int) {
                       PWWOptionForm options(nullptr);
                       PWWAdvOptionForm advanced(nullptr);
                       options.Create(parent, &rect, 0, 0);
                       advanced.Create(parent, &rect, 0, 0);
                       DestroyWindow(options.Handle());
                       DestroyWindow(advanced.Handle());
                     }),
                     kLabelWidth);

  PWWAdvOptionForm page(nullptr);
  page.Create(parent, &rect, 0, 0);
  HWND backup = GetDlgItem(page.Handle(), kAdvancedBackupBoxId);
  bench::ReportTimes("switch click (one corvane.ini write)",
                     bench::TimeRuns(kRuns, [&](int) { SendMessageA(backup, BM_CLICK, 0, 0); }),
                     kLabelWidth);

  auto describe = [&pc] {
    std::vector<std::string> lines;
    for (const testbed::Registration& r : pc.Registrations()) {
      lines.push_back(r.creator + " " + r.library + " " + r.directory + " " + r.file + " " +
                      std::to_string(r.priority));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  std::vector<std::string> before = describe();
  // The tool's folder exists, the tool does not: the shell refuses at once.
  std::string toolPath = pc.ConduitManagerDir() + "\\CCmgr.exe";
  std::string keptTool = toolPath + ".kept";
  MoveFileA(toolPath.c_str(), keptTool.c_str());
  bench::ReportTimes("PocketMirror round trip, no tool (4 apps)",
                     bench::TimeRuns(kRuns, [&](int) { RunPocketMirrorTool(parent); }),
                     kLabelWidth);
  MoveFileA(keptTool.c_str(), toolPath.c_str());
  bench::ReportTimes("PocketMirror round trip, tool run (4 apps)",
                     bench::TimeRuns(5, [&](int) { RunPocketMirrorTool(parent); }), kLabelWidth);
  printf("registrations afterwards: %s\n", before == describe() ? "as before" : "CHANGED");

  DestroyWindow(page.Handle());
  DestroyWindow(parent);
  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
  return 0;
}
