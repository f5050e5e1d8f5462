// PWWInit: the start-up progress window and the loading it stands in front of.
#include "pww_init.h"

#include "cond_data_mgr.h"
#include "config_resources.h"
#include "page_host.h"
#include "program.h"
#include "scaled_picture.h"
#include "skin_region.h"
#include "text.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_scale.h"

namespace {

// Shows a small centred window and keeps its status line current while conduit data loads on the
// same thread. ShowCentered creates the window, then LoadConduitInformation alternates
// SetStatusText with the loading calls and finally posts the close. Since that work holds up the
// message loop, each new text is painted at once. OnPaint redraws everything from logo_ and
// status_.
const char kHeading[] = "Pairwell Ex Starting ...";
const char kMessage[] = "Loading Palm Desktop Conduits Information. Please wait...";
const char kInitializingText[] = "Initializing Pairwell Ex ...";
const char kLoadingText[] = "Loading Conduits Information ...";

// At 96 DPI, scaled where they are drawn.
enum {
  kLogoSourceTop = 25, kLogoSize = 160, kLogoLeft = 20, kLogoTop = 10,
  kHeadingX = 180, kHeadingY = 80, kMessageX = 40, kMessageY = 130,
  kStatusY = 150,  // the status line sits below the message line
  kPanelInset = 5,
};

// Centres `size` in `available`: 1000 and 400 give 300. A window larger than the desktop gets 0
// instead of a negative offset, keeping its top left corner visible.
int CentredOffset(int available, int size) {
  int offset = (available - size) / 2;
  return offset < 0 ? 0 : offset;
}

}  // namespace

PWWInit::PWWInit() : status_(), logo_(nullptr) {
  logo_ = LoadScaledPicture(IDB_LOGO, kLogoSize, kLogoSize, UxDpi());
}

PWWInit::~PWWInit() {
  if (logo_) DeleteObject(logo_);
}

BOOL PWWInit::ShowCentered() {
  if (!RegisterFrameClass()) return FALSE;
  RECT desktop = {};
  GetClientRect(GetDesktopWindow(), &desktop);
  const int width = Scale(kInitWidth), height = Scale(kInitHeight);
  int x = CentredOffset(desktop.right - desktop.left, width);
  int y = CentredOffset(desktop.bottom - desktop.top, height);
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kFrameClassName, nullptr, WS_POPUP, x, y,
                              width, height, nullptr, nullptr, g_programInstance, this);
  if (!hwnd) return FALSE;
  ShowWindow(hwnd, SW_SHOW);
  return UpdateWindow(hwnd);
}

void PWWInit::SetStatusText(const char* text) {
  // Stored even without a window, so a later first paint shows the text.
  CopyText(status_, text);
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

LRESULT PWWInit::OnPaint(HDC hdc) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  OffscreenBuffer buffer(hdc, client.right, client.bottom);
  HDC dc = buffer ? buffer.Get() : hdc;
  {
    OwnedPen outerPen(CreatePen(PS_SOLID, Scale(2), RGB(0, 0, 0)));
    SelectGuard pen(dc, outerPen.Get());
    SelectGuard brush(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
  }
  {
    OwnedPen innerPen(CreatePen(PS_SOLID, Scale(1), RGB(0, 0, 0)));
    OwnedBrush panel(CreateSolidBrush(kProgressPanel));
    SelectGuard pen(dc, innerPen.Get());
    SelectGuard brush(dc, panel.Get());
    const int inset = Scale(kPanelInset);
    Rectangle(dc, client.left + inset, client.top + inset, client.right - inset,
              client.bottom - inset);
  }
  if (logo_) {
    BitmapDc logo(dc, logo_);
    if (logo) {
      const int sourceTop = Scale(kLogoSourceTop);
      BitBlt(dc, Scale(kLogoLeft), Scale(kLogoTop), Scale(kLogoSize),
             Scale(kLogoSize) - sourceTop, logo.Get(), 0, sourceTop, SRCCOPY);
    }
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTextWhite);
  {
    SelectGuard font(dc, FontTitle);
    TextOutA(dc, Scale(kHeadingX), Scale(kHeadingY), kHeading, sizeof(kHeading) - 1);
  }
  {
    SelectGuard font(dc, FontSmall);
    TextOutA(dc, Scale(kMessageX), Scale(kMessageY), kMessage, sizeof(kMessage) - 1);
    if (status_[0]) {
      TextOutA(dc, Scale(kMessageX), Scale(kStatusY), status_, lstrlenA(status_));
    }
  }
  if (buffer) buffer.CopyTo(hdc);
  return 0;
}

int PWWInit::LoadConduitInformation(PageHost* host) {
  HWND window = hwnd_;  // this object goes away with its window
  SetStatusText(kInitializingText);
  if (host) ApplySkinRegion(host->HostWindow(), host->HostSkin());
  SetStatusText(kLoadingText);
  RefreshProcessConduitManager();
  CreateConduitDataManagers();
  // Posted, not sent: the close is handled after this method returns, so the object is not
  // destroyed while its own code is running.
  PostMessageA(window, WM_CLOSE, 0, 0);
  return 0;
}
