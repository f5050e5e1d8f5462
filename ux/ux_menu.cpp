// UxMenu: create, fill, track and destroy one menu.
#include "ux_menu.h"

// Keeps one menu handle: Create drops the old menu first, then AppendItem and Track work on the
// new one.
bool UxMenu::Create(int kind) {
  Destroy();
  switch (kind) {
    case kMenuBar: menu_ = CreateMenu(); return true;
    case kPopupMenu: menu_ = CreatePopupMenu(); return true;
    default: return false;
  }
}

bool UxMenu::AppendItem(UINT_PTR id, const char* text, UINT flags) {
  return AppendMenuA(menu_, flags, id, text) == 1;
}

BOOL UxMenu::Track(HWND owner, int x, int y, UINT flags) {
  return TrackPopupMenu(menu_, flags, x, y, 0, owner, nullptr);
}

void UxMenu::Destroy() {
  if (!menu_) return;
  DestroyMenu(menu_);
  // Cleared so that a later Destroy, such as the destructor's, does nothing.
  menu_ = nullptr;
}
