// The frame in process when its monitor's display scale changes (WM_DPICHANGED): it takes
// the rectangle the system suggests, makes the shared fonts for the new DPI, and puts its
// pages, their grids and their controls at the scaled places of the layout; and back.
#include <windows.h>

#include <gtest/gtest.h>

#include "cond_data_mgr.h"
#include "program.h"
#include "pww_adv_option_form.h"
#include "pww_option_form.h"
#include "pww_wizard_frame.h"
#include "ux_fonts.h"
#include "ux_scale.h"

namespace {

// GetWindowRect gives screen coordinates. Mapping both corners, as two POINTs, makes them relative
// to the parent's client area, where the layout's numbers apply.
RECT PlaceInParent(HWND child) {
  RECT r = {};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// The height is negative, as CreateFont takes a character height, and so compares directly with
// MulDiv of a negative base size.
LONG FontHeight(HFONT font) {
  LOGFONTA logical = {};
  GetObjectA(font, sizeof(logical), &logical);
  return logical.lfHeight;
}

// Empties this thread's queue and returns at once when nothing is left, where GetMessage would
// block.
void Dispatch() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class FrameScale : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUxDpi(kBaseDpi);
    HFONT none[kSharedFontCount] = {};
    RemakeFonts(kBaseDpi, none);
    frame_ = new PWWizardFrame();
    const RECT place = {0, 0, kFrameWidth, kFrameHeight};
    // A failure here skips the test body but still runs TearDown, with hwnd_ null.
    ASSERT_EQ(1, frame_->Create(nullptr, WS_POPUP, &place, "Pairwell Ex (scale test)"));
    hwnd_ = frame_->Handle();
    Dispatch();
  }
  void TearDown() override {
    // The window goes before the fonts, because its controls still hold the shared FontBody
    // handle.
    if (hwnd_) DestroyWindow(hwnd_);  // frees the frame
    Dispatch();
    DeleteConduitDataManagers();
    HFONT fonts[kSharedFontCount] = {};
    RemakeFonts(kBaseDpi, fonts);
    DeleteFontSet(fonts);
    SetUxDpi(kBaseDpi);
  }

  // Looks at direct children of the frame only, and finds hidden ones too, so a page need not be
  // the one on show.
  HWND Page(const char* title) const {
    return FindWindowExA(hwnd_, nullptr, "UxChild_Class", title);
  }

  void ChangeDpi(int dpi, const RECT& suggested) {
    // Sent, not posted: the rectangle is passed by pointer and must outlive the handling.
    SendMessageA(hwnd_, kWmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Dispatch();
  }

  // Everything at `dpi`, the frame at `at`.
  void ExpectLaidOutAt(int dpi, const RECT& at) {
    SCOPED_TRACE("dpi " + std::to_string(dpi));
    RECT window = {};
    GetWindowRect(hwnd_, &window);
    EXPECT_TRUE(EqualRect(&at, &window));
    EXPECT_EQ(dpi, UxDpi());
    // MulDiv rounds to nearest: at 144 DPI, -11 * 144 / 96 = -16.5 gives -17.
    EXPECT_EQ(MulDiv(-11, dpi, 96), FontHeight(FontBody));
    EXPECT_EQ(MulDiv(-13, dpi, 96), FontHeight(FontTitle));

    const RECT pageArea = ScaleRectAt(Rect(188, 50, 575, 310), dpi);
    HWND options = Page(kOptionsPageTitle);
    // A fatal failure leaves only this helper; the calling test goes on to its next DPI.
    ASSERT_NE(nullptr, options);
    RECT page = PlaceInParent(options);
    EXPECT_TRUE(EqualRect(&pageArea, &page));

    HWND sequence = GetDlgItem(options, kOptionSequenceListId);
    ASSERT_NE(nullptr, sequence);
    RECT list = PlaceInParent(sequence);
    EXPECT_EQ(ScaleAt(160, dpi), list.left);
    EXPECT_EQ(ScaleAt(130, dpi), list.top);
    EXPECT_EQ(ScaleAt(200, dpi), list.right - list.left);
    // Remade fonts have new handles, so the control must have been given the current one.
    EXPECT_EQ(reinterpret_cast<LRESULT>(FontBody), SendMessageA(sequence, WM_GETFONT, 0, 0));

    HWND vendor = GetDlgItem(Page(kAdvancedPageTitle), kAdvancedVendorListId);
    ASSERT_NE(nullptr, vendor);
    RECT vendorPlace = PlaceInParent(vendor);
    EXPECT_EQ(ScaleAt(140, dpi), vendorPlace.left);
    EXPECT_EQ(ScaleAt(70, dpi), vendorPlace.top);

    // The grid of the sync target page: (10, 50) to (377, 200) of the page at 96 DPI.
    HWND grid = FindWindowExA(Page("Configure Sync Mode:"), nullptr, "UxChild_Class", nullptr);
    ASSERT_NE(nullptr, grid);
    RECT gridPlace = PlaceInParent(grid);
    const int width = pageArea.right - pageArea.left, height = pageArea.bottom - pageArea.top;
    // Right and bottom are taken from the scaled page's size, since scaling 377 directly (565.5 at
    // 144 DPI) could differ by a pixel.
    const RECT expected = {ScaleAt(10, dpi), ScaleAt(50, dpi), width - ScaleAt(10, dpi),
                           height - ScaleAt(60, dpi)};
    EXPECT_TRUE(EqualRect(&expected, &gridPlace));
  }

  PWWizardFrame* frame_ = nullptr;  // the window's
  HWND hwnd_ = nullptr;
};

TEST_F(FrameScale, LaysItselfOutAgainAtTheSuggestedRectangle) {
  ExpectLaidOutAt(96, Rect(0, 0, 636, 358));
  const RECT at150 = {40, 30, 40 + 954, 30 + 537};
  ChangeDpi(144, at150);
  ExpectLaidOutAt(144, at150);
  // Sizes must scale from the 96 DPI values, not from the previous step: a title-independent check
  // is the body font, where -17 rescaled from 144 would give -23, not the expected -22.
  const RECT at200 = {10, 20, 10 + 1272, 20 + 716};
  ChangeDpi(192, at200);
  ExpectLaidOutAt(192, at200);
  const RECT back = {5, 6, 5 + 636, 6 + 358};
  ChangeDpi(96, back);
  ExpectLaidOutAt(96, back);
}

}  // namespace
