// The two grids in process: hit tests, the mode conversions, the shown target, the picks,
// and what a paint leaves in a memory bitmap.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pww_config_table.h"
#include "pww_grid.h"
#include "pww_switch_table.h"
#include "ux_colors.h"
#include "ux_fonts.h"

namespace {

const RECT kGridClient = {0, 0, 367, 150};  // the grid on the frame's page area

// --- hit tests -----------------------------------------------------------------------------

struct HitCase {
  int x, y;
  int hit;
};

// Rows 30 high from y 30; the label column (x < 100), the header band (y < 30) and the
// strip below the fourth row (y >= 150) never hit; right and bottom edges are excluded.
const HitCase kSwitchHits[] = {
    {150, 10, kNoRow},  {99, 45, kNoRow},   {100, 30, 0},       {366, 59, 0},
    {367, 45, kNoRow},  {100, 60, 1},       {200, 89, 1},       {200, 90, 2},
    {200, 119, 2},      {200, 120, 3},      {200, 149, 3},      {200, 150, kNoRow},
    {0, 0, kNoRow},     {-1, 40, kNoRow},   {200, 29, kNoRow},
};

TEST(SwitchTableHitTest, RowsStartBelowTheHeaderAndRightOfTheLabels) {
  for (const HitCase& c : kSwitchHits) {
    POINT p = {c.x, c.y};
    EXPECT_EQ(c.hit, SwitchRowAt(kGridClient, p)) << c.x << "," << c.y;
  }
}

TEST(SwitchTableHitTest, AStripBelowTheFourthRowNeverHits) {
  const RECT client = {0, 0, 367, 153};  // rows (153 - 30) / 4 = 30: three pixels left over
  POINT last = {200, 149}, strip = {200, 150};
  EXPECT_EQ(3, SwitchRowAt(client, last));
  EXPECT_EQ(kNoRow, SwitchRowAt(client, strip));
}

// Mode columns of (367 - 100) / 2 = 133: the left one is 134 wide (100 to 233), the right
// one 133 (234 to 366), so the odd pixel goes to the left.
const HitCase kConfigHits[] = {
    {99, 45, kNoCell},  {100, 30, 0},       {233, 59, 0},       {234, 30, 1},
    {366, 59, 1},       {367, 45, kNoCell}, {150, 60, 2},       {300, 60, 3},
    {150, 119, 4},      {300, 120, 7},      {233, 149, 6},      {234, 149, 7},
    {300, 150, kNoCell}, {300, 29, kNoCell}, {50, 100, kNoCell},
};

TEST(ConfigTableHitTest, CellsByRowAndSide) {
  for (const HitCase& c : kConfigHits) {
    POINT p = {c.x, c.y};
    EXPECT_EQ(c.hit, ConfigCellAt(kGridClient, p)) << c.x << "," << c.y;
  }
}

// --- conversions ---------------------------------------------------------------------------

TEST(ConfigTableModes, StoredTypeToIndexAndBack) {
  struct Case {
    int32_t type;
    int index;
    const char* text;
  };
  // 4 and 5 and anything else are no mode of the table: Full Synchronize.
  const Case kTypes[] = {{0, 1, "Fast Synchronize"}, {1, 0, "Full Synchronize"},
                         {2, 3, "Handheld to PC"},   {3, 2, "PC to Handheld"},
                         {6, 4, "Do Nothing"},       {4, 0, "Full Synchronize"},
                         {5, 0, "Full Synchronize"}, {-1, 0, "Full Synchronize"},
                         {7, 0, "Full Synchronize"}};
  for (const Case& c : kTypes) {
    EXPECT_EQ(c.index, ModeIndexFromSyncType(c.type)) << c.type;
    EXPECT_STREQ(c.text, ModeText(ModeIndexFromSyncType(c.type))) << c.type;
  }
  const int32_t kStored[] = {1, 0, 3, 2, 6};  // by index
  for (int index = 0; index < 5; ++index) EXPECT_EQ(kStored[index], SyncTypeFromModeIndex(index));
  EXPECT_EQ(1, SyncTypeFromModeIndex(5));
  EXPECT_EQ(1, SyncTypeFromModeIndex(-1));
  EXPECT_STREQ("", ModeText(5));
}

TEST(SwitchTableReload, ShowsTheFirstRegisteredTargetElsePalmDesktop) {
  struct Case {
    int32_t states[3];
    int shown;
  };
  const Case kCases[] = {
      {{0, 0, 0}, 0}, {{2, 2, 2}, 0}, {{2, 0, 1}, 2}, {{0, 1, 2}, 1},
      {{1, 1, 1}, 0}, {{2, 1, 1}, 1}, {{0, 0, 2}, 0}, {{-1, 3, 1}, 2},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.shown, ShownTarget(c.states))
        << c.states[0] << c.states[1] << c.states[2];
  }
  EXPECT_STREQ("Sync with Both ( Pairwell Ex )", SwitchTargetText(2));
}

// --- windows in process ---------------------------------------------------------------------

// A plain parent window; posted commands wait in its queue for the test to read.
class GridWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!FontBody) {
      FontBody = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY,
                             0, "Verdana");
      FontBold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY,
                             0, "Verdana");
    }
  }
  void SetUp() override {
    parent_ = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent_);
  }
  void TearDown() override { DestroyWindow(parent_); }

  // Commands posted to the parent so far, in order.
  std::string PostedCommands() {
    std::string ids;
    MSG msg;
    while (PeekMessageA(&msg, parent_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      ids += std::to_string(LOWORD(msg.wParam)) + "/" + std::to_string(msg.lParam) + " ";
    }
    return ids;
  }
  static void MoveTo(const UxWin& grid, int x, int y) {
    SendMessageA(grid.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  static void Pick(const UxWin& grid, int command) {
    SendMessageA(grid.Handle(), WM_COMMAND, command, 0);
  }

  HWND parent_ = nullptr;
};

// A 32-bit memory bitmap that a grid paints into; pixels read back as RGB.
class PaintedBitmap {
 public:
  PaintedBitmap(UxChild& grid, int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    RECT all = {0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    grid.OnPaint(dc_);
  }
  ~PaintedBitmap() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Pixels of exactly `color` in a rectangle.
  int Count(const RECT& r, COLORREF color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == color;
    return n;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

std::string Rgb(COLORREF c) {
  return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c));
}

struct PixelCase {
  const char* what;
  int x, y;
  COLORREF color;
};

void ExpectPixels(const PaintedBitmap& painted, const PixelCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(Rgb(cases[i].color), Rgb(painted.At(cases[i].x, cases[i].y)))
        << cases[i].what << " at " << cases[i].x << "," << cases[i].y;
  }
}

TEST_F(GridWindowTest, SwitchTablePicksSetTheHotRowsChoiceAndTellThePage) {
  PWWSwitchTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE, 0));
  EXPECT_EQ(kNoRow, grid.HotRow());
  Pick(grid, kCmdPickOutlook);  // no hot row: ignored
  EXPECT_FALSE(grid.Modified());
  EXPECT_EQ("", PostedCommands());

  MoveTo(grid, 200, 95);
  EXPECT_EQ(2, grid.HotRow());
  Pick(grid, kCmdPickBoth);
  EXPECT_EQ(2, grid.Choice(2));
  EXPECT_TRUE(grid.Modified());
  EXPECT_EQ("3000/0 ", PostedCommands());

  MoveTo(grid, 50, 95);  // the label column: no hot row
  EXPECT_EQ(kNoRow, grid.HotRow());
  MoveTo(grid, 200, 35);
  grid.Reload();  // nothing registered anywhere: Palm Desktop, unmodified
  EXPECT_FALSE(grid.Modified());
  EXPECT_EQ(0, grid.Choice(2));
  Pick(grid, kCmdPickPalmDesktop);  // the target shown already: modified all the same
  EXPECT_TRUE(grid.Modified());
  EXPECT_EQ(0, grid.Choice(0));
  Pick(grid, 3004);  // not a target
  EXPECT_EQ("3000/0 ", PostedCommands());
}

TEST_F(GridWindowTest, SwitchTablePaint) {
  PWWSwitchTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE, 0));
  MoveTo(grid, 200, 70);
  Pick(grid, kCmdPickOutlook);  // row 1 hot, showing Outlook
  PaintedBitmap painted(grid, 367, 150);
  // The paint works on the client shrunk by 1: rows 29 high from y 31, lines at 60, 89, 118.
  const PixelCase kPixels[] = {
      {"header", 5, 5, kGridBlack},
      {"header right", 360, 28, kGridBlack},
      {"label cell", 5, 35, kGridWhite},
      {"cell row 0", 110, 35, kGridCellGrey},
      {"hot cell row 1", 110, 65, kGridWhite},
      {"cell row 3", 360, 145, kGridCellGrey},
      {"label line", 101, 45, kGridLineColor},
      {"line k=1", 200, 60, kGridLineColor},
      {"line k=2", 200, 89, kGridLineColor},
      {"line k=3", 5, 118, kGridLineColor},
      {"below the fourth row", 200, 148, kGridWhite},
      {"outline", 0, 100, kGridWhite},
  };
  ExpectPixels(painted, kPixels, sizeof(kPixels) / sizeof(kPixels[0]));
  const RECT label0 = {2, 32, 100, 59}, hot = {102, 61, 365, 88}, cell0 = {102, 32, 365, 59};
  EXPECT_GT(painted.Count(label0, kNavy), 0);
  EXPECT_GT(painted.Count(hot, kGridHotText), 0);
  EXPECT_GT(painted.Count(cell0, kGridBlack), 0);
  EXPECT_EQ(0, painted.Count(cell0, kGridHotText));
}

TEST_F(GridWindowTest, ConfigTablePaint) {
  PWWConfigTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE, 0));
  MoveTo(grid, 300, 70);
  EXPECT_EQ(3, grid.HotCell());
  PaintedBitmap painted(grid, 367, 150);
  // w = (366 - 1 - 100) / 2 = 132: the middle line at 233, the cells split at 234.
  const PixelCase kPixels[] = {
      {"header", 5, 5, kGridBlack},
      {"header beside the split", 232, 3, kGridBlack},
      {"middle line through the header", 233, 3, kGridLineColor},
      {"label cell", 5, 35, kGridWhite},
      {"cell 0", 110, 35, kGridCellGrey},
      {"cell 0 last column", 232, 35, kGridCellGrey},
      {"middle line", 233, 35, kGridLineColor},
      {"cell 1 first column", 234, 35, kGridCellGrey},
      {"hot cell 3", 240, 65, kGridWhite},
      {"cell 2 beside it", 110, 65, kGridCellGrey},
      {"label line", 101, 100, kGridLineColor},
      {"line k=3", 300, 118, kGridLineColor},
      {"below the fourth row", 300, 148, kGridWhite},
  };
  ExpectPixels(painted, kPixels, sizeof(kPixels) / sizeof(kPixels[0]));
  const RECT hot = {235, 61, 365, 88};
  EXPECT_GT(painted.Count(hot, kGridHotText), 0);
}

}  // namespace
