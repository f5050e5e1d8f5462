// PWWForm: the base of every wizard page: text buttons with hover and click, the right
// click that opens the frame's popup menu, and the conduit manager a page may need.
#ifndef PW_CONFIGAPP_PWW_FORM_H
#define PW_CONFIGAPP_PWW_FORM_H

#include <windows.h>

#include "hot_item.h"
#include "ux_child.h"
#include "ux_gdi.h"

class CCondMgr;
class PtrList;
class PageHost;

// One text button of a page's static table; its rectangle is a 96-DPI one, like every
// position of a page's tables, scaled where it is hit and drawn.
struct PageButton {
  char label[20];
  int id;
  RECT rect;
};

class PWWForm : public UxChild {
 public:
  explicit PWWForm(PageHost* host);
  ~PWWForm() override;  // frees every listed copy, then the list

  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;  // hover id and cursor
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;  // posts the hovered id
  LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam) override;  // the frame's popup menu

  virtual void Reserved();            // slot 17: a hook nothing calls
  virtual void OnActivate(int flags);  // slot 18: the page became current; no hover
  // Appended: the program's display scale changed (its fonts were made anew): a page with
  // controls places them again at the new scale and gives them the new fonts. Painting
  // follows by itself, every figure being scaled where it is drawn.
  virtual void OnScaleChanged();

  // Appends a copy of the item; true without change when its id is listed already. False
  // for a null item or when memory runs out.
  bool AddHotItem(const HotItem* item);
  // Whether an item with `id` is listed; `position` gets its index (the item count when
  // none matched, -1 when the list is empty) and `found` the listed copy (null when none).
  bool FindHotItem(int id, int* position, HotItem** found);
  // Takes the process-wide conduit manager, creating and loading it (under the wait
  // cursor) when the process has none yet.
  void EnsureConduitManager();

  PageHost* Host() const { return host_; }
  CCondMgr* ConduitManager() const { return conduitManager_; }

 protected:
  // Fills `records` from the page's button table (enabled, nothing else set) and lists
  // each; the records point at the table's labels.
  void AddButtons(const PageButton* table, HotItem* records, int count);
  // Paints `count` text buttons with the page's hover id (FontBold).
  void DrawButtons(HDC hdc, const HotItem* items, int count) const;

  PageHost* host_;            // not owned: the host (the frame) owns the page
  CCondMgr* conduitManager_;  // process-wide, not owned; null until needed
  PtrList* hotItems_;         // owned, with the HotItem copies in it
  int hoverId_;               // 0: none
};

// A control of a page at its 96-DPI place: left, top, width and height in page coordinates
// (a combo box's height includes its drop-down part).
struct ControlPlace {
  int x, y, width, height;
};

// Creates a visible child control of `page` at `place`, scaled to the program's display
// scale, with the program's instance, and gives it FontBody. Null when it can't be made.
HWND CreatePageControl(HWND page, DWORD exStyle, const char* className, const char* caption,
                       DWORD style, int id, const ControlPlace& place);
// Moves a control to `place` at the program's scale now and gives it FontBody again: how a
// page's controls follow a change of the display scale.
void PlaceControl(HWND control, const ControlPlace& place);

// The page painting pattern: an off-screen surface of the client size, the page blue and
// the title drawn on it, transparent text; the page draws the rest between construction
// and destruction, which copies the surface to the window in one block transfer.
class PagePainter {
 public:
  PagePainter(const UxWin* page, HDC target, const char* title);
  ~PagePainter();
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // The off-screen surface, or the target itself when none could be made.
  HDC Dc() const { return buffer_ ? buffer_.Get() : target_; }

 private:
  HDC target_;
  OffscreenBuffer buffer_;
};

#endif
