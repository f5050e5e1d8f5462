// The skin cut-out built two ways, pixel by pixel (the reference) and from one read of the
// bits: the same pixel set for small crafted bitmaps, with their expected spans, and for
// the product's skin read from the built program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unix_path.h"
#include "ux_render.h"

namespace {

// A crafted pixel: '.' pure white, 'n' near white (every channel at least 224), 'g' the
// lightest near white that is not white, 'e' just not near white, 'd' dark.
COLORREF PixelOf(char c) {
  switch (c) {
    case '.': return RGB(255, 255, 255);
    case 'n': return RGB(230, 250, 240);
    case 'g': return RGB(224, 224, 224);
    case 'e': return RGB(255, 223, 255);
    default: return RGB(20, 40, 60);
  }
}

// A bitmap like the program's skin: compatible with the screen, not a DIB section.
HBITMAP MakeBitmap(const std::vector<std::string>& rows) {
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  std::vector<DWORD> pixels;
  for (const std::string& row : rows) {
    for (char c : row) {
      COLORREF colour = PixelOf(c);
      pixels.push_back((GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
    }
  }
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  SetDIBits(screen, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

struct Span {
  int y, left, right;  // right excluded
};

bool InSpans(const std::vector<Span>& spans, int x, int y) {
  for (const Span& s : spans) {
    if (s.y == y && x >= s.left && x < s.right) return true;
  }
  return false;
}

// Both regions hold exactly the same pixels, inside the bitmap and one pixel round it.
void ExpectSamePixels(HRGN reference, HRGN fromBits, int width, int height) {
  ASSERT_TRUE(reference);
  ASSERT_TRUE(fromBits);
  EXPECT_TRUE(EqualRgn(reference, fromBits));
  int differing = 0;
  for (int y = -1; y <= height; ++y) {
    for (int x = -1; x <= width; ++x) {
      differing += (PtInRegion(reference, x, y) != FALSE) != (PtInRegion(fromBits, x, y) != FALSE);
    }
  }
  EXPECT_EQ(0, differing);
}

struct Crafted {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Span> spans;
};

const Crafted kCrafted[] = {
    {"near-white rows give nothing", {"nngn....", "........", "..dd..n."}, {{2, 2, 4}}},
    {"span to the row's end", {"...ddddd", "..nnnddd", "d.....dn"},
     {{0, 3, 8}, {1, 5, 8}, {2, 0, 1}, {2, 6, 8}}},
    {"near white inside a span stays", {".dnngd..", "dgd.dnd."},
     {{0, 1, 6}, {1, 0, 3}, {1, 4, 7}}},
    {"pure white splits", {"dd.dd.dd", "d.d.d.d."},
     {{0, 0, 2}, {0, 3, 5}, {0, 6, 8}, {1, 0, 1}, {1, 2, 3}, {1, 4, 5}, {1, 6, 7}}},
    {"just not near white starts a span", {"nnennn..", "e......."}, {{0, 2, 6}, {1, 0, 1}}},
    {"same rows form one band", {"..dddd..", "..dddd..", "..dddd..", "........", "..dddd.."},
     {{0, 2, 6}, {1, 2, 6}, {2, 2, 6}, {4, 2, 6}}},
    {"no span at all", {"nnnn", "....", "gggg"}, {}},
};

TEST(SkinRegion, CraftedBitmapsGiveTheirSpansBothWays) {
  for (const Crafted& c : kCrafted) {
    SCOPED_TRACE(c.name);
    const int width = static_cast<int>(c.rows[0].size());
    const int height = static_cast<int>(c.rows.size());
    HBITMAP bitmap = MakeBitmap(c.rows);
    ASSERT_TRUE(bitmap);
    HRGN reference = BuildSkinRegion(nullptr, bitmap);
    HRGN fromBits = BuildSkinRegionFromBits(nullptr, bitmap);
    ExpectSamePixels(reference, fromBits, width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(InSpans(c.spans, x, y), PtInRegion(fromBits, x, y) != FALSE) << x << "," << y;
      }
    }
    if (c.spans.empty()) {
      RECT box;
      EXPECT_EQ(NULLREGION, GetRgnBox(fromBits, &box));  // empty, not null
    }
    DeleteObject(reference);
    DeleteObject(fromBits);
    DeleteObject(bitmap);
  }
}

TEST(SkinRegion, NoBitmapGivesNoRegion) {
  EXPECT_EQ(nullptr, BuildSkinRegionFromBits(nullptr, nullptr));
  EXPECT_EQ(nullptr, BuildSkinRegion(nullptr, nullptr));
}

enum { kSkinBitmapId = 105 };

TEST(SkinRegion, ProductSkinGivesTheSamePixelsBothWays) {
  HMODULE program = LoadLibraryExA(WindowsPathFromUnix(PW_CONFIG_PROGRAM_PATH).c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(program) << PW_CONFIG_PROGRAM_PATH;
  HBITMAP skin = static_cast<HBITMAP>(
      LoadImageA(program, MAKEINTRESOURCEA(kSkinBitmapId), IMAGE_BITMAP, 0, 0, 0));
  if (!skin) {
    FreeLibrary(program);
    GTEST_SKIP() << "the built program has no skin bitmap yet";
  }
  BITMAP info = {};
  ASSERT_TRUE(GetObjectA(skin, sizeof(info), &info));
  HRGN reference = BuildSkinRegion(nullptr, skin);
  HRGN fromBits = BuildSkinRegionFromBits(nullptr, skin);
  ExpectSamePixels(reference, fromBits, info.bmWidth, info.bmHeight);
  RECT box = {};
  EXPECT_EQ(COMPLEXREGION, GetRgnBox(fromBits, &box));  // the outline, not the rectangle
  DeleteObject(reference);
  DeleteObject(fromBits);
  DeleteObject(skin);
  FreeLibrary(program);
}

}  // namespace
