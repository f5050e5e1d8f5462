// PWxSetup.exe: checks its arguments and runs the setup dialog.
#include <windows.h>
#include <commctrl.h>

#include <stdlib.h>

#include "library_loading.h"
#include "setup_command_line.h"
#include "setup_dialog.h"
#include "setup_resources.h"
#include "ux_common_controls.h"

namespace {

// Callers rely on 0 after OK and after Cancel alike; 2 says an application kept its
// previous conduit.
enum { kExitDone = 0, kExitBadArguments = -1, kExitIncomplete = 2 };

HINSTANCE g_instance = nullptr;  // the program's, where the dialog template lives

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Before anything loads: the program's folder is one its user can write to.
  RestrictLibrarySearch();
  g_instance = instance;
  // Wrong arguments: nothing is shown and nothing changes.
  if (!IsSetupCommandLine(__argc, __argv)) return kExitBadArguments;

  // The manifest asks for common controls 6: its classes must be registered before the
  // dialog creates its buttons and combo box.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES};
  UxInitCommonControlsEx(&controls);

  PWxSetupDlg dialog;
  INT_PTR result = dialog.DoModal(nullptr, g_instance, IDD_SETUP);
  return result == kSetupIncomplete ? kExitIncomplete : kExitDone;
}
