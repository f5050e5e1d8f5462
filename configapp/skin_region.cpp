// The frame's cut-out, built the way the tests showed equal to the pixel-by-pixel reference.
#include "skin_region.h"

#include "ux_render.h"

HRGN BuildFrameRegion(HWND frame, HBITMAP skin) { return BuildSkinRegion(frame, skin); }
