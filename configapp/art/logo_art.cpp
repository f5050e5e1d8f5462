// Logo 104: a handheld and a desktop screen with two sync arrows between them, and the
// product's name under them, on the flat blue of the start-up window. The start-up window
// shows rows 25 to 159; the drawing keeps to rows 46 to 123, the blue is flat elsewhere.
#include <math.h>

#include "art_palette.h"
#include "art_pictures.h"
#include "art_raster.h"

namespace art {
namespace {

const Rgb kBackground = {52, 154, 204};
const Rgb kInk = {16, 38, 72};  // outlines and the name's shadow
const Rgb kMetalTop = {214, 218, 226};
const Rgb kMetalBottom = {150, 156, 168};
const Rgb kScreenTop = {96, 150, 206};
const Rgb kScreenBottom = {40, 82, 134};
const Rgb kPalmArrow = {133, 204, 66};
const Rgb kDesktopArrow = {150, 214, 255};
const double kPi = 3.14159265358979323846;

const int kFirstRow = 46, kLastRow = 123;

// The handheld on the left, upright.
Rgba Handheld(double x, double y) {
  double body = BoxDistance(x, y, 12, kFirstRow, 46, 103, 7);
  if (body > 0) return kNothing;
  if (body > -1.4) return Opaque(kInk);
  double screen = BoxDistance(x, y, 17, 53, 41, 86, 2);
  if (screen < 0) {
    if (screen > -1.2) return Opaque(Rgb{30, 44, 66});
    Rgb c = Mix(kScreenTop, kScreenBottom, (y - 53) / 33);
    // A glint across the glass, from the top left.
    if (x - 17 + (y - 53) * 0.8 < 14 && x - 17 + (y - 53) * 0.8 > 9) c = Lighten(c, 14);
    return Opaque(c);
  }
  if (CircleDistance(x, y, 21, 94.5, 2.6) < 0 || CircleDistance(x, y, 37, 94.5, 2.6) < 0 ||
      BoxDistance(x, y, 25, 92, 33, 97, 2.5) < 0) {
    return Opaque(Rgb{78, 86, 100});
  }
  return Opaque(Mix(kMetalTop, kMetalBottom, (y - kFirstRow) / (103.0 - kFirstRow)));
}

// The desktop's screen on the right, on its stand.
Rgba Desktop(double x, double y) {
  double frame = BoxDistance(x, y, 106, 52, 152, 88, 3);
  double neck = BoxDistance(x, y, 124, 87, 134, 96, 0.5);
  double foot = BoxDistance(x, y, 114, 95, 144, 101, 2.5);
  double outer = fmin(frame, fmin(neck, foot));
  if (outer > 0) return kNothing;
  if (outer > -1.4) return Opaque(kInk);
  if (frame < 0) {
    double screen = BoxDistance(x, y, 110, 56, 148, 84, 1);
    if (screen < 0) return Opaque(Mix(kScreenTop, kScreenBottom, (y - 56) / 28));
    return Opaque(Rgb{70, 78, 92});
  }
  return Opaque(Mix(kMetalTop, kMetalBottom, (y - 87) / 14));
}

// An arc of the circle round (cx, cy) from angle `from` to `to` (degrees, counter-clockwise,
// y up) with an arrowhead at `to`, pointing on round the circle.
Rgba ArcArrow(double x, double y, double cx, double cy, double radius, double from,
              double to, const Rgb& colour) {
  const double half = 3.2, headHalf = 7.5, headLength = 11;
  double direction = to > from ? 1 : -1;
  double end = to * kPi / 180;
  // Where the band stops and the head begins, a head's length back along the circle.
  double stop = end - direction * headLength / radius;
  double ex = cx + radius * cos(stop), ey = cy - radius * sin(stop);
  double tx = cx + radius * cos(end), ty = cy - radius * sin(end);
  double rx = cos(stop), ry = -sin(stop);  // outwards at the head's base
  double head[3][2] = {{ex - rx * headHalf, ey - ry * headHalf},
                       {ex + rx * headHalf, ey + ry * headHalf},
                       {tx, ty}};
  // The head a little larger about its middle gives its outline.
  double mx = (head[0][0] + head[1][0] + head[2][0]) / 3;
  double my = (head[0][1] + head[1][1] + head[2][1]) / 3;
  double outlined[3][2];
  for (int i = 0; i < 3; ++i) {
    double dx = head[i][0] - mx, dy = head[i][1] - my, d = hypot(dx, dy);
    outlined[i][0] = head[i][0] + dx / d * 2.6;
    outlined[i][1] = head[i][1] + dy / d * 2.6;
  }
  double angle = atan2(cy - y, x - cx);
  double lowAngle = fmin(from * kPi / 180, stop), highAngle = fmax(from * kPi / 180, stop);
  while (angle < lowAngle) angle += 2 * kPi;
  bool inSweep = angle <= highAngle;
  double band = fabs(hypot(x - cx, y - cy) - radius);
  if (InTriangle(x, y, head) || (inSweep && band <= half)) {
    double below = Clamp((y - kFirstRow) / (kLastRow - kFirstRow), 0, 1);  // lit from above
    return Opaque(Lighten(colour, 12 - 24 * below));
  }
  if (InTriangle(x, y, outlined) || (inSweep && band <= half + 1.3)) return Opaque(kInk);
  return kNothing;
}

// The name in a pixel font of our own, 5 x 7 cells drawn two pixels to the cell.
struct Glyph {
  char c;
  int width;
  const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'P', 5, {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
    {'a', 5, {".....", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},
    {'i', 1, {"X", ".", "X", "X", "X", "X", "X"}},
    {'r', 4, {"....", "....", "X.XX", "XX..", "X...", "X...", "X..."}},
    {'w', 5, {".....", ".....", "X...X", "X...X", "X.X.X", "X.X.X", ".X.X."}},
    {'e', 5, {".....", ".....", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."}},
    {'l', 2, {"X.", "X.", "X.", "X.", "X.", "X.", ".X"}},
    {'E', 5, {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {'x', 5, {".....", ".....", "X...X", ".X.X.", "..X..", ".X.X.", "X...X"}},
    {' ', 2, {"..", "..", "..", "..", "..", "..", ".."}},
};
const char kName[] = "Pairwell Ex";
const int kCell = 2;
const int kNameTop = kLastRow - 7 * kCell;  // the shadow takes the last row

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

int NameWidthInCells() {
  int cells = 0;
  for (const char* p = kName; *p; ++p) cells += FindGlyph(*p)->width + (p[1] ? 1 : 0);
  return cells;
}

// Whether cell (column, row) of the name is inked.
bool NameCell(int column, int row) {
  if (row < 0 || row >= 7 || column < 0) return false;
  for (const char* p = kName; *p; ++p) {
    const Glyph* g = FindGlyph(*p);
    if (column < g->width) return g->rows[row][column] == 'X';
    column -= g->width + 1;
    if (column < 0) return false;
  }
  return false;
}

// The name, white with an ink shadow one pixel down and to the right, at 96 DPI.
void DrawName(std::vector<Pixel>& pixels) {
  const int left = (kLogoSize - NameWidthInCells() * kCell) / 2;
  Pixel white = {255, 255, 255};
  Pixel ink = {Channel(kInk.r), Channel(kInk.g), Channel(kInk.b)};
  for (int pass = 0; pass < 2; ++pass) {
    int shift = pass == 0 ? 1 : 0;
    for (int y = kNameTop; y < kNameTop + 7 * kCell; ++y) {
      for (int x = left; x < kLogoSize - 1; ++x) {
        if (!NameCell((x - left) / kCell, (y - kNameTop) / kCell)) continue;
        pixels[static_cast<size_t>(y + shift) * kLogoSize + x + shift] = pass == 0 ? ink : white;
      }
    }
  }
}

// The same at a larger scale: each pixel takes the share of its area that the cells (and
// their shadow) cover, so the letters keep even strokes where a cell is no whole number of
// pixels.
void DrawNameScaled(std::vector<Pixel>& pixels, int size, double scale) {
  const int samples = 4;
  const double left = (kLogoSize - NameWidthInCells() * kCell) / 2;
  const Rgb white = {255, 255, 255};
  auto inked = [left](double x, double y) {
    return x >= left && y >= kNameTop &&
           NameCell(static_cast<int>((x - left) / kCell), static_cast<int>((y - kNameTop) / kCell));
  };
  const int top = static_cast<int>(kNameTop * scale);
  const int bottom = static_cast<int>((kLastRow + 1) * scale) + 1;
  for (int y = top; y < bottom && y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int letter = 0, shadow = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          double px = (x + (sx + 0.5) / samples) / scale, py = (y + (sy + 0.5) / samples) / scale;
          if (inked(px, py)) {
            ++letter;
          } else if (inked(px - 1, py - 1)) {
            ++shadow;
          }
        }
      }
      if (letter == 0 && shadow == 0) continue;
      Pixel& p = pixels[static_cast<size_t>(y) * size + x];
      Rgb below = {1.0 * p.r, 1.0 * p.g, 1.0 * p.b};
      const double all = samples * samples;
      Rgb c = Mix(below, kInk, shadow / all);
      c = Mix(c, white, letter / all);
      p = {Channel(c.r), Channel(c.g), Channel(c.b)};
    }
  }
}

Rgba LogoAt(double x, double y) {
  Rgba result = Opaque(kBackground);
  Rgba parts[] = {
      ArcArrow(x, y, 78, 92, 33, 150, 36, kPalmArrow),      // over the top, to the desktop
      ArcArrow(x, y, 78, 62, 33, 322, 210, kDesktopArrow),  // under, back to the handheld
      Handheld(x, y),
      Desktop(x, y),
  };
  for (const Rgba& part : parts) result = Over(part, result);
  return result;
}

}  // namespace

void DrawLogo(std::vector<uint8_t>& indices, std::vector<Pixel>& palette, int dpi) {
  const int size = ArtScaled(kLogoSize, dpi);
  // The shapes are laid out at 96 DPI: each pixel samples them at its place in that layout.
  const double scale = dpi / 96.0;
  Picture picture(size, size);
  Render(picture, 6, [scale](double x, double y) { return LogoAt(x / scale, y / scale); });
  std::vector<Pixel> pixels;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba& c = picture.At(x, y);
      bool drawn = y >= ArtScaled(kFirstRow, dpi) && y < ArtScaled(kLastRow + 1, dpi);
      pixels.push_back(drawn ? Pixel{Channel(c.r), Channel(c.g), Channel(c.b)}
                             : Pixel{Channel(kBackground.r), Channel(kBackground.g),
                                     Channel(kBackground.b)});
    }
  }
  if (dpi == 96) {
    DrawName(pixels);
  } else {
    DrawNameScaled(pixels, size, scale);
  }
  Pixel background = {Channel(kBackground.r), Channel(kBackground.g), Channel(kBackground.b)};
  Palettise(pixels, {background, {255, 255, 255}}, palette, indices);
}

}  // namespace art
