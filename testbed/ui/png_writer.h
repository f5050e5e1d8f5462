// A minimal PNG writer: 8-bit RGB, no compression (stored deflate blocks).
#ifndef PW_TESTBED_UI_PNG_WRITER_H
#define PW_TESTBED_UI_PNG_WRITER_H

#include <stdint.h>

#include <string>
#include <vector>

// `rgb` holds width * height pixels, top row first, three bytes each. False when the file
// cannot be written or the sizes do not match.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

#endif
