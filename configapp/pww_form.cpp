// PWWForm: text buttons with hover and click, the popup menu on a right click, and the
// page painting pattern.
#include "pww_form.h"

#include <oleacc.h>

#include <new>

#include "cond_mgr.h"
#include "page_host.h"
#include "program.h"
#include "ptr_list.h"
#include "ux_focus_cue.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_render.h"
#include "ux_scale.h"

namespace {

enum { kButtonCueMargin = 3 };

}  // namespace

PWWForm::PWWForm(PageHost* host)
    : host_(host),
      conduitManager_(g_conduitManager),
      hotItems_(new (std::nothrow) PtrList()),
      hoverId_(0),
      focusId_(0) {
  SetInputHandler(this);
}

PWWForm::~PWWForm() {
  if (!hotItems_) return;
  for (void* item = hotItems_->First(); item; item = hotItems_->Next()) {
    delete static_cast<HotItem*>(item);
  }
  delete hotItems_;
}

bool PWWForm::AddHotItem(const HotItem* item) {
  if (!item || !hotItems_) return false;
  int position = 0;
  if (FindHotItem(item->id, &position, nullptr)) return true;
  HotItem* copy = new (std::nothrow) HotItem(*item);
  if (!copy) return false;
  if (!hotItems_->Append(copy)) {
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
  if (position) *position = index;
  return false;
}

void PWWForm::EnsureConduitManager() {
  if (conduitManager_) return;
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
      break;
    }
  }
  SetHoverCursor(cursor);
  if (newHover != hoverId_) {
    hoverId_ = newHover;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  return 0;
}

LRESULT PWWForm::OnLButtonUp(WPARAM, LPARAM) {
  if (hoverId_ != 0) PostMessageA(hwnd_, WM_COMMAND, static_cast<WPARAM>(hoverId_), 0);
  return 0;
}

LRESULT PWWForm::OnRButtonUp(WPARAM, LPARAM lParam) {
  if (host_) host_->ShowPopupMenuAt(hwnd_, lParam);
  return 0;
}

void PWWForm::Reserved() {}

void PWWForm::OnActivate(int) { hoverId_ = 0; }

void PWWForm::OnScaleChanged() {}

void PWWForm::AddButtons(const PageButton* table, HotItem* records, int count) {
  for (int i = 0; i < count; ++i) {
    records[i] = HotItem();
    records[i].id = table[i].id;
    records[i].rect = table[i].rect;
    records[i].enabled = 1;
    records[i].label = table[i].label;
    AddHotItem(&records[i]);
  }
}

void PWWForm::DrawButtons(HDC hdc, const HotItem* items, int count) const {
  DrawHotItems(hdc, items, count, hoverId_);
  for (int i = 0; i < count; ++i) {
    if (items[i].id != focusId_ || focusId_ == 0) continue;
    // Clear of the button's square, which starts at the item's left edge.
    RECT cue = ScaleRect(items[i].rect);
    InflateRect(&cue, Scale(kButtonCueMargin), 0);
    DrawFocusCue(hwnd_, hdc, cue);
  }
}

bool PWWForm::HotItemShown(int) const { return true; }

const char* PWWForm::BandText(RECT*) const { return ""; }

int PWWForm::ShownHotItemCount() const {
  int count = 0;
  while (ShownHotItem(count)) ++count;
  return count;
}

const HotItem* PWWForm::ShownHotItem(int index) const {
  if (!hotItems_ || index < 0) return nullptr;
  int shown = 0;
  for (void* item = hotItems_->First(); item; item = hotItems_->Next()) {
    const HotItem* hot = static_cast<const HotItem*>(item);
    if (!HotItemShown(hot->id)) continue;
    if (shown++ == index) return hot;
  }
  return nullptr;
}

namespace {

// The position of button `id` among the page's shown buttons, or -1.
int ShownPosition(const PWWForm& page, int id) {
  for (int i = 0; const HotItem* item = page.ShownHotItem(i); ++i) {
    if (item->id == id) return i;
  }
  return -1;
}

}  // namespace

void PWWForm::FocusHotItem(int id) {
  if (focusId_ != id) InvalidateRect(hwnd_, nullptr, FALSE);
  focusId_ = id;
  if (GetFocus() != hwnd_) {
    SetFocus(hwnd_);  // its WM_SETFOCUS tells accessibility clients
  } else {
    NotifyAccessibleItem(EVENT_OBJECT_FOCUS, hwnd_, FocusedAccessibleItem());
  }
}

bool PWWForm::OnKey(WPARAM key, LPARAM) {
  const int position = ShownPosition(*this, focusId_);
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      // As a click on it: the page's own command.
      if (position >= 0) PostMessageA(hwnd_, WM_COMMAND, static_cast<WPARAM>(focusId_), 0);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const bool back = key == VK_LEFT || key == VK_UP;
      const HotItem* next = ShownHotItem(position + (back ? -1 : 1));
      if (position >= 0 && next) FocusHotItem(next->id);
      return true;
    }
    default:
      return false;
  }
}

void PWWForm::OnFocusChanged(bool focused) {
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (focused) NotifyAccessibleItem(EVENT_OBJECT_FOCUS, hwnd_, FocusedAccessibleItem());
}

void PWWForm::OnUiStateChanged() { InvalidateRect(hwnd_, nullptr, FALSE); }

LONG PWWForm::AccessibleRole() const { return ROLE_SYSTEM_PANE; }

int PWWForm::AccessibleItemCount() const {
  RECT band = {};
  const char* text = BandText(&band);
  return ShownHotItemCount() + (text && text[0] ? 1 : 0);
}

bool PWWForm::DescribeAccessibleItem(int index, UxAccessibleItem* item) const {
  *item = UxAccessibleItem();
  if (const HotItem* hot = ShownHotItem(index)) {
    item->name = hot->label ? hot->label : "";
    item->role = ROLE_SYSTEM_PUSHBUTTON;
    item->defaultAction = "Press";
    item->state = STATE_SYSTEM_FOCUSABLE;
    if (hot->id == focusId_ && GetFocus() == hwnd_) item->state |= STATE_SYSTEM_FOCUSED;
    if (hot->id == hoverId_) item->state |= STATE_SYSTEM_HOTTRACKED;
    item->rect = ScaleRect(hot->rect);
    return true;
  }
  if (index != ShownHotItemCount()) return false;
  RECT band = {};
  const char* text = BandText(&band);
  if (!text || !text[0]) return false;
  item->name = text;
  item->role = ROLE_SYSTEM_STATICTEXT;
  item->state = STATE_SYSTEM_READONLY;
  item->rect = band;
  return true;
}

bool PWWForm::DoAccessibleDefaultAction(int index) {
  const HotItem* hot = ShownHotItem(index);
  if (!hot) return false;
  PostMessageA(hwnd_, WM_COMMAND, static_cast<WPARAM>(hot->id), 0);
  return true;
}

int PWWForm::FocusedAccessibleItem() const { return ShownPosition(*this, focusId_); }

void PWWForm::AccessibleChildWindows(std::vector<HWND>* windows) const {
  VisibleChildWindows(hwnd_, windows);
}

HWND CreatePageControl(HWND page, DWORD exStyle, const char* className, const char* caption,
                       DWORD style, int id, const ControlPlace& place) {
  // A Tab stop, each: the keyboard reaches every control of a page.
  HWND control = CreateWindowExA(exStyle, className, caption,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                 Scale(place.x), Scale(place.y), Scale(place.width),
                                 Scale(place.height), page,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 g_programInstance, nullptr);
  if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontBody), FALSE);
  return control;
}

void PlaceControl(HWND control, const ControlPlace& place) {
  if (!control) return;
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

PagePainter::PagePainter(const UxWin* page, HDC target, const char* title)
    : target_(target), buffer_(target, ClientOf(page).right, ClientOf(page).bottom) {
  HDC dc = Dc();
  FillPageBackground(page, dc);
  SetBkMode(dc, TRANSPARENT);
  DrawPageTitle(dc, title);
}

// Drawing straight on the target needs no copy.
PagePainter::~PagePainter() { buffer_.CopyTo(target_); }
