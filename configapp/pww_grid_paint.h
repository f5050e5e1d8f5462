// What the sync target and sync mode grids share: their geometry and their painting steps.
#ifndef PW_CONFIGAPP_PWW_GRID_PAINT_H
#define PW_CONFIGAPP_PWW_GRID_PAINT_H

#include <windows.h>

enum {
  kGridHeaderHeight = 30,  // the black band with the column headers
  kGridLabelWidth = 100,   // the column of application names
  kGridRowCount = 4,       // Contacts, Calendar, Tasks, Notes
};

const COLORREF kGridLineColor = RGB(192, 192, 255);
const COLORREF kGridCellGrey = RGB(224, 224, 224);
const COLORREF kGridHotText = RGB(0, 0, 255);
const COLORREF kGridWhite = RGB(255, 255, 255);
const COLORREF kGridBlack = RGB(0, 0, 0);

extern const char* const kGridRowLabels[kGridRowCount];  // "Contacts" ... "Notes"

// Row height of a rectangle: what is left below the header, in four, truncated.
inline int GridRowHeight(const RECT& r) {
  return (r.bottom - r.top - kGridHeaderHeight) / kGridRowCount;
}

// Outlines `grid` with a white pen 2 pixels wide and fills it white.
void PaintGridSurface(HDC hdc, const RECT& grid);
// Fills `cell` with `fill` and writes `text` centred on one line in `textColor`; the caller
// has selected the font and a transparent background.
void PaintGridCell(HDC hdc, const RECT& cell, const char* text, COLORREF fill,
                   COLORREF textColor);
// The header band (top 30 pixels of `grid`) in black.
void PaintGridHeaderBand(HDC hdc, const RECT& grid);
// The grid lines in (192, 192, 255): a vertical line from top to bottom at each of the
// `count` x positions, and the three lines between the rows of height `rowHeight`.
void PaintGridLines(HDC hdc, const RECT& grid, const int* columns, int count, int rowHeight);

#endif
