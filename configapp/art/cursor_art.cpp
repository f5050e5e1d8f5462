// Cursor 103: the hand shown over links and buttons, pixel by pixel: black outline, white
// fill, the tip of the index finger at the hot spot (12, 5).
#include "art_pictures.h"

namespace art {
namespace {

// 'X' black, 'o' white, '.' the screen shows through.
const char* const kHand[32] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "...........XXX..................",
    "..........XoooX.................",
    "..........XoooX.................",
    "..........XoooX.................",
    "..........XoooX.................",
    "..........XoooXXXX..............",
    "..........XoooXoooXXXX..........",
    "..........XoooXoooXoooXXX.......",
    "..........XoooXoooXoooXooX......",
    "..........XoooXoooXoooXooX......",
    "...XXX....XoooXoooXoooXooX......",
    "..XoooX...XooooooooooooooX......",
    "..XooooX..XooooooooooooooX......",
    "...XooooX.XooooooooooooooX......",
    "....XooooXXooooooooooooooX......",
    ".....XoooooooooooooooooooX......",
    "......XooooooooooooooooooX......",
    ".......XooooooooooooooooX.......",
    "........XoooooooooooooooX.......",
    ".........XooooooooooooooX.......",
    ".........XooooooooooooooX.......",
    ".........XooooooooooooooX.......",
    "..........XXXXXXXXXXXXXX........",
    "................................",
    "................................",
    "................................",
    "................................",
};

}  // namespace

IconImage DrawHandCursor() {
  IconImage image;
  image.size = 32;
  image.bitCount = 8;
  image.palette = {{0, 0, 0}, {255, 255, 255}};
  for (const char* row : kHand) {
    for (int x = 0; x < 32; ++x) {
      // Transparent pixels are black in the colour bits: the AND mask keeps the screen and
      // the XOR with black leaves it as it is.
      image.indices.push_back(row[x] == 'o' ? 1 : 0);
      image.transparent.push_back(row[x] == '.');
    }
  }
  return image;
}

}  // namespace art
