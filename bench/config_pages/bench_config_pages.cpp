// Times the two writes of the configuration program's main pages: one pick on the sync
// mode page in pwxuser.xml (the bound user's eight pairs with one save per pair and with one
// save for all eight, and the pick as the page makes it: its own cell on the file read afresh
// under the writers' lock, the grid's cells read back), for files of 1, 100 and 10,000
// users; and one Apply on
// the sync target page that switches all four applications in a simulated PC.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "palm_libs.h"
#include "pww_switch_table.h"
#include "pww_wizard_frame.h"
#include "pwxml_util.h"
#include "sync_cell_store.h"

namespace {

const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
const int kLabelWidth = 52;
const int kFigureWidth = 9;
const char* const kTargets[] = {"PalmDesktopDuo", "OutlookDuo"};
const char* const kNames[] = {"FastSync", "HHToPC", "PCToHH", "DoNothing"};

// pwxuser.xml as the writer lays it out, every user with eight entries other than (1, 1).
std::string PreferencesText(int users) {
  std::string text = "\r\n<root>\r\n\t<alluser>";
  for (int user = 1; user <= users; ++user) {
    text += "\r\n\t\t<user id=\"" + std::to_string(user) + "\">";
    for (int cell = 0; cell < 8; ++cell) {
      const char* name = kNames[(user + cell) % 4];
      text += std::string("\r\n\t\t\t<sync creator=\"") + kCreators[cell / 2] + "\" product=\"" +
              kTargets[cell % 2] + "\">\r\n\t\t\t\t<temp>" + name + "</temp>\r\n\t\t\t\t<perm>" +
              name + "</perm>\r\n\t\t\t</sync>";
    }
    text += "\r\n\t\t</user>";
  }
  return text + "\r\n\t</alluser>\r\n</root>";
}

// The page's eight entries for one pick; every run picks another non-default mode, so each
// of the eight stores writes the file.
std::vector<SyncPairEntry> PickEntries(int run) {
  static const int32_t kTypes[] = {0, 3, 2, 6};
  std::vector<SyncPairEntry> entries;
  for (int cell = 0; cell < 8; ++cell) {
    int32_t type = kTypes[(run + cell) % 4];
    entries.push_back({kCreators[cell / 2], kTargets[cell % 2], {type, type}});
  }
  return entries;
}

void BenchStore(const std::string& folder) {
  const int kUserCounts[] = {1, 100, 10000};
  for (int users : kUserCounts) {
    const std::string path = folder + "\\pwxuser.xml";
    const int runs = users >= 10000 ? 9 : 31;
    const int32_t picked = users;  // the last user: the longest walk to its entries
    testbed::WriteWholeFile(path, PreferencesText(users));
    std::vector<double> eight = bench::TimeRuns(runs, [&](int run) {
      std::vector<SyncPairEntry> entries = PickEntries(run);
      PWXMLUtil prefs(path.c_str());
      for (const SyncPairEntry& e : entries)
        prefs.StoreSyncPair(picked, e.creator, e.targetKey, &e.pair);
    });
    testbed::WriteWholeFile(path, PreferencesText(users));
    std::vector<double> one = bench::TimeRuns(runs, [&](int run) {
      std::vector<SyncPairEntry> entries = PickEntries(run);
      PWXMLUtil prefs(path.c_str());
      prefs.StoreSyncPairs(picked, entries.data(), static_cast<int>(entries.size()));
    });
    // A pick as the page makes it: its own cell only, on the file read afresh under the
    // writers' lock, and the grid's eight cells as the file then holds them.
    testbed::WriteWholeFile(path, PreferencesText(users));
    std::vector<double> cell = bench::TimeRuns(runs, [&](int run) {
      static const int32_t kTypes[] = {0, 3, 2, 6};
      SyncCellKey keys[8];
      for (int c = 0; c < 8; ++c) keys[c] = {kCreators[c / 2], kTargets[c % 2]};
      SyncCell cells[8];
      StoreSyncCellAndRead(path.c_str(), picked, "PTod", "OutlookDuo", kTypes[run % 4], false,
                           nullptr, keys, cells, 8);
    });
    std::string size = std::to_string(testbed::ReadWholeFile(path).size()) + " bytes";
    std::string what = "Store, " + std::to_string(users) + " users (" + size + "), ";
    bench::ReportTimes(what + "eight saves", eight, kLabelWidth, kFigureWidth);
    bench::ReportTimes(what + "one save", one, kLabelWidth, kFigureWidth);
    bench::ReportTimes(what + "one cell, locked", cell, kLabelWidth, kFigureWidth);
    printf("%-52s %.2f\n", "  one save / eight saves (medians)",
           bench::Median(one) / bench::Median(eight));
    printf("%-52s %.2f\n", "  one cell, locked / one save (medians)",
           bench::Median(cell) / bench::Median(one));
  }
}

// One Apply switching all four applications, alternately to Outlook and to Palm Desktop.
void BenchApply(testbed::SimulatedPc& pc) {
  if (!LoadPalmLibraries(kAllPalmLibraries)) {
    fprintf(stderr, "the Palm libraries did not load\n");
    return;
  }
  GetConduitManager()->Refresh(kRefreshStandard);
  CreateConduitDataManagers();
  // The frame without its window: the grid only reads its matrix and has it re-detected.
  PWWizardFrame* frame = new PWWizardFrame();
  frame->RefreshConduitStates();
  HWND parent = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  PWWSwitchTable grid(frame);
  const RECT place = {0, 0, 367, 150};
  grid.Create(parent, &place, WS_VISIBLE, 0);
  std::vector<double> apply = bench::TimeRuns(15, [&](int run) {
    // Picks as the user makes them: the mouse over each row, then the menu's command.
    int command = run % 2 == 0 ? kCmdPickOutlook : kCmdPickPalmDesktop;
    for (int row = 0; row < 4; ++row) {
      SendMessageA(grid.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 45 + 30 * row));
      SendMessageA(grid.Handle(), WM_COMMAND, command, 0);
    }
    grid.Apply();
  });
  bench::ReportTimes("Apply switching all four applications", apply, kLabelWidth, kFigureWidth);
  printf("registrations after the last Apply: %d\n",
         static_cast<int>(pc.Registrations().size()));
  DestroyWindow(parent);
  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
}

}  // namespace

int main() {
  testbed::SimulatedPc pc("bench_config_pages");
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1, "Bench");
  BenchStore(pc.Root());
  BenchApply(pc);
  return 0;
}
