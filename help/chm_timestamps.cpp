// Sets the two time stamps that chmcmd writes into a compiled help file from the clock (the
// header's and the #SYSTEM file's, each the time of day in milliseconds) to the time of day
// of a given moment, so that the same pages always make the same file. Runs on the build
// machine.
//   chm_timestamps FILE SECONDS_SINCE_1970
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

const size_t kHeaderStampOffset = 0x10;    // big-endian, in the ITSF header
const size_t kDirectoryOffsetField = 0x48;  // 64-bit offset of the directory (ITSP)
const size_t kContentOffsetField = 0x58;    // 64-bit offset of content section 0
const size_t kChunkSizeField = 0x10;        // in the ITSP header
const size_t kDirectoryHeaderSizeField = 0x08;
const size_t kChunkCountField = 0x2C;
const size_t kChunkHeaderSize = 0x14;       // PMGL, free space, 0, previous, next
const uint16_t kSystemStampCode = 10;       // #SYSTEM entry: the compile time stamp

uint32_t Little32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint64_t Little64(const Bytes& b, size_t at) {
  return Little32(b, at) | static_cast<uint64_t>(Little32(b, at + 4)) << 32;
}
void PutLittle32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutBig32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<unsigned char>(v >> (8 * (3 - i)));
}

// The directory's variable-length numbers: seven bits a byte, most significant first.
bool ReadEncodedNumber(const Bytes& b, size_t end, size_t* at, uint64_t* value) {
  *value = 0;
  while (*at < end) {
    unsigned char byte = b[(*at)++];
    *value = *value << 7 | (byte & 0x7F);
    if (!(byte & 0x80)) return true;
  }
  return false;
}

// Where the file `name` of content section 0 starts and how long it is.
bool FindFile(const Bytes& b, const std::string& name, size_t* start, size_t* length) {
  if (b.size() < 0x60 || memcmp(&b[0], "ITSF", 4) != 0) return false;
  uint64_t directory = Little64(b, kDirectoryOffsetField);
  uint64_t content = Little64(b, kContentOffsetField);
  if (directory + 0x54 > b.size() || memcmp(&b[directory], "ITSP", 4) != 0) return false;
  uint32_t chunkSize = Little32(b, directory + kChunkSizeField);
  uint32_t chunks = Little32(b, directory + kChunkCountField);
  size_t first = directory + Little32(b, directory + kDirectoryHeaderSizeField);
  for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
    size_t base = first + static_cast<size_t>(chunk) * chunkSize;
    if (base + chunkSize > b.size()) return false;
    if (memcmp(&b[base], "PMGL", 4) != 0) continue;
    size_t end = base + chunkSize - Little32(b, base + 4);
    size_t at = base + kChunkHeaderSize;
    while (at < end) {
      uint64_t nameLength, section, offset, size;
      if (!ReadEncodedNumber(b, end, &at, &nameLength) || at + nameLength > end) return false;
      std::string entry(b.begin() + at, b.begin() + at + nameLength);
      at += nameLength;
      if (!ReadEncodedNumber(b, end, &at, &section) || !ReadEncodedNumber(b, end, &at, &offset) ||
          !ReadEncodedNumber(b, end, &at, &size)) {
        return false;
      }
      if (entry == name && section == 0 && content + offset + size <= b.size()) {
        *start = content + offset;
        *length = size;
        return true;
      }
    }
  }
  return false;
}

// The #SYSTEM file: a version, then entries of code, length and data.
bool StampSystemFile(Bytes* b, size_t start, size_t length, uint32_t stamp) {
  size_t at = start + 4, end = start + length;
  while (at + 4 <= end) {
    uint16_t code = static_cast<uint16_t>((*b)[at] | (*b)[at + 1] << 8);
    uint16_t size = static_cast<uint16_t>((*b)[at + 2] | (*b)[at + 3] << 8);
    at += 4;
    if (at + size > end) return false;
    if (code == kSystemStampCode && size == 4) {
      PutLittle32(b, at, stamp);
      return true;
    }
    at += size;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: chm_timestamps FILE SECONDS_SINCE_1970\n");
    return 2;
  }
  char* end = nullptr;
  unsigned long long seconds = strtoull(argv[2], &end, 10);
  if (!*argv[2] || *end) {
    fprintf(stderr, "chm_timestamps: not a time: %s\n", argv[2]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  uint32_t stamp = static_cast<uint32_t>(seconds % 86400 * 1000);
  size_t start = 0, length = 0;
  if (!FindFile(bytes, "/#SYSTEM", &start, &length) ||
      !StampSystemFile(&bytes, start, length, stamp)) {
    fprintf(stderr, "chm_timestamps: %s: no time stamp found in its #SYSTEM file\n", argv[1]);
    return 1;
  }
  PutBig32(&bytes, kHeaderStampOffset, stamp);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    fprintf(stderr, "chm_timestamps: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
