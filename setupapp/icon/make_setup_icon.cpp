// Build-time generator of the setup program's icon 101: a 32 x 32 badge with two arrows
// chasing each other round a ring (one target, the other target, both in step), written as
// a 32-bit .ico with the configuration program's picture helpers, with the same badge at
// 40, 48, 56 and 64 pixels for the larger display scales. Runs on the build machine.
//   make_setup_icon OUTPUT.ico
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "art_files.h"
#include "art_raster.h"

namespace {

const int kSize = 32;
const int kSamples = 4;  // per axis, for smooth edges
const double kPi = 3.14159265358979323846;

using art::Rgba;

// Colours given as fractions, drawn with channels 0 to 255.
constexpr Rgba Paint(double r, double g, double b) { return {r * 255, g * 255, b * 255, 1}; }

const Rgba kBadge = Paint(0.13, 0.24, 0.42);      // deep blue
const Rgba kBadgeEdge = Paint(0.07, 0.13, 0.25);
const Rgba kPalmArrow = Paint(0.52, 0.80, 0.26);  // green: the handheld's side
const Rgba kOutlookArrow = Paint(0.36, 0.72, 0.96);  // light blue: the Outlook side

// Coordinates: centre of the icon at 0, 0, y pointing up.
bool InRoundedSquare(double x, double y, double half, double radius) {
  double dx = fabs(x) - (half - radius);
  double dy = fabs(y) - (half - radius);
  if (dx <= 0 || dy <= 0) return fabs(x) <= half && fabs(y) <= half;
  return dx * dx + dy * dy <= radius * radius;
}

double AngleOf(double x, double y) {
  double degrees = atan2(y, x) * 180 / kPi;
  return degrees < 0 ? degrees + 360 : degrees;
}

bool InArc(double x, double y, double inner, double outer, double from, double to) {
  double r = sqrt(x * x + y * y);
  if (r < inner || r > outer) return false;
  double a = AngleOf(x, y);
  return a >= from && a <= to;
}

// An arrowhead at `angle` on the ring, pointing clockwise.
void ArrowHead(double angle, double mid, double width, double (&p)[3][2]) {
  double base = angle * kPi / 180;
  double tip = (angle - 32) * kPi / 180;
  p[0][0] = (mid - width) * cos(base);
  p[0][1] = (mid - width) * sin(base);
  p[1][0] = (mid + width) * cos(base);
  p[1][1] = (mid + width) * sin(base);
  p[2][0] = mid * cos(tip);
  p[2][1] = mid * sin(tip);
}

const double kInner = 6.2, kOuter = 10.2, kMid = 8.2, kHeadWidth = 4.4;

Rgba ColorAt(double x, double y) {
  static double upperHead[3][2], lowerHead[3][2];
  static bool made = false;
  if (!made) {
    ArrowHead(28, kMid, kHeadWidth, upperHead);   // the upper arrow runs left to right
    ArrowHead(208, kMid, kHeadWidth, lowerHead);  // the lower one right to left
    made = true;
  }
  if (art::InTriangle(x, y, upperHead) || InArc(x, y, kInner, kOuter, 28, 165)) return kPalmArrow;
  if (art::InTriangle(x, y, lowerHead) || InArc(x, y, kInner, kOuter, 208, 345)) return kOutlookArrow;
  if (InRoundedSquare(x, y, 14.0, 5.5)) return kBadge;
  if (InRoundedSquare(x, y, 15.5, 6.5)) return kBadgeEdge;
  return art::kNothing;
}

// The badge drawn `size` pixels square; the shapes are laid out for 32.
art::IconImage DrawIcon(int size) {
  const double scale = static_cast<double>(kSize) / size;
  art::Picture picture(size, size);
  // The shading takes the icon's centre as 0, 0 with y pointing up.
  art::Render(picture, kSamples, [scale](double x, double y) {
    return ColorAt(x * scale - kSize / 2.0, kSize / 2.0 - y * scale);
  });
  art::IconImage image;
  image.size = size;
  image.bitCount = 32;
  for (const Rgba& c : picture.pixels) {
    uint8_t alpha = art::Channel(c.a * 255);
    image.argb.push_back(static_cast<uint32_t>(alpha) << 24 |
                         static_cast<uint32_t>(art::Channel(c.r)) << 16 |
                         static_cast<uint32_t>(art::Channel(c.g)) << 8 | art::Channel(c.b));
    // The mask marks what is wholly transparent, for systems that ignore the alpha.
    image.transparent.push_back(alpha == 0);
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_setup_icon OUTPUT.ico\n");
    return 2;
  }
  // 32 pixels at 100 %, then the sizes for 125, 150, 175 and 200 %, for the dialog to load
  // the one of its display scale.
  std::vector<art::IconImage> images;
  for (int size : {32, 40, 48, 56, 64}) images.push_back(DrawIcon(size));
  if (!art::WriteIcon(argv[1], images)) {
    fprintf(stderr, "make_setup_icon: can't write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
