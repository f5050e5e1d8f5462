// The Restore Backup dialog of the advanced options page: a HotSync user, an application,
// that user's backups of its Palm Desktop data newest first, and "Restore", which puts the
// chosen one back and offers to bring the handheld back too.
#ifndef PW_CONFIGAPP_RESTORE_BACKUP_DIALOG_H
#define PW_CONFIGAPP_RESTORE_BACKUP_DIALOG_H

#include <windows.h>

#include "backup_restore.h"
#include "ptr_list.h"
#include "program.h"
#include "ux_dialog.h"

class PageHost;

extern const char kRestoreDialogTitle[];  // "Restore Backup"

class RestoreBackupDialog : public UxDialog {
 public:
  // `host` tells which applications Pairwell Ex synchronises; it may be null.
  explicit RestoreBackupDialog(const PageHost* host);
  ~RestoreBackupDialog() override;  // frees the user records

  INT_PTR OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  const UserEntry* SelectedUser();
  int SelectedApplication() const;
  // Lists the backups of the user and application chosen.
  void RefreshList(int select);
  void UpdateRestoreButton();
  void RestoreSelected();
  void OfferHandheldReplace(const UserEntry& user, int application);

  const PageHost* host_;   // not owned: the frame
  PtrList users_;          // the UserEntry records of the user list, owned
  BackupList backups_;     // what the list shows, in its order
  char dataPath_[kPathSize];  // the data file they are backups of; empty when none
};

// Runs the dialog modally, owned by `owner` (the frame).
void ShowRestoreBackupDialog(HWND owner, const PageHost* host);

#endif
