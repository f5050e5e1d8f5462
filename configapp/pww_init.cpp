// PWWInit: the start-up progress window and the loading it stands in front of.
#include "pww_init.h"

#include "cond_data_mgr.h"
#include "config_resources.h"
#include "page_host.h"
#include "program.h"
#include "skin_region.h"
#include "text.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"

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
  logo_ = static_cast<HBITMAP>(LoadImageA(g_programInstance, MAKEINTRESOURCEA(IDB_LOGO),
                                          IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE));
}

PWWInit::~PWWInit() {
  if (logo_) DeleteObject(logo_);
}

BOOL PWWInit::ShowCentered() {
  if (!RegisterFrameClass()) return FALSE;
  RECT desktop = {};
  GetClientRect(GetDesktopWindow(), &desktop);
  int x = CentredOffset(desktop.right - desktop.left, kInitWidth);
  int y = CentredOffset(desktop.bottom - desktop.top, kInitHeight);
  // Passing `this` as the creation parameter makes the object available to the window procedure in
  // the creation messages.
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kFrameClassName, nullptr, WS_POPUP, x, y,
                              kInitWidth, kInitHeight, nullptr, nullptr, g_programInstance,
                              this);
  if (!hwnd) return FALSE;
  ShowWindow(hwnd, SW_SHOW);
  // Paints now; otherwise WM_PAINT would wait for the message loop.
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
    OwnedPen outerPen(CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
    SelectGuard pen(dc, outerPen.Get());
    SelectGuard brush(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
  }
  {
    OwnedPen innerPen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    OwnedBrush panel(CreateSolidBrush(kProgressPanel));
    SelectGuard pen(dc, innerPen.Get());
    SelectGuard brush(dc, panel.Get());
    Rectangle(dc, client.left + kPanelInset, client.top + kPanelInset,
              client.right - kPanelInset, client.bottom - kPanelInset);
  }
  if (logo_) {
    BitmapDc logo(dc, logo_);
    if (logo) {
      // Skips the bitmap's top 25 rows and copies 160 by 135 pixels, filling y 10 to 144. The
      // message at y 130 overlaps that area, so the logo must be drawn before the texts.
      BitBlt(dc, kLogoLeft, kLogoTop, kLogoSize, kLogoSize - kLogoSourceTop, logo.Get(), 0,
             kLogoSourceTop, SRCCOPY);
    }
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTextWhite);
  {
    SelectGuard font(dc, FontTitle);
    // sizeof less 1 leaves out the terminating null; this works because kHeading is an array, not
    // a pointer.
    TextOutA(dc, kHeadingX, kHeadingY, kHeading, sizeof(kHeading) - 1);
  }
  {
    SelectGuard font(dc, FontSmall);
    TextOutA(dc, kMessageX, kMessageY, kMessage, sizeof(kMessage) - 1);
    if (status_[0]) TextOutA(dc, kMessageX, kStatusY, status_, lstrlenA(status_));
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
