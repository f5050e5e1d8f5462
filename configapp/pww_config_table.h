// PWWConfigTable: the sync mode page's grid, one row per application and a column per side
// (Palm Desktop, Outlook); each pick is stored in pwxuser.xml for the bound user at once.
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
// window handle in lParam): the page's note depends on the modes.
enum { kConfigModesChanged = 1 };

// The cell (0 to 7: row = cell / 2, column = cell % 2) holding `point` in a grid of client
// rectangle `client`, or kNoCell: the label column, the header band and the strip below the
// fourth row never hit.
int ConfigCellAt(const RECT& client, POINT point);
// The grid's mode index (0 Full ... 4 Do Nothing) of a stored sync type; unknown types
// show Full Synchronize.
int ModeIndexFromSyncType(int32_t syncType);
// The sync type stored for a mode index; an unknown index stores Full Synchronize.
int32_t SyncTypeFromModeIndex(int index);
// The cell text of a mode index; "" outside 0 to 4.
const char* ModeText(int index);

class PWWConfigTable : public PWWGrid {
 public:
  explicit PWWConfigTable(PageHost* host);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;  // Load

  // Sets the user whose modes the grid shows and stores, and loads them.
  void BindUser(int32_t userId);
  // The eight cells from pwxuser.xml for the bound user (defaults when there is none).
  void Load();
  // The eight cells into pwxuser.xml for the bound user, saved once.
  void Store();

  int32_t User() const { return user_; }
  int Mode(int cell) const;

 protected:
  const char* CellText(int cell) const override { return ModeText(Mode(cell)); }
  void OnPick(int cell, int item) override;  // the cell's mode, stored at once

 private:
  int32_t user_;                    // HotSync user id
  int32_t mode_[kConfigCellCount];  // mode index per cell
};

#endif
