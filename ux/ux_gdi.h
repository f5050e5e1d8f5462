// Owning GDI helpers: objects deleted on every path, selections restored, one off-screen copy.
#ifndef PW_UX_UX_GDI_H
#define PW_UX_UX_GDI_H

#include <windows.h>

// Owns one GDI object (pen, brush, font, bitmap, region) and deletes it at scope end.
// Stock objects must never be put in one: DeleteObject would be asked to free them.
template <class Handle>
class GdiObject {
 public:
  GdiObject() : handle_(nullptr) {}
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives the object up (to the system, e.g. SetWindowRgn) without deleting it.
  Handle Release() {
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  // Deletes the object held, unless it is `handle` itself.
  void Reset(Handle handle = nullptr) {
    if (handle_ && handle_ != handle) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_;
};

typedef GdiObject<HPEN> OwnedPen;
typedef GdiObject<HBRUSH> OwnedBrush;
typedef GdiObject<HFONT> OwnedFont;
typedef GdiObject<HBITMAP> OwnedBitmap;
typedef GdiObject<HRGN> OwnedRegion;

// Selects an object into a device context and puts the previous one back at scope end, so
// the object can be deleted afterwards (a selected object can't be). Not for regions:
// selecting one answers a region kind, not a previous object. Declare it after the owned
// object it selects, so it goes first.
class SelectGuard {
 public:
  SelectGuard(HDC hdc, HGDIOBJ object)
      : hdc_(hdc), previous_(object ? SelectObject(hdc, object) : nullptr) {}
  ~SelectGuard() {
    if (previous_) SelectObject(hdc_, previous_);
  }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ previous_;
};

// A window's device context (GetDC; a null window gives the screen's), released at scope end.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;  // owned: released to window_
};

// A memory device context with an existing bitmap selected (the frame draws on its skin);
// the bitmap stays the caller's.
class BitmapDc {
 public:
  BitmapDc(HDC reference, HBITMAP bitmap);
  ~BitmapDc();
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr && previous_ != nullptr; }

 private:
  HDC dc_;            // owned
  HGDIOBJ previous_;  // restored before the context is deleted
};

// An off-screen surface of a window's client size: draw on Get(), then CopyTo the window's
// device context in one block transfer, which is what keeps painting free of flicker.
class OffscreenBuffer {
 public:
  OffscreenBuffer(HDC target, int width, int height);
  ~OffscreenBuffer();
  OffscreenBuffer(const OffscreenBuffer&) = delete;
  OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr && previous_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // One BitBlt (SRCCOPY) of the whole buffer to (x, y) of `target`.
  bool CopyTo(HDC target, int x = 0, int y = 0) const;

 private:
  HDC dc_;              // owned
  OwnedBitmap bitmap_;  // deleted after dc_ gives it back
  HGDIOBJ previous_;
  int width_;
  int height_;
};

#endif
