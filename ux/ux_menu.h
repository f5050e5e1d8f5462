// UxMenu: a Win32 menu that the object owns from Create until Destroy or its own end.
#ifndef PW_UX_UX_MENU_H
#define PW_UX_UX_MENU_H

#include <windows.h>

enum UxMenuKind { kMenuBar = 1, kPopupMenu = 2 };

class UxMenu {
 public:
  UxMenu() : menu_(nullptr) {}
  // Destroys the menu still held: a menu built for one right click goes with its scope.
  virtual ~UxMenu() { Destroy(); }
  UxMenu(const UxMenu&) = delete;
  UxMenu& operator=(const UxMenu&) = delete;

  // Destroys any menu held, then makes an empty menu bar (1) or popup menu (2); true for
  // those kinds whatever the system answered. Any other kind leaves no menu: false.
  bool Create(int kind);
  // AppendMenuA(menu, flags, id, text) answered exactly 1.
  bool AppendItem(UINT_PTR id, const char* text, UINT flags);
  // TrackPopupMenu's result; with flags 0 a chosen item reaches `owner` as WM_COMMAND.
  BOOL Track(HWND owner, int x, int y, UINT flags);
  void Destroy();

  HMENU Handle() const { return menu_; }

 private:
  HMENU menu_;  // owned between Create and Destroy (or the destructor)
};

#endif
