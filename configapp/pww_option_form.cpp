// PWWOptionForm: (being built) a wizard page that shows its title.
#include "pww_option_form.h"

const char kOptionsPageTitle[] = "Set Pairwell Options";

PWWOptionForm::PWWOptionForm(PWWizardFrame* frame) : PWWForm(frame) {}

LRESULT PWWOptionForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kOptionsPageTitle);
  return 0;
}

LRESULT PWWOptionForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kOptionsPageTitle);
  return 0;
}
