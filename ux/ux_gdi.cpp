// Owning GDI helpers: the memory device contexts behind BitmapDc and OffscreenBuffer.
#include "ux_gdi.h"

BitmapDc::BitmapDc(HDC reference, HBITMAP bitmap)
    : dc_(CreateCompatibleDC(reference)), previous_(nullptr) {
  if (dc_ && bitmap) previous_ = SelectObject(dc_, bitmap);
}

BitmapDc::~BitmapDc() {
  if (!dc_) return;
  if (previous_) SelectObject(dc_, previous_);
  DeleteDC(dc_);
}

OffscreenBuffer::OffscreenBuffer(HDC target, int width, int height)
    : dc_(CreateCompatibleDC(target)), previous_(nullptr), width_(width), height_(height) {
  if (!dc_ || width <= 0 || height <= 0) return;
  bitmap_.Reset(CreateCompatibleBitmap(target, width, height));
  if (bitmap_) previous_ = SelectObject(dc_, bitmap_.Get());
}

OffscreenBuffer::~OffscreenBuffer() {
  if (!dc_) return;
  // The bitmap must be out of the context before it can be deleted.
  if (previous_) SelectObject(dc_, previous_);
  DeleteDC(dc_);
}

bool OffscreenBuffer::CopyTo(HDC target, int x, int y) const {
  if (!*this) return false;
  return BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY) != FALSE;
}
