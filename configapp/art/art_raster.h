// Drawing helpers of the picture generator: colours, shape distances and smooth-edged
// sampling. Coordinates are pixels from the top-left; pixel (i, j) covers [i, i+1) x [j, j+1).
#ifndef PW_CONFIGAPP_ART_ART_RASTER_H
#define PW_CONFIGAPP_ART_ART_RASTER_H

#include <math.h>
#include <stdint.h>

#include <vector>

namespace art {

// A colour with channels 0 to 255 and an opacity 0 to 1.
struct Rgb {
  double r, g, b;
};
struct Rgba {
  double r, g, b, a;
};

inline Rgba Opaque(const Rgb& c) { return {c.r, c.g, c.b, 1}; }
const Rgba kNothing = {0, 0, 0, 0};

inline double Clamp(double v, double low, double high) {
  return v < low ? low : v > high ? high : v;
}
inline double SmoothStep(double edge0, double edge1, double v) {
  double t = Clamp((v - edge0) / (edge1 - edge0), 0, 1);
  return t * t * (3 - 2 * t);
}
inline Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Lighten(const Rgb& c, double amount) {
  return {c.r + amount, c.g + amount, c.b + amount};
}
// `top` painted over `below`, both straight (not premultiplied).
inline Rgba Over(const Rgba& top, const Rgba& below) {
  double a = top.a + below.a * (1 - top.a);
  if (a <= 0) return kNothing;
  double wb = below.a * (1 - top.a);
  return {(top.r * top.a + below.r * wb) / a, (top.g * top.a + below.g * wb) / a,
          (top.b * top.a + below.b * wb) / a, a};
}
inline uint8_t Channel(double v) { return static_cast<uint8_t>(Clamp(v + 0.5, 0, 255)); }

// Signed distances: negative inside, positive outside, in pixels.
inline double BoxDistance(double x, double y, double left, double top, double right,
                          double bottom, double radius) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double qx = fabs(x - cx) - ((right - left) / 2 - radius);
  double qy = fabs(y - cy) - ((bottom - top) / 2 - radius);
  double ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
  double inside = qx > qy ? qx : qy;
  return sqrt(ox * ox + oy * oy) + (inside < 0 ? inside : 0) - radius;
}
inline double CircleDistance(double x, double y, double cx, double cy, double radius) {
  return hypot(x - cx, y - cy) - radius;
}
inline bool InTriangle(double x, double y, const double (&p)[3][2]) {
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

// A picture of straight RGBA pixels, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, kNothing) {}
  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Fills the picture with `shade(x, y)` averaged over `samples` x `samples` points of each
// pixel, which smooths every edge the shading function has. Colours are averaged by weight
// of opacity, so a half-covered pixel keeps the colour of what covers it.
template <typename Shade>
void Render(Picture& picture, int samples, Shade shade) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          Rgba c = shade(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      picture.At(x, y) = a > 0 ? Rgba{r / a, g / a, b / a, a / (samples * samples)} : kNothing;
    }
  }
}

}  // namespace art

#endif
