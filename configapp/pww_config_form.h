// PWWConfigForm: (being built) a wizard page that shows its title.
#ifndef PW_CONFIGAPP_PWW_CONFIG_FORM_H
#define PW_CONFIGAPP_PWW_CONFIG_FORM_H

#include "pww_form.h"

extern const char kSyncModePageTitle[];  // "Configure User Settings:"

class PWWConfigForm : public PWWForm {
 public:
  explicit PWWConfigForm(PWWizardFrame* frame);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaint(HDC hdc) override;
};

#endif
