// A memory device context drawing into 32-bit top-down pixels that a test reads back.
#ifndef PW_UX_TESTS_PIXEL_SURFACE_H
#define PW_UX_TESTS_PIXEL_SURFACE_H

#include <windows.h>

#include <stdint.h>

namespace uxtest {

class PixelSurface {
 public:
  PixelSurface(int width, int height, COLORREF fill);
  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel as a COLORREF; drawing through GDI is flushed first.
  COLORREF At(int x, int y) const;
  void Set(int x, int y, COLORREF colour);
  void Fill(COLORREF colour);
  // Pixels of `colour` inside `area` (clipped to the surface).
  int Count(const RECT& area, COLORREF colour) const;
  // Pixels inside `area` that are not `colour`.
  int CountOther(const RECT& area, COLORREF colour) const;

 private:
  int width_;
  int height_;
  HDC dc_;           // owned
  HBITMAP bitmap_;   // owned, selected into dc_ until destruction
  HGDIOBJ previous_;
  uint32_t* bits_;   // the DIB section's pixels: blue, green, red, unused
};

}  // namespace uxtest

#endif
