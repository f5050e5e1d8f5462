// Skin region and the shared drawing routines: text buttons, page background, page title.
#include "ux_render.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <new>

#include "skin_layout.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_scale.h"
#include "ux_win.h"

UxRender g_uxRender;

UxRender::~UxRender() {
  if (auxiliary_) FreeLibrary(auxiliary_);
}

namespace {

const int kNearWhite = kSkinNearWhite;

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
  WindowDc windowDc(window);
  bool ok = true;
  {
    BitmapDc bits(windowDc.Get(), skin);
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
  return ok ? region.Release() : nullptr;
}

namespace {

// Pixels as GetDIBits gives them at 32 bits, BI_RGB: blue, green, red, unused.
bool IsNearWhitePixel(uint32_t p) {
  return ((p >> 16) & 0xFF) >= kNearWhite && ((p >> 8) & 0xFF) >= kNearWhite &&
         (p & 0xFF) >= kNearWhite;
}

bool IsPureWhitePixel(uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; }

// The spans of one row, by the same rule as BuildSkinRegion; `add(start, end)` for each,
// left to right.
template <class Add>
void ScanRow(const uint32_t* row, int width, Add add) {
  int x = 0;
  while (x < width) {
    while (x < width && IsNearWhitePixel(row[x])) ++x;
    if (x >= width) break;
    int start = x;
    while (x < width && !IsPureWhitePixel(row[x])) ++x;
    add(start, x);
  }
}

// The region's rectangles behind their header, as ExtCreateRegion reads them: y-x banded,
// and consecutive rows with the same spans joined into one band, which is the form the
// system's own region operations keep, so the result compares equal (EqualRgn) to the
// reference built by unions.
class BandedRectangles {
 public:
  explicit BandedRectangles(int capacity)
      : data_(static_cast<RGNDATA*>(
            calloc(1, sizeof(RGNDATAHEADER) + sizeof(RECT) * (capacity > 0 ? capacity : 1)))),
        count_(0), bandStart_(0), rowStart_(0) {}
  ~BandedRectangles() { free(data_); }
  BandedRectangles(const BandedRectangles&) = delete;
  BandedRectangles& operator=(const BandedRectangles&) = delete;

  bool Ok() const { return data_ != nullptr; }

  void BeginRow() { rowStart_ = count_; }
  void Add(int left, int top, int right) {
    RECT* rects = Rects();
    rects[count_++] = {left, top, right, top + 1};
  }
  // Joins the row to the band above it when both hold the same spans and touch.
  void EndRow() {
    RECT* rects = Rects();
    int rowCount = count_ - rowStart_;
    int bandCount = rowStart_ - bandStart_;
    if (rowCount == 0) return;
    bool joins = bandCount == rowCount && rects[bandStart_].bottom == rects[rowStart_].top;
    for (int i = 0; joins && i < rowCount; ++i) {
      joins = rects[bandStart_ + i].left == rects[rowStart_ + i].left &&
              rects[bandStart_ + i].right == rects[rowStart_ + i].right;
    }
    if (!joins) {
      bandStart_ = rowStart_;
      return;
    }
    for (int i = 0; i < rowCount; ++i) ++rects[bandStart_ + i].bottom;
    count_ = rowStart_;
  }

  // The region; an empty one when no span was added. The caller owns it.
  HRGN Create() {
    if (count_ == 0) return CreateRectRgn(0, 0, 0, 0);
    RECT* rects = Rects();
    RECT bound = rects[0];
    for (int i = 1; i < count_; ++i) {
      if (rects[i].left < bound.left) bound.left = rects[i].left;
      if (rects[i].right > bound.right) bound.right = rects[i].right;
    }
    bound.bottom = rects[count_ - 1].bottom;
    RGNDATAHEADER& header = data_->rdh;
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(count_);
    header.nRgnSize = static_cast<DWORD>(sizeof(RECT) * count_);
    header.rcBound = bound;
    return ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + header.nRgnSize, data_);
  }

 private:
  RECT* Rects() { return reinterpret_cast<RECT*>(data_->Buffer); }

  RGNDATA* data_;  // owned
  int count_;
  int bandStart_;  // first rectangle of the last band
  int rowStart_;   // first rectangle of the row being added
};

}  // namespace

HRGN BuildSkinRegionFromBits(HWND window, HBITMAP skin) {
  if (!skin) return nullptr;
  BITMAP info = {};
  if (!GetObjectA(skin, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) {
    return nullptr;
  }
  const int width = info.bmWidth, height = info.bmHeight;
  std::unique_ptr<uint32_t[]> pixels(
      new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(height)]);
  if (!pixels) return nullptr;
  // Top-down (negative height), 32 bits: row y is at y * width, whatever the bitmap's own
  // order and depth; the bitmap must not be selected into a device context.
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  int rows = 0;
  {
    WindowDc windowDc(window);
    rows = GetDIBits(windowDc.Get(), skin, 0, static_cast<UINT>(height), pixels.get(), &format,
                     DIB_RGB_COLORS);
  }
  if (rows != height) return nullptr;

  int spans = 0;
  for (int y = 0; y < height; ++y) {
    ScanRow(&pixels[static_cast<size_t>(y) * width], width, [&](int, int) { ++spans; });
  }
  BandedRectangles rects(spans);
  if (!rects.Ok()) return nullptr;
  for (int y = 0; y < height; ++y) {
    rects.BeginRow();
    ScanRow(&pixels[static_cast<size_t>(y) * width], width,
            [&](int start, int end) { rects.Add(start, y, end); });
    rects.EndRow();
  }
  return rects.Create();
}

void DrawHotItem(HDC hdc, const HotItem* item, int hoverId) {
  if (!item) return;
  const RECT r = ScaleRect(item->rect);
  RECT box = {r.left, r.top + Scale(6), r.left + Scale(8), r.bottom - Scale(6)};
  FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));  // stock
  if (item->id == hoverId) {
    InflateRect(&box, -Scale(2), -Scale(2));
    FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(hdc, kHoverYellow);
  } else {
    SetTextColor(hdc, kTextWhite);
  }
  RECT text = {r.left + Scale(15), r.top, r.right, r.bottom};
  // Unclipped: the rectangle is where a click counts; a face a little wider than the one the
  // layout was made for must not lose a label's last letter ("Save Now!" in 65 pixels).
  DrawTextA(hdc, item->label ? item->label : "", -1, &text,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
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
  RECT r = ScaleRect({10, 10, 30 + 10 * static_cast<LONG>(strlen(text)), 35});
  DrawTextA(hdc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
