// PWWStartForm: the welcome page shown first, with two buttons to the main pages.
#ifndef PW_CONFIGAPP_PWW_START_FORM_H
#define PW_CONFIGAPP_PWW_START_FORM_H

#include "pww_form.h"

extern const char kStartPageTitle[];  // "Welcome to Pairwell Ex"

class PWWStartForm : public PWWForm {
 public:
  explicit PWWStartForm(PageHost* host);

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;   // the two buttons
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;  // forwarded to the frame

 private:
  HotItem buttons_[2];
};

#endif
