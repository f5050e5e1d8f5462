// The pictures for a display scale: the resource drawn for it, or the nearest larger one
// brought to its size.
#include "scaled_picture.h"

#include "config_resources.h"
#include "program.h"
#include "skin_layout.h"
#include "ux_gdi.h"
#include "ux_scale.h"

int ScaledPictureResource(int resource, int dpi, int* drawnDpi) {
  int step = kArtDpiCount - 1;
  for (int i = 0; i < kArtDpiCount; ++i) {
    if (kArtDpis[i] >= dpi) {
      step = i;
      break;
    }
  }
  if (drawnDpi) *drawnDpi = kArtDpis[step];
  return resource + IDB_SCALE_STEP * step;
}

namespace {

HBITMAP LoadPicture(int resource) {
  return static_cast<HBITMAP>(LoadImageA(g_programInstance, MAKEINTRESOURCEA(resource),
                                         IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE));
}

// A copy of `picture` at `width` x `height`, smoothed (HALFTONE); null when it can't be made.
HBITMAP Stretched(HBITMAP picture, int width, int height) {
  BITMAP info = {};
  if (!GetObjectA(picture, sizeof(info), &info)) return nullptr;
  WindowDc screen(nullptr);
  OwnedBitmap fitted(CreateCompatibleBitmap(screen.Get(), width, height));
  if (!fitted) return nullptr;
  {
    BitmapDc from(screen.Get(), picture);
    BitmapDc to(screen.Get(), fitted.Get());
    if (!from || !to) return nullptr;
    SetStretchBltMode(to.Get(), HALFTONE);
    SetBrushOrgEx(to.Get(), 0, 0, nullptr);  // as HALFTONE asks
    if (!StretchBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, info.bmWidth,
                    info.bmHeight, SRCCOPY)) {
      return nullptr;
    }
  }
  return fitted.Release();
}

}  // namespace

HBITMAP LoadScaledPicture(int resource, int width, int height, int dpi) {
  int drawnDpi = kBaseDpi;
  HBITMAP picture = LoadPicture(ScaledPictureResource(resource, dpi, &drawnDpi));
  if (!picture) {
    // The 100 % picture, brought to the size below.
    drawnDpi = kBaseDpi;
    picture = LoadPicture(resource);
  }
  if (!picture) return nullptr;
  BITMAP info = {};
  const bool asDrawn = GetObjectA(picture, sizeof(info), &info) &&
                       info.bmWidth == ScaleAt(width, drawnDpi) &&
                       info.bmHeight == ScaleAt(height, drawnDpi);
  if (!asDrawn || drawnDpi == dpi) return picture;
  const int wanted = ScaleAt(width, dpi), wantedHeight = ScaleAt(height, dpi);
  HBITMAP fitted = Stretched(picture, wanted, wantedHeight);
  if (!fitted) return picture;  // the nearest there is, uncut
  DeleteObject(picture);
  return fitted;
}
