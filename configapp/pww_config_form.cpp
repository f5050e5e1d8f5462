// PWWConfigForm: (being built) a wizard page that shows its title.
#include "pww_config_form.h"

const char kSyncModePageTitle[] = "Configure User Settings:";

PWWConfigForm::PWWConfigForm(PWWizardFrame* frame) : PWWForm(frame) {}

LRESULT PWWConfigForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kSyncModePageTitle);
  return 0;
}

LRESULT PWWConfigForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kSyncModePageTitle);
  return 0;
}
