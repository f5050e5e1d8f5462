// The pictures of the built pwlinkex.exe: the skin (105) with its panels and a clean outline
// for the cut-out, the logo (104), both drawn again for the larger display scales, the hand
// cursor (103) and the program icon (102); and its accelerator table (101).
#include <windows.h>

#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <ostream>
#include <string>
#include <vector>

#include "config_resources.h"

namespace {

// A Unix path of the build tree compiled into the test, as Wine sees it.
std::string FromUnixPath(const char* unixPath) {
  std::string path = "Z:";
  for (const char* p = unixPath; *p; ++p) path += (*p == '/') ? '\\' : *p;
  return path;
}

// The program loaded as data, as the frame's resources are read.
class ProgramResources {
 public:
  ProgramResources()
      : module_(LoadLibraryExA(FromUnixPath(PW_CONFIG_PROGRAM_PATH).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ProgramResources() {
    if (module_) FreeLibrary(module_);
  }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;

  HMODULE Module() const { return module_; }
  // The resource's bytes, empty when there is none.
  std::string Find(const char* type, int id) const {
    HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
    if (!found) return "";
    const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return data ? std::string(data, SizeofResource(module_, found)) : "";
  }

 private:
  HMODULE module_;  // owned
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kPureWhite = {255, 255, 255};
bool NearWhite(const Rgb& c) { return c.r >= 224 && c.g >= 224 && c.b >= 224; }

// An uncompressed bitmap resource (BITMAPINFOHEADER, palette, bottom-up rows), read by
// top-left coordinates.
class BitmapData {
 public:
  explicit BitmapData(const std::string& data) : data_(data) {
    if (data_.size() >= sizeof(header_)) memcpy(&header_, data_.data(), sizeof(header_));
  }
  bool Valid() const {
    if (data_.size() < sizeof(header_) || header_.biCompression != BI_RGB || Height() <= 0) {
      return false;
    }
    return PixelsOffset() + static_cast<size_t>(Stride()) * Height() <= data_.size();
  }
  int Width() const { return header_.biWidth; }
  int Height() const { return header_.biHeight; }
  int BitCount() const { return header_.biBitCount; }
  Rgb At(int x, int y) const {
    const uint8_t* row = Bytes() + PixelsOffset() + static_cast<size_t>(Stride()) * (Height() - 1 - y);
    if (BitCount() == 24) return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    const uint8_t* entry = Bytes() + header_.biSize + 4 * row[x];
    return {entry[2], entry[1], entry[0]};
  }

 private:
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(data_.data()); }
  int Stride() const { return ((Width() * BitCount() + 31) / 32) * 4; }
  size_t PaletteEntries() const {
    if (BitCount() > 8) return 0;
    return header_.biClrUsed ? header_.biClrUsed : (1u << BitCount());
  }
  size_t PixelsOffset() const { return header_.biSize + 4 * PaletteEntries(); }

  std::string data_;
  BITMAPINFOHEADER header_ = {};
};

// The size of a bitmap handle as the program's loads see it.
SIZE LoadedBitmapSize(HMODULE module, int id) {
  SIZE size = {0, 0};
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE));
  BITMAP info;
  if (bitmap && GetObjectA(bitmap, sizeof(info), &info)) size = {info.bmWidth, info.bmHeight};
  if (bitmap) DeleteObject(bitmap);
  return size;
}

class ConfigArt : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(nullptr, program_.Module()); }
  BitmapData Bitmap(int id) const {
    return BitmapData(program_.Find(reinterpret_cast<const char*>(RT_BITMAP), id));
  }
  ProgramResources program_;
};

const int kSkinWidth = 640, kSkinHeight = 365;
// The device fills these columns and rows; the frame shows the top-left 636 x 358.
const int kDeviceLeft = 4, kDeviceRight = 632, kDeviceTop = 4, kDeviceBottom = 357;

struct Panel {
  const char* name;
  int left, top, right, bottom;  // inclusive
  Rgb colour;
};
const Panel kPanels[] = {
    {"navigation", 31, 45, 163, 316, {0, 0, 0}},
    {"page", 186, 48, 577, 310, {58, 110, 165}},
};

TEST_F(ConfigArt, SkinIs640By365At24BitsAndLoads) {
  BitmapData skin = Bitmap(IDB_SKIN);
  ASSERT_TRUE(skin.Valid());
  EXPECT_EQ(kSkinWidth, skin.Width());
  EXPECT_EQ(kSkinHeight, skin.Height());
  EXPECT_EQ(24, skin.BitCount());
  SIZE loaded = LoadedBitmapSize(program_.Module(), IDB_SKIN);
  EXPECT_EQ(kSkinWidth, loaded.cx);
  EXPECT_EQ(kSkinHeight, loaded.cy);
}

TEST_F(ConfigArt, SkinPanelsHoldTheirColoursAtCornersAndCentre) {
  BitmapData skin = Bitmap(IDB_SKIN);
  ASSERT_TRUE(skin.Valid());
  ASSERT_EQ(kSkinWidth, skin.Width());
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    const POINT points[] = {{p.left, p.top},
                            {p.right, p.top},
                            {p.left, p.bottom},
                            {p.right, p.bottom},
                            {(p.left + p.right) / 2, (p.top + p.bottom) / 2}};
    for (const POINT& at : points) {
      EXPECT_EQ(p.colour, skin.At(at.x, at.y)) << "at " << at.x << ", " << at.y;
    }
    // Just outside, the panel has ended (the frame's rectangles rely on where it stops).
    EXPECT_FALSE(p.colour == skin.At(p.right + 1, (p.top + p.bottom) / 2));
    EXPECT_FALSE(p.colour == skin.At((p.left + p.right) / 2, p.bottom + 1));
  }
}

TEST_F(ConfigArt, SkinIsPureWhiteAroundTheDevice) {
  BitmapData skin = Bitmap(IDB_SKIN);
  ASSERT_TRUE(skin.Valid());
  ASSERT_EQ(kSkinWidth, skin.Width());
  ASSERT_EQ(kSkinHeight, skin.Height());
  int wrong = 0;
  for (int y = 0; y < kSkinHeight; ++y) {
    for (int x = 0; x < kSkinWidth; ++x) {
      bool outside = x < kDeviceLeft || x > kDeviceRight || y < kDeviceTop || y > kDeviceBottom;
      if (outside && !(skin.At(x, y) == kPureWhite) && wrong++ < 5) {
        ADD_FAILURE() << "not white at " << x << ", " << y << ": " << skin.At(x, y);
      }
    }
  }
  EXPECT_EQ(0, wrong);
  // The corners of the device's box are outside its rounded outline.
  const POINT corners[] = {{kDeviceLeft, kDeviceTop}, {kDeviceRight, kDeviceTop},
                           {kDeviceLeft, kDeviceBottom}, {kDeviceRight, kDeviceBottom}};
  for (const POINT& c : corners) EXPECT_EQ(kPureWhite, skin.At(c.x, c.y));
}

// Inside the outline no pixel is near white, so the cut-out (spans from the first pixel
// that is not near white to the first pure white one) never opens a hole in the device or
// starts a second span in it.
TEST_F(ConfigArt, SkinHasNoWhiteInsideTheDeviceAndOneCutOutSpanPerRow) {
  BitmapData skin = Bitmap(IDB_SKIN);
  ASSERT_TRUE(skin.Valid());
  ASSERT_EQ(kSkinWidth, skin.Width());
  ASSERT_EQ(kSkinHeight, skin.Height());
  int spans = 0;
  for (int y = 0; y < kSkinHeight; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < kSkinWidth; ++x) {
      if (NearWhite(skin.At(x, y))) continue;
      if (first < 0) first = x;
      last = x;
    }
    bool deviceRow = y >= kDeviceTop && y <= kDeviceBottom;
    EXPECT_EQ(deviceRow, first >= 0) << "row " << y;
    for (int x = first + 1; first >= 0 && x < last; ++x) {
      if (NearWhite(skin.At(x, y))) {
        ADD_FAILURE() << "near white inside the device at " << x << ", " << y << ": "
                      << skin.At(x, y);
        break;
      }
    }
    // The cut-out's own scan of the row.
    int rowSpans = 0;
    for (int x = 0; x < kSkinWidth;) {
      if (NearWhite(skin.At(x, y))) {
        ++x;
        continue;
      }
      int start = x;
      while (x < kSkinWidth && !(skin.At(x, y) == kPureWhite)) ++x;
      if (x > start) ++rowSpans;
      if (deviceRow) {
        EXPECT_EQ(first, start) << "row " << y;
        EXPECT_EQ(last + 1, x) << "a pale fringe kept at the end of row " << y;
      }
    }
    EXPECT_EQ(deviceRow ? 1 : 0, rowSpans) << "row " << y;
    spans += rowSpans;
  }
  EXPECT_EQ(kDeviceBottom - kDeviceTop + 1, spans);
}

// The skin and the logo drawn for 125, 150, 175 and 200 %: their sizes at that scale, the
// panels where the scaled layout puts them, pure white round the device and one cut-out
// span in each of its rows, as at 100 %.
struct ScaledArt {
  int dpi, skin, logo;
};
const ScaledArt kScaledArt[] = {
    {120, IDB_SKIN_125, IDB_LOGO_125},
    {144, IDB_SKIN_150, IDB_LOGO_150},
    {168, IDB_SKIN_175, IDB_LOGO_175},
    {192, IDB_SKIN_200, IDB_LOGO_200},
};

TEST_F(ConfigArt, SkinAndLogoAreDrawnForEachDisplayScale) {
  for (const ScaledArt& art : kScaledArt) {
    SCOPED_TRACE("dpi " + std::to_string(art.dpi));
    auto scaled = [&](int value) { return MulDiv(value, art.dpi, 96); };
    BitmapData skin = Bitmap(art.skin);
    ASSERT_TRUE(skin.Valid());
    ASSERT_EQ(scaled(kSkinWidth), skin.Width());
    ASSERT_EQ(scaled(kSkinHeight), skin.Height());
    EXPECT_EQ(24, skin.BitCount());
    for (const Panel& p : kPanels) {
      SCOPED_TRACE(p.name);
      // Right and bottom exclusive, each edge scaled on its own, as the program scales them.
      const int left = scaled(p.left), top = scaled(p.top);
      const int right = scaled(p.right + 1), bottom = scaled(p.bottom + 1);
      const POINT points[] = {{left, top}, {right - 1, top}, {left, bottom - 1},
                              {right - 1, bottom - 1}, {(left + right) / 2, (top + bottom) / 2}};
      for (const POINT& at : points) {
        EXPECT_EQ(p.colour, skin.At(at.x, at.y)) << "at " << at.x << ", " << at.y;
      }
      EXPECT_FALSE(p.colour == skin.At(right, (top + bottom) / 2));
      EXPECT_FALSE(p.colour == skin.At((left + right) / 2, bottom));
    }
    const int deviceTop = scaled(kDeviceTop), deviceBottom = scaled(kDeviceBottom + 1) - 1;
    int wrong = 0;
    for (int y = 0; y < skin.Height(); ++y) {
      int spans = 0;
      for (int x = 0; x < skin.Width();) {
        if (NearWhite(skin.At(x, y))) {
          ++x;
          continue;
        }
        // The cut-out's rule: a span runs to the first pure-white pixel.
        while (x < skin.Width() && !(skin.At(x, y) == kPureWhite)) ++x;
        ++spans;
      }
      const bool deviceRow = y >= deviceTop && y <= deviceBottom;
      if (spans != (deviceRow ? 1 : 0) && wrong++ < 5) {
        ADD_FAILURE() << spans << " spans in row " << y;
      }
    }
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(kPureWhite, skin.At(0, 0));
    EXPECT_EQ(kPureWhite, skin.At(skin.Width() - 1, skin.Height() - 1));

    BitmapData logo = Bitmap(art.logo);
    ASSERT_TRUE(logo.Valid());
    EXPECT_EQ(scaled(160), logo.Width());
    EXPECT_EQ(scaled(160), logo.Height());
    EXPECT_EQ(8, logo.BitCount());
    const Rgb blue = {52, 154, 204};
    EXPECT_EQ(blue, logo.At(0, 0));
    EXPECT_EQ(blue, logo.At(logo.Width() - 1, scaled(46) - 1));  // above the drawing
    EXPECT_EQ(blue, logo.At(0, scaled(124)));                     // below it
  }
}

// Relative luminance and contrast as the usual readability guidance computes them.
double Luminance(const Rgb& c) {
  auto linear = [](int v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

TEST_F(ConfigArt, FooterTextInNavyReadsOnTheBezel) {
  BitmapData skin = Bitmap(IDB_SKIN);
  ASSERT_TRUE(skin.Valid());
  ASSERT_EQ(kSkinWidth, skin.Width());
  const Rgb navy = {0, 0, 128};
  const RECT areas[] = {{15, 320, 170, 335}, {188, 320, 575, 340}};  // link, notice
  for (const RECT& area : areas) {
    double worst = 100;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        double contrast = (Luminance(skin.At(x, y)) + 0.05) / (Luminance(navy) + 0.05);
        if (contrast < worst) worst = contrast;
      }
    }
    EXPECT_GE(worst, 4.5) << "area from x " << area.left;
  }
}

TEST_F(ConfigArt, LogoIsFlatBlueOutsideItsDrawingInRows46To123) {
  BitmapData logo = Bitmap(IDB_LOGO);
  ASSERT_TRUE(logo.Valid());
  EXPECT_EQ(160, logo.Width());
  ASSERT_EQ(160, logo.Height());
  EXPECT_EQ(8, logo.BitCount());
  const Rgb blue = {52, 154, 204};
  int firstDrawn = -1, lastDrawn = -1;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      if (logo.At(x, y) == blue) continue;
      if (firstDrawn < 0) firstDrawn = y;
      lastDrawn = y;
    }
  }
  EXPECT_EQ(46, firstDrawn);
  EXPECT_EQ(123, lastDrawn);
  SIZE loaded = LoadedBitmapSize(program_.Module(), IDB_LOGO);
  EXPECT_EQ(160, loaded.cx);
  EXPECT_EQ(160, loaded.cy);
}

// The size of a loaded icon or cursor, from its colour bitmap or else its mask (which then
// holds the colour half too, below the mask).
struct IconFacts {
  bool loaded = false, isIcon = false;
  int width = 0, height = 0, hotX = -1, hotY = -1;
};
IconFacts Facts(HICON icon) {
  IconFacts facts;
  ICONINFO info;
  if (!icon || !GetIconInfo(icon, &info)) return facts;
  facts.loaded = true;
  facts.isIcon = info.fIcon != FALSE;
  facts.hotX = static_cast<int>(info.xHotspot);
  facts.hotY = static_cast<int>(info.yHotspot);
  BITMAP bitmap;
  if (info.hbmColor && GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap)) {
    facts.width = bitmap.bmWidth;
    facts.height = bitmap.bmHeight;
  } else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof(bitmap), &bitmap)) {
    facts.width = bitmap.bmWidth;
    facts.height = bitmap.bmHeight / 2;
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return facts;
}

#pragma pack(push, 2)
struct GroupEntry {  // an icon's or cursor's directory entry inside the program
  WORD width, height;  // an icon: width, height, colours, reserved bytes
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

std::vector<GroupEntry> GroupEntries(const std::string& group) {
  std::vector<GroupEntry> entries;
  if (group.size() < 6) return entries;
  uint16_t count = 0;
  memcpy(&count, group.data() + 4, 2);
  for (size_t i = 0; i < count && 6 + (i + 1) * sizeof(GroupEntry) <= group.size(); ++i) {
    GroupEntry entry;
    memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof(entry));
    entries.push_back(entry);
  }
  return entries;
}

TEST_F(ConfigArt, HandCursorIs32By32WithItsHotSpotOnTheFingertip) {
  std::vector<GroupEntry> entries =
      GroupEntries(program_.Find(reinterpret_cast<const char*>(RT_GROUP_CURSOR), IDR_HAND_CURSOR));
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ(32, entries[0].width);
  EXPECT_EQ(64, entries[0].height);  // the colour half and the mask

  IconFacts facts = Facts(LoadCursorA(program_.Module(), MAKEINTRESOURCEA(IDR_HAND_CURSOR)));
  ASSERT_TRUE(facts.loaded);
  EXPECT_FALSE(facts.isIcon);
  EXPECT_EQ(32, facts.width);
  EXPECT_EQ(32, facts.height);
  EXPECT_EQ(12, facts.hotX);
  EXPECT_EQ(5, facts.hotY);

  // In the cursor's AND mask the hot spot is drawn (0) and the pixel above it is not.
  std::string image = program_.Find(reinterpret_cast<const char*>(RT_CURSOR), entries[0].id);
  BITMAPINFOHEADER header;
  ASSERT_GE(image.size(), 4 + sizeof(header));
  memcpy(&header, image.data() + 4, sizeof(header));  // after the hot spot's two words
  ASSERT_EQ(8, header.biBitCount);
  size_t mask = 4 + header.biSize + 4 * (header.biClrUsed ? header.biClrUsed : 256) + 32 * 32;
  ASSERT_GE(image.size(), mask + 4 * 32);
  auto transparent = [&](int x, int y) {
    uint8_t bits = static_cast<uint8_t>(image[mask + 4 * (31 - y) + x / 8]);
    return (bits & (0x80 >> (x % 8))) != 0;
  };
  EXPECT_FALSE(transparent(12, 5));
  EXPECT_TRUE(transparent(12, 4));
}

TEST_F(ConfigArt, ProgramIconIs32By32WithAn8BitImage) {
  std::vector<GroupEntry> entries =
      GroupEntries(program_.Find(reinterpret_cast<const char*>(RT_GROUP_ICON), IDI_PROGRAM));
  ASSERT_FALSE(entries.empty());
  bool eightBits = false;
  for (const GroupEntry& entry : entries) {
    EXPECT_EQ(32, entry.width & 0xFF);
    EXPECT_EQ(32, entry.width >> 8);
    eightBits |= entry.bitCount == 8;
    EXPECT_FALSE(program_.Find(reinterpret_cast<const char*>(RT_ICON), entry.id).empty());
  }
  EXPECT_TRUE(eightBits);

  IconFacts facts = Facts(LoadIconA(program_.Module(), MAKEINTRESOURCEA(IDI_PROGRAM)));
  ASSERT_TRUE(facts.loaded);
  EXPECT_TRUE(facts.isIcon);
  EXPECT_EQ(32, facts.width);
  EXPECT_EQ(32, facts.height);
}

// Escape exits (2) and F1 opens the help (40001), both virtual keys that do not invert.
TEST_F(ConfigArt, AcceleratorsAreEscapeAndF1AsVirtualKeysWithoutInvert) {
  std::string table = program_.Find(reinterpret_cast<const char*>(RT_ACCELERATOR),
                                    IDR_ACCELERATORS);
  struct Entry {  // as stored: flags, key, command, padding
    uint16_t flags, key, command, padding;
  };
  ASSERT_EQ(2 * sizeof(Entry), table.size());
  Entry entries[2];
  memcpy(entries, table.data(), sizeof(entries));
  const uint16_t kLastEntry = 0x80;
  EXPECT_EQ(FVIRTKEY | FNOINVERT, entries[0].flags);
  EXPECT_EQ(VK_ESCAPE, entries[0].key);
  EXPECT_EQ(2, entries[0].command);
  EXPECT_EQ(FVIRTKEY | FNOINVERT | kLastEntry, entries[1].flags);
  EXPECT_EQ(VK_F1, entries[1].key);
  EXPECT_EQ(40001, entries[1].command);
}

}  // namespace
