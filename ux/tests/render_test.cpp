// The shared drawing routines onto a memory bitmap, read back pixel by pixel: text buttons
// hovered and not, the page title (and nothing for an empty one), the page background.
#include <windows.h>

#include <gtest/gtest.h>

#include "pixel_surface.h"
#include "ux_child.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_render.h"
#include "window_recorder.h"

namespace {

using uxtest::PixelSurface;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

HFONT MakeVerdana(int height, int weight) {
  LOGFONTA font = {};
  font.lfHeight = height;
  font.lfWeight = weight;
  lstrcpynA(font.lfFaceName, "Verdana", LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

// The fonts the routines select, made as the program's start-up makes them.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontBold = MakeVerdana(-11, 700);
    FontTitle = MakeVerdana(-13, 700);
  }
  void TearDown() override {
    DeleteObject(FontBold);
    DeleteObject(FontTitle);
    FontBold = FontTitle = nullptr;
  }
};

// A 20-pixel-high button: the box is (left, top + 6) to (left + 8, bottom - 6).
const HotItem kButton = {7, 0, {10, 30, 130, 50}, 1, "Set Sync Mode"};
const RECT kBox = {10, 36, 18, 44};
const RECT kCentre = {12, 38, 16, 42};
const RECT kLabel = {25, 30, 130, 50};

TEST_F(RenderTest, HotItemHoveredAndNot) {
  struct Case {
    const char* name;
    int hoverId;
    COLORREF centre;
    COLORREF label;
    COLORREF otherLabel;
  };
  const Case cases[] = {
      {"hovered", 7, kBlack, kHoverYellow, kTextWhite},
      {"not hovered", 8, kWhite, kTextWhite, kHoverYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelSurface surface(160, 80, kPageBlue);
    SelectObject(surface.Dc(), FontBold);
    SetBkMode(surface.Dc(), TRANSPARENT);
    DrawHotItem(surface.Dc(), &kButton, c.hoverId);

    // The 8 x 8 box: white round a 4 x 4 centre that is black only while hovered.
    for (int y = kBox.top; y < kBox.bottom; ++y) {
      for (int x = kBox.left; x < kBox.right; ++x) {
        POINT p = {x, y};
        COLORREF expected = PtInRect(&kCentre, p) ? c.centre : kWhite;
        ASSERT_EQ(expected, surface.At(x, y)) << x << "," << y;
      }
    }
    // Nothing else left of the label; above and below the box the background stays.
    RECT left = {0, 0, 25, 80};
    EXPECT_EQ(64, surface.CountOther(left, kPageBlue));
    // The label in its colour (smoothing may blend edges, never into the other colour).
    EXPECT_GT(surface.Count(kLabel, c.label), 10);
    EXPECT_EQ(0, surface.Count(kLabel, c.otherLabel));
    RECT beyond = {0, 50, 160, 80};
    EXPECT_EQ(0, surface.CountOther(beyond, kPageBlue));
  }
}

TEST_F(RenderTest, HotItemsDrawEveryButtonInTheBoldFontAndRestoreTheFont) {
  PixelSurface surface(160, 120, kPageBlue);
  HGDIOBJ before = GetCurrentObject(surface.Dc(), OBJ_FONT);
  SetBkMode(surface.Dc(), TRANSPARENT);
  const HotItem items[2] = {kButton, {9, 0, {10, 60, 130, 80}, 1, "User Settings"}};
  DrawHotItems(surface.Dc(), items, 2, 9);
  EXPECT_EQ(before, GetCurrentObject(surface.Dc(), OBJ_FONT));
  EXPECT_EQ(kWhite, surface.At(12, 38));  // the first is not hovered
  EXPECT_EQ(kBlack, surface.At(12, 68));  // the second is
}

TEST_F(RenderTest, PageTitleInTitleYellowInsideItsRectangle) {
  PixelSurface surface(300, 60, kPageBlue);
  HGDIOBJ before = GetCurrentObject(surface.Dc(), OBJ_FONT);
  SetBkMode(surface.Dc(), TRANSPARENT);
  DrawPageTitle(surface.Dc(), "Welcome");
  EXPECT_EQ(before, GetCurrentObject(surface.Dc(), OBJ_FONT));
  RECT title = {10, 10, 30 + 10 * 7, 35};
  EXPECT_GT(surface.Count(title, kTitleYellow), 10);
  RECT all = {0, 0, 300, 60};
  EXPECT_EQ(surface.CountOther(all, kPageBlue), surface.CountOther(title, kPageBlue));
}

TEST_F(RenderTest, PageTitleEmptyOrNullDrawsNothingAndKeepsTheFont) {
  for (const char* text : {"", static_cast<const char*>(nullptr)}) {
    PixelSurface surface(300, 60, kPageBlue);
    HGDIOBJ before = GetCurrentObject(surface.Dc(), OBJ_FONT);
    COLORREF textColour = GetTextColor(surface.Dc());
    DrawPageTitle(surface.Dc(), text);
    EXPECT_EQ(before, GetCurrentObject(surface.Dc(), OBJ_FONT));
    EXPECT_EQ(textColour, GetTextColor(surface.Dc()));
    RECT all = {0, 0, 300, 60};
    EXPECT_EQ(0, surface.CountOther(all, kPageBlue));
  }
}

TEST(PageBackground, FillsThePageClientRectangleInPageBlue) {
  uxtest::PlainParent parent;
  UxChild page;
  RECT rect = {0, 0, 120, 80};
  ASSERT_EQ(1, page.Create(parent.get(), &rect, WS_VISIBLE, 0));
  const COLORREF kRed = RGB(255, 0, 0);
  PixelSurface surface(200, 150, kRed);
  FillPageBackground(&page, surface.Dc());
  RECT client = {0, 0, 120, 80};
  EXPECT_EQ(120 * 80, surface.Count(client, kPageBlue));
  RECT all = {0, 0, 200, 150};
  EXPECT_EQ(200 * 150 - 120 * 80, surface.Count(all, kRed));
  DestroyWindow(page.Handle());
}

}  // namespace
