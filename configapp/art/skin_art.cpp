// Skin 105: a landscape handheld in brushed grey metal on pure white. The window is cut out
// along its outline (every row from the first pixel that is not near white up to the first
// pure white one), so the device holds no pure white pixel and no near-white one: its
// smooth edge fades towards the white around it only as far as the cut-out keeps it.
#include <math.h>

#include "art_pictures.h"
#include "art_raster.h"

namespace art {
namespace {

struct Box {
  double left, top, right, bottom;  // right and bottom exclusive, as pixel edges
};

// The outline: the frame shows the top-left 636 x 358 pixels, the device fills
// columns 4 to 632 and rows 4 to 357 of it.
const Box kDevice = {4, 4, kSkinShownWidth - 3.0, kSkinShownHeight};
const double kDeviceRadius = 30;
// Panels the frame and the pages paint over; the skin holds them exactly (FillExactly).
const Rgb kNavigationBlack = {0, 0, 0};
const Rgb kPageBlue = {kSkinPageBlueRed, kSkinPageBlueGreen, kSkinPageBlueBlue};
// The dark glass both panels sit in, and its recess in the bezel.
const Box kGlass = {25, 39, 584, 319};
const double kGlassRadius = 5;
const double kRecessWidth = 2.5;

const Rgb kOutline = {72, 76, 84};
const Rgb kGlassTop = {40, 44, 52};
const Rgb kGlassBottom = {20, 22, 28};
const double kRimWidth = 7;

// Direction the light comes from (towards the top left), for the shaded edges.
const double kLightX = -0.5, kLightY = -0.866;

// Brushed metal: bright near the top, a soft band of shine, darker towards the bottom; the
// footer (y 320 to 340) stays light enough for navy text.
Rgb MetalAt(double x, double y) {
  static const double kStops[][2] = {{4, 184}, {40, 196}, {120, 200}, {250, 190}, {358, 178}};
  double level = kStops[0][1];
  for (size_t i = 1; i < sizeof(kStops) / sizeof(kStops[0]); ++i) {
    if (y <= kStops[i][0]) {
      double t = SmoothStep(kStops[i - 1][0], kStops[i][0], y);
      level = kStops[i - 1][1] + (kStops[i][1] - kStops[i - 1][1]) * t;
      break;
    }
    level = kStops[i][1];
  }
  level += 4 * (0.5 - x / kSkinWidth);  // a little brighter to the left, towards the light
  // Brushing: faint horizontal streaks, steady along a row, a pixel's worth of grain.
  int row = static_cast<int>(y), column = static_cast<int>(x);
  unsigned hash = static_cast<unsigned>(row) * 2654435761u;
  hash ^= hash >> 13;
  double streak = static_cast<double>(hash % 1000) / 1000 - 0.5;
  unsigned grain = (static_cast<unsigned>(column) * 40503u + hash) * 2246822519u;
  grain ^= grain >> 15;
  double fleck = static_cast<double>(grain % 1000) / 1000 - 0.5;
  level += 2.4 * streak + 1.2 * fleck;
  return {level - 4, level - 2, level + 3};
}

double DistanceTo(const Box& box, double radius, double x, double y) {
  return BoxDistance(x, y, box.left, box.top, box.right, box.bottom, radius);
}

// How much the outward direction of a box's edge at (x, y) faces the light, -1 to 1.
double FacingLight(const Box& box, double radius, double x, double y) {
  const double h = 0.5;
  double nx = DistanceTo(box, radius, x + h, y) - DistanceTo(box, radius, x - h, y);
  double ny = DistanceTo(box, radius, x, y + h) - DistanceTo(box, radius, x, y - h);
  double length = hypot(nx, ny);
  return length > 0 ? (nx * kLightX + ny * kLightY) / length : 0;
}

// A round hardware button: a dark ring, a domed face lit from the top left.
Rgba Button(double x, double y, double cx, double cy, double rx, double ry, const Rgb& below) {
  // An ellipse as a circle in stretched coordinates; distances in pixels, roughly.
  double scale = rx < ry ? rx : ry;
  double ex = (x - cx) / rx * scale, ey = (y - cy) / ry * scale;
  double d = hypot(ex, ey) - scale;
  double shadow = hypot((x - cx - 0.6) / rx * scale, (y - cy - 1.2) / ry * scale) - scale;
  if (d > 0) {
    // A soft shadow below and to the right of the button.
    if (shadow < 1.2) return Opaque(Lighten(below, -22 * (1 - Clamp(shadow / 1.2, 0, 1))));
    return kNothing;
  }
  if (d > -1.1) return Opaque(kOutline);
  double u = ey / scale;  // -1 top to 1 bottom
  Rgb face = Mix(Rgb{170, 174, 184}, Rgb{112, 116, 126}, (u + 1) / 2);
  double hx = ex / scale + 0.35, hy = u + 0.45;
  double shine = 1 - Clamp(hypot(hx, hy) / 0.55, 0, 1);
  return Opaque(Lighten(face, 34 * shine * shine));
}

struct ButtonPlace {
  double cx, cy, rx, ry;
};
// Below the screen, under the footer's texts (they end at y 340): four application
// buttons and the wide navigator in the middle.
const ButtonPlace kButtons[] = {
    {118, 348.5, 6, 5.5}, {196, 348.5, 6, 5.5}, {304.5, 348.5, 19, 5.5},
    {413, 348.5, 6, 5.5}, {491, 348.5, 6, 5.5},
};

// The power light at the top left and the speaker slot in the middle of the top bezel.
Rgba TopDetails(double x, double y, const Rgb& below) {
  double led = CircleDistance(x, y, 46, 21.5, 2.6);
  if (led < 0) {
    if (led > -0.9) return Opaque(Rgb{40, 70, 44});
    double shine = 1 - Clamp(CircleDistance(x, y, 45.3, 20.8, 0) / 1.6, 0, 1);
    return Opaque(Lighten(Rgb{70, 170, 80}, 50 * shine));
  }
  double slot = BoxDistance(x, y, 262, 19.5, 347, 23.5, 2);
  if (slot < 0) {
    // Recessed: the upper lip casts a shadow into it.
    double depth = Clamp((y - 19.5) / 4, 0, 1);
    return Opaque(Mix(Rgb{46, 49, 56}, Rgb{96, 100, 108}, depth));
  }
  if (slot < 1.2 && y > 23) return Opaque(Lighten(below, 14));  // lit lower lip
  return kNothing;
}

Rgba SkinAt(double x, double y) {
  double edge = DistanceTo(kDevice, kDeviceRadius, x, y);
  if (edge >= 0) return kNothing;
  double depth = -edge;
  if (depth < 1.3) return Opaque(kOutline);

  Rgb metal = MetalAt(x, y);
  if (depth < kRimWidth) {
    // The rounded rim: lit where it faces the light, in shade where it turns away,
    // most strongly at the very edge.
    double t = 1 - (depth - 1.3) / (kRimWidth - 1.3);
    double facing = FacingLight(kDevice, kDeviceRadius, x, y);
    metal = Lighten(metal, 22 * t * facing - 16 * t * t);
  }

  double glass = DistanceTo(kGlass, kGlassRadius, x, y);
  if (glass < 0) {
    double t = Clamp((y - kGlass.top) / (kGlass.bottom - kGlass.top), 0, 1);
    Rgb c = Mix(kGlassTop, kGlassBottom, t);
    if (glass > -1) c = Mix(c, Rgb{12, 13, 16}, 0.6);
    return Opaque(c);
  }
  if (glass < kRecessWidth) {
    // The slope down into the screen's recess: in shade above and to the left.
    double facing = FacingLight(kGlass, kGlassRadius, x, y);
    return Opaque(Lighten(metal, -34 * facing - 8));
  }

  Rgba result = Opaque(metal);
  for (const ButtonPlace& b : kButtons) {
    Rgba button = Button(x, y, b.cx, b.cy, b.rx, b.ry, metal);
    if (button.a > 0) result = button;
  }
  Rgba detail = TopDetails(x, y, metal);
  if (detail.a > 0) result = detail;
  return result;
}

// The panel's pixels at `dpi`, where the program puts it: its edges scaled one by one.
void FillExactly(std::vector<Pixel>& pixels, int width, const SkinBox& box, int dpi,
                 const Rgb& colour) {
  Pixel p = {Channel(colour.r), Channel(colour.g), Channel(colour.b)};
  for (int y = ArtScaled(box.top, dpi); y < ArtScaled(box.bottom, dpi); ++y) {
    for (int x = ArtScaled(box.left, dpi); x < ArtScaled(box.right, dpi); ++x) {
      pixels[static_cast<size_t>(y) * width + x] = p;
    }
  }
}

// The cut-out skips near-white pixels; the device's own pixels keep at least one channel
// below that.
const int kNearWhite = kSkinNearWhite;

int Lowest(const Pixel& p) {
  int lowest = p.r < p.g ? p.r : p.g;
  return p.b < lowest ? p.b : lowest;
}

bool IsNearWhite(const Pixel& p) { return Lowest(p) >= kNearWhite; }

Pixel OffWhite(Pixel p) {
  int lowest = Lowest(p);
  if (lowest < kNearWhite) return p;
  int lower = lowest - (kNearWhite - 2);
  return {static_cast<uint8_t>(p.r - lower), static_cast<uint8_t>(p.g - lower),
          static_cast<uint8_t>(p.b - lower)};
}

}  // namespace

std::vector<Pixel> DrawSkin(int dpi) {
  Picture device(ArtScaled(kSkinWidth, dpi), ArtScaled(kSkinHeight, dpi));
  // The shapes are laid out at 96 DPI: each pixel samples them at its place in that layout.
  const double scale = dpi / 96.0;
  Render(device, 6, [scale](double x, double y) { return SkinAt(x / scale, y / scale); });
  std::vector<Pixel> pixels;
  pixels.reserve(device.pixels.size());
  for (const Rgba& c : device.pixels) {
    // Over white: the edge fades into the surroundings, nothing else is see-through.
    Pixel p = {Channel(c.r * c.a + 255 * (1 - c.a)), Channel(c.g * c.a + 255 * (1 - c.a)),
               Channel(c.b * c.a + 255 * (1 - c.a))};
    if (c.a > 0.999) {
      p = OffWhite(p);
    } else if (IsNearWhite(p)) {
      // A faint edge pixel: the cut-out would skip it at a row's start but keep it at the
      // row's end, a pale fringe on the right against a dark desktop. White drops it on both.
      p = {255, 255, 255};
    }
    pixels.push_back(p);
  }
  FillExactly(pixels, device.width, kSkinNavigationPanel, dpi, kNavigationBlack);
  FillExactly(pixels, device.width, kSkinPagePanel, dpi, kPageBlue);
  return pixels;
}

}  // namespace art
