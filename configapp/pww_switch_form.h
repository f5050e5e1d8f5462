// PWWSwitchForm: (being built) a wizard page that shows its title.
#ifndef PW_CONFIGAPP_PWW_SWITCH_FORM_H
#define PW_CONFIGAPP_PWW_SWITCH_FORM_H

#include "pww_form.h"

extern const char kSyncTargetPageTitle[];  // "Configure Sync Mode:"

class PWWSwitchForm : public PWWForm {
 public:
  explicit PWWSwitchForm(PWWizardFrame* frame);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaint(HDC hdc) override;
};

#endif
