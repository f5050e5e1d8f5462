// PageHost: what a page, a grid and the start-up progress window may ask of the window that
// hosts them. The frame implements it; nothing below the frame knows the frame's class, so
// a page can be read, changed and tested on its own.
#ifndef PW_CONFIGAPP_PAGE_HOST_H
#define PW_CONFIGAPP_PAGE_HOST_H

#include <windows.h>

#include <stdint.h>

#include "ux_win.h"

class PageHost {
 public:
  // The program's popup menu at a point in screen coordinates; the choice goes to the host.
  virtual void ShowPopupMenu(int x, int y) = 0;
  // The same at the point of a mouse message's lParam, in `window`'s client coordinates:
  // what a right click on a page or a grid opens.
  void ShowPopupMenuAt(HWND window, LPARAM lParam) {
    POINT point = PointFromLParam(lParam);
    ClientToScreen(window, &point);
    ShowPopupMenu(point.x, point.y);
  }
  // Conduit state of an application (0 to 3) for a target (0 to 2), as detection recorded
  // it: 0 not installed, 1 registered, 2 installed but not registered; 0 outside.
  virtual int32_t ConduitState(int application, int target) const = 0;
  // Detects the four applications' conduit sets again and reloads the states. Detection
  // compares with what the conduit manager listed last: after changing registrations,
  // Refresh the manager first.
  virtual void RefreshConduitStates() = 0;
  // The host's own window (the owner of what a page starts) and its skin bitmap (the
  // picture the host is cut out along); either may be null.
  virtual HWND HostWindow() const = 0;
  virtual HBITMAP HostSkin() const = 0;

 protected:
  ~PageHost() {}  // not deleted through this interface: the host owns itself
};

#endif
