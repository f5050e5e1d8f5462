// Reads a window through its window DC, or the screen through the desktop's, into a
// top-down 32-bit DIB section. Under Wine's X11 driver a window DC shows another process's
// pixels; the desktop's shows the screen as a person sees it, around shaped windows too.
#include "window_capture.h"

#include <set>

namespace {

// Copies width x height pixels from `source` at (x, y).
bool CopyPixels(HDC source, int x, int y, int width, int height, Capture* capture) {
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                          : nullptr;
  bool ok = false;
  if (bitmap && bits) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ok = BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY) != FALSE;
    GdiFlush();
    if (ok) {
      const uint8_t* bgra = static_cast<const uint8_t*>(bits);
      capture->width = width;
      capture->height = height;
      capture->rgb.resize(static_cast<size_t>(width) * height * 3);
      for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        capture->rgb[i * 3 + 0] = bgra[i * 4 + 2];
        capture->rgb[i * 3 + 1] = bgra[i * 4 + 1];
        capture->rgb[i * 3 + 2] = bgra[i * 4 + 0];
      }
    }
    SelectObject(memory, previous);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  return ok;
}

}  // namespace

bool CaptureWindow(HWND hwnd, Capture* capture) {
  RECT area;
  if (!capture || !GetWindowRect(hwnd, &area)) return false;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  HDC source = GetWindowDC(hwnd);
  if (!source) return false;
  bool ok = CopyPixels(source, 0, 0, width, height, capture);
  ReleaseDC(hwnd, source);
  return ok;
}

bool CaptureScreen(const RECT& area, Capture* capture) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (!capture || width <= 0 || height <= 0) return false;
  HDC source = GetDC(nullptr);
  if (!source) return false;
  bool ok = CopyPixels(source, area.left, area.top, width, height, capture);
  ReleaseDC(nullptr, source);
  return ok;
}

size_t CountColours(const Capture& capture) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < capture.rgb.size(); i += 3) {
    colours.insert((capture.rgb[i] << 16) | (capture.rgb[i + 1] << 8) | capture.rgb[i + 2]);
  }
  return colours.size();
}
