// The configuration program's colour palette.
#ifndef PW_UX_UX_COLORS_H
#define PW_UX_UX_COLORS_H

#include <windows.h>

#include "skin_layout.h"

const COLORREF kPageBlue =  // page background, the skin's page panel
    RGB(kSkinPageBlueRed, kSkinPageBlueGreen, kSkinPageBlueBlue);
const COLORREF kTitleYellow = RGB(255, 228, 0);       // page titles
const COLORREF kTextWhite = RGB(255, 255, 255);       // body text, text buttons
const COLORREF kHoverYellow = RGB(255, 255, 0);       // hovered button or item, remarks
const COLORREF kNavy = RGB(0, 0, 128);                // selected navigation item, footer
const COLORREF kProgressPanel = RGB(51, 153, 204);    // start-up progress window panel

#endif
