// PWWConfigTable: the mode of each cell, its menu, and Load and Store of pwxuser.xml.
#include "pww_config_table.h"

#include "cond_record.h"
#include "conduit_abi.h"
#include "environment.h"
#include "pwxml_util.h"

namespace {

struct ModeRow {
  GridMenuItem menuItem;  // its text is also the cell text
  int32_t syncType;       // stored in pwxuser.xml
};

// By mode index.
const ModeRow kModes[kModeCount] = {
    {{"Full Synchronize", kCmdModeFull}, kSyncFull},
    {{"Fast Synchronize", kCmdModeFast}, kSyncFast},
    {{"PC to Handheld", kCmdModePcToHandheld}, kSyncPcToHandheld},
    {{"Handheld to PC", kCmdModeHandheldToPc}, kSyncHandheldToPc},
    {{"Do Nothing", kCmdModeDoNothing}, kSyncDoNothing},
};
const GridMenuItem kModeMenu[kModeCount] = {
    kModes[0].menuItem, kModes[1].menuItem, kModes[2].menuItem, kModes[3].menuItem,
    kModes[4].menuItem,
};
enum { kFullSynchronize = 0 };

// The target keys by column, as pwxuser.xml keys them; the rows are the applications.
const char* const kColumnKeys[kConfigColumnCount] = {kPalmDesktopSetKey, kOutlookSetKey};
const char* const kHeaders[] = {" ", "Palm Desktop", "Outlook"};

const char* CreatorOfCell(int cell) { return kApplications[cell / kConfigColumnCount].creator; }
const char* TargetKeyOfCell(int cell) { return kColumnKeys[cell % kConfigColumnCount]; }

bool PreferencesPath(char (&path)[kPathSize]) {
  return GetModuleDirectory(nullptr, path) && AppendText(path, kPreferencesFileName);
}

}  // namespace

int ConfigCellAt(const RECT& client, POINT point) {
  return GridCellAt(client, kConfigColumnCount, point);
}

int ModeIndexFromSyncType(int32_t syncType) {
  for (int index = 0; index < kModeCount; ++index) {
    if (kModes[index].syncType == syncType) return index;
  }
  return kFullSynchronize;
}

int32_t SyncTypeFromModeIndex(int index) {
  return index >= 0 && index < kModeCount ? kModes[index].syncType : kSyncFull;
}

const char* ModeText(int index) {
  return index >= 0 && index < kModeCount ? kModes[index].menuItem.text : "";
}

PWWConfigTable::PWWConfigTable(PageHost* host)
    : PWWGrid(host, kConfigColumnCount, kHeaders, kModeMenu, kModeCount), user_(0), mode_() {}

int PWWConfigTable::Mode(int cell) const {
  return cell >= 0 && cell < kConfigCellCount ? mode_[cell] : 0;
}

LRESULT PWWConfigTable::OnCreate(WPARAM, LPARAM) {
  Load();
  return 0;
}

void PWWConfigTable::BindUser(int32_t userId) {
  user_ = userId;
  Load();
}

void PWWConfigTable::Load() {
  char path[kPathSize];
  if (!PreferencesPath(path)) path[0] = '\0';  // an empty document: the defaults
  // Parsed afresh each time: a HotSync or another program may have changed the file.
  PWXMLUtil prefs(path);
  for (int c = 0; c < kConfigCellCount; ++c) {
    SyncPair pair = {kSyncFull, kSyncFull};
    prefs.GetSyncPair(user_, CreatorOfCell(c), TargetKeyOfCell(c), &pair);
    mode_[c] = ModeIndexFromSyncType(pair.permanent);
  }
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
  CellsChanged();
}

void PWWConfigTable::Store() {
  char path[kPathSize];
  if (!PreferencesPath(path)) return;
  SyncPairEntry entries[kConfigCellCount];
  for (int c = 0; c < kConfigCellCount; ++c) {
    int32_t type = SyncTypeFromModeIndex(mode_[c]);
    entries[c] = {CreatorOfCell(c), TargetKeyOfCell(c), {type, type}};
  }
  // All eight in memory, one save. A failed store is not reported: the grid keeps the
  // picked value until the next Load.
  PWXMLUtil prefs(path);
  prefs.StoreSyncPairs(user_, entries, kConfigCellCount);
}

void PWWConfigTable::OnPick(int cell, int item) {
  mode_[cell] = item;
  Store();
  HWND parent = GetParent(hwnd_);
  if (parent) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(0, kConfigModesChanged),
                 reinterpret_cast<LPARAM>(hwnd_));
  }
}
