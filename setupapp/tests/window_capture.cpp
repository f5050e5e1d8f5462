// Reads a window through its window DC into a top-down 32-bit DIB section. The window DC,
// not the desktop's: under Wine's X11 driver only it shows another process's pixels.
#include "window_capture.h"

#include <set>

// Copies a window's pixels into a Capture by way of a memory bitmap, and counts the distinct
// colours of such a copy. The Capture is written only after the blit succeeded, so a failed call
// leaves it as it was. Every path past GetWindowDC runs through the clean-up at the end.
bool CaptureWindow(HWND hwnd, Capture* capture) {
  RECT area;
  if (!capture || !GetWindowRect(hwnd, &area)) return false;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  HDC source = GetWindowDC(hwnd);
  if (!source) return false;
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
    ok = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
    // GDI may batch its drawing, so the blit has to be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    if (ok) {
      const uint8_t* bgra = static_cast<const uint8_t*>(bits);
      capture->width = width;
      capture->height = height;
      capture->rgb.resize(static_cast<size_t>(width) * height * 3);
      for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        // The bitmap stores blue, green, red and an unused byte. Rows of four-byte pixels need no
        // padding, so one running index covers the whole image.
        capture->rgb[i * 3 + 0] = bgra[i * 4 + 2];
        capture->rgb[i * 3 + 1] = bgra[i * 4 + 1];
        capture->rgb[i * 3 + 2] = bgra[i * 4 + 0];
      }
    }
    // A bitmap can't be deleted while it is selected into a device context.
    SelectObject(memory, previous);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(hwnd, source);
  return ok;
}

size_t CountColours(const Capture& capture) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < capture.rgb.size(); i += 3) {
    colours.insert((capture.rgb[i] << 16) | (capture.rgb[i + 1] << 8) | capture.rgb[i + 2]);
  }
  return colours.size();
}
