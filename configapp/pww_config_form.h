// PWWConfigForm: the sync mode page: the HotSync user list and the grid of that user's
// sync modes.
#ifndef PW_CONFIGAPP_PWW_CONFIG_FORM_H
#define PW_CONFIGAPP_PWW_CONFIG_FORM_H

#include "ptr_list.h"
#include "pww_form.h"

class PWWConfigTable;

extern const char kSyncModePageTitle[];  // "Configure User Settings:"

enum { kUserListId = 1302 };

class PWWConfigForm : public PWWForm {
 public:
  explicit PWWConfigForm(PageHost* host);
  ~PWWConfigForm() override;  // frees the user records and the grid object

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;   // list, grid, first user
  LRESULT OnSize(WPARAM wParam, LPARAM lParam) override;     // places grid and list
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;  // a user chosen in the list
  // Shown again: the grid reads the file afresh (a HotSync may have ended a one-time
  // action since).
  void OnActivate(int flags) override;
  void OnScaleChanged() override;  // the list's font, the grid's and the list's places
  const char* BandText(RECT* rect) const override;  // the hint, or the note in its place

  PWWConfigTable* Grid() const { return grid_; }
  HWND UserList() const { return userList_; }

 enum { kOnceLineSize = 128 };

 private:
  // The hint line, which shows the note on Fast Synchronize when the grid's modes call for it.
  void InvalidateHintBand();

  PWWConfigTable* grid_;  // owned; its window lives as long as the page's
  HWND userList_;         // drop-down list, a child window of the page
  PtrList users_;         // the UserEntry records of the list, owned
  mutable char onceLine_[kOnceLineSize] = {};  // the band's one-time line, made as it is asked for
};

#endif
