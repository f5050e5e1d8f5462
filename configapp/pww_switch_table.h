// PWWSwitchTable: the sync target page's grid, one row per application with its chosen
// target; a click opens the target menu, "Save Now!" registers what it shows.
#ifndef PW_CONFIGAPP_PWW_SWITCH_TABLE_H
#define PW_CONFIGAPP_PWW_SWITCH_TABLE_H

#include <windows.h>

#include <stdint.h>

#include "cond_record.h"
#include "pww_grid.h"

enum SwitchTableCommand {
  kCmdChoiceChanged = 3000,  // posted to the page after a pick, lParam 0
  kCmdPickPalmDesktop = 3001,
  kCmdPickOutlook = 3002,
  kCmdPickBoth = 3003,
};

enum { kSwitchRowCount = kApplicationCount, kNoRow = kNoGridCell };

// The row (0 to 3) whose target cell holds `point` in a grid of client rectangle `client`,
// or kNoRow: the label column, the header band and the strip below the fourth row never hit.
int SwitchRowAt(const RECT& client, POINT point);
// The target shown for an application whose three states (Palm Desktop, Outlook, both) are
// given: the first one registered, else Palm Desktop.
int ShownTarget(const int32_t states[kTargetCount]);
// The cell text of a target (0 to 2); "" outside.
const char* SwitchTargetText(int target);

class PWWSwitchTable : public PWWGrid {
 public:
  explicit PWWSwitchTable(PageHost* host);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;  // Reload

  // The choices from the host's conduit states; clears the modified flag.
  void Reload();
  // Registers each row's chosen target that is not registered yet, asks HotSync Manager to
  // restart, lists the registrations again and has the host re-detect; nothing when no
  // pick was made since the last Reload or Apply.
  void Apply();

  bool Modified() const { return modified_; }
  int HotRow() const { return HotCell(); }
  int Choice(int row) const;

 protected:
  const char* CellText(int cell) const override { return SwitchTargetText(Choice(cell)); }
  UINT MenuItemFlags(int cell, int item) const override;  // grayed: not installed
  std::string CellRemark(int cell) const override;  // not installed, or not saved yet
  void OnPick(int cell, int item) override;  // the row's choice; the page is told

 private:
  bool modified_;  // a pick since the last Reload or Apply
  int32_t choice_[kSwitchRowCount];  // target index per row: 0 Palm Desktop, 1 Outlook, 2 both
};

#endif
