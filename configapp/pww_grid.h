// PWWGrid: what the sync target and sync mode grids share: a header band, one row per
// application, the cell under the mouse, the menu a click on a cell opens, the frame's
// popup menu on a right click, and the painting. Each grid adds its data, its cell texts
// and what a pick from its menu does.
#ifndef PW_CONFIGAPP_PWW_GRID_H
#define PW_CONFIGAPP_PWW_GRID_H

#include <windows.h>

#include <stdint.h>

#include <string>

#include "cond_record.h"
#include "ux_accessible.h"
#include "ux_child.h"
#include "ux_scale.h"
#include "ux_input_handler.h"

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
// The left edge of each column of a grid in rectangle `r`, the label column's first, then
// r.right: what the header band and the grid lines are drawn between. `edges` holds
// columns + 2 values.
void GridColumnEdges(const RECT& r, int columns, int* edges);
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

// Posted by the grid to itself: the accessibility client's default action on a cell (wParam):
// focus it and open its menu.
enum { kGridChooseCellMessage = WM_APP + 1 };

// Keyboard: arrows, Home and End move the focused cell, Enter and Space open its menu.
// Accessibility: the headers, the row labels and the cells, in reading order.
class PWWGrid : public UxChild, public UxInputHandler, public UxAccessibleSource {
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
  // The cell the keyboard works on; the grid shows it with the focus cue.
  int FocusedCell() const { return focusCell_; }
  void FocusCell(int cell);

  // UxInputHandler
  bool OnKey(WPARAM key, LPARAM lParam) override;
  void OnFocusChanged(bool focused) override;
  void OnUiStateChanged() override;
  void OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  UxAccessibleSource* AccessibleSource() override { return this; }

  // UxAccessibleSource
  LONG AccessibleRole() const override;
  int AccessibleItemCount() const override;
  bool DescribeAccessibleItem(int index, UxAccessibleItem* item) const override;
  bool DoAccessibleDefaultAction(int index) override;
  int FocusedAccessibleItem() const override;

  // What a screen reader says for a cell: row, column header and the cell's text, with the
  // cell's remark when it has one ("Tasks, Outlook: Full Synchronize").
  std::string CellName(int cell) const;

 protected:
  int CellCount() const { return kGridRowCount * columns_; }
  virtual const char* CellText(int cell) const = 0;
  // Said after a cell's text: a choice not applied yet, one that can't be had, ...; "" none.
  virtual std::string CellRemark(int cell) const;
  // Menu flags of an item for a cell (0: a plain enabled string).
  virtual UINT MenuItemFlags(int cell, int item) const;
  // The item at position `item` of the menu was chosen for the hot cell `cell`; the grid
  // is repainted afterwards.
  virtual void OnPick(int cell, int item) = 0;

  // The cells' texts changed (a reload, a pick): accessibility clients hear it.
  void CellsChanged();

  PageHost* host_;  // not owned: the popup menu, and what a grid reads from its host

 private:
  // The cell menu for `cell` at a point in screen coordinates. From the keyboard the pick
  // is applied to that cell here; from the mouse it arrives as WM_COMMAND for the hot cell.
  void OpenCellMenu(int cell, POINT screen, bool fromKeyboard);
  void Picked(int cell, int item);
  // The accessible item of a cell, and back (-1: a header or a row label).
  int AccessibleIndexOfCell(int cell) const;
  int CellOfAccessibleIndex(int index) const;
  int HeaderCount() const;

  int columns_;
  const char* const* headers_;  // static: the label column's, then one per column
  const GridMenuItem* menu_;    // static
  int menuCount_;
  int32_t hotCell_;  // kNoGridCell or a cell; kept when the mouse leaves the grid
  int focusCell_;    // a cell, 0 until the keyboard or a click moves it
};

#endif
