// PWxSetupDlg: the setup dialog that stores the Outlook vendor and registers one sync target
// for all four applications.
#ifndef PW_SETUPAPP_SETUP_DIALOG_H
#define PW_SETUPAPP_SETUP_DIALOG_H

#include <windows.h>

#include "ux_dialog.h"

// How the dialog ended, which is also the program's exit code: the installer reads
// kSetupIncomplete as "open the configuration program to review the settings".
enum SetupResult { kSetupCancelled = 0, kSetupDone = 1, kSetupIncomplete = 2 };

class PWxSetupDlg : public UxDialog {
 public:
  // Makes the Palm Desktop directory current, loads the Palm libraries and creates the four
  // conduit-set managers (empty).
  PWxSetupDlg();
  // Deletes the managers and unloads the Palm libraries.
  ~PWxSetupDlg() override;

  INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Stores SyncMode, reloads the four sets and switches every application to the chosen
  // target, each whole or not at all. Shows the success message and returns true when every
  // application ends registered as asked; otherwise a warning naming each one that was not
  // switched, and false.
  virtual bool ApplySettings();

 private:
  HICON scaledIcon_;  // owned: the icon drawn for a display scale above 100 %, or null
};

#endif
