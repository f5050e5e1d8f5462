// The two pages in process: the grid's place in the page, the hint or the buttons, the
// user list and the user the grid is bound to when Palm Desktop lists nobody.
#include <windows.h>

#include <gtest/gtest.h>

#include "pww_config_form.h"
#include "pww_config_table.h"
#include "pww_switch_form.h"
#include "pww_switch_table.h"
#include "ux_colors.h"

namespace {

const RECT kPageArea = {0, 0, 387, 260};  // the frame's page area, in its own coordinates

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent_);
  }
  void TearDown() override { DestroyWindow(parent_); }
  static RECT PlaceInParent(HWND child) {
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static void Dispatch() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // Pixels of the page painted into a memory bitmap of the page's size.
  class Painted {
   public:
    explicit Painted(UxChild& page) {
      HDC screen = GetDC(nullptr);
      dc_ = CreateCompatibleDC(screen);
      bitmap_ = CreateCompatibleBitmap(screen, 387, 260);
      ReleaseDC(nullptr, screen);
      previous_ = SelectObject(dc_, bitmap_);
      page.OnPaint(dc_);
    }
    ~Painted() {
      SelectObject(dc_, previous_);
      DeleteObject(bitmap_);
      DeleteDC(dc_);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

   private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
  };
  static COLORREF PaintedPixel(UxChild& page, int x, int y) { return Painted(page).At(x, y); }
  // Yellow text on the hint's line left of where the buttons go.
  static bool HintShown(UxChild& page) {
    Painted painted(page);
    for (int x = 20; x < 140; ++x)
      for (int y = 220; y < 236; ++y)
        if (painted.At(x, y) == kHoverYellow) return true;
    return false;
  }
  HWND parent_ = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PageTest, SyncTargetPageShowsTheHintUntilAPickThenTheButtons) {
  PWWSwitchForm page(nullptr);
  ASSERT_EQ(1, page.Create(parent_, nullptr, 0, 0));
  page.Move(&kPageArea, true);
  char title[64] = "";
  GetWindowTextA(page.Handle(), title, sizeof(title));
  EXPECT_STREQ("Configure Sync Mode:", title);
  ASSERT_NE(nullptr, page.Grid());
  const RECT expected = {10, 50, 377, 200};
  RECT grid = PlaceInParent(page.Grid()->Handle());
  EXPECT_TRUE(SameRect(expected, grid)) << grid.left << "," << grid.top << "," << grid.right
                                        << "," << grid.bottom;

  // The white box of "Save Now!" at (150, 226) to (158, 234) is not drawn yet; the hint
  // runs through that place.
  EXPECT_NE(kTextWhite, PaintedPixel(page, 154, 230));
  EXPECT_TRUE(HintShown(page));
  SendMessageA(page.Grid()->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 40));
  SendMessageA(page.Grid()->Handle(), WM_COMMAND, kCmdPickOutlook, 0);
  Dispatch();
  EXPECT_TRUE(page.Grid()->Modified());
  EXPECT_EQ(kTextWhite, PaintedPixel(page, 154, 230));
  EXPECT_EQ(kTextWhite, PaintedPixel(page, 274, 230));  // "Cancel"
  EXPECT_FALSE(HintShown(page));

  SendMessageA(page.Handle(), WM_COMMAND, kCmdCancelChanges, 0);
  EXPECT_FALSE(page.Grid()->Modified());
  EXPECT_EQ(0, page.Grid()->Choice(0));
  EXPECT_NE(kTextWhite, PaintedPixel(page, 154, 230));
  EXPECT_TRUE(HintShown(page));
}

// UserData.dll is not loaded in this process: the list is empty, as with a user library
// that lacks its functions.
TEST_F(PageTest, SyncModePageWithoutUsersBindsTheListsErrorValue) {
  PWWConfigForm page(nullptr);
  ASSERT_EQ(1, page.Create(parent_, nullptr, 0, 0));
  page.Move(&kPageArea, true);
  char title[64] = "";
  GetWindowTextA(page.Handle(), title, sizeof(title));
  EXPECT_STREQ("Configure User Settings:", title);
  ASSERT_NE(nullptr, page.UserList());
  EXPECT_EQ(0, SendMessageA(page.UserList(), CB_GETCOUNT, 0, 0));
  EXPECT_EQ(kUserListId, GetDlgCtrlID(page.UserList()));
  RECT list = PlaceInParent(page.UserList());
  EXPECT_EQ(240, list.left);
  EXPECT_EQ(12, list.top);
  EXPECT_EQ(130, list.right - list.left);
  ASSERT_NE(nullptr, page.Grid());
  const RECT expected = {10, 50, 377, 200};
  EXPECT_TRUE(SameRect(expected, PlaceInParent(page.Grid()->Handle())));
  EXPECT_EQ(-1, page.Grid()->User());
  for (int cell = 0; cell < kConfigCellCount; ++cell) EXPECT_EQ(0, page.Grid()->Mode(cell));
  // The hint in yellow somewhere on its line.
  Painted painted(page);
  bool yellow = false;
  for (int x = 20; x < 200 && !yellow; ++x)
    for (int y = 220; y < 236 && !yellow; ++y) yellow = painted.At(x, y) == kHoverYellow;
  EXPECT_TRUE(yellow);
}

}  // namespace
