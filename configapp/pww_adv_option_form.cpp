// PWWAdvOptionForm: the vendor list and the three switches, written to corvane.ini at once;
// "View Log", "Configure Chapura PocketMirror XT" and "Restore Backup...".
#include "pww_adv_option_form.h"

#include <commctrl.h>

#include "environment.h"
#include "log_viewer.h"
#include "page_host.h"
#include "pocketmirror_tool.h"
#include "program.h"
#include "restore_backup_dialog.h"
#include "settings.h"
#include "settings_messages.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_scale.h"

// Builds the page's controls from one table, shows the stored settings in them and writes each
// change back at once. OnCreate makes the controls and keeps their handles; OnCommand sends a
// vendor change to ChangeVendor, a check box click to ToggleSwitch and the buttons to their tools.
// When a write fails, the control is set again from what the settings readers return. The check
// boxes get their colours from a subclass hook on the page's window, which holds a pointer to the
// page object and is therefore removed in the destructor.
const char kAdvancedPageTitle[] = "Set Advanced Options";

namespace {

// In the order of kVendorList.
const char* const kVendorEntries[kVendorListCount] = {"Palm Outlook Conduit",
                                                      "Chapura PocketMirror", "CompanionLink"};

// The three switches: the key each shows and stores, its reader and writer.
struct SwitchRow {
  int id;
  // Used here only to name the setting in the failure message; read and write take no key.
  const char* key;
  bool (*read)();
  bool (*write)(bool checked);
};

// The box says "Disable" while the setting says enabled, so both directions are inverted: ticking
// the box calls WriteSyncEnabled(false).
bool ReadSyncDisabled() { return !ReadSyncEnabled(); }
bool WriteSyncDisabled(bool disabled) { return WriteSyncEnabled(!disabled); }

const SwitchRow kSwitches[] = {
    {kAdvancedDisableBoxId, "SyncDisable", ReadSyncDisabled, WriteSyncDisabled},
    {kAdvancedDetailLogBoxId, "EnableDetailLog", ReadDetailLogEnabled, WriteDetailLogEnabled},
    {kAdvancedBackupBoxId, "BackupEnable", ReadBackupEnabled, WriteBackupEnabled},
};

// Null means the id is no switch, which is how OnCreate tells check boxes from the other controls.
const SwitchRow* FindSwitch(int id) {
  for (const SwitchRow& row : kSwitches) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Controls in creation order.
struct ControlRow {
  int id;
  const char* className;
  const char* caption;
  DWORD exStyle;
  DWORD style;
  int x, y, width, height;  // at 96 DPI
  ControlPlace Place() const { return {x, y, width, height}; }
};

// The row order must match the fields array in OnCreate. BS_CHECKBOX boxes do not flip themselves
// when clicked, so ToggleSwitch sets the mark. The combo's height of 100 includes its dropped-down
// list.
const ControlRow kControls[] = {
    {kAdvancedVendorListId, "COMBOBOX", "", WS_EX_CLIENTEDGE, CBS_DROPDOWNLIST, 140, 70, 180,
     100},
    {kAdvancedDisableBoxId, "BUTTON", "Disable Pairwell Synchronization", WS_EX_TRANSPARENT,
     WS_BORDER | BS_CHECKBOX, 10, 105, 240, 22},
    {kAdvancedBackupBoxId, "BUTTON", "Backup Palm Desktop Data Before Synchronization",
     WS_EX_TRANSPARENT, WS_BORDER | BS_CHECKBOX, 10, 200, 320, 22},
    {kAdvancedDetailLogBoxId, "BUTTON", "Enable detail HotSync log", WS_EX_TRANSPARENT,
     WS_BORDER | BS_CHECKBOX, 10, 140, 180, 22},
    {kAdvancedViewLogId, "BUTTON", "&View Log", 0, BS_FLAT, 200, 140, 80, 22},
    {kAdvancedPocketMirrorId, "BUTTON", "&Configure Chapura PocketMirror XT", 0, BS_FLAT, 10,
     170, 240, 22},
    // Below the backup switch it belongs to, clear of the other controls.
    {kAdvancedRestoreId, "BUTTON", "Restore Backup...", 0, BS_FLAT, 10, 232, 150, 22},
};

const char kSyncModeKey[] = "SyncMode";
const char kHeading[] = "Set Pairwell Ex Advanced Settings:";
const RECT kHeadingRect = {10, 40, 400, 64};
const char kVendorLabel[] = "Sync Outlook by ";
const RECT kVendorLabelRect = {20, 70, 150, 90};
const UINT kTextFormat = DT_SINGLELINE | DT_LEFT | DT_VCENTER;
// Together with ColorHook this identifies the subclass, so installing and removing it must use the
// same number.
const UINT_PTR kColorHookId = 1;

// BM_SETCHECK sends no click notification, so setting a box from code never leads back into
// ToggleSwitch.
void SetChecked(HWND box, bool checked) {
  SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

PWWAdvOptionForm::PWWAdvOptionForm(PageHost* host)
    : PWWForm(host),
      vendorList_(nullptr),
      disableBox_(nullptr),
      detailLogBox_(nullptr),
      viewLogButton_(nullptr),
      pocketMirrorButton_(nullptr),
      backupBox_(nullptr),
      restoreButton_(nullptr) {}

PWWAdvOptionForm::~PWWAdvOptionForm() {
  // The window may outlive the page object: the hook must not reach a deleted brush.
  if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, ColorHook, kColorHookId);
}

LRESULT PWWAdvOptionForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kAdvancedPageTitle);
  switchBackground_.Reset(CreateSolidBrush(kPageBlue));
  SetWindowSubclass(hwnd_, ColorHook, kColorHookId, reinterpret_cast<DWORD_PTR>(this));

  // In the order of kControls, where the backup box comes before the detail log box, unlike the
  // class's fields. The assertion below checks only the count: two swapped entries would compile
  // and leave handles in the wrong fields.
  HWND* fields[] = {&vendorList_,    &disableBox_,         &backupBox_,    &detailLogBox_,
                    &viewLogButton_, &pocketMirrorButton_, &restoreButton_};
  static_assert(sizeof fields / sizeof fields[0] == sizeof kControls / sizeof kControls[0],
                "one field per control row");
  for (size_t i = 0; i < sizeof(kControls) / sizeof(kControls[0]); ++i) {
    const ControlRow& row = kControls[i];
    HWND control = CreatePageControl(hwnd_, row.exStyle, row.className, row.caption, row.style,
                                     row.id, row.Place());
    *fields[i] = control;
    if (row.id == kAdvancedVendorListId) {
      for (const char* entry : kVendorEntries) {
        SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
      }
      // CB_SETCURSEL sends no CBN_SELCHANGE, so showing the stored vendor does not write it again.
      SendMessageA(control, CB_SETCURSEL, VendorListEntry(ReadSyncMode()), 0);
    } else if (const SwitchRow* switchRow = FindSwitch(row.id)) {
      SetChecked(control, switchRow->read());
    }
  }

  char pocketMirrorDir[kPathSize];
  // Looked up once, as the page is made. Without the directory, a click would switch registrations
  // to the Outlook conduit and put them back with no tool run in between.
  if (FindPocketMirrorDir(pocketMirrorDir, kPathSize) != kPwOk) {
    EnableWindow(pocketMirrorButton_, FALSE);
  }
  return 0;
}

void PWWAdvOptionForm::OnScaleChanged() {
  // Starts from the 96-DPI figures each time, so rounding does not build up over several scale
  // changes.
  for (const ControlRow& row : kControls) PlaceControl(GetDlgItem(hwnd_, row.id), row.Place());
}

LRESULT PWWAdvOptionForm::OnCommand(WPARAM wParam, LPARAM) {
  int id = LOWORD(wParam);
  switch (id) {
    case kAdvancedVendorListId:
      // The combo also reports opening, closing and focus changes; only a new selection counts.
      // For the other ids the notification code is not examined.
      if (HIWORD(wParam) == CBN_SELCHANGE) ChangeVendor();
      break;
    case kAdvancedDisableBoxId:
    case kAdvancedDetailLogBoxId:
    case kAdvancedBackupBoxId:
      ToggleSwitch(id);
      break;
    case kAdvancedViewLogId:
      ViewActivityLog(hwnd_);
      break;
    case kAdvancedPocketMirrorId:
      RunPocketMirrorTool(OwnerWindow());
      break;
    case kAdvancedRestoreId:
      ShowRestoreBackupDialog(OwnerWindow(), host_);
      break;
    default:
      break;
  }
  return 0;
}

HWND PWWAdvOptionForm::OwnerWindow() const {
  // Without a host, or while the host has no window, the page's parent serves as owner.
  return host_ && host_->HostWindow() ? host_->HostWindow() : GetParent(hwnd_);
}

void PWWAdvOptionForm::ChangeVendor() {
  LRESULT entry = SendMessageA(vendorList_, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected; then nothing is written, but the states are
  // still refreshed. Entry 1, "Chapura PocketMirror", stores kVendorList[1].
  if (entry >= 0 && entry < kVendorListCount) {
    if (!WriteSyncMode(kVendorList[entry])) {
      ShowSettingWriteFailure(hwnd_, kSyncModeKey);
      // The list shows what the dispatcher will use.
      SendMessageA(vendorList_, CB_SETCURSEL, VendorListEntry(ReadSyncMode()), 0);
      // The stored vendor has not changed, so there is nothing to detect again.
      return;
    }
  }
  // The Outlook records now describe the new vendor's conduit; nothing is registered.
  if (host_) host_->RefreshConduitStates();
}

void PWWAdvOptionForm::ToggleSwitch(int id) {
  const SwitchRow* row = FindSwitch(id);
  HWND box = GetDlgItem(hwnd_, id);
  if (!row || !box) return;
  // The wanted state is the opposite of the one shown. It is displayed first and taken back below
  // if the write fails.
  bool checked = SendMessageA(box, BM_GETCHECK, 0, 0) != BST_CHECKED;
  SetChecked(box, checked);
  if (!row->write(checked)) {
    ShowSettingWriteFailure(hwnd_, row->key);
    SetChecked(box, row->read());  // what the file still says
  }
}

bool PWWAdvOptionForm::IsSwitch(HWND control) const {
  // The null test matters because the fields are null until OnCreate fills them, and a null handle
  // would otherwise match.
  return control && (control == disableBox_ || control == detailLogBox_ || control == backupBox_);
}

LRESULT CALLBACK PWWAdvOptionForm::ColorHook(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  const PWWAdvOptionForm* page = reinterpret_cast<const PWWAdvOptionForm*>(data);
  // The control asking for colours is in lParam and its device context in wParam. Requests from
  // other controls, and all other messages, go on to the next handler.
  if ((message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) && page &&
      page->switchBackground_ && page->IsSwitch(reinterpret_cast<HWND>(lParam))) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, kTextWhite);
    SetBkColor(dc, kPageBlue);
    // Windows paints with the returned brush but does not delete it, so one brush owned by the
    // page answers every request.
    return reinterpret_cast<LRESULT>(page->switchBackground_.Get());
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT PWWAdvOptionForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kAdvancedPageTitle);
  HDC dc = painter.Dc();
  {
    // Each block ends its SelectGuard before the next font is selected, and before the painter
    // itself goes.
    SelectGuard font(dc, FontBody);
    SetTextColor(dc, kTextWhite);
    // A scaled copy for the current DPI; the constant keeps its 96-DPI figures.
    RECT r = ScaleRect(kHeadingRect);
    DrawTextA(dc, kHeading, -1, &r, kTextFormat);
  }
  {
    SelectGuard font(dc, FontBold);
    SetTextColor(dc, kHoverYellow);
    RECT r = ScaleRect(kVendorLabelRect);
    DrawTextA(dc, kVendorLabel, -1, &r, kTextFormat);
  }
  return 0;
}
