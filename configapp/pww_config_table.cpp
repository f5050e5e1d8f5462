// PWWConfigTable: hit test, hot cell, the mode menu, Load and Store of pwxuser.xml, painting.
#include "pww_config_table.h"

#include "environment.h"
#include "pww_grid_paint.h"
#include "pww_wizard_frame.h"
#include "pwxml_util.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_menu.h"

namespace {

struct ModeRow {
  const char* text;  // cell text and menu item
  UINT command;
  int32_t syncType;  // stored in pwxuser.xml
};

// By mode index.
const ModeRow kModes[kModeCount] = {
    {"Full Synchronize", kCmdModeFull, 1},
    {"Fast Synchronize", kCmdModeFast, 0},
    {"PC to Handheld", kCmdModePcToHandheld, 3},
    {"Handheld to PC", kCmdModeHandheldToPc, 2},
    {"Do Nothing", kCmdModeDoNothing, 6},
};
enum { kFullSynchronize = 0, kFullSyncType = 1 };

// Creator IDs by row, target keys by column, as pwxuser.xml keys them.
const char* const kRowCreators[kGridRowCount] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kColumnKeys[2] = {"PalmDesktopDuo", "OutlookDuo"};
const char* const kColumnHeaders[2] = {"Palm Desktop", "Outlook"};
const char kLabelHeader[] = " ";

bool PreferencesPath(char (&path)[kPathSize]) {
  return GetModuleDirectory(nullptr, path) && AppendText(path, kPreferencesFileName);
}

// The mode cell of cell `c` in `r`: the left column runs to R - w, the right one from there.
RECT ModeCellRect(const RECT& r, int c, int w, int h) {
  const int y = r.top + kGridHeaderHeight + (c / 2) * h;
  RECT cell = {c % 2 == 0 ? r.left + kGridLabelWidth : r.right - w, y,
               c % 2 == 0 ? r.right - w : r.right, y + h};
  return cell;
}

int ModeColumnWidth(const RECT& r) { return (r.right - r.left - kGridLabelWidth) / 2; }

}  // namespace

int ConfigCellAt(const RECT& client, POINT point) {
  const int h = GridRowHeight(client);
  const int w = ModeColumnWidth(client);
  for (int c = 0; c < kConfigCellCount; ++c) {
    RECT cell = ModeCellRect(client, c, w, h);
    if (PtInRect(&cell, point)) return c;
  }
  return kNoCell;
}

int ModeIndexFromSyncType(int32_t syncType) {
  for (int index = 0; index < kModeCount; ++index) {
    if (kModes[index].syncType == syncType) return index;
  }
  return kFullSynchronize;
}

int32_t SyncTypeFromModeIndex(int index) {
  return index >= 0 && index < kModeCount ? kModes[index].syncType : kFullSyncType;
}

const char* ModeText(int index) {
  return index >= 0 && index < kModeCount ? kModes[index].text : "";
}

PWWConfigTable::PWWConfigTable(PWWizardFrame* frame)
    : user_(0), frame_(frame), hotCell_(kNoCell), mode_() {}

int PWWConfigTable::Mode(int cell) const {
  return cell >= 0 && cell < kConfigCellCount ? mode_[cell] : 0;
}

LRESULT PWWConfigTable::OnCreate(WPARAM, LPARAM) {
  Load();
  return 0;
}

void PWWConfigTable::BindUser(int32_t userId) {
  user_ = userId;
  Load();
}

void PWWConfigTable::Load() {
  char path[kPathSize];
  if (!PreferencesPath(path)) path[0] = '\0';  // an empty document: the defaults
  // Parsed afresh each time: a HotSync or another program may have changed the file.
  PWXMLUtil prefs(path);
  for (int c = 0; c < kConfigCellCount; ++c) {
    SyncPair pair = {kFullSyncType, kFullSyncType};
    prefs.GetSyncPair(user_, kRowCreators[c / 2], kColumnKeys[c % 2], &pair);
    mode_[c] = ModeIndexFromSyncType(pair.permanent);
  }
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void PWWConfigTable::Store() {
  char path[kPathSize];
  if (!PreferencesPath(path)) return;
  SyncPairEntry entries[kConfigCellCount];
  for (int c = 0; c < kConfigCellCount; ++c) {
    int32_t type = SyncTypeFromModeIndex(mode_[c]);
    entries[c] = {kRowCreators[c / 2], kColumnKeys[c % 2], {type, type}};
  }
  // All eight in memory, one save. A failed store is not reported: the grid keeps the
  // picked value until the next Load.
  PWXMLUtil prefs(path);
  prefs.StoreSyncPairs(user_, entries, kConfigCellCount);
}

LRESULT PWWConfigTable::OnMouseMove(WPARAM, LPARAM lParam) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  int cell = ConfigCellAt(client, PointFromLParam(lParam));
  if (cell != hotCell_) {
    hotCell_ = cell;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  SetHoverCursor(hotCell_ == kNoCell ? nullptr : HandCursor);
  return 0;
}

LRESULT PWWConfigTable::OnLButtonUp(WPARAM, LPARAM lParam) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  POINT point = PointFromLParam(lParam);
  if (ConfigCellAt(client, point) == kNoCell) return 0;
  ClientToScreen(hwnd_, &point);
  UxMenu menu;
  menu.Create(kPopupMenu);
  for (const ModeRow& mode : kModes) menu.AppendItem(mode.command, mode.text, 0);
  menu.Track(hwnd_, point.x, point.y, 0);
  menu.Destroy();
  return 0;
}

LRESULT PWWConfigTable::OnRButtonUp(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  ClientToScreen(hwnd_, &point);
  if (frame_) frame_->ShowPopupMenu(point.x, point.y);
  return 0;
}

LRESULT PWWConfigTable::OnCommand(WPARAM wParam, LPARAM) {
  int id = LOWORD(wParam);
  if (id < kCmdModeFull || id > kCmdModeDoNothing || hotCell_ == kNoCell) return 0;
  mode_[hotCell_] = id - kCmdModeFull;
  Store();
  InvalidateRect(hwnd_, nullptr, FALSE);
  HWND parent = GetParent(hwnd_);
  if (parent) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(0, kConfigModesChanged),
                 reinterpret_cast<LPARAM>(hwnd_));
  }
  return 0;
}

LRESULT PWWConfigTable::OnPaint(HDC hdc) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  OffscreenBuffer buffer(hdc, client.right - client.left, client.bottom - client.top);
  HDC dc = buffer ? buffer.Get() : hdc;

  RECT g = client;
  InflateRect(&g, -1, -1);
  const int L = g.left, T = g.top, R = g.right;
  const int w = ModeColumnWidth(g);
  SetBkMode(dc, TRANSPARENT);
  PaintGridSurface(dc, g);
  PaintGridHeaderBand(dc, g);
  {
    SelectGuard font(dc, FontBold);
    SetTextColor(dc, kGridWhite);
    // With an odd width the header split lies one pixel left of the cells' split.
    const int split = L + kGridLabelWidth + w;
    const RECT headers[3] = {{L, T, L + kGridLabelWidth, T + kGridHeaderHeight},
                             {L + kGridLabelWidth, T, split, T + kGridHeaderHeight},
                             {split, T, R, T + kGridHeaderHeight}};
    const char* const texts[3] = {kLabelHeader, kColumnHeaders[0], kColumnHeaders[1]};
    for (int i = 0; i < 3; ++i) {
      RECT r = headers[i];
      DrawTextA(dc, texts[i], -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
  }
  const int h = GridRowHeight(g);
  {
    SelectGuard font(dc, FontBody);
    for (int c = 0; c < kConfigCellCount; ++c) {
      if (c % 2 == 0) {
        const int y = T + kGridHeaderHeight + (c / 2) * h;
        RECT label = {L, y, L + kGridLabelWidth, y + h};
        PaintGridCell(dc, label, kGridRowLabels[c / 2], kGridWhite, kNavy);
      }
      RECT cell = ModeCellRect(g, c, w, h);
      bool hot = c == hotCell_;
      PaintGridCell(dc, cell, ModeText(mode_[c]), hot ? kGridWhite : kGridCellGrey,
                    hot ? kGridHotText : kGridBlack);
    }
  }
  const int columns[] = {L + kGridLabelWidth, L + kGridLabelWidth + w};
  PaintGridLines(dc, g, columns, 2, h);
  if (buffer) buffer.CopyTo(hdc);
  return 0;
}
