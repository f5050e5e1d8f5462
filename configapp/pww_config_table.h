// PWWConfigTable: the sync mode page's grid, one row per application and a column per side
// (Palm Desktop, Outlook); each pick stores its own cell in pwxuser.xml for the bound user at
// once, and the grid then shows what the file holds.
#ifndef PW_CONFIGAPP_PWW_CONFIG_TABLE_H
#define PW_CONFIGAPP_PWW_CONFIG_TABLE_H

#include <windows.h>

#include <stdint.h>

#include "pww_grid.h"

enum ConfigTableCommand {
  kCmdModeFull = 4001,
  kCmdModeFast = 4002,
  kCmdModePcToHandheld = 4003,
  kCmdModeHandheldToPc = 4004,
  kCmdModeDoNothing = 4005,
};

enum { kConfigColumnCount = 2, kConfigCellCount = kGridRowCount * kConfigColumnCount };
enum { kModeCount = 5, kNoCell = kNoGridCell };
// The notification code of the WM_COMMAND the grid sends its parent after a pick (the
// window handle in lParam): the page's hint line depends on the modes.
enum { kConfigModesChanged = 1 };

struct SyncCell;

// The cell (0 to 7: row = cell / 2, column = cell % 2) holding `point` in a grid of client
// rectangle `client`, or kNoCell: the label column, the header band and the strip below the
// fourth row never hit.
int ConfigCellAt(const RECT& client, POINT point);
// The grid's mode index (0 Full ... 4 Do Nothing) of a stored sync type; unknown types
// show Full Synchronize.
int ModeIndexFromSyncType(int32_t syncType);
// The sync type stored for a mode index; an unknown index stores Full Synchronize.
int32_t SyncTypeFromModeIndex(int index);
// The menu item of a mode index; "" outside 0 to 4.
const char* ModeText(int index);

class PWWConfigTable : public PWWGrid {
 public:
  explicit PWWConfigTable(PageHost* host);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;  // Load

  // Sets the user whose modes the grid shows and stores, and loads them.
  void BindUser(int32_t userId);
  // The eight cells from pwxuser.xml for the bound user (defaults when there is none).
  void Load();
  // Stores one cell's sync type for every HotSync or for the next HotSync only, on the file
  // as it is now; the grid then shows what the file holds. A failure is shown in a message
  // box owned by the page. False when it was not stored.
  bool StoreCell(int cell, int32_t syncType, bool nextHotSyncOnly);

  int32_t User() const { return user_; }
  int Mode(int cell) const;          // mode index for every HotSync
  bool OncePending(int cell) const;  // a one-time action waits for the next HotSync
  int OnceMode(int cell) const;      // its mode index (when pending)
  // The text the cell draws: its mode, or its one-time mode marked "(once)".
  const char* CellText(int cell) const override;

 protected:
  // The cell's mode; the two that replace one side's entries ask first whether for the next
  // HotSync only.
  void OnPick(int cell, int item) override;

 private:
  // The cell's state from what the file holds.
  void SetCell(int cell, const SyncCell& stored);
  void NotifyParent();
  HWND MessageOwner() const;  // the page

  int32_t user_;                         // HotSync user id
  int32_t mode_[kConfigCellCount];       // mode index per cell, every HotSync
  bool oncePending_[kConfigCellCount];   // a one-time action is pending
  int32_t onceMode_[kConfigCellCount];   // its mode index
};

#endif
