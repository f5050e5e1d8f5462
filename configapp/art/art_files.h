// File writers of the picture generator: uncompressed BMP (24-bit, 8-bit with palette) and
// the icon and cursor files that the resource compiler takes.
#ifndef PW_CONFIGAPP_ART_ART_FILES_H
#define PW_CONFIGAPP_ART_ART_FILES_H

#include <stdint.h>

#include <string>
#include <vector>

namespace art {

struct Pixel {
  uint8_t r, g, b;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

// `pixels` and `indices` are the top row first; the files hold them bottom-up.
bool WriteBmp24(const std::string& path, int width, int height,
                const std::vector<Pixel>& pixels);
bool WriteBmp8(const std::string& path, int width, int height,
               const std::vector<uint8_t>& indices, const std::vector<Pixel>& palette);

// One image of an icon or cursor file: 8 bits per pixel with a palette of up to 256 colours,
// or 32 bits with alpha (then `argb` holds the pixels). `transparent` marks the pixels that
// the AND mask lets the background show through.
struct IconImage {
  int size = 32;
  int bitCount = 8;
  std::vector<uint8_t> indices;  // bitCount 8
  std::vector<Pixel> palette;    // bitCount 8
  std::vector<uint32_t> argb;    // bitCount 32, straight alpha
  std::vector<bool> transparent;
};

bool WriteIcon(const std::string& path, const std::vector<IconImage>& images);
bool WriteCursor(const std::string& path, const IconImage& image, int hotX, int hotY);

}  // namespace art

#endif
