// PWWGrid: what the sync target and sync mode grids share: a header band, one row per
// application, the cell under the mouse, the menu a click on a cell opens, the frame's
// popup menu on a right click, and the painting. Each grid adds its data, its cell texts
// and what a pick from its menu does.
#ifndef PW_CONFIGAPP_PWW_GRID_H
#define PW_CONFIGAPP_PWW_GRID_H

#include <windows.h>

#include <stdint.h>

#include "cond_record.h"
#include "ux_child.h"
#include "ux_scale.h"

class PageHost;

// The figures are 96-DPI ones; the grid applies them at the program's scale.
enum {
  kGridHeaderHeight = 30,              // the black band with the column headers
  kGridLabelWidth = 100,               // the column of application names
  kGridRowCount = kApplicationCount,   // Contacts, Calendar, Tasks, Notes
  kGridMaxColumns = 2,                 // beside the label column
  kNoGridCell = -1,
};

const COLORREF kGridLineColor = RGB(192, 192, 255);
const COLORREF kGridCellGrey = RGB(224, 224, 224);
const COLORREF kGridHotText = RGB(0, 0, 255);
const COLORREF kGridWhite = RGB(255, 255, 255);
const COLORREF kGridBlack = RGB(0, 0, 0);

// Row height of a rectangle: what is left below the header, in four, truncated.
inline int GridRowHeight(const RECT& r) {
  return (r.bottom - r.top - Scale(kGridHeaderHeight)) / kGridRowCount;
}

// Cell `cell` of a grid with `columns` columns beside the label column, in rectangle `r`:
// row cell / columns, column cell % columns. The columns share what is right of the label
// column, each (R - L - 100) / columns wide, truncated; the first one takes the remainder.
// Right and bottom edges excluded.
RECT GridCellRect(const RECT& r, int columns, int cell);
// The first cell of such a grid whose rectangle in `client` holds `point`, or kNoGridCell:
// the label column, the header band and the strip below the fourth row never hit.
int GridCellAt(const RECT& client, int columns, POINT point);

// Where a page puts its grid: the page's client rectangle less 10 pixels left and right and
// 50 at the top and the bottom, less 10 more at the bottom (scaled): (10, 50) to (377, 200)
// on the frame's 387 x 260 page area at 96 DPI.
RECT GridPlacement(HWND page);

// One item of a grid's cell menu; the items' commands follow each other, so an item's
// position is its command less the first one's.
struct GridMenuItem {
  const char* text;
  UINT command;
};

class PWWGrid : public UxChild {
 public:
  // `columns` columns beside the label column (1 or 2), `headers` their texts after the
  // label column's, `menu` the cell menu's `menuCount` items; all static tables.
  PWWGrid(PageHost* host, int columns, const char* const* headers, const GridMenuItem* menu,
          int menuCount);

  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;  // hot cell and cursor
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;  // the cell menu
  LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam) override;  // the host's popup menu
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;    // the cell menu's items

  int HotCell() const { return hotCell_; }

 protected:
  int CellCount() const { return kGridRowCount * columns_; }
  virtual const char* CellText(int cell) const = 0;
  // Menu flags of an item (0: a plain enabled string).
  virtual UINT MenuItemFlags(int item) const;
  // The item at position `item` of the menu was chosen for the hot cell `cell`; the grid
  // is repainted afterwards.
  virtual void OnPick(int cell, int item) = 0;

  PageHost* host_;  // not owned: the popup menu, and what a grid reads from its host

 private:
  int columns_;
  const char* const* headers_;  // static: the label column's, then one per column
  const GridMenuItem* menu_;    // static
  int menuCount_;
  int32_t hotCell_;  // kNoGridCell or a cell; kept when the mouse leaves the grid
};

#endif
