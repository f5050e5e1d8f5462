// A minimal PNG writer: the chunks, CRC-32, and a zlib stream of stored blocks.
#include "png_writer.h"

#include <stdio.h>

namespace {

// Builds the complete PNG in memory and writes it to disk at the end. WritePng turns the pixels
// into filtered rows, wraps those in stored deflate blocks with an Adler-32 behind them, and
// passes the result to Chunk, which adds length and CRC-32. The limit here comes from the 16-bit
// length field of a stored block.
enum { kMaxStoredBlock = 65535 };

// Inverting on entry and exit lets a returned value be passed back as `crc` to continue over more
// data; 0 starts afresh. The table is filled on the first call.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    // Reducing at every byte keeps both sums below 65521, so neither can overflow and `b` fits the
    // upper 16 bits.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xff);
}

void Chunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written: the CRC covers type and data but not the length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    return false;
  }
  // Each row starts with its filter type, 0 (none).
  std::vector<uint8_t> raw;
  // One extra byte per row: a 2 x 2 picture has 12 bytes of pixels and 14 here.
  raw.reserve(rgb.size() + height);
  for (int row = 0; row < height; ++row) {
    raw.push_back(0);
    const uint8_t* begin = rgb.data() + static_cast<size_t>(row) * width * 3;
    raw.insert(raw.end(), begin, begin + static_cast<size_t>(width) * 3);
  }

  std::vector<uint8_t> zlib = {0x78, 0x01};
  // For 70000 bytes this makes two blocks, of 65535 and 4465 bytes.
  for (size_t offset = 0; offset < raw.size() || offset == 0; offset += kMaxStoredBlock) {
    size_t length = raw.size() - offset;
    if (length > kMaxStoredBlock) length = kMaxStoredBlock;
    bool last = offset + length >= raw.size();
    // The lowest bit marks the final block; the zero bits above it select the stored type and pad
    // to a byte boundary.
    zlib.push_back(last ? 1 : 0);
    // Length, then its complement, both low byte first: 4465 (0x1171) becomes 71 11 8E EE.
    zlib.push_back(length & 0xff);
    zlib.push_back((length >> 8) & 0xff);
    zlib.push_back(~length & 0xff);
    zlib.push_back((~length >> 8) & 0xff);
    zlib.insert(zlib.end(), raw.begin() + offset, raw.begin() + offset + length);
    if (last) break;
  }
  // Taken over the rows before they were split into blocks, and high byte first, unlike the block
  // lengths.
  PutBig32(zlib, Adler32(raw));

  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});

  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose comes first so that the file is closed after a short write too; its own failure counts
  // because buffered bytes may reach the disk only then.
  return fclose(file) == 0 && ok;
}
