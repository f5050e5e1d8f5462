// PWWSwitchTable: the rows and their targets, the picks, Reload and Apply.
#include "pww_switch_table.h"

#include "cond_data_mgr.h"
#include "page_host.h"
#include "palm_libs.h"
#include "program.h"
#include "registration_warning.h"
#include "switch_report.h"

namespace {

struct TargetRow {
  const char* cellText;
  GridMenuItem menuItem;
};

// By choice value, which is also the target index of FindConduitRecord.
const TargetRow kTargets[kTargetCount] = {
    {"Sync with Palm Desktop", {"Synchronize with &Palm Desktop", kCmdPickPalmDesktop}},
    {"Sync with Outlook", {"Synchronize with &Outlook", kCmdPickOutlook}},
    {"Sync with Both ( Pairwell Ex )", {"Synchronize with &Both ( Pairwell )", kCmdPickBoth}},
};

const GridMenuItem kTargetMenu[kTargetCount] = {
    kTargets[kTargetPalmDesktop].menuItem,
    kTargets[kTargetOutlook].menuItem,
    kTargets[kTargetPairwell].menuItem,
};

const char* const kHeaders[] = {"Application", "Sync Mode"};
enum { kTargetColumns = 1 };

}  // namespace

int SwitchRowAt(const RECT& client, POINT point) {
  return GridCellAt(client, kTargetColumns, point);
}

int ShownTarget(const int32_t states[kTargetCount]) {
  for (int target = 0; target < kTargetCount; ++target) {
    if (states[target] == kStatusRegistered) return target;
  }
  return kTargetPalmDesktop;
}

const char* SwitchTargetText(int target) {
  return target >= 0 && target < kTargetCount ? kTargets[target].cellText : "";
}

PWWSwitchTable::PWWSwitchTable(PageHost* host)
    : PWWGrid(host, kTargetColumns, kHeaders, kTargetMenu, kTargetCount),
      modified_(false),
      choice_() {}

int PWWSwitchTable::Choice(int row) const {
  return row >= 0 && row < kSwitchRowCount ? choice_[row] : 0;
}

LRESULT PWWSwitchTable::OnCreate(WPARAM, LPARAM) {
  Reload();
  return 0;
}

void PWWSwitchTable::Reload() {
  for (int row = 0; row < kSwitchRowCount; ++row) {
    int32_t states[kTargetCount] = {};
    for (int target = 0; target < kTargetCount; ++target) {
      states[target] = host_ ? host_->ConduitState(row, target) : kStatusNotInstalled;
    }
    choice_[row] = ShownTarget(states);
  }
  modified_ = false;
  CellsChanged();
}

void PWWSwitchTable::Apply() {
  if (!modified_) return;
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // Every row, not only the changed ones: a shown target that is not registered (say Palm
  // Desktop for an application with nothing registered) gets registered now.
  SwitchBatch batch;
  for (int row = 0; row < kSwitchRowCount; ++row) {
    int target = choice_[row];
    if (host_ && host_->ConduitState(row, target) == kStatusRegistered) continue;
    CondRecord* record = FindConduitRecord(row, target);
    if (!record) continue;
    // Whole or not at all: a row that fails keeps its previous conduit.
    batch.Add(row, target, SwitchApplication(record));
  }
  RequestHotSyncRestart();
  // Detection compares with what the conduit manager listed: list again first.
  RefreshProcessConduitManager();
  if (host_) host_->RefreshConduitStates();
  modified_ = false;
  CellsChanged();  // what is "not saved" is saved now
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  if (!batch.Complete()) {
    // The grid shows what is really registered once the user has read why.
    Reload();
    ShowRegistrationWarning(GetParent(hwnd_), batch.FailureText());
  }
}

UINT PWWSwitchTable::MenuItemFlags(int cell, int item) const {
  // A target whose conduit is not installed is offered grayed, so that neither the mouse
  // nor the keyboard can pick what could not be registered.
  bool installed = !host_ || host_->ConduitState(cell, item) != kStatusNotInstalled;
  return installed ? 0 : MF_GRAYED;
}

std::string PWWSwitchTable::CellRemark(int cell) const {
  if (!host_) return std::string();
  const int32_t state = host_->ConduitState(cell, Choice(cell));
  if (state == kStatusNotInstalled) return "not installed";
  // "Save Now!" would register it.
  if (state != kStatusRegistered) return "not saved";
  return std::string();
}

void PWWSwitchTable::OnPick(int cell, int item) {
  choice_[cell] = item;
  // Even when the value did not change: the page then offers "Save Now!".
  modified_ = true;
  PostMessageA(GetParent(hwnd_), WM_COMMAND, kCmdChoiceChanged, 0);
}
