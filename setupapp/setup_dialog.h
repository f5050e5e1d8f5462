// PWxSetupDlg: the setup dialog that stores the Outlook vendor and registers one sync target
// for all four applications.
#ifndef PW_SETUPAPP_SETUP_DIALOG_H
#define PW_SETUPAPP_SETUP_DIALOG_H

#include <windows.h>

#include "ux_dialog.h"

class PWxSetupDlg : public UxDialog {
 public:
  // Makes the Palm Desktop directory current, loads the Palm libraries and creates the four
  // conduit-set managers (empty).
  PWxSetupDlg();
  // Deletes the managers and unloads the Palm libraries.
  ~PWxSetupDlg() override;

  INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Stores SyncMode, reloads the four sets, switches every application to the chosen
  // target and shows the success message. Returns the message box's result.
  virtual int ApplySettings();
};

#endif
