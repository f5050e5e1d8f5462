// PWWAdvOptionForm: (being built) a wizard page that shows its title.
#include "pww_adv_option_form.h"

const char kAdvancedPageTitle[] = "Set Advanced Options";

PWWAdvOptionForm::PWWAdvOptionForm(PWWizardFrame* frame) : PWWForm(frame) {}

LRESULT PWWAdvOptionForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kAdvancedPageTitle);
  return 0;
}

LRESULT PWWAdvOptionForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kAdvancedPageTitle);
  return 0;
}
