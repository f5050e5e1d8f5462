// PWWOptionForm: the options page: the run order of the two conduits and the Palm Desktop
// directory, stored by "Save Settings".
#ifndef PW_CONFIGAPP_PWW_OPTION_FORM_H
#define PW_CONFIGAPP_PWW_OPTION_FORM_H

#include "pww_form.h"
#include "text.h"

extern const char kOptionsPageTitle[];  // "Set Pairwell Options"

enum OptionControlId {
  kOptionPathBoxId = 1401,
  kOptionReloadId = 1403,
  kOptionSaveId = 1405,
  kOptionSequenceListId = 1406,
};

class PWWOptionForm : public PWWForm {
 public:
  explicit PWWOptionForm(PageHost* host);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;   // controls and text buttons
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;  // Save and Reload
  void OnScaleChanged() override;  // the two controls placed and given the fonts again

 private:
  void SaveSettings();
  // Stores the path box's text when it was edited. False when a message was shown.
  bool SavePalmDesktopPath();

  HWND pathBox_;           // child control, destroyed with the page
  HotItem buttons_[2];     // "Save Settings", "Reload Settings"
  HWND sequenceList_;      // child control, destroyed with the page
  // The directory the path box was filled with, or last stored from it: a box showing it
  // is unchanged and stores nothing.
  char shownPath_[kPathSize];
};

#endif
