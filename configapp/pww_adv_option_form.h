// PWWAdvOptionForm: (being built) a wizard page that shows its title.
#ifndef PW_CONFIGAPP_PWW_ADV_OPTION_FORM_H
#define PW_CONFIGAPP_PWW_ADV_OPTION_FORM_H

#include "pww_form.h"

extern const char kAdvancedPageTitle[];  // "Set Advanced Options"

class PWWAdvOptionForm : public PWWForm {
 public:
  explicit PWWAdvOptionForm(PWWizardFrame* frame);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaint(HDC hdc) override;
};

#endif
