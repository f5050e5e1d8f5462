// PWWSwitchTable: hit test, hot row, the target menu, the picks, Reload and Apply, painting.
#include "pww_switch_table.h"

#include "cond_data_mgr.h"
#include "palm_libs.h"
#include "program.h"
#include "pww_grid_paint.h"
#include "pww_wizard_frame.h"
#include "switch_report.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_menu.h"

namespace {

struct TargetRow {
  const char* cellText;
  const char* menuText;
  UINT command;
};

// By choice value, which is also the target index of FindConduitRecord.
const TargetRow kTargets[] = {
    {"Sync with Palm Desktop", "Synchronize with &Palm Desktop", kCmdPickPalmDesktop},
    {"Sync with Outlook", "Synchronize with &Outlook", kCmdPickOutlook},
    {"Sync with Both ( Pairwell Ex )", "Synchronize with &Both ( Pairwell )", kCmdPickBoth},
};
enum { kTargetRowCount = sizeof(kTargets) / sizeof(kTargets[0]) };

const char kApplicationHeader[] = "Application";
const char kTargetHeader[] = "Sync Mode";

enum { kNotInstalled = 0, kRegistered = 1, kRestartRequest = 2, kNoStartFlags = 0 };

}  // namespace

int SwitchRowAt(const RECT& client, POINT point) {
  int h = GridRowHeight(client);
  for (int i = 0; i < kSwitchRowCount; ++i) {
    RECT row = {client.left + kGridLabelWidth, client.top + kGridHeaderHeight + i * h,
                client.right, client.top + kGridHeaderHeight + (i + 1) * h};
    if (PtInRect(&row, point)) return i;
  }
  return kNoRow;
}

int ShownTarget(const int32_t states[3]) {
  for (int target = 0; target < kTargetRowCount; ++target) {
    if (states[target] == kRegistered) return target;
  }
  return 0;
}

const char* SwitchTargetText(int target) {
  return target >= 0 && target < kTargetRowCount ? kTargets[target].cellText : "";
}

PWWSwitchTable::PWWSwitchTable(PWWizardFrame* frame)
    : modified_(false), frame_(frame), hotRow_(kNoRow), choice_() {}

int PWWSwitchTable::Choice(int row) const {
  return row >= 0 && row < kSwitchRowCount ? choice_[row] : 0;
}

LRESULT PWWSwitchTable::OnCreate(WPARAM, LPARAM) {
  Reload();
  return 0;
}

void PWWSwitchTable::Reload() {
  for (int row = 0; row < kSwitchRowCount; ++row) {
    int32_t states[kTargetRowCount] = {};
    for (int target = 0; target < kTargetRowCount; ++target) {
      states[target] = frame_ ? frame_->ConduitState(row, target) : 0;
    }
    choice_[row] = ShownTarget(states);
  }
  modified_ = false;
}

void PWWSwitchTable::Apply() {
  if (!modified_) return;
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // Every row, not only the changed ones: a shown target that is not registered (say Palm
  // Desktop for an application with nothing registered) gets registered now.
  SwitchBatch batch;
  for (int row = 0; row < kSwitchRowCount; ++row) {
    int target = choice_[row];
    if (frame_ && frame_->ConduitState(row, target) == kRegistered) continue;
    CondRecord* record = FindConduitRecord(row, target);
    if (!record) continue;
    // Whole or not at all: a row that fails keeps its previous conduit.
    batch.Add(row, target, SwitchApplication(record));
  }
  if (g_hsApi.HsSetAppStatus) g_hsApi.HsSetAppStatus(kRestartRequest, kNoStartFlags);
  // Detection compares with what the conduit manager listed: list again first.
  RefreshProcessConduitManager();
  if (frame_) frame_->RefreshConduitStates();
  modified_ = false;
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  if (!batch.Complete()) {
    // The grid shows what is really registered once the user has read why.
    Reload();
    MessageBoxA(GetParent(hwnd_), batch.FailureText().c_str(), kFrameTitle,
                MB_OK | MB_ICONWARNING);
  }
}

LRESULT PWWSwitchTable::OnMouseMove(WPARAM, LPARAM lParam) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  int row = SwitchRowAt(client, PointFromLParam(lParam));
  if (row != hotRow_) {
    hotRow_ = row;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  SetHoverCursor(hotRow_ == kNoRow ? nullptr : HandCursor);
  return 0;
}

LRESULT PWWSwitchTable::OnLButtonUp(WPARAM, LPARAM lParam) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  POINT point = PointFromLParam(lParam);
  if (SwitchRowAt(client, point) == kNoRow) return 0;
  ClientToScreen(hwnd_, &point);
  UxMenu menu;
  menu.Create(kPopupMenu);
  // A target whose conduit is not installed is offered grayed, so that neither the mouse
  // nor the keyboard can pick what could not be registered.
  const int row = SwitchRowAt(client, PointFromLParam(lParam));
  for (int target = 0; target < kTargetRowCount; ++target) {
    bool installed = !frame_ || frame_->ConduitState(row, target) != kNotInstalled;
    menu.AppendItem(kTargets[target].command, kTargets[target].menuText,
                    installed ? 0 : MF_GRAYED);
  }
  menu.Track(hwnd_, point.x, point.y, 0);
  menu.Destroy();
  return 0;
}

LRESULT PWWSwitchTable::OnRButtonUp(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  ClientToScreen(hwnd_, &point);
  if (frame_) frame_->ShowPopupMenu(point.x, point.y);
  return 0;
}

LRESULT PWWSwitchTable::OnCommand(WPARAM wParam, LPARAM) {
  int id = LOWORD(wParam);
  if (id < kCmdPickPalmDesktop || id > kCmdPickBoth || hotRow_ == kNoRow) return 0;
  choice_[hotRow_] = id - kCmdPickPalmDesktop;
  InvalidateRect(hwnd_, nullptr, FALSE);
  // Even when the value did not change: the page then offers "Save Now!".
  modified_ = true;
  PostMessageA(GetParent(hwnd_), WM_COMMAND, kCmdChoiceChanged, 0);
  return 0;
}

LRESULT PWWSwitchTable::OnPaint(HDC hdc) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  OffscreenBuffer buffer(hdc, client.right - client.left, client.bottom - client.top);
  HDC dc = buffer ? buffer.Get() : hdc;

  RECT g = client;
  InflateRect(&g, -1, -1);
  const int L = g.left, T = g.top, R = g.right;
  SetBkMode(dc, TRANSPARENT);
  PaintGridSurface(dc, g);
  PaintGridHeaderBand(dc, g);
  {
    SelectGuard font(dc, FontBold);
    SetTextColor(dc, kGridWhite);
    RECT application = {L, T, L + kGridLabelWidth, T + kGridHeaderHeight};
    DrawTextA(dc, kApplicationHeader, -1, &application, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT target = {L + kGridLabelWidth, T, R, T + kGridHeaderHeight};
    DrawTextA(dc, kTargetHeader, -1, &target, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  const int h = GridRowHeight(g);
  {
    SelectGuard font(dc, FontBody);
    for (int row = 0; row < kSwitchRowCount; ++row) {
      const int y = T + kGridHeaderHeight + row * h;
      RECT label = {L, y, L + kGridLabelWidth, y + h};
      PaintGridCell(dc, label, kGridRowLabels[row], kGridWhite, kNavy);
      RECT cell = {L + kGridLabelWidth, y, R, y + h};
      bool hot = row == hotRow_;
      PaintGridCell(dc, cell, SwitchTargetText(choice_[row]), hot ? kGridWhite : kGridCellGrey,
                    hot ? kGridHotText : kGridBlack);
    }
  }
  const int columns[] = {L + kGridLabelWidth};
  PaintGridLines(dc, g, columns, 1, h);
  if (buffer) buffer.CopyTo(hdc);
  return 0;
}
