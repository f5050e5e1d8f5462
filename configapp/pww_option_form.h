// PWWOptionForm: (being built) a wizard page that shows its title.
#ifndef PW_CONFIGAPP_PWW_OPTION_FORM_H
#define PW_CONFIGAPP_PWW_OPTION_FORM_H

#include "pww_form.h"

extern const char kOptionsPageTitle[];  // "Set Pairwell Options"

class PWWOptionForm : public PWWForm {
 public:
  explicit PWWOptionForm(PWWizardFrame* frame);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaint(HDC hdc) override;
};

#endif
