// PWxSetupDlg: filling the dialog, OK and Cancel, and applying the user's choice.
#include "setup_dialog.h"

#include "cond_data_mgr.h"
#include "environment.h"
#include "module.h"
#include "palm_libs.h"
#include "settings.h"
#include "setup_resources.h"
#include "switch_report.h"
#include "ux_scale.h"

namespace {

const char kSuccessText[] = "The Palm HotSync settings were updated successfully.";
const char kSetupCaption[] = "Pairwell Ex Setup";

enum { kHandled = 1, kNotHandled = 0, kIconSize = 32 };

// The vendor combo box's items, in the order of kVendorList.
const char* const kVendorChoices[kVendorListCount] = {"Outlook Conduits",
                                                      "Chapura PocketMirror", "CompanionLink"};

// Index 0 and 1 as listed; any other selection, none included, stores CompanionLink.
int VendorOfSelection(LRESULT selection) {
  if (selection == 0 || selection == 1) return kVendorList[selection];
  return kVendorCompanionLink;
}

// The target of the first checked radio button; the last one when none is checked.
unsigned ChosenTarget(HWND dialog) {
  if (IsDlgButtonChecked(dialog, IDC_TARGET_PALM) == BST_CHECKED) return kTargetPalmDesktop;
  if (IsDlgButtonChecked(dialog, IDC_TARGET_OUTLOOK) == BST_CHECKED) return kTargetOutlook;
  return kTargetPairwell;
}

}  // namespace

PWxSetupDlg::PWxSetupDlg() : UxDialog(0), scaledIcon_(nullptr) {
  char palmDir[kPathSize];
  // A failed lookup leaves the buffer empty: the current directory stays as it is.
  if (FindPalmDesktopDir(palmDir, sizeof(palmDir)) == kPwOk && palmDir[0]) {
    SetCurrentDirectoryA(palmDir);
  }
  // Not examined: each registry operation tests for the functions it needs.
  LoadPalmLibraries(kAllPalmLibraries);
  CreateConduitDataManagers();
}

PWxSetupDlg::~PWxSetupDlg() {
  // The dialog, which showed it, is gone by now.
  if (scaledIcon_) DestroyIcon(scaledIcon_);
  DeleteConduitDataManagers();
  UnloadPalmLibraries(kAllPalmLibraries);
}

INT_PTR PWxSetupDlg::OnInitDialog(WPARAM, LPARAM) {
  HWND dialog = Handle();
  HWND combo = GetDlgItem(dialog, IDC_VENDOR);
  for (const char* choice : kVendorChoices) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
  }
  SendMessageA(combo, CB_SETCURSEL, 0, 0);

  // Only a machine with PocketMirror XT or CompanionLink has a vendor to choose.
  EnableWindow(combo, FALSE);
  char directory[kPathSize];
  bool pocketMirror = FindPocketMirrorDir(directory, sizeof(directory)) == kPwOk;
  bool companionLink = FindCompanionLinkDir(directory, sizeof(directory)) == kPwOk;
  if (pocketMirror || companionLink) EnableWindow(combo, TRUE);

  CheckRadioButton(dialog, IDC_TARGET_PALM, IDC_TARGET_BOTH, IDC_TARGET_PALM);

  // At 100 % a shared icon, which the system frees (never DestroyIcon); above, the image
  // drawn for the dialog's scale (the 32-pixel icon scaled), which this object owns.
  HICON icon = nullptr;
  const int dpi = WindowDpi(dialog);
  if (dpi != kBaseDpi) {
    const int size = ScaleAt(kIconSize, dpi);
    scaledIcon_ = static_cast<HICON>(LoadImageA(ThisModule(), MAKEINTRESOURCEA(IDI_SETUP),
                                                IMAGE_ICON, size, size, 0));
    icon = scaledIcon_;
  }
  if (!icon) icon = LoadIconA(ThisModule(), MAKEINTRESOURCEA(IDI_SETUP));
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  return 0;
}

INT_PTR PWxSetupDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      EndDialog(Handle(), ApplySettings() ? kSetupDone : kSetupIncomplete);
      return kHandled;
    case IDCANCEL:  // also the close box and Escape
      EndDialog(Handle(), kSetupCancelled);
      return kHandled;
    default:
      return kNotHandled;
  }
}

bool PWxSetupDlg::ApplySettings() {
  HWND dialog = Handle();
  // Stored even when the combo box is disabled: it still reads its first item.
  WriteSyncMode(VendorOfSelection(SendDlgItemMessageA(dialog, IDC_VENDOR, CB_GETCURSEL, 0, 0)));

  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // Reloaded after the write, so the Outlook records follow the vendor just stored.
  for (PWDuoCondDataMgr* manager : g_condDataMgrs) {
    if (manager) manager->ReloadSets();
  }
  unsigned target = ChosenTarget(dialog);
  SwitchBatch batch;
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    CondRecord* record = FindConduitRecord(application, target);
    if (!record) continue;
    // Each application switches whole or keeps what it had: never half a registration.
    batch.Add(application, target, SwitchApplication(record));
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));

  if (batch.Complete()) {
    MessageBoxA(dialog, kSuccessText, kSetupCaption, MB_OK | MB_ICONINFORMATION);
    return true;
  }
  MessageBoxA(dialog, batch.FailureText().c_str(), kSetupCaption, MB_OK | MB_ICONWARNING);
  return false;
}
