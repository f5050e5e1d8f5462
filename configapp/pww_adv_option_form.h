// PWWAdvOptionForm: the advanced options page: the Outlook vendor, the disable, backup and
// detail-log switches, each stored the moment it changes; the log viewer, PocketMirror
// XT's own configuration tool and the Restore Backup dialog.
#ifndef PW_CONFIGAPP_PWW_ADV_OPTION_FORM_H
#define PW_CONFIGAPP_PWW_ADV_OPTION_FORM_H

#include "pww_form.h"
#include "ux_gdi.h"

extern const char kAdvancedPageTitle[];  // "Set Advanced Options"

enum AdvancedControlId {
  kAdvancedVendorListId = 1450,
  kAdvancedDisableBoxId = 1451,
  kAdvancedDetailLogBoxId = 1452,
  kAdvancedViewLogId = 1453,
  kAdvancedPocketMirrorId = 1454,
  kAdvancedBackupBoxId = 1455,
  kAdvancedRestoreId = 1456,
};

class PWWAdvOptionForm : public PWWForm {
 public:
  explicit PWWAdvOptionForm(PageHost* host);
  ~PWWAdvOptionForm() override;

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;   // creates and fills the controls
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;  // ids 1450 to 1456
  void OnScaleChanged() override;  // every control placed and given the fonts again

 private:
  // What the page's tools are owned by: the frame.
  HWND OwnerWindow() const;
  void ChangeVendor();
  void ToggleSwitch(int id);
  // The check boxes draw on the page blue, so they look like part of the page.
  static LRESULT CALLBACK ColorHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR data);
  bool IsSwitch(HWND control) const;

  HWND vendorList_;          // the seven child controls, destroyed with the page
  HWND disableBox_;
  HWND detailLogBox_;
  HWND viewLogButton_;
  HWND pocketMirrorButton_;
  HWND backupBox_;
  HWND restoreButton_;
  OwnedBrush switchBackground_;  // owned: page blue for the check boxes
};

#endif
