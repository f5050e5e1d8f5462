// PWWSwitchForm: (being built) a wizard page that shows its title.
#include "pww_switch_form.h"

const char kSyncTargetPageTitle[] = "Configure Sync Mode:";

PWWSwitchForm::PWWSwitchForm(PWWizardFrame* frame) : PWWForm(frame) {}

LRESULT PWWSwitchForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kSyncTargetPageTitle);
  return 0;
}

LRESULT PWWSwitchForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kSyncTargetPageTitle);
  return 0;
}
