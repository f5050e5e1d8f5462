// The Restore Backup dialog: the lists, the confirmation, the restore and the question
// about the handheld.
#include "restore_backup_dialog.h"

#include <string.h>

#include <new>

#include "config_resources.h"
#include "cond_record.h"
#include "handheld_replace.h"
#include "page_host.h"
#include "program.h"
#include "settings_messages.h"
#include "text.h"

const char kRestoreDialogTitle[] = "Restore Backup";

namespace {

enum { kMessageSize = 1024, kEntrySize = 256, kErrorTextSize = 256 };

// Where the size column starts in the list, in dialog units (the "Size" heading's place).
const int kSizeTabStop = 143;
// Takes the first HotSync user, as the sync mode page does.
const long kSelectFirstUser = -1;

// The system's description of an error, without its closing period and line end.
void SystemErrorText(DWORD error, char* text, size_t capacity) {
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, text, static_cast<DWORD>(capacity), nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                        text[length - 1] == '.' || text[length - 1] == ' ')) {
    text[--length] = '\0';
  }
  if (length == 0) FormatText(text, capacity, "error %lu", static_cast<unsigned long>(error));
}

int Ask(HWND owner, const char* text) {
  return MessageBoxA(owner, text, kRestoreDialogTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

}  // namespace

RestoreBackupDialog::RestoreBackupDialog(const PageHost* host) : UxDialog(0), host_(host) {
  backups_.count = 0;
  dataPath_[0] = '\0';
}

RestoreBackupDialog::~RestoreBackupDialog() { ClearUserList(&users_); }

INT_PTR RestoreBackupDialog::OnInitDialog(WPARAM, LPARAM) {
  FillUserList(&users_, GetDlgItem(hwnd_, IDC_RESTORE_USER), kSelectFirstUser);
  HWND applications = GetDlgItem(hwnd_, IDC_RESTORE_APPLICATION);
  for (const ApplicationInfo& application : kApplications) {
    SendMessageA(applications, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(application.name));
  }
  SendMessageA(applications, CB_SETCURSEL, 0, 0);
  int tabStop = kSizeTabStop;
  SendDlgItemMessageA(hwnd_, IDC_RESTORE_LIST, LB_SETTABSTOPS, 1,
                      reinterpret_cast<LPARAM>(&tabStop));
  RefreshList(0);
  return TRUE;  // the focus goes to the first control, the user list
}

INT_PTR RestoreBackupDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDC_RESTORE_USER:
    case IDC_RESTORE_APPLICATION:
      if (HIWORD(wParam) == CBN_SELCHANGE) RefreshList(0);
      return TRUE;
    case IDC_RESTORE_LIST:
      if (HIWORD(wParam) == LBN_SELCHANGE) UpdateRestoreButton();
      return TRUE;
    case IDC_RESTORE_RESTORE:
      RestoreSelected();
      return TRUE;
    case IDCANCEL:
      EndDialog(hwnd_, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

const UserEntry* RestoreBackupDialog::SelectedUser() {
  LRESULT index = SendDlgItemMessageA(hwnd_, IDC_RESTORE_USER, CB_GETCURSEL, 0, 0);
  if (index < 0) return nullptr;
  return static_cast<const UserEntry*>(users_.GetAt(static_cast<int>(index)));
}

int RestoreBackupDialog::SelectedApplication() const {
  LRESULT index = SendDlgItemMessageA(hwnd_, IDC_RESTORE_APPLICATION, CB_GETCURSEL, 0, 0);
  return index >= 0 && index < kApplicationCount ? static_cast<int>(index) : -1;
}

void RestoreBackupDialog::RefreshList(int select) {
  HWND list = GetDlgItem(hwnd_, IDC_RESTORE_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  backups_.count = 0;
  dataPath_[0] = '\0';
  const UserEntry* user = SelectedUser();
  int application = SelectedApplication();
  // The dispatcher backs up the folder named like the user (see its backup step).
  if (user && application >= 0 &&
      UserDataFilePath(g_programSettings.palmDesktopPath, user->userName, application,
                       dataPath_)) {
    ListBackups(dataPath_, &backups_);
  }
  for (int i = 0; i < backups_.count; ++i) {
    char entry[kEntrySize];
    FormatBackupEntry(backups_.files[i], entry, sizeof entry);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  if (backups_.count > 0) {
    SendMessageA(list, LB_SETCURSEL, select < backups_.count ? select : 0, 0);
  }
  char note[kMessageSize] = "";
  if (backups_.count == 0 && application >= 0) {
    FormatText(note, sizeof note, "No backups of %s%s%s.", kApplications[application].name,
               user ? " for " : "", user ? user->userName : "");
  }
  SetDlgItemTextA(hwnd_, IDC_RESTORE_NOTE, note);
  UpdateRestoreButton();
}

void RestoreBackupDialog::UpdateRestoreButton() {
  LRESULT selected = SendDlgItemMessageA(hwnd_, IDC_RESTORE_LIST, LB_GETCURSEL, 0, 0);
  EnableWindow(GetDlgItem(hwnd_, IDC_RESTORE_RESTORE), selected >= 0 && selected < backups_.count);
}

void RestoreBackupDialog::RestoreSelected() {
  LRESULT selected = SendDlgItemMessageA(hwnd_, IDC_RESTORE_LIST, LB_GETCURSEL, 0, 0);
  const UserEntry* user = SelectedUser();
  int application = SelectedApplication();
  if (selected < 0 || selected >= backups_.count || !user || application < 0 || !dataPath_[0]) {
    return;
  }
  const BackupFile chosen = backups_.files[selected];
  const char* name = kApplications[application].name;
  char when[kEntrySize];
  FormatBackupTime(chosen.stamp, when, sizeof when);
  char entry[kEntrySize];
  FormatBackupEntry(chosen, entry, sizeof entry);
  const char* size = strchr(entry, '\t');

  char text[kMessageSize];
  FormatText(text, sizeof text,
             "Replace the %s entries in Palm Desktop for %s with the backup of %s (%s)?\n\n"
             "The entries Palm Desktop has now are kept as a backup of their own: restoring "
             "that backup undoes this.",
             name, user->userName, when, size ? size + 1 : "");
  if (Ask(hwnd_, text) != IDYES) return;

  char kept[kPathSize];
  DWORD error = 0;
  RestoreResult result = RestoreBackup(dataPath_, chosen.path, kept, &error);
  if (result == kRestoreInUse) {
    FormatText(text, sizeof text,
               "The %s data file is in use, so nothing was changed.\n\n"
               "Close Palm Desktop and try again.", name);
    MessageBoxA(hwnd_, text, kPageInformationCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (result != kRestoreDone) {
    char reason[kErrorTextSize];
    SystemErrorText(error, reason, sizeof reason);
    FormatText(text, sizeof text, "The backup could not be restored (%s). Nothing was changed.",
               reason);
    MessageBoxA(hwnd_, text, kPageErrorCaption, MB_OK | MB_ICONERROR);
    return;
  }
  // The data as it was is listed now too: newest, so first.
  RefreshList(0);
  OfferHandheldReplace(*user, application);
}

void RestoreBackupDialog::OfferHandheldReplace(const UserEntry& user, int application) {
  const char* name = kApplications[application].name;
  char text[kMessageSize];
  // A one-time action waits for the dispatcher: set while another conduit synchronises
  // the application, it would replace the handheld's entries at some later HotSync, long
  // after this restore. So the question is only asked when the dispatcher runs it.
  bool dispatched = host_ && host_->ConduitState(application, kTargetPairwell) == kStatusRegistered;
  if (!dispatched) {
    FormatText(text, sizeof text,
               "The %s entries are restored in Palm Desktop.\n\n"
               "Pairwell Ex does not synchronise %s now, so it cannot put them on the "
               "handheld. To do that, set Palm Desktop's own %s conduit to \"Desktop "
               "overwrites handheld\" in HotSync Manager before the next HotSync.",
               name, name, name);
    MessageBoxA(hwnd_, text, kPageInformationCaption, MB_OK | MB_ICONINFORMATION);
    return;
  }
  FormatText(text, sizeof text,
             "Put the restored %s entries on the handheld too? At the next HotSync only, Palm "
             "Desktop's entries replace the handheld's (PC to Handheld).",
             name);
  if (Ask(hwnd_, text) != IDYES) return;
  unsigned long error = 0;
  if (!SetHandheldReplaceOnce(user.userId, application, &error)) {
    char reason[kErrorTextSize];
    SystemErrorText(error, reason, sizeof reason);
    FormatText(text, sizeof text,
               "The one-time \"PC to Handheld\" could not be stored (%s). Set it for the next "
               "HotSync on the User Settings page.",
               reason);
    MessageBoxA(hwnd_, text, kPageErrorCaption, MB_OK | MB_ICONERROR);
  }
}

void ShowRestoreBackupDialog(HWND owner, const PageHost* host) {
  // Heap: the list it keeps is too large for the stack of a message handler.
  RestoreBackupDialog* dialog = new (std::nothrow) RestoreBackupDialog(host);
  if (!dialog) return;
  dialog->DoModal(owner, g_programInstance, IDD_RESTORE_BACKUP);
  delete dialog;
}
