// The grids' shared painting steps; every pen and brush is made and deleted by the step.
#include "pww_grid_paint.h"

#include "ux_gdi.h"

// Draws a grid in separate steps that keep no state between calls, so the caller supplies the
// geometry and the order. PaintGridSurface covers the whole rectangle and has to come first.
// PaintGridLines belongs last, because the header band and cell fills would paint over the lines.
const char* const kGridRowLabels[kGridRowCount] = {"Contacts", "Calendar", "Tasks", "Notes"};

void PaintGridSurface(HDC hdc, const RECT& grid) {
  OwnedPen outline(CreatePen(PS_SOLID, 2, kGridWhite));
  OwnedBrush fill(CreateSolidBrush(kGridWhite));
  // Guards are declared after the pen and brush and so destroyed before them; GDI objects must not
  // be deleted while selected.
  SelectGuard pen(hdc, outline.Get());
  SelectGuard brush(hdc, fill.Get());
  Rectangle(hdc, grid.left, grid.top, grid.right, grid.bottom);
}

void PaintGridCell(HDC hdc, const RECT& cell, const char* text, COLORREF fill,
                   COLORREF textColor) {
  OwnedBrush brush(CreateSolidBrush(fill));
  FillRect(hdc, &cell, brush.Get());
  SetTextColor(hdc, textColor);
  RECT r = cell;
  DrawTextA(hdc, text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void PaintGridHeaderBand(HDC hdc, const RECT& grid) {
  RECT band = {grid.left, grid.top, grid.right, grid.top + kGridHeaderHeight};
  OwnedBrush black(CreateSolidBrush(kGridBlack));
  FillRect(hdc, &band, black.Get());
}

void PaintGridLines(HDC hdc, const RECT& grid, const int* columns, int count, int rowHeight) {
  OwnedPen line(CreatePen(PS_SOLID, 1, kGridLineColor));
  SelectGuard pen(hdc, line.Get());
  for (int i = 0; i < count; ++i) {
    MoveToEx(hdc, columns[i], grid.top, nullptr);
    LineTo(hdc, columns[i], grid.bottom);
  }
  // Starts at 1, as row 0 begins at the header's edge: with top 0 and height 40, lines fall at 70,
  // 110 and 150.
  for (int k = 1; k < kGridRowCount; ++k) {
    int y = grid.top + kGridHeaderHeight + k * rowHeight;
    MoveToEx(hdc, grid.left, y, nullptr);
    LineTo(hdc, grid.right, y);
  }
}
