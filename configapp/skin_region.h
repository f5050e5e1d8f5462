// The frame's cut-out: which of the two equivalent region builders the program uses.
#ifndef PW_CONFIGAPP_SKIN_REGION_H
#define PW_CONFIGAPP_SKIN_REGION_H

#include <windows.h>

// The skin's outline as a region for the frame window; null when none can be built.
HRGN BuildFrameRegion(HWND frame, HBITMAP skin);

// Gives the window the cut-out of its skin (no redraw); a window without a usable skin, or
// whose region can't be built, stays rectangular.
void ApplySkinRegion(HWND window, HBITMAP skin);

#endif
