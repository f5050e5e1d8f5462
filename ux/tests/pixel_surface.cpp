// PixelSurface: a DIB section in a memory device context, read and written as COLORREFs.
#include "pixel_surface.h"

namespace uxtest {

namespace {

// A COLORREF keeps red in its low byte while the DIB pixel keeps blue there, so the two change
// places: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000. The top byte stays 0.
uint32_t ToPixel(COLORREF c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

COLORREF ToColour(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

}  // namespace

PixelSurface::PixelSurface(int width, int height, COLORREF fill)
    : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)), bitmap_(nullptr),
      previous_(nullptr), bits_(nullptr) {
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // top-down: row y at y * width
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  // The bitmap the context came with is kept, because the destructor must select it back before
  // the DIB section can be deleted.
  if (bitmap_) previous_ = SelectObject(dc_, bitmap_);
  Fill(fill);
}

PixelSurface::~PixelSurface() {
  if (previous_) SelectObject(dc_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

// GDI batches its drawing, so the flush has to come before the bits are read. The coordinates are
// not checked: x must lie in 0 to width_ - 1 and y in 0 to height_ - 1.
COLORREF PixelSurface::At(int x, int y) const {
  GdiFlush();
  return ToColour(bits_[y * width_ + x]);
}

void PixelSurface::Set(int x, int y, COLORREF colour) {
  GdiFlush();
  bits_[y * width_ + x] = ToPixel(colour);
}

void PixelSurface::Fill(COLORREF colour) {
  // The constructor calls this even when no DIB section was made.
  if (!bits_) return;
  GdiFlush();
  for (int i = 0; i < width_ * height_; ++i) bits_[i] = ToPixel(colour);
}

int PixelSurface::Count(const RECT& area, COLORREF colour) const {
  int count = 0;
  for (int y = area.top < 0 ? 0 : area.top; y < area.bottom && y < height_; ++y) {
    for (int x = area.left < 0 ? 0 : area.left; x < area.right && x < width_; ++x) {
      count += At(x, y) == colour;
    }
  }
  return count;
}

int PixelSurface::CountOther(const RECT& area, COLORREF colour) const {
  RECT clipped = {area.left < 0 ? 0 : area.left, area.top < 0 ? 0 : area.top,
                  area.right > width_ ? width_ : area.right,
                  area.bottom > height_ ? height_ : area.bottom};
  // On a 160 x 80 surface, {0, 50, 160, 80} gives 160 * 30 = 4800 pixels, less those Count finds.
  int total = (clipped.right - clipped.left) * (clipped.bottom - clipped.top);
  return total - Count(area, colour);
}

}  // namespace uxtest
