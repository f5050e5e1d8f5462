// PWWStartForm: welcome text and the "Set Sync Mode" and "User Settings" buttons.
#include "pww_start_form.h"

#include <string.h>

#include "commands.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_scale.h"

const char kStartPageTitle[] = "Welcome to Pairwell Ex";

namespace {

const PageButton kButtons[2] = {
    {"Set Sync Mode", kCmdSyncTargetPage, {10, 200, 130, 220}},
    {"User Settings", kCmdSyncModePage, {155, 200, 275, 220}},
};

const char* const kWelcomeLines[] = {
    "Pairwell Ex makes it easy to synchronize Palm with both",
    "Palm Desktop and Microsoft Outlook.",
    "",
    "Please use Pairwell Ex to configure the HotSync settings,",
    "then after a HotSync, your Palm, Palm Desktop and Outlook will",
    "be all synchronized.",
    "",
    "Pairwell Ex is compatible with Treo 650/680/700p/755p, Palm",
    "Centro, Palm TX, Palm Z22, Tungsten E/E2/T3/T5, Zire 31/72 ",
    "and LifeDrive.",
};

enum { kFirstLineTop = 40, kLineHeight = 14, kLineRight = 400, kTextLeft = 10 };

}  // namespace

PWWStartForm::PWWStartForm(PageHost* host) : PWWForm(host) {
  memset(buttons_, 0, sizeof(buttons_));
}

LRESULT PWWStartForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kStartPageTitle);
  AddButtons(kButtons, buttons_, 2);
  return 0;
}

LRESULT PWWStartForm::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A button navigates exactly like the navigation item with the same id.
  SendMessageA(GetParent(hwnd_), WM_COMMAND, wParam, lParam);
  return 0;
}

LRESULT PWWStartForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kStartPageTitle);
  HDC dc = painter.Dc();
  SelectGuard font(dc, FontBody);
  SetTextColor(dc, kTextWhite);
  int y = kFirstLineTop;
  for (const char* line : kWelcomeLines) {
    RECT r = ScaleRect({kTextLeft, y, kLineRight, y + kLineHeight});
    DrawTextA(dc, line, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    y += kLineHeight;
  }
  DrawButtons(dc, buttons_, 2);
  return 0;
}
