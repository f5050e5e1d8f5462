// Build-time generator of the setup program's icon 101: a 32 x 32 badge with two arrows
// chasing each other round a ring (one target, the other target, both in step), written as
// a 32-bit .ico. Runs on the build machine.
//   make_setup_icon OUTPUT.ico
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

namespace {

const int kSize = 32;
const int kSamples = 4;  // per axis, for smooth edges
const double kPi = 3.14159265358979323846;

struct Color {
  double r, g, b, a;
};

const Color kClear = {0, 0, 0, 0};
const Color kBadge = {0.13, 0.24, 0.42, 1};      // deep blue
const Color kBadgeEdge = {0.07, 0.13, 0.25, 1};
const Color kPalmArrow = {0.52, 0.80, 0.26, 1};  // green: the handheld's side
const Color kOutlookArrow = {0.36, 0.72, 0.96, 1};  // light blue: the Outlook side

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

bool InTriangle(double x, double y, const double (&p)[3][2]) {
  bool negative = false, positive = false;
  for (int i = 0; i < 3; ++i) {
    const double* a = p[i];
    const double* b = p[(i + 1) % 3];
    double cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    negative |= cross < 0;
    positive |= cross > 0;
  }
  return !(negative && positive);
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

Color ColorAt(double x, double y) {
  static double upperHead[3][2], lowerHead[3][2];
  static bool made = false;
  if (!made) {
    ArrowHead(28, kMid, kHeadWidth, upperHead);   // the upper arrow runs left to right
    ArrowHead(208, kMid, kHeadWidth, lowerHead);  // the lower one right to left
    made = true;
  }
  if (InTriangle(x, y, upperHead) || InArc(x, y, kInner, kOuter, 28, 165)) return kPalmArrow;
  if (InTriangle(x, y, lowerHead) || InArc(x, y, kInner, kOuter, 208, 345)) return kOutlookArrow;
  if (InRoundedSquare(x, y, 14.0, 5.5)) return kBadge;
  if (InRoundedSquare(x, y, 15.5, 6.5)) return kBadgeEdge;
  return kClear;
}

void Put16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(value & 0xff);
  out.push_back((value >> 8) & 0xff);
}

void Put32(std::vector<uint8_t>& out, unsigned long value) {
  Put16(out, value & 0xffff);
  Put16(out, (value >> 16) & 0xffff);
}

uint8_t Channel(double value) {
  double scaled = value * 255 + 0.5;
  return static_cast<uint8_t>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_setup_icon OUTPUT.ico\n");
    return 2;
  }
  // Pixels bottom-up, straight (not premultiplied) BGRA, as icon bitmaps hold them.
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> mask;
  const int maskStride = 4;  // 32 one-bit pixels a row, already a multiple of 4 bytes
  for (int row = kSize - 1; row >= 0; --row) {
    uint8_t maskRow[maskStride] = {0, 0, 0, 0};
    for (int column = 0; column < kSize; ++column) {
      Color sum = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double x = column + (sx + 0.5) / kSamples - kSize / 2.0;
          double y = kSize / 2.0 - (row + (sy + 0.5) / kSamples);
          Color c = ColorAt(x, y);
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      }
      double n = kSamples * kSamples;
      double alpha = sum.a / n;
      double r = alpha > 0 ? sum.r / sum.a : 0;
      double g = alpha > 0 ? sum.g / sum.a : 0;
      double b = alpha > 0 ? sum.b / sum.a : 0;
      pixels.push_back(Channel(b));
      pixels.push_back(Channel(g));
      pixels.push_back(Channel(r));
      pixels.push_back(Channel(alpha));
      // The mask marks what is wholly transparent, for systems that ignore the alpha.
      if (Channel(alpha) == 0) maskRow[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
    mask.insert(mask.end(), maskRow, maskRow + maskStride);
  }

  const unsigned long headerSize = 40;
  const unsigned long imageSize = headerSize + pixels.size() + mask.size();
  std::vector<uint8_t> out;
  Put16(out, 0);  // ICONDIR: reserved, type 1 (icon), one image
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(kSize);  // ICONDIRENTRY
  out.push_back(kSize);
  out.push_back(0);  // no palette
  out.push_back(0);
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, imageSize);
  Put32(out, 6 + 16);  // the image follows the one entry
  Put32(out, headerSize);  // BITMAPINFOHEADER; the height counts the mask too
  Put32(out, kSize);
  Put32(out, kSize * 2);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // BI_RGB
  Put32(out, pixels.size() + mask.size());
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), mask.begin(), mask.end());

  FILE* file = fopen(argv[1], "wb");
  if (!file) {
    fprintf(stderr, "make_setup_icon: can't write %s\n", argv[1]);
    return 1;
  }
  bool ok = fwrite(out.data(), 1, out.size(), file) == out.size();
  ok = fclose(file) == 0 && ok;
  if (!ok) fprintf(stderr, "make_setup_icon: can't write %s\n", argv[1]);
  return ok ? 0 : 1;
}
