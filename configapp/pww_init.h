// PWWInit: the small window shown while the program loads HotSync's conduit information,
// and that loading sequence.
#ifndef PW_CONFIGAPP_PWW_INIT_H
#define PW_CONFIGAPP_PWW_INIT_H

#include <windows.h>

#include "ux_frame.h"

class PageHost;

enum { kInitWidth = 400, kInitHeight = 180, kStatusTextSize = 256 };

class PWWInit : public UxFrame {
 public:
  PWWInit();  // loads the logo
  ~PWWInit() override;

  LRESULT OnPaint(HDC hdc) override;

  // Centred on the desktop (0 where it does not fit), no taskbar button. UpdateWindow's
  // result.
  BOOL ShowCentered();
  // At most 255 characters (null or empty clears it); repainted at once.
  void SetStatusText(const char* text);
  const char* StatusText() const { return status_; }

  // The start-up loading: the host's skin region, the conduit manager's load and the
  // four conduit-set managers; then this window is asked to close. Returns 0.
  int LoadConduitInformation(PageHost* host);

 private:
  char status_[kStatusTextSize];
  HBITMAP logo_;  // owned
};

#endif
