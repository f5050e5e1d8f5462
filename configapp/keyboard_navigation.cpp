// Tab order, focus moves and the keys the message loop takes before dispatching.
#include "keyboard_navigation.h"

#include <algorithm>

#include "hot_item.h"
#include "pww_form.h"
#include "pww_wizard_frame.h"
#include "ux_accessible.h"
#include "ux_child.h"
#include "ux_focus_cue.h"
#include "ux_input_handler.h"
#include "ux_scale.h"
#include "ux_window_binding.h"

namespace {

enum { kClassNameSize = 32 };

bool HasClass(HWND hwnd, const char* name) {
  char className[kClassNameSize] = "";
  GetClassNameA(hwnd, className, sizeof(className));
  return lstrcmpiA(className, name) == 0;
}

// The framework's object of one of the program's own windows, or null: other windows'
// user data is theirs.
UxWin* FrameworkObject(HWND hwnd) {
  if (!hwnd || (!HasClass(hwnd, kChildClassName) && !HasClass(hwnd, kFrameClassName))) {
    return nullptr;
  }
  return UxWindowBinding::ObjectOf(hwnd);
}

bool ReadingOrder(const TabStop& a, const TabStop& b) {
  if (a.rect.top != b.rect.top) return a.rect.top < b.rect.top;
  return a.rect.left < b.rect.left;
}

bool IsPushButton(HWND hwnd) {
  if (!HasClass(hwnd, "Button")) return false;
  const LONG type = GetWindowLongA(hwnd, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

bool IsMenuKey(const MSG& message) {
  if (message.wParam == VK_APPS) {
    return message.message == WM_KEYDOWN || message.message == WM_KEYUP;
  }
  return message.wParam == VK_F10 && ShiftHeld() &&
         (message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP);
}

}  // namespace

std::vector<TabStop> PageTabStops(const PWWForm& page) {
  std::vector<TabStop> stops;
  HWND window = page.Handle();
  for (int i = 0; const HotItem* item = page.ShownHotItem(i); ++i) {
    stops.push_back(TabStop{window, item->id, ScaleRect(item->rect)});
  }
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child) ||
        !(GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP)) {
      continue;
    }
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    stops.push_back(TabStop{child, 0, r});
  }
  std::stable_sort(stops.begin(), stops.end(), ReadingOrder);
  return stops;
}

int FindTabStop(const std::vector<TabStop>& stops, HWND focus, const PWWForm* page) {
  if (!focus) return -1;
  for (size_t i = 0; i < stops.size(); ++i) {
    const TabStop& stop = stops[i];
    if (focus != stop.window) continue;
    if (stop.hotItemId == 0 || (page && page->FocusedHotItem() == stop.hotItemId)) {
      return static_cast<int>(i);
    }
  }
  // A control's inner window (a combo box's edit) stands for the control; the frame holds
  // everything and stands only for itself.
  for (size_t i = 0; i < stops.size(); ++i) {
    const TabStop& stop = stops[i];
    if (stop.hotItemId == 0 && GetParent(stop.window) && IsChild(stop.window, focus)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void FocusTabStop(const TabStop& stop, PWWForm* page) {
  if (stop.hotItemId != 0 && page) {
    page->FocusHotItem(stop.hotItemId);
    return;
  }
  SetFocus(stop.window);
  if (HasClass(stop.window, "Edit")) SendMessageA(stop.window, EM_SETSEL, 0, -1);
}

bool FocusedItemScreenRect(HWND focus, RECT* rect) {
  if (!focus || !IsWindow(focus)) return false;
  UxWin* object = FrameworkObject(focus);
  UxInputHandler* handler = object ? object->InputHandler() : nullptr;
  UxAccessibleSource* source = handler ? handler->AccessibleSource() : nullptr;
  UxAccessibleItem item;
  if (source && source->DescribeAccessibleItem(source->FocusedAccessibleItem(), &item)) {
    *rect = item.rect;
    MapWindowPoints(focus, nullptr, reinterpret_cast<POINT*>(rect), 2);
    return true;
  }
  return GetWindowRect(focus, rect) != FALSE;
}

bool TranslateNavigationKey(PWWizardFrame* frame, const MSG& message) {
  if (!frame || !frame->Handle()) return false;
  const UINT kind = message.message;
  if (kind != WM_KEYDOWN && kind != WM_KEYUP && kind != WM_SYSKEYDOWN && kind != WM_SYSKEYUP) {
    return false;
  }
  if (!message.hwnd || GetAncestor(message.hwnd, GA_ROOT) != frame->Handle()) return false;
  // The keyboard is in use: from now on the focus shows.
  if (kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN) ShowFocusCues(frame->Handle());

  if (IsMenuKey(message)) {
    // Down and up both taken: the system would make a second menu of the release.
    if (kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN) frame->ShowPopupMenuAtFocus();
    return true;
  }
  if (kind != WM_KEYDOWN) return false;
  if (message.wParam == VK_TAB) {
    frame->MoveTabFocus(ShiftHeld());
    return true;
  }
  if (message.wParam == VK_RETURN && IsPushButton(message.hwnd)) {
    SendMessageA(message.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  // The program's own windows use keys, never characters: no WM_CHAR for them, which a
  // menu opened by Enter or Space would otherwise receive as its first key.
  UxWin* object = FrameworkObject(message.hwnd);
  if (object && object->InputHandler()) {
    DispatchMessageA(&message);
    return true;
  }
  return false;
}
