// PWWGrid: hit test, hot cell, the cell menu, the host's popup menu and the painting steps
// the two grids share; every pen and brush is made and deleted by the step that uses it.
#include "pww_grid.h"

#include "page_host.h"
#include "ux_colors.h"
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
      hotCell_(kNoGridCell) {}

UINT PWWGrid::MenuItemFlags(int) const { return 0; }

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
  if (GridCellAt(ClientOf(hwnd_), columns_, point) == kNoGridCell) return 0;
  ClientToScreen(hwnd_, &point);
  // Built, tracked and destroyed on every click; the current value is not marked.
  UxMenu menu;
  menu.Create(kPopupMenu);
  for (int item = 0; item < menuCount_; ++item) {
    menu.AppendItem(menu_[item].command, menu_[item].text, MenuItemFlags(item));
  }
  menu.Track(hwnd_, point.x, point.y, 0);
  return 0;
}

LRESULT PWWGrid::OnRButtonUp(WPARAM, LPARAM lParam) {
  if (host_) host_->ShowPopupMenuAt(hwnd_, lParam);
  return 0;
}

LRESULT PWWGrid::OnCommand(WPARAM wParam, LPARAM) {
  if (menuCount_ <= 0) return 0;
  const int item = static_cast<int>(LOWORD(wParam)) - static_cast<int>(menu_[0].command);
  if (item < 0 || item >= menuCount_ || hotCell_ == kNoGridCell) return 0;
  OnPick(hotCell_, item);
  InvalidateRect(hwnd_, nullptr, FALSE);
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
  const int w = (g.right - g.left - labelWidth) / columns_;
  int starts[kGridMaxColumns] = {};
  int edges[kGridMaxColumns + 2] = {g.left};
  for (int column = 0; column < columns_; ++column) {
    starts[column] = g.left + labelWidth + column * w;
    edges[column + 1] = starts[column];
  }
  edges[columns_ + 1] = g.right;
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
  PaintLines(dc, g, starts, columns_, h);
  if (buffer) buffer.CopyTo(hdc);
  return 0;
}
