// The configuration program's pictures, each drawn by its own routine of the generator.
#ifndef PW_CONFIGAPP_ART_ART_PICTURES_H
#define PW_CONFIGAPP_ART_ART_PICTURES_H

#include <stdint.h>

#include <vector>

#include "art_files.h"
#include "skin_layout.h"

namespace art {

const int kLogoSize = 160;
const int kCursorHotX = 12, kCursorHotY = 5;

// Skin 105 at `dpi` (ArtScaled(640) x ArtScaled(365) pixels): the device on pure white, top
// row first. At 96 DPI it is the skin of the layout's own figures.
std::vector<Pixel> DrawSkin(int dpi = 96);
// Logo 104 at `dpi` (ArtScaled(160) pixels square): palette indices, top row first.
void DrawLogo(std::vector<uint8_t>& indices, std::vector<Pixel>& palette, int dpi = 96);
// Cursor 103: the pointing hand, 32 x 32, 8 bits per pixel.
IconImage DrawHandCursor();
// Icon 102: 32 x 32 at 8 bits per pixel, then the same at 32 bits with alpha.
std::vector<IconImage> DrawProgramIcon();

}  // namespace art

#endif
