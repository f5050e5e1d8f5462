// The skin picture's layout and the cut-out's near-white threshold: one header for the
// picture generator (which draws the skin on the build machine) and the program (which
// paints over it and cuts the frame out along it), so the two can't drift apart. Plain
// numbers only: the generator is built without the platform's headers.
#ifndef PW_UX_SKIN_LAYOUT_H
#define PW_UX_SKIN_LAYOUT_H

// A rectangle of the skin in pixels, right and bottom exclusive.
struct SkinBox {
  int left, top, right, bottom;
};

// The bitmap, and the top-left part of it that the frame shows.
const int kSkinWidth = 640, kSkinHeight = 365;
const int kSkinShownWidth = 636, kSkinShownHeight = 358;

// The black navigation panel and the blue page panel the frame and the pages paint over.
const SkinBox kSkinNavigationPanel = {31, 45, 164, 317};
const SkinBox kSkinPagePanel = {186, 48, 578, 311};
// The page panel's blue, also the pages' background: red, green, blue.
const int kSkinPageBlueRed = 58, kSkinPageBlueGreen = 110, kSkinPageBlueBlue = 165;

// The display scales the skin and the logo are drawn for, as DPIs: 100, 125, 150, 175 and
// 200 %. The program shows the one drawn for the nearest scale at or above its own.
const int kArtDpis[] = {96, 120, 144, 168, 192};
const int kArtDpiCount = 5;
// A 96-DPI length or position at `dpi`, rounded to the nearest pixel (the platform's MulDiv
// for the non-negative figures the pictures use).
inline int ArtScaled(int value, int dpi) { return (value * dpi + 48) / 96; }

// The cut-out skips pixels whose three channels are all at least this (near white), then
// keeps the span up to the first pure-white pixel.
const int kSkinNearWhite = 224;

#endif
