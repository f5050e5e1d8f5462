// PWWSwitchTable: the sync target page's grid, one row per application with its chosen
// target; a click opens the target menu, "Save Now!" registers what it shows.
#ifndef PW_CONFIGAPP_PWW_SWITCH_TABLE_H
#define PW_CONFIGAPP_PWW_SWITCH_TABLE_H

#include <windows.h>

#include <stdint.h>

#include "ux_child.h"

class PWWizardFrame;

enum SwitchTableCommand {
  kCmdChoiceChanged = 3000,  // posted to the page after a pick, lParam 0
  kCmdPickPalmDesktop = 3001,
  kCmdPickOutlook = 3002,
  kCmdPickBoth = 3003,
};

enum { kSwitchRowCount = 4, kNoRow = -1 };

// The row (0 to 3) whose target cell holds `point` in a grid of client rectangle `client`,
// or kNoRow: the label column, the header band and the strip below the fourth row never hit.
int SwitchRowAt(const RECT& client, POINT point);
// The target shown for an application whose three states (Palm Desktop, Outlook, both) are
// given: the first one registered (1), else Palm Desktop (0).
int ShownTarget(const int32_t states[3]);
// The cell text of a target (0 to 2); "" outside.
const char* SwitchTargetText(int target);

class PWWSwitchTable : public UxChild {
 public:
  explicit PWWSwitchTable(PWWizardFrame* frame);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;     // Reload
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;  // hot row and cursor
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;  // the target menu
  LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam) override;  // the frame's popup menu
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;    // 3001 to 3003

  // The choices from the frame's conduit state matrix; clears the modified flag.
  void Reload();
  // Registers each row's chosen target that is not registered yet, asks HotSync Manager to
  // restart, lists the registrations again and has the frame re-detect; nothing when no
  // pick was made since the last Reload or Apply.
  void Apply();

  bool Modified() const { return modified_; }
  int HotRow() const { return hotRow_; }
  int Choice(int row) const;

 private:
  bool modified_;         // a pick since the last Reload or Apply
  PWWizardFrame* frame_;  // not owned: the state matrix and the popup menu
  int32_t hotRow_;        // kNoRow or 0 to 3; kept when the mouse leaves the grid
  int32_t choice_[kSwitchRowCount];  // target index per row: 0 Palm Desktop, 1 Outlook, 2 both
};

#endif
