// The configuration program's pictures drawn for several display scales (the logo and the
// skin at 100, 125, 150, 175 and 200 %): the one for a DPI, fitted to its size there.
#ifndef PW_CONFIGAPP_SCALED_PICTURE_H
#define PW_CONFIGAPP_SCALED_PICTURE_H

#include <windows.h>

// The bitmap resource drawn for the nearest scale at or above `dpi` (the 200 % one above
// that): `resource` is the 100 % id (IDB_LOGO, IDB_SKIN). `drawnDpi`, when given, gets the
// DPI it was drawn for.
int ScaledPictureResource(int resource, int dpi, int* drawnDpi = nullptr);

// That picture, whose 96-DPI size is `width` x `height`, loaded (LoadImageA, IMAGE_BITMAP,
// LR_DEFAULTSIZE) and, when it was drawn for another scale than `dpi`'s, stretched to its
// size at `dpi` so that every scaled position of the layout finds its part of the picture.
// A picture whose size is not the one it was drawn at (a damaged resource) comes as it is,
// for the caller to judge. Null when it can't be loaded. The caller owns the bitmap.
HBITMAP LoadScaledPicture(int resource, int width, int height, int dpi);

#endif
