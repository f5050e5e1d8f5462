// PWWForm: text buttons with hover and click, the popup menu on a right click, and the
// page painting pattern.
#include "pww_form.h"

#include <new>

#include "cond_mgr.h"
#include "page_host.h"
#include "program.h"
#include "ptr_list.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_render.h"
#include "ux_scale.h"

// Keeps a page's text buttons as heap copies in one list and turns mouse input into commands
// through a single shared value, the hover id. A mouse move looks the pointer up in that list and
// records the id, a button release posts it as WM_COMMAND, and painting passes it on to the button
// drawing. Buttons must therefore be listed before they can react. The list may be null when
// memory ran out, so the methods that use it test it first.
PWWForm::PWWForm(PageHost* host)
    : host_(host),
      conduitManager_(g_conduitManager),
      hotItems_(new (std::nothrow) PtrList()),
      hoverId_(0) {}

PWWForm::~PWWForm() {
  if (!hotItems_) return;
  // The list holds untyped pointers, so each copy is deleted here as a HotItem before the list
  // itself goes.
  for (void* item = hotItems_->First(); item; item = hotItems_->Next()) {
    delete static_cast<HotItem*>(item);
  }
  delete hotItems_;
}

bool PWWForm::AddHotItem(const HotItem* item) {
  if (!item || !hotItems_) return false;
  int position = 0;
  // A second item with a listed id is dropped, and the first copy keeps its rectangle and state.
  if (FindHotItem(item->id, &position, nullptr)) return true;
  HotItem* copy = new (std::nothrow) HotItem(*item);
  if (!copy) return false;
  if (!hotItems_->Append(copy)) {
    // The list did not take the copy, so it is still owned here.
    delete copy;
    return false;
  }
  return true;
}

bool PWWForm::FindHotItem(int id, int* position, HotItem** found) {
  if (found) *found = nullptr;
  if (!hotItems_ || hotItems_->Count() == 0) {
    if (position) *position = -1;
    return false;
  }
  int index = 0;
  for (void* item = hotItems_->First(); item; item = hotItems_->Next(), ++index) {
    HotItem* hot = static_cast<HotItem*>(item);
    if (hot->id == id) {
      if (position) *position = index;
      if (found) *found = hot;
      return true;
    }
  }
  // With ids 5 and 7 listed, looking for 7 gives position 1 and looking for 9 gives 2.
  if (position) *position = index;
  return false;
}

void PWWForm::EnsureConduitManager() {
  if (conduitManager_) return;
  // The process may have gained a manager after this page was constructed; taking it avoids a
  // second load.
  if (g_conduitManager) {
    conduitManager_ = g_conduitManager;
    return;
  }
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  conduitManager_ = RefreshProcessConduitManager();
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

LRESULT PWWForm::OnMouseMove(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  int newHover = 0;
  HCURSOR cursor = nullptr;  // the class arrow
  if (hotItems_) {
    for (void* item = hotItems_->First(); item; item = hotItems_->Next()) {
      const HotItem* hot = static_cast<const HotItem*>(item);
      // Listed with its 96-DPI rectangle; hit where it is drawn, at the program's scale.
      const RECT shown = ScaleRect(hot->rect);
      if (!PtInRect(&shown, point)) continue;
      newHover = hot->id;
      if (hot->id != 0 && hot->enabled == 1) cursor = HandCursor;
      // The first listed match wins where rectangles overlap.
      break;
    }
  }
  SetHoverCursor(cursor);
  // Repaints only when the hover id changes, not on every mouse move.
  if (newHover != hoverId_) {
    hoverId_ = newHover;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  return 0;
}

LRESULT PWWForm::OnLButtonUp(WPARAM, LPARAM) {
  // Posted, not sent, so the command runs after this mouse message has returned.
  if (hoverId_ != 0) PostMessageA(hwnd_, WM_COMMAND, static_cast<WPARAM>(hoverId_), 0);
  return 0;
}

LRESULT PWWForm::OnRButtonUp(WPARAM, LPARAM lParam) {
  if (host_) host_->ShowPopupMenuAt(hwnd_, lParam);
  return 0;
}

void PWWForm::Reserved() {}

// Without this reset, a click before the first mouse move would post the id left from the previous
// visit.
void PWWForm::OnActivate(int) { hoverId_ = 0; }

void PWWForm::OnScaleChanged() {}

void PWWForm::AddButtons(const PageButton* table, HotItem* records, int count) {
  for (int i = 0; i < count; ++i) {
    records[i] = HotItem();
    records[i].id = table[i].id;
    records[i].rect = table[i].rect;
    records[i].enabled = 1;
    records[i].label = table[i].label;
    // The list gets its own copy, so a later change to `records` alters what DrawButtons paints
    // but not what the mouse hits.
    AddHotItem(&records[i]);
  }
}

void PWWForm::DrawButtons(HDC hdc, const HotItem* items, int count) const {
  DrawHotItems(hdc, items, count, hoverId_);
}

HWND CreatePageControl(HWND page, DWORD exStyle, const char* className, const char* caption,
                       DWORD style, int id, const ControlPlace& place) {
  HWND control = CreateWindowExA(exStyle, className, caption, WS_CHILD | WS_VISIBLE | style,
                                 Scale(place.x), Scale(place.y), Scale(place.width),
                                 Scale(place.height), page,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 g_programInstance, nullptr);
  if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontBody), FALSE);
  return control;
}

void PlaceControl(HWND control, const ControlPlace& place) {
  if (!control) return;
  // No redraw is asked for with the font, as the move below repaints the control.
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontBody), FALSE);
  MoveWindow(control, Scale(place.x), Scale(place.y), Scale(place.width), Scale(place.height),
             TRUE);
}

namespace {

RECT ClientOf(const UxWin* page) {
  RECT client = {};
  GetClientRect(page->Handle(), &client);
  return client;
}

}  // namespace

// A client rectangle starts at 0, 0, so its right and bottom are the surface's width and height.
PagePainter::PagePainter(const UxWin* page, HDC target, const char* title)
    : target_(target), buffer_(target, ClientOf(page).right, ClientOf(page).bottom) {
  HDC dc = Dc();
  FillPageBackground(page, dc);
  SetBkMode(dc, TRANSPARENT);
  DrawPageTitle(dc, title);
}

// Drawing straight on the target needs no copy.
PagePainter::~PagePainter() { buffer_.CopyTo(target_); }
