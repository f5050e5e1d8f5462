// PWWSwitchForm: the sync target page: its grid, and "Save Now!" and "Cancel" once a pick
// was made.
#ifndef PW_CONFIGAPP_PWW_SWITCH_FORM_H
#define PW_CONFIGAPP_PWW_SWITCH_FORM_H

#include "pww_form.h"

class PWWSwitchTable;

extern const char kSyncTargetPageTitle[];  // "Configure Sync Mode:"

enum SwitchFormCommand { kCmdSaveNow = 1201, kCmdCancelChanges = 1202 };

class PWWSwitchForm : public PWWForm {
 public:
  explicit PWWSwitchForm(PageHost* host);
  ~PWWSwitchForm() override;  // deletes the grid object

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;   // the buttons and the grid
  LRESULT OnSize(WPARAM wParam, LPARAM lParam) override;     // places the grid
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;  // 1201, 1202, 3000
  bool HotItemShown(int id) const override;  // the buttons while a change is pending
  const char* BandText(RECT* rect) const override;  // the hint while none is

  PWWSwitchTable* Grid() const { return grid_; }

 private:
  HotItem buttons_[2];    // "Save Now!", "Cancel"
  PWWSwitchTable* grid_;  // owned; its window lives as long as the page's
};

#endif
