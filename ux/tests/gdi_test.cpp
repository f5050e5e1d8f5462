// The owning GDI helpers: objects deleted at scope end, selections put back, an off-screen
// buffer that reaches its target only when copied, in one block.
#include <windows.h>

#include <gtest/gtest.h>

#include "pixel_surface.h"
#include "ux_gdi.h"

namespace {

using uxtest::PixelSurface;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);

TEST(GdiHelpers, OwnedObjectsAreDeletedAtScopeEndUnlessReleased) {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HRGN kept = nullptr;
  {
    OwnedPen ownedPen(CreatePen(PS_SOLID, 1, kRed));
    OwnedBrush ownedBrush(CreateSolidBrush(kRed));
    OwnedRegion region(CreateRectRgn(0, 0, 5, 5));
    pen = ownedPen.Get();
    brush = ownedBrush.Get();
    kept = region.Release();  // given away, as to SetWindowRgn
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(pen));
    EXPECT_FALSE(region);
  }
  EXPECT_EQ(0u, GetObjectType(pen));
  EXPECT_EQ(0u, GetObjectType(brush));
  EXPECT_EQ(static_cast<DWORD>(OBJ_REGION), GetObjectType(kept));
  DeleteObject(kept);

  OwnedBrush replaced(CreateSolidBrush(kRed));
  HBRUSH first = replaced.Get();
  replaced.Reset(CreateSolidBrush(kGreen));
  EXPECT_EQ(0u, GetObjectType(first));
  replaced.Reset(replaced.Get());  // the same handle again is kept, not deleted
  EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(replaced.Get()));
}

TEST(GdiHelpers, SelectGuardPutsThePreviousObjectBack) {
  PixelSurface surface(4, 4, kRed);
  HGDIOBJ before = GetCurrentObject(surface.Dc(), OBJ_PEN);
  HPEN pen = nullptr;
  {
    OwnedPen owned(CreatePen(PS_SOLID, 1, kGreen));
    pen = owned.Get();
    SelectGuard guard(surface.Dc(), owned.Get());
    EXPECT_EQ(pen, GetCurrentObject(surface.Dc(), OBJ_PEN));
  }  // the guard goes first, so the pen is out of the context when it is deleted
  EXPECT_EQ(before, GetCurrentObject(surface.Dc(), OBJ_PEN));
  EXPECT_EQ(0u, GetObjectType(pen));

  SelectGuard none(surface.Dc(), nullptr);  // selects nothing
  EXPECT_EQ(before, GetCurrentObject(surface.Dc(), OBJ_PEN));
}

TEST(GdiHelpers, BitmapDcLeavesTheBitmapToItsOwner) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HDC dc = nullptr;
  {
    BitmapDc bits(screen, bitmap);
    ASSERT_TRUE(bits);
    dc = bits.Get();
    EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
  }
  EXPECT_EQ(0u, GetObjectType(dc));
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(bitmap));
  {
    BitmapDc again(screen, bitmap);  // deselected, so it can be selected elsewhere
    EXPECT_TRUE(again);
  }
  ReleaseDC(nullptr, screen);
  DeleteObject(bitmap);
}

TEST(GdiHelpers, OffscreenBufferReachesItsTargetOnlyWhenCopied) {
  PixelSurface target(40, 30, kRed);
  HDC bufferDc = nullptr;
  HGDIOBJ bufferBitmap = nullptr;
  {
    OffscreenBuffer buffer(target.Dc(), 10, 8);
    ASSERT_TRUE(buffer);
    bufferDc = buffer.Get();
    bufferBitmap = GetCurrentObject(bufferDc, OBJ_BITMAP);
    RECT all = {0, 0, 10, 8};
    FillRect(buffer.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT whole = {0, 0, 40, 30};
    EXPECT_EQ(0, target.CountOther(whole, kRed));  // drawing stays off screen
    EXPECT_TRUE(buffer.CopyTo(target.Dc(), 5, 6));
    RECT copied = {5, 6, 15, 14};
    EXPECT_EQ(80, target.Count(copied, RGB(255, 255, 255)));
    EXPECT_EQ(80, target.CountOther(whole, kRed));
  }
  EXPECT_EQ(0u, GetObjectType(bufferDc));
  EXPECT_EQ(0u, GetObjectType(bufferBitmap));

  OffscreenBuffer empty(target.Dc(), 0, 10);  // nothing to draw on: no copy
  EXPECT_FALSE(empty);
  EXPECT_FALSE(empty.CopyTo(target.Dc()));
}

}  // namespace
