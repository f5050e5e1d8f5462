// Icon 102: the program's own icon, a handheld in the middle of two sync arrows that chase
// each other round it, in the colours of the setup program's icon (green for the handheld's
// side, light blue for the desktop's).
#include <math.h>

#include "art_palette.h"
#include "art_pictures.h"
#include "art_raster.h"

namespace art {
namespace {

const int kSize = 32;
const double kPi = 3.14159265358979323846;

const Rgb kEdge = {34, 44, 62};
const Rgb kBodyTop = {206, 210, 218};
const Rgb kBodyBottom = {138, 144, 156};
const Rgb kScreenTop = {92, 146, 204};
const Rgb kScreenBottom = {44, 88, 140};
const Rgb kPalmArrow = {133, 204, 66};
const Rgb kDesktopArrow = {92, 184, 245};

const double kCentreX = 16, kCentreY = 16;
const double kRing = 11.3, kRingWidth = 1.8;  // middle of the arrows' band, half its width

double AngleOf(double x, double y) {
  double degrees = atan2(kCentreY - y, x - kCentreX) * 180 / kPi;  // counter-clockwise, up
  return degrees < 0 ? degrees + 360 : degrees;
}

// An arrowhead on the ring at `angle`, pointing the way the angle grows.
void ArrowHead(double angle, double (&p)[3][2]) {
  double base = angle * kPi / 180, tip = (angle + 38) * kPi / 180;
  const double half = 4.4;
  p[0][0] = kCentreX + (kRing - half) * cos(base);
  p[0][1] = kCentreY - (kRing - half) * sin(base);
  p[1][0] = kCentreX + (kRing + half) * cos(base);
  p[1][1] = kCentreY - (kRing + half) * sin(base);
  p[2][0] = kCentreX + kRing * cos(tip);
  p[2][1] = kCentreY - kRing * sin(tip);
}

// One arrow: its band from `from` to `to` degrees (counter-clockwise) or its head at `to`;
// `grow` widens either for the outline.
bool InBand(double x, double y, double from, double to, double grow) {
  double r = hypot(x - kCentreX, y - kCentreY);
  double a = AngleOf(x, y);
  if (a < from) a += 360;
  return fabs(r - kRing) <= kRingWidth + grow && a >= from && a <= to;
}

bool InHead(double x, double y, double to, double grow) {
  double head[3][2];
  ArrowHead(to, head);
  double mx = (head[0][0] + head[1][0] + head[2][0]) / 3;
  double my = (head[0][1] + head[1][1] + head[2][1]) / 3;
  for (auto& corner : head) {
    double dx = corner[0] - mx, dy = corner[1] - my, d = hypot(dx, dy);
    corner[0] += dx / d * grow * 2;
    corner[1] += dy / d * grow * 2;
  }
  return InTriangle(x, y, head);
}

const double kOutlineWidth = 0.9;

Rgb ArrowColour(double y, const Rgb& colour) {
  double lit = Clamp((kCentreY + kRing - y) / (2 * kRing + 4), 0, 1);  // lighter above
  return Lighten(colour, 26 * (lit - 0.5));
}

Rgba Band(double x, double y, double from, double to, const Rgb& colour) {
  if (InBand(x, y, from, to, 0)) return Opaque(ArrowColour(y, colour));
  if (InBand(x, y, from, to, kOutlineWidth)) return Opaque(kEdge);
  return kNothing;
}

Rgba Head(double x, double y, double to, const Rgb& colour) {
  if (InHead(x, y, to, 0)) return Opaque(ArrowColour(y, colour));
  if (InHead(x, y, to, kOutlineWidth)) return Opaque(kEdge);
  return kNothing;
}

Rgba Handheld(double x, double y) {
  double body = BoxDistance(x, y, 10.5, 4, 21.5, 28, 3);
  if (body > 0) return kNothing;
  if (body > -1) return Opaque(kEdge);
  double t = (y - 4) / 24;
  double screen = BoxDistance(x, y, 12.3, 6.5, 19.7, 19, 1);
  if (screen < 0) {
    if (screen > -0.8) return Opaque(Rgb{28, 40, 60});
    Rgb c = Mix(kScreenTop, kScreenBottom, (y - 6.5) / 12.5);
    return Opaque(c);
  }
  // Three buttons below the screen.
  if (CircleDistance(x, y, 13.4, 23.5, 1.1) < 0 || CircleDistance(x, y, 18.6, 23.5, 1.1) < 0 ||
      BoxDistance(x, y, 15, 22.4, 17, 24.6, 1.1) < 0) {
    return Opaque(Rgb{70, 78, 92});
  }
  return Opaque(Mix(kBodyTop, kBodyBottom, t));
}

// The arrows run behind the handheld and their heads come out in front of it, so they read
// as going round it.
const double kLeftFrom = 112, kLeftTo = 208;    // the desktop's arrow, down the left side
const double kRightFrom = 292, kRightTo = 388;  // the handheld's arrow, up the right side

Rgba IconAt(double x, double y) {
  Rgba bands = Over(Band(x, y, kLeftFrom, kLeftTo, kDesktopArrow),
                    Band(x, y, kRightFrom, kRightTo, kPalmArrow));
  Rgba heads = Over(Head(x, y, kLeftTo, kDesktopArrow), Head(x, y, kRightTo, kPalmArrow));
  return Over(heads, Over(Handheld(x, y), bands));
}

uint32_t Argb(const Rgba& c) {
  return static_cast<uint32_t>(Channel(c.a * 255)) << 24 |
         static_cast<uint32_t>(Channel(c.r)) << 16 | static_cast<uint32_t>(Channel(c.g)) << 8 |
         Channel(c.b);
}

}  // namespace

std::vector<IconImage> DrawProgramIcon() {
  Picture picture(kSize, kSize);
  Render(picture, 6, IconAt);

  IconImage full;
  full.size = kSize;
  full.bitCount = 32;
  IconImage paletted;
  paletted.size = kSize;
  paletted.bitCount = 8;
  std::vector<Pixel> colours;
  for (const Rgba& c : picture.pixels) {
    full.argb.push_back(Argb(c));
    full.transparent.push_back(Channel(c.a * 255) == 0);
    // Without alpha a pixel is either there or not: the half-covered edge goes with the
    // side that covers most of it.
    bool shown = c.a >= 0.5;
    paletted.transparent.push_back(!shown);
    colours.push_back(shown ? Pixel{Channel(c.r), Channel(c.g), Channel(c.b)} : Pixel{0, 0, 0});
  }
  Palettise(colours, {{0, 0, 0}}, paletted.palette, paletted.indices);
  return {paletted, full};
}

}  // namespace art
