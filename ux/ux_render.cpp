// Skin region and the shared drawing routines: text buttons, page background, page title.
#include "ux_render.h"

#include <string.h>

#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_win.h"

UxRender g_uxRender;

UxRender::~UxRender() {
  if (auxiliary_) FreeLibrary(auxiliary_);
}

namespace {

enum { kNearWhite = 224 };

bool IsNearWhite(COLORREF c) {
  return GetRValue(c) >= kNearWhite && GetGValue(c) >= kNearWhite && GetBValue(c) >= kNearWhite;
}

bool IsPureWhite(COLORREF c) { return (c & 0xFFFFFF) == RGB(255, 255, 255); }

}  // namespace

HRGN BuildSkinRegion(HWND window, HBITMAP skin) {
  OwnedRegion region(CreateRectRgn(0, 0, 0, 0));
  if (!region || !skin) return nullptr;
  BITMAP info = {};
  if (!GetObjectA(skin, sizeof(info), &info)) return nullptr;
  HDC windowDc = GetDC(window);
  bool ok = true;
  {
    BitmapDc bits(windowDc, skin);
    if (!bits) ok = false;
    for (int y = 0; ok && y < info.bmHeight; ++y) {
      int x = 0;
      while (ok && x < info.bmWidth) {
        while (x < info.bmWidth && IsNearWhite(GetPixel(bits.Get(), x, y))) ++x;
        if (x >= info.bmWidth) break;
        int start = x;
        while (x < info.bmWidth && !IsPureWhite(GetPixel(bits.Get(), x, y))) ++x;
        OwnedRegion span(CreateRectRgn(start, y, x, y + 1));
        if (!span || CombineRgn(region.Get(), region.Get(), span.Get(), RGN_OR) == ERROR) {
          ok = false;
        }
      }
    }
  }
  ReleaseDC(window, windowDc);
  return ok ? region.Release() : nullptr;
}

HRGN BuildSkinRegionFromBits(HWND window, HBITMAP skin) {
  (void)window;
  (void)skin;
  return nullptr;  // not yet: the program uses the reference way
}

void DrawHotItem(HDC hdc, const HotItem* item, int hoverId) {
  if (!item) return;
  const RECT& r = item->rect;
  RECT box = {r.left, r.top + 6, r.left + 8, r.bottom - 6};
  FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));  // stock
  if (item->id == hoverId) {
    InflateRect(&box, -2, -2);
    FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(hdc, kHoverYellow);
  } else {
    SetTextColor(hdc, kTextWhite);
  }
  RECT text = {r.left + 15, r.top, r.right, r.bottom};
  DrawTextA(hdc, item->label ? item->label : "", -1, &text,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void DrawHotItems(HDC hdc, const HotItem* items, int count, int hoverId) {
  SelectGuard font(hdc, FontBold);
  for (int i = 0; items && i < count; ++i) DrawHotItem(hdc, &items[i], hoverId);
}

void FillPageBackground(const UxWin* page, HDC hdc) {
  RECT client = {};
  if (page) GetClientRect(page->Handle(), &client);
  OwnedBrush blue(CreateSolidBrush(kPageBlue));
  FillRect(hdc, &client, blue.Get());
}

void DrawPageTitle(HDC hdc, const char* text) {
  if (!text || !*text) return;
  SelectGuard font(hdc, FontTitle);
  SetTextColor(hdc, kTitleYellow);
  RECT r = {10, 10, 30 + 10 * static_cast<LONG>(strlen(text)), 35};
  DrawTextA(hdc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
