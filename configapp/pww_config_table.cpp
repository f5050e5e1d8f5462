// PWWConfigTable: the mode of each cell, its menu, the one-time question, and Load and the
// one-cell store of pwxuser.xml.
#include "pww_config_table.h"

#include "cond_record.h"
#include "conduit_abi.h"
#include "environment.h"
#include "pwxml_util.h"
#include "sync_cell_store.h"
#include "sync_mode_texts.h"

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
// A question or a warning: two sentences around names and the system's text.
enum { kMessageSize = 768 };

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
    : PWWGrid(host, kConfigColumnCount, kHeaders, kModeMenu, kModeCount),
      user_(0),
      mode_(),
      oncePending_(),
      onceMode_() {}

int PWWConfigTable::Mode(int cell) const {
  return cell >= 0 && cell < kConfigCellCount ? mode_[cell] : 0;
}

bool PWWConfigTable::OncePending(int cell) const {
  return cell >= 0 && cell < kConfigCellCount && oncePending_[cell];
}

int PWWConfigTable::OnceMode(int cell) const { return OncePending(cell) ? onceMode_[cell] : 0; }

const char* PWWConfigTable::CellText(int cell) const {
  return OncePending(cell) ? SyncCellText(OnceMode(cell), true) : SyncCellText(Mode(cell), false);
}

LRESULT PWWConfigTable::OnCreate(WPARAM, LPARAM) {
  Load();
  return 0;
}

void PWWConfigTable::BindUser(int32_t userId) {
  user_ = userId;
  Load();
}

void PWWConfigTable::SetCell(int cell, const SyncCell& stored) {
  mode_[cell] = ModeIndexFromSyncType(stored.mode);
  oncePending_[cell] = stored.oncePending;
  onceMode_[cell] = stored.oncePending ? ModeIndexFromSyncType(stored.onceMode) : 0;
}

void PWWConfigTable::Load() {
  char path[kPathSize];
  if (!PreferencesPath(path)) path[0] = '\0';  // an empty document: the defaults
  // Parsed afresh each time: a HotSync or another program may have changed the file.
  PWXMLUtil prefs(path);
  for (int c = 0; c < kConfigCellCount; ++c) {
    SyncCell cell = {kSyncFull, false, kSyncFull};
    prefs.GetSyncCell(user_, CreatorOfCell(c), TargetKeyOfCell(c), &cell);
    SetCell(c, cell);
  }
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
  CellsChanged();
}

bool PWWConfigTable::StoreCell(int cell, int32_t syncType, bool nextHotSyncOnly) {
  if (cell < 0 || cell >= kConfigCellCount) return false;
  char path[kPathSize];
  if (!PreferencesPath(path)) path[0] = '\0';
  SyncCellKey keys[kConfigCellCount];
  for (int c = 0; c < kConfigCellCount; ++c) keys[c] = {CreatorOfCell(c), TargetKeyOfCell(c)};
  SyncCell cells[kConfigCellCount];
  unsigned long error = 0;
  // Only this cell, on the file as it is now: what a HotSync or another window stored in
  // the others since the last Load stays. The grid then shows the file.
  bool stored = StoreSyncCellAndRead(path, user_, CreatorOfCell(cell), TargetKeyOfCell(cell),
                                     syncType, nextHotSyncOnly, &error, keys, cells,
                                     kConfigCellCount);
  for (int c = 0; c < kConfigCellCount; ++c) SetCell(c, cells[c]);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
  CellsChanged();
  if (!stored) {
    char text[kMessageSize];
    StoreFailureText(cell / kConfigColumnCount, cell % kConfigColumnCount, error,
                     CellText(cell), text, sizeof text);
    MessageBoxA(MessageOwner(), text, kSyncModeMessageCaption, MB_OK | MB_ICONWARNING);
  }
  return stored;
}

HWND PWWConfigTable::MessageOwner() const {
  HWND parent = hwnd_ ? GetParent(hwnd_) : nullptr;
  return parent ? parent : hwnd_;
}

void PWWConfigTable::OnPick(int cell, int item) {
  const int32_t type = SyncTypeFromModeIndex(item);
  bool once = false;
  if (AsksBeforeStoring(type)) {
    // The mode it goes back to as the file holds it now.
    char path[kPathSize];
    if (!PreferencesPath(path)) path[0] = '\0';
    SyncCell now = {kSyncFull, false, kSyncFull};
    ReadSyncCell(path, user_, CreatorOfCell(cell), TargetKeyOfCell(cell), &now);
    char question[kMessageSize];
    OnceQuestionText(cell / kConfigColumnCount, cell % kConfigColumnCount, type,
                     OnceReturnMode(now.mode, type), question, sizeof question);
    int answer = MessageBoxA(MessageOwner(), question, kSyncModeMessageCaption,
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1);
    if (answer != IDYES && answer != IDNO) return;  // Cancel, or the box closed: nothing
    once = answer == IDYES;
  }
  StoreCell(cell, type, once);
  NotifyParent();
}

void PWWConfigTable::NotifyParent() {
  HWND parent = hwnd_ ? GetParent(hwnd_) : nullptr;
  if (parent) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(0, kConfigModesChanged),
                 reinterpret_cast<LPARAM>(hwnd_));
  }
}
