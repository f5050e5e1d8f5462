// The configuration program's registration warning.
#include "registration_warning.h"

// Shows the caller's text in a modal box, so the call returns only after it is closed.
const char kRegistrationWarningCaption[] = "Pairwell Ex";

void ShowRegistrationWarning(HWND owner, const std::string& text) {
  if (text.empty()) return;
  MessageBoxA(owner, text.c_str(), kRegistrationWarningCaption, MB_OK | MB_ICONWARNING);
}
