// BMP, icon and cursor files of the picture generator, written byte by byte (little-endian)
// so the build machine's own layout does not matter.
#include "art_files.h"

#include <stdio.h>

namespace art {
namespace {

// Assembles each file completely in a byte vector and then writes it in one go. Put16 and Put32
// fix the byte order, and the header and palette helpers build on them. The BMP writers put
// headers, an optional palette and padded rows straight into the vector, while icons and cursors
// share WriteIconFile, which builds every image body before the directory that lists their sizes.
// Pixel arrays are read at y * width + x, so callers must supply width times height entries.
void Put16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(value & 0xff);
  out.push_back((value >> 8) & 0xff);
}

// Low half first: 2835, which is 0x0B13, becomes the bytes 13 0B 00 00.
void Put32(std::vector<uint8_t>& out, unsigned long value) {
  Put16(out, value & 0xffff);
  Put16(out, (value >> 16) & 0xffff);
}

// Rounds a row up to whole 32-bit units, as BMP and icon rows require. Three pixels of 24 bits are
// 72 bits: (72 + 31) / 32 = 3 units, so 12 bytes, 3 of them padding.
int Stride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// BITMAPINFOHEADER; `rows` is the height as written (icons count the mask's rows too).
void PutInfoHeader(std::vector<uint8_t>& out, int width, int rows, int bitCount,
                   unsigned long imageBytes, int coloursUsed) {
  // The header's own length, which readers use to find what follows it; the fields written here
  // must add up to 40 bytes.
  Put32(out, 40);
  Put32(out, width);
  Put32(out, rows);
  Put16(out, 1);
  Put16(out, bitCount);
  Put32(out, 0);  // BI_RGB
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  // 0 when no palette follows, as with 24 and 32 bits.
  Put32(out, coloursUsed);
  Put32(out, 0);
}

void PutPalette(std::vector<uint8_t>& out, const std::vector<Pixel>& palette, size_t entries) {
  for (size_t i = 0; i < entries; ++i) {
    // Slots beyond the given colours become black, so the table always has the promised number of
    // entries.
    Pixel p = i < palette.size() ? palette[i] : Pixel{0, 0, 0};
    out.push_back(p.b);
    out.push_back(p.g);
    out.push_back(p.r);
    out.push_back(0);
  }
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write, and a failed close also counts, since buffered
  // bytes may reach the disk only then.
  return fclose(file) == 0 && ok;
}

void PutBmpFileHeader(std::vector<uint8_t>& out, unsigned long fileSize,
                      unsigned long pixelOffset) {
  out.push_back('B');
  out.push_back('M');
  Put32(out, fileSize);
  Put32(out, 0);
  Put32(out, pixelOffset);
}

// The colour bits and the AND mask of one icon image, bottom row first.
std::vector<uint8_t> IconBits(const IconImage& image) {
  std::vector<uint8_t> out;
  const int n = image.size;
  const int colourStride = Stride(n, image.bitCount);
  const int maskStride = Stride(n, 1);
  for (int y = n - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < n; ++x) {
      size_t i = static_cast<size_t>(y) * n + x;
      if (image.bitCount == 8) {
        out.push_back(image.indices[i]);
      } else {
        // Little-endian order turns 0xAARRGGBB into blue, green, red, alpha, the order the format
        // expects.
        Put32(out, image.argb[i]);
      }
    }
    // Pads the row with zeros up to its stride, counted from where this row began.
    out.resize(start + colourStride, 0);
  }
  for (int y = n - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int x = 0; x < n; ++x) {
      if (image.transparent[static_cast<size_t>(y) * n + x]) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<uint8_t> IconImageBytes(const IconImage& image) {
  std::vector<uint8_t> bits = IconBits(image);
  std::vector<uint8_t> out;
  int colours = image.bitCount == 8 ? 256 : 0;
  // The height is doubled because colour rows and mask rows are counted together: a 32-pixel image
  // says 64. The bits are built beforehand because their total size goes in here.
  PutInfoHeader(out, image.size, image.size * 2, image.bitCount, bits.size(), colours);
  if (image.bitCount == 8) PutPalette(out, image.palette, 256);
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

// An icon (type 1) or cursor (type 2) file; `fieldA`/`fieldB` of each entry are the planes
// and bit count of an icon, the hot spot of a cursor.
bool WriteIconFile(const std::string& path, int type, const std::vector<IconImage>& images,
                   int hotX, int hotY) {
  std::vector<std::vector<uint8_t>> bodies;
  for (const IconImage& image : images) bodies.push_back(IconImageBytes(image));
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, images.size());
  // The first body starts after the 6-byte header and one 16-byte entry per image, for example at
  // 38 with two images.
  unsigned long offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    // The field is one byte, so a size of 256 is stored as 0, which is how the format writes 256.
    out.push_back(image.size);
    out.push_back(image.size);
    out.push_back(0);  // 256 colours or more
    out.push_back(0);
    Put16(out, type == 1 ? 1 : hotX);
    Put16(out, type == 1 ? image.bitCount : hotY);
    Put32(out, bodies[i].size());
    Put32(out, offset);
    offset += bodies[i].size();
  }
  // Must keep the order of the directory loop, since each offset was summed from the sizes before
  // it.
  for (const std::vector<uint8_t>& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return WriteFile(path, out);
}

}  // namespace

bool WriteBmp24(const std::string& path, int width, int height,
                const std::vector<Pixel>& pixels) {
  const int stride = Stride(width, 24);
  const unsigned long imageBytes = static_cast<unsigned long>(stride) * height;
  std::vector<uint8_t> out;
  // A 3 by 2 picture has rows of 12 bytes, so 24 image bytes, pixels at offset 54 and a file size
  // of 78.
  PutBmpFileHeader(out, 14 + 40 + imageBytes, 14 + 40);
  PutInfoHeader(out, width, height, 24, imageBytes, 0);
  for (int y = height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      const Pixel& p = pixels[static_cast<size_t>(y) * width + x];
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    out.resize(start + stride, 0);
  }
  return WriteFile(path, out);
}

bool WriteBmp8(const std::string& path, int width, int height,
               const std::vector<uint8_t>& indices, const std::vector<Pixel>& palette) {
  const int stride = Stride(width, 8);
  const unsigned long imageBytes = static_cast<unsigned long>(stride) * height;
  const unsigned long paletteBytes = 4 * palette.size();
  std::vector<uint8_t> out;
  PutBmpFileHeader(out, 14 + 40 + paletteBytes + imageBytes, 14 + 40 + paletteBytes);
  PutInfoHeader(out, width, height, 8, imageBytes, static_cast<int>(palette.size()));
  // Only the real colours are written, unlike the 256 of an icon; the header's colour count and
  // the pixel offset both rely on that number.
  PutPalette(out, palette, palette.size());
  for (int y = height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < width; ++x) out.push_back(indices[static_cast<size_t>(y) * width + x]);
    out.resize(start + stride, 0);
  }
  return WriteFile(path, out);
}

bool WriteIcon(const std::string& path, const std::vector<IconImage>& images) {
  // The hot spot is not used for type 1, so zeros will do.
  return WriteIconFile(path, 1, images, 0, 0);
}

bool WriteCursor(const std::string& path, const IconImage& image, int hotX, int hotY) {
  return WriteIconFile(path, 2, std::vector<IconImage>{image}, hotX, hotY);
}

}  // namespace art
