// Reduction of a smooth-edged picture to 256 colours or fewer, for the 8-bit images.
#ifndef PW_CONFIGAPP_ART_ART_PALETTE_H
#define PW_CONFIGAPP_ART_ART_PALETTE_H

#include <stdint.h>

#include <vector>

#include "art_files.h"

namespace art {

// Fills `palette` (at most 256 entries, starting with `fixed` in their order, so their
// indices are known) and `indices`, one per pixel. Colours of the picture that are equal to
// a fixed one keep it exactly; the others are merged with their nearest neighbours only as
// much as the 256 entries require.
void Palettise(const std::vector<Pixel>& pixels, const std::vector<Pixel>& fixed,
               std::vector<Pixel>& palette, std::vector<uint8_t>& indices);

}  // namespace art

#endif
