// Skin cut-out and the small drawing routines that the frame and every page share.
#ifndef PW_UX_UX_RENDER_H
#define PW_UX_UX_RENDER_H

#include <windows.h>

#include "hot_item.h"

class UxWin;

// Process-wide; holds an optional auxiliary library, released at exit. No drawing state.
class UxRender {
 public:
  UxRender() : auxiliary_(nullptr) {}
  ~UxRender();
  UxRender(const UxRender&) = delete;
  UxRender& operator=(const UxRender&) = delete;

 private:
  HMODULE auxiliary_;  // owned when loaded
};
extern UxRender g_uxRender;

// The skin's outline as a window region: per row, spans that start at the first pixel that
// is not near white (any channel below 224) and run to the first pure-white pixel or the
// row's end. Null when the bitmap can't be read or a union fails. The caller owns the result.
// The reference way reads pixel by pixel (GetPixel) ...
HRGN BuildSkinRegion(HWND window, HBITMAP skin);
// ... this one reads the bits once (GetDIBits) and builds the region in one call
// (ExtCreateRegion); same pixel set. The bitmap must not be selected into a device context
// meanwhile. A bitmap without any span gives an empty region, not null.
HRGN BuildSkinRegionFromBits(HWND window, HBITMAP skin);

// One text button: a white 8-pixel box at the left (a black centre and a yellow label when
// it is the hovered one), the label from left + 15. The item's rectangle and these figures
// are 96-DPI ones, drawn at the program's scale. The caller selects the font and sets a
// transparent background.
void DrawHotItem(HDC hdc, const HotItem* item, int hoverId);
// `count` buttons in FontBold; the previous font is restored.
void DrawHotItems(HDC hdc, const HotItem* items, int count, int hoverId);
// The page's whole client rectangle in page blue.
void FillPageBackground(const UxWin* page, HDC hdc);
// The page title in FontTitle and title yellow at (10, 10), scaled; nothing for a null or
// empty text.
void DrawPageTitle(HDC hdc, const char* text);

#endif
