// PWWGrid: hit test, hot cell, the cell menu, the host's popup menu and the painting steps
// the two grids share; every pen and brush is made and deleted by the step that uses it.
#include "pww_grid.h"

#include <oleacc.h>

#include "page_host.h"
#include "ux_colors.h"
#include "ux_focus_cue.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_menu.h"

namespace {

const UINT kCellTextFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER;

// Outlines `grid` with a white pen 2 pixels wide and fills it white.
void PaintSurface(HDC hdc, const RECT& grid) {
  OwnedPen outline(CreatePen(PS_SOLID, Scale(2), kGridWhite));
  OwnedBrush fill(CreateSolidBrush(kGridWhite));
  SelectGuard pen(hdc, outline.Get());
  SelectGuard brush(hdc, fill.Get());
  Rectangle(hdc, grid.left, grid.top, grid.right, grid.bottom);
}

// Fills `cell` with `fill` and writes `text` centred on one line in `textColor`; the caller
// has selected the font and a transparent background.
void PaintCell(HDC hdc, const RECT& cell, const char* text, COLORREF fill, COLORREF textColor) {
  OwnedBrush brush(CreateSolidBrush(fill));
  FillRect(hdc, &cell, brush.Get());
  SetTextColor(hdc, textColor);
  RECT r = cell;
  DrawTextA(hdc, text, -1, &r, kCellTextFormat);
}

// The header band (top 30 pixels of `grid`) in black, and its texts in white FontBold
// between the column edges.
void PaintHeader(HDC hdc, const RECT& grid, const int* edges, int edgeCount,
                 const char* const* texts) {
  const int header = Scale(kGridHeaderHeight);
  RECT band = {grid.left, grid.top, grid.right, grid.top + header};
  OwnedBrush black(CreateSolidBrush(kGridBlack));
  FillRect(hdc, &band, black.Get());
  SelectGuard font(hdc, FontBold);
  SetTextColor(hdc, kGridWhite);
  for (int i = 0; i + 1 < edgeCount; ++i) {
    RECT r = {edges[i], grid.top, edges[i + 1], grid.top + header};
    DrawTextA(hdc, texts[i], -1, &r, kCellTextFormat);
  }
}

// The grid lines in (192, 192, 255): a vertical line from top to bottom at each column
// start, and the three lines between the rows of height `rowHeight`.
void PaintLines(HDC hdc, const RECT& grid, const int* columns, int count, int rowHeight) {
  OwnedPen line(CreatePen(PS_SOLID, Scale(1), kGridLineColor));
  SelectGuard pen(hdc, line.Get());
  for (int i = 0; i < count; ++i) {
    MoveToEx(hdc, columns[i], grid.top, nullptr);
    LineTo(hdc, columns[i], grid.bottom);
  }
  for (int k = 1; k < kGridRowCount; ++k) {
    int y = grid.top + Scale(kGridHeaderHeight) + k * rowHeight;
    MoveToEx(hdc, grid.left, y, nullptr);
    LineTo(hdc, grid.right, y);
  }
}

RECT ClientOf(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  return client;
}

// A header with nothing to say (the sync mode grid's " " over its labels) is no item.
bool HeaderSaysSomething(const char* header) { return header[0] != ' ' && header[0] != '\0'; }

}  // namespace

RECT GridCellRect(const RECT& r, int columns, int cell) {
  const int h = GridRowHeight(r);
  const int labelWidth = Scale(kGridLabelWidth);
  const int w = (r.right - r.left - labelWidth) / columns;
  const int column = cell % columns;
  const int top = r.top + Scale(kGridHeaderHeight) + (cell / columns) * h;
  // Counted from the right: the first column ends where the others begin.
  const int left = column == 0 ? r.left + labelWidth : r.right - (columns - column) * w;
  const int right = r.right - (columns - column - 1) * w;
  return {left, top, right, top + h};
}

RECT GridPlacement(HWND page) {
  enum { kSideMargin = 10, kTopBottomMargin = 50, kExtraBottom = 10 };
  RECT r = ClientOf(page);
  r.left += Scale(kSideMargin);
  r.right -= Scale(kSideMargin);
  r.top += Scale(kTopBottomMargin);
  r.bottom -= Scale(kTopBottomMargin + kExtraBottom);
  return r;
}

void GridColumnEdges(const RECT& r, int columns, int* edges) {
  const int labelWidth = Scale(kGridLabelWidth);
  const int w = (r.right - r.left - labelWidth) / columns;
  edges[0] = r.left;
  for (int column = 0; column < columns; ++column) {
    edges[column + 1] = r.left + labelWidth + column * w;
  }
  edges[columns + 1] = r.right;
}

int GridCellAt(const RECT& client, int columns, POINT point) {
  for (int cell = 0; cell < kGridRowCount * columns; ++cell) {
    RECT r = GridCellRect(client, columns, cell);
    if (PtInRect(&r, point)) return cell;
  }
  return kNoGridCell;
}

PWWGrid::PWWGrid(PageHost* host, int columns, const char* const* headers,
                 const GridMenuItem* menu, int menuCount)
    : host_(host),
      columns_(columns < 1 ? 1 : columns > kGridMaxColumns ? kGridMaxColumns : columns),
      headers_(headers),
      menu_(menu),
      menuCount_(menuCount),
      hotCell_(kNoGridCell),
      focusCell_(0) {
  SetInputHandler(this);
}

UINT PWWGrid::MenuItemFlags(int, int) const { return 0; }

std::string PWWGrid::CellRemark(int) const { return std::string(); }

LRESULT PWWGrid::OnMouseMove(WPARAM, LPARAM lParam) {
  int cell = GridCellAt(ClientOf(hwnd_), columns_, PointFromLParam(lParam));
  if (cell != hotCell_) {
    hotCell_ = cell;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  SetHoverCursor(hotCell_ == kNoGridCell ? nullptr : HandCursor);
  return 0;
}

LRESULT PWWGrid::OnLButtonUp(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  const int cell = GridCellAt(ClientOf(hwnd_), columns_, point);
  if (cell == kNoGridCell) return 0;
  // The keyboard carries on from the cell last clicked.
  FocusCell(cell);
  ClientToScreen(hwnd_, &point);
  OpenCellMenu(hotCell_ == kNoGridCell ? cell : hotCell_, point, false);
  return 0;
}

void PWWGrid::OpenCellMenu(int cell, POINT screen, bool fromKeyboard) {
  // Built, tracked and destroyed on every opening; the current value is not marked.
  UxMenu menu;
  menu.Create(kPopupMenu);
  for (int item = 0; item < menuCount_; ++item) {
    menu.AppendItem(menu_[item].command, menu_[item].text, MenuItemFlags(cell, item));
  }
  if (!fromKeyboard) {
    menu.Track(hwnd_, screen.x, screen.y, 0);
    return;
  }
  // The pick belongs to the focused cell, wherever the mouse last was.
  const int command = menu.Track(hwnd_, screen.x, screen.y, TPM_RETURNCMD);
  const int item = command - static_cast<int>(menu_[0].command);
  if (command != 0 && item >= 0 && item < menuCount_) Picked(cell, item);
}

void PWWGrid::Picked(int cell, int item) {
  OnPick(cell, item);
  InvalidateRect(hwnd_, nullptr, FALSE);
  NotifyAccessibleItem(EVENT_OBJECT_NAMECHANGE, hwnd_, AccessibleIndexOfCell(cell));
}

void PWWGrid::CellsChanged() {
  if (!hwnd_) return;
  for (int cell = 0; cell < CellCount(); ++cell) {
    NotifyAccessibleItem(EVENT_OBJECT_NAMECHANGE, hwnd_, AccessibleIndexOfCell(cell));
  }
}

void PWWGrid::FocusCell(int cell) {
  if (cell < 0 || cell >= CellCount()) return;
  const bool moved = cell != focusCell_;
  focusCell_ = cell;
  if (!moved || !hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (GetFocus() == hwnd_) {
    NotifyAccessibleItem(EVENT_OBJECT_FOCUS, hwnd_, AccessibleIndexOfCell(cell));
  }
}

bool PWWGrid::OnKey(WPARAM key, LPARAM) {
  const int last = CellCount() - 1;
  const int column = focusCell_ % columns_;
  switch (key) {
    case VK_UP: FocusCell(focusCell_ - columns_); return true;
    case VK_DOWN: FocusCell(focusCell_ + columns_); return true;
    case VK_LEFT: if (column > 0) FocusCell(focusCell_ - 1); return true;
    case VK_RIGHT: if (column < columns_ - 1) FocusCell(focusCell_ + 1); return true;
    case VK_HOME: FocusCell(0); return true;
    case VK_END: FocusCell(last); return true;
    case VK_RETURN:
    case VK_SPACE: {
      // Below the cell's left edge, as a drop-down opens.
      RECT r = GridCellRect(ClientOf(hwnd_), columns_, focusCell_);
      POINT corner = {r.left, r.bottom};
      ClientToScreen(hwnd_, &corner);
      OpenCellMenu(focusCell_, corner, true);
      return true;
    }
    default:
      return false;
  }
}

void PWWGrid::OnFocusChanged(bool focused) {
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (focused) NotifyAccessibleItem(EVENT_OBJECT_FOCUS, hwnd_, AccessibleIndexOfCell(focusCell_));
}

void PWWGrid::OnUiStateChanged() { InvalidateRect(hwnd_, nullptr, FALSE); }

void PWWGrid::OnOwnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message != kGridChooseCellMessage) return;
  FocusCell(static_cast<int>(wParam));
  SetFocus(hwnd_);
  OnKey(VK_RETURN, 0);
}

int PWWGrid::HeaderCount() const {
  int count = 0;
  for (int k = 0; k <= columns_; ++k) {
    if (HeaderSaysSomething(headers_[k])) ++count;
  }
  return count;
}

int PWWGrid::AccessibleIndexOfCell(int cell) const {
  return HeaderCount() + (cell / columns_) * (columns_ + 1) + 1 + cell % columns_;
}

int PWWGrid::CellOfAccessibleIndex(int index) const {
  const int inRows = index - HeaderCount();
  if (inRows < 0) return kNoGridCell;
  const int row = inRows / (columns_ + 1);
  const int place = inRows % (columns_ + 1);
  if (row >= kGridRowCount || place == 0) return kNoGridCell;
  return row * columns_ + place - 1;
}

std::string PWWGrid::CellName(int cell) const {
  std::string name = kApplications[cell / columns_].name;
  name += ", ";
  name += headers_[1 + cell % columns_];
  name += ": ";
  name += CellText(cell);
  const std::string remark = CellRemark(cell);
  if (!remark.empty()) name += " (" + remark + ")";
  return name;
}

LONG PWWGrid::AccessibleRole() const { return ROLE_SYSTEM_TABLE; }

int PWWGrid::AccessibleItemCount() const {
  return HeaderCount() + kGridRowCount * (columns_ + 1);
}

bool PWWGrid::DescribeAccessibleItem(int index, UxAccessibleItem* item) const {
  if (index < 0 || index >= AccessibleItemCount()) return false;
  const RECT client = ClientOf(hwnd_);
  *item = UxAccessibleItem();
  if (index < HeaderCount()) {
    // Where the header band draws them: on the rectangle shrunk by a pixel.
    RECT g = client;
    InflateRect(&g, -Scale(1), -Scale(1));
    int edges[kGridMaxColumns + 2] = {};
    GridColumnEdges(g, columns_, edges);
    int shown = -1;
    for (int k = 0; k <= columns_; ++k) {
      if (!HeaderSaysSomething(headers_[k])) continue;
      if (++shown != index) continue;
      item->name = headers_[k];
      item->role = ROLE_SYSTEM_COLUMNHEADER;
      item->state = STATE_SYSTEM_READONLY;
      item->rect = {edges[k], g.top, edges[k + 1], g.top + Scale(kGridHeaderHeight)};
    }
    return true;
  }
  const int cell = CellOfAccessibleIndex(index);
  if (cell == kNoGridCell) {
    const int row = (index - HeaderCount()) / (columns_ + 1);
    RECT first = GridCellRect(client, columns_, row * columns_);
    item->name = kApplications[row].name;
    item->role = ROLE_SYSTEM_ROWHEADER;
    item->state = STATE_SYSTEM_READONLY;
    item->rect = {client.left, first.top, first.left, first.bottom};
    return true;
  }
  item->name = CellName(cell);
  item->role = ROLE_SYSTEM_CELL;
  item->defaultAction = "Choose";
  item->state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP;
  if (cell == focusCell_ && GetFocus() == hwnd_) item->state |= STATE_SYSTEM_FOCUSED;
  if (cell == hotCell_) item->state |= STATE_SYSTEM_HOTTRACKED;
  item->rect = GridCellRect(client, columns_, cell);
  return true;
}

bool PWWGrid::DoAccessibleDefaultAction(int index) {
  const int cell = CellOfAccessibleIndex(index);
  if (cell == kNoGridCell) return false;
  PostMessageA(hwnd_, kGridChooseCellMessage, static_cast<WPARAM>(cell), 0);
  return true;
}

int PWWGrid::FocusedAccessibleItem() const { return AccessibleIndexOfCell(focusCell_); }

LRESULT PWWGrid::OnRButtonUp(WPARAM, LPARAM lParam) {
  if (host_) host_->ShowPopupMenuAt(hwnd_, lParam);
  return 0;
}

LRESULT PWWGrid::OnCommand(WPARAM wParam, LPARAM) {
  if (menuCount_ <= 0) return 0;
  const int item = static_cast<int>(LOWORD(wParam)) - static_cast<int>(menu_[0].command);
  if (item < 0 || item >= menuCount_ || hotCell_ == kNoGridCell) return 0;
  Picked(hotCell_, item);
  return 0;
}

LRESULT PWWGrid::OnPaint(HDC hdc) {
  const RECT client = ClientOf(hwnd_);
  OffscreenBuffer buffer(hdc, client.right - client.left, client.bottom - client.top);
  HDC dc = buffer ? buffer.Get() : hdc;

  // Painted on the rectangle shrunk by a pixel: its rows are a pixel lower than the hit
  // rows, and the few pixels below the fourth stay white.
  RECT g = client;
  InflateRect(&g, -Scale(1), -Scale(1));
  SetBkMode(dc, TRANSPARENT);
  PaintSurface(dc, g);

  // The columns begin at the label column's edge and one column width apart; with an odd
  // width the header split and the middle line lie a pixel left of the cells' split.
  const int labelWidth = Scale(kGridLabelWidth);
  int edges[kGridMaxColumns + 2] = {};
  GridColumnEdges(g, columns_, edges);
  PaintHeader(dc, g, edges, columns_ + 2, headers_);

  const int h = GridRowHeight(g);
  {
    SelectGuard font(dc, FontBody);
    for (int row = 0; row < kGridRowCount; ++row) {
      const int y = g.top + Scale(kGridHeaderHeight) + row * h;
      RECT label = {g.left, y, g.left + labelWidth, y + h};
      PaintCell(dc, label, kApplications[row].name, kGridWhite, kNavy);
    }
    for (int cell = 0; cell < CellCount(); ++cell) {
      const bool hot = cell == hotCell_;
      PaintCell(dc, GridCellRect(g, columns_, cell), CellText(cell),
                hot ? kGridWhite : kGridCellGrey, hot ? kGridHotText : kGridBlack);
    }
  }
  PaintLines(dc, g, edges + 1, columns_, h);
  // Inside the cell's grid lines; only once the keyboard has been used.
  RECT focus = GridCellRect(g, columns_, focusCell_);
  InflateRect(&focus, -Scale(2), -Scale(2));
  DrawFocusCue(hwnd_, dc, focus);
  if (buffer) buffer.CopyTo(hdc);
  return 0;
}
