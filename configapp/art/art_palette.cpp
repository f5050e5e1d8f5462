// Palette reduction: grow a palette, widening the tolerance until it fits 256 entries.
#include "art_palette.h"

namespace art {
namespace {

// Builds a palette greedily and then maps every pixel to its nearest entry by squared RGB
// distance. Palettise starts over from the fixed colours with a wider tolerance whenever a 257th
// entry would be needed.
int Distance2(const Pixel& a, const Pixel& b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The palette must not be empty. Ties keep the lowest index, and an exact match ends the search.
size_t Nearest(const std::vector<Pixel>& palette, const Pixel& p, int* distance2) {
  size_t best = 0;
  int bestDistance = Distance2(palette[0], p);
  for (size_t i = 1; i < palette.size() && bestDistance > 0; ++i) {
    int d = Distance2(palette[i], p);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (distance2) *distance2 = bestDistance;
  return best;
}

}  // namespace

void Palettise(const std::vector<Pixel>& pixels, const std::vector<Pixel>& fixed,
               std::vector<Pixel>& palette, std::vector<uint8_t>& indices) {
  for (int tolerance = 0;; tolerance += 2) {
    // Fixed colours keep their indices because they go in first.
    palette = fixed;
    bool fits = true;
    for (const Pixel& p : pixels) {
      int d = 0;
      if (!palette.empty()) Nearest(palette, p, &d);
      if (!palette.empty() && d <= tolerance * tolerance) continue;
      if (palette.size() == 256) {
        fits = false;
        break;
      }
      palette.push_back(p);
    }
    if (fits) break;
  }
  indices.clear();
  // Searched again, since a later entry may lie closer.
  for (const Pixel& p : pixels) indices.push_back(static_cast<uint8_t>(Nearest(palette, p, nullptr)));
}

}  // namespace art
