// PWWSwitchForm: creates and places the grid, runs Apply and Reload for its two buttons,
// and paints the buttons or the hint line.
#include "pww_switch_form.h"

#include <string.h>

#include <new>

#include "pww_switch_table.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_scale.h"

const char kSyncTargetPageTitle[] = "Configure Sync Mode:";

namespace {

// Left edges from 150 in steps of 120, each 80 wide.
const PageButton kButtons[2] = {
    {"Save Now!", kCmdSaveNow, {150, 220, 230, 240}},
    {"Cancel", kCmdCancelChanges, {270, 220, 350, 240}},
};

const char kHint[] = "* Click the table cells to modify the synchronization mode.";
const RECT kHintRect = {20, 220, 400, 240};

}  // namespace

PWWSwitchForm::PWWSwitchForm(PageHost* host) : PWWForm(host), grid_(nullptr) {
  memset(buttons_, 0, sizeof(buttons_));
}

PWWSwitchForm::~PWWSwitchForm() { delete grid_; }

LRESULT PWWSwitchForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kSyncTargetPageTitle);
  AddButtons(kButtons, buttons_, 2);
  grid_ = new (std::nothrow) PWWSwitchTable(host_);
  // No rectangle: the next OnSize places it.
  if (grid_) grid_->Create(hwnd_, nullptr, WS_VISIBLE, 0);
  return 0;
}

LRESULT PWWSwitchForm::OnSize(WPARAM, LPARAM) {
  if (!grid_ || !grid_->Handle()) return 0;
  RECT r = GridPlacement(hwnd_);
  grid_->Move(&r, true);
  return 0;
}

LRESULT PWWSwitchForm::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kCmdSaveNow:
      if (grid_) grid_->Apply();
      break;
    case kCmdCancelChanges:
      if (grid_) grid_->Reload();
      break;
    case kCmdChoiceChanged:
      break;
    default:
      return 0;
  }
  // The buttons or the hint change with the modified flag. The page does not clip its
  // children, so the grid is invalidated with it and repaints after it.
  InvalidateRect(hwnd_, nullptr, FALSE);
  return 0;
}

LRESULT PWWSwitchForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kSyncTargetPageTitle);
  HDC dc = painter.Dc();
  if (grid_ && grid_->Modified()) {
    DrawButtons(dc, buttons_, 2);
  } else {
    SelectGuard font(dc, FontBody);
    SetTextColor(dc, kHoverYellow);
    RECT r = ScaleRect(kHintRect);
    DrawTextA(dc, kHint, -1, &r, DT_SINGLELINE | DT_TOP | DT_LEFT);
  }
  return 0;
}
