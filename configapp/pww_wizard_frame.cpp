// PWWizardFrame: creation and start-up loading, page switching, navigation, footer,
// dragging, popup menu, help and closing.
#include "pww_wizard_frame.h"

#include <stdlib.h>
#include <string.h>

#include <new>

#include "commands.h"
#include "cond_data_mgr.h"
#include "config_resources.h"
#include "environment.h"
#include "module.h"
#include "palm_libs.h"
#include "product_texts.h"
#include "program.h"
#include "registration_warning.h"
#include "pww_adv_option_form.h"
#include "pww_config_form.h"
#include "pww_init.h"
#include "pww_option_form.h"
#include "pww_start_form.h"
#include "pww_switch_form.h"
#include "scaled_picture.h"
#include "shell_open.h"
#include "skin_region.h"
#include "switch_report.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_gdi.h"
#include "ux_menu.h"
#include "ux_scale.h"

const char kFrameTitle[] = "Pairwell Ex";

namespace {

const char kHelpFileName[] = "pwxhelp.chm";
const char kOpenVerb[] = "open";

struct NavigationRow {
  char label[20];
  int id;
  LONG top;
  LONG bottom;
};

// Left 35, right 160; the first five at 65 + 26 k, Help and Exit lower in the panel.
const NavigationRow kNavigationRows[kNavigationItemCount] = {
    {"Start", kCmdStartPage, 65, 83},
    {"Sync Mode", kCmdSyncTargetPage, 91, 109},
    {"User Settings", kCmdSyncModePage, 117, 135},
    {"Option", kCmdOptionsPage, 143, 161},
    {"Advanced", kCmdAdvancedPage, 169, 187},
    {"Help", kCmdHelp, 261, 279},
    {"Exit", kCmdExit, 287, 305},
};
enum { kNavigationLeft = 35, kNavigationRight = 160 };

struct MenuRow {
  const char* text;
  UINT id;
  UINT flags;
};

const MenuRow kPopupMenuRows[] = {
    {"&Start", kCmdStartPage, MF_STRING},
    {"S&et Sync Mode", kCmdSyncTargetPage, MF_STRING},
    {"&Customize User Settings", kCmdSyncModePage, MF_STRING},
    {"&Options", kCmdOptionsPage, MF_STRING},
    {"&Advanced Options", kCmdAdvancedPage, MF_STRING},
    {" ", 0, MF_SEPARATOR},
    {"&Help", kCmdHelp, MF_STRING},
    {"E&xit Pairwell Ex", kCmdExit, MF_STRING},
};

// The frame's four areas and its navigation items keep these 96-DPI figures; they are
// scaled where they are hit, painted and given to the pages.
const RECT kNavigationPanel = {35, 45, 160, 315};
const RECT kPageArea = {188, 50, 575, 310};
const RECT kLinkArea = {15, 320, 170, 335};
const RECT kNoticeArea = {188, 320, 575, 340};

// Which page a navigation command shows, and whether the page wants the conduit manager
// loaded first.
struct PageCommand {
  int command;
  FramePage page;
  bool needsConduitManager;
};

const PageCommand kPageCommands[] = {
    {kCmdStartPage, kStartPage, false},
    {kCmdSyncTargetPage, kSyncTargetPage, true},
    {kCmdSyncModePage, kSyncModePage, true},
    {kCmdOptionsPage, kOptionsPage, false},
    {kCmdAdvancedPage, kAdvancedPage, false},
};

PWWForm* MakePage(FramePage page, PageHost* host) {
  switch (page) {
    case kStartPage: return new (std::nothrow) PWWStartForm(host);
    case kSyncTargetPage: return new (std::nothrow) PWWSwitchForm(host);
    case kSyncModePage: return new (std::nothrow) PWWConfigForm(host);
    case kOptionsPage: return new (std::nothrow) PWWOptionForm(host);
    case kAdvancedPage: return new (std::nothrow) PWWAdvOptionForm(host);
    default: return nullptr;
  }
}

RECT RectOf(const SkinBox& box) { return {box.left, box.top, box.right, box.bottom}; }

// A plain surface of the frame's size with the panels where the skin has them, for a
// program whose skin resource is missing or damaged: the frame then stays rectangular.
HBITMAP MakePlainSkin() {
  WindowDc screen(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), Scale(kFrameWidth), Scale(kFrameHeight));
  if (bitmap) {
    BitmapDc dc(screen.Get(), bitmap);
    if (dc) {
      RECT all = ScaleRect({0, 0, kFrameWidth, kFrameHeight});
      FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      RECT navigation = ScaleRect(RectOf(kSkinNavigationPanel));
      FillRect(dc.Get(), &navigation, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      OwnedBrush blue(CreateSolidBrush(kPageBlue));
      RECT page = ScaleRect(RectOf(kSkinPagePanel));
      FillRect(dc.Get(), &page, blue.Get());
    }
  }
  return bitmap;
}

bool SkinUsable(HBITMAP skin) {
  BITMAP info = {};
  return skin && GetObjectA(skin, sizeof(info), &info) &&
         info.bmWidth >= Scale(kFrameWidth) && info.bmHeight >= Scale(kFrameHeight);
}

// The skin for the program's display scale; null when no usable one loads.
HBITMAP LoadSkin() {
  HBITMAP skin = LoadScaledPicture(IDB_SKIN, kSkinWidth, kSkinHeight, UxDpi());
  if (skin && !SkinUsable(skin)) {
    DeleteObject(skin);
    skin = nullptr;
  }
  return skin;
}

}  // namespace

PWWizardFrame::PWWizardFrame()
    : conduitStates_(),
      icon_(nullptr),
      skin_(nullptr),
      pages_(),
      currentPage_(nullptr),
      navigationRect_(kNavigationPanel),
      pageRect_(kPageArea),
      linkRect_(kLinkArea),
      noticeRect_(kNoticeArea),
      navigationItems_(),
      navigationCount_(kNavigationItemCount),
      selectedId_(0),
      hoverId_(0),
      firstRunWarning_() {
  for (int page = 0; page < kFramePageCount; ++page) {
    pages_[page].reset(MakePage(static_cast<FramePage>(page), this));
  }
  icon_ = static_cast<HICON>(LoadImageA(g_programInstance, MAKEINTRESOURCEA(IDI_PROGRAM),
                                        IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  skin_ = LoadSkin();
  for (int i = 0; i < kNavigationItemCount; ++i) {
    HotItem& item = navigationItems_[i];
    item.id = kNavigationRows[i].id;
    item.rect = {kNavigationLeft, kNavigationRows[i].top, kNavigationRight,
                 kNavigationRows[i].bottom};
    item.enabled = 1;
    item.label = kNavigationRows[i].label;
  }
}

PWWizardFrame::~PWWizardFrame() {
  if (icon_) DestroyIcon(icon_);
  if (skin_) DeleteObject(skin_);
  // A child window never deletes its object: one whose window outlived the frame's own
  // destruction would route its last messages to a freed page.
  for (std::unique_ptr<PWWForm>& page : pages_) {
    if (page && page->Handle() && IsWindow(page->Handle())) DestroyWindow(page->Handle());
  }
}

int32_t PWWizardFrame::ConduitState(int application, int target) const {
  if (application < 0 || application >= kApplicationCount || target < 0 ||
      target >= kTargetCount) {
    return 0;
  }
  return conduitStates_[application][target];
}

LRESULT PWWizardFrame::OnCreate(WPARAM, LPARAM) {
  PWWInit* progress = new (std::nothrow) PWWInit();
  HWND progressWindow = nullptr;
  if (progress) {
    progress->ShowCentered();
    progressWindow = progress->Handle();
    if (progressWindow) {
      progress->LoadConduitInformation(this);  // it closes once the message loop runs
    } else {
      delete progress;  // never attached to a window
      progress = nullptr;
    }
  }
  if (!progressWindow) {
    // No progress window: the loading runs all the same, the cut-out too.
    ApplySkinRegion(hwnd_, skin_);
    RefreshProcessConduitManager();
    CreateConduitDataManagers();
  }
  if (progressWindow) PostMessageA(progressWindow, WM_CLOSE, 0, 0);
  if (!skin_) skin_ = MakePlainSkin();

  for (PWDuoCondDataMgr* manager : g_condDataMgrs) {
    if (manager) manager->ReloadSets();
  }
  if (g_programSettings.firstRun != 0) {
    RunFirstRunSwitch();
    RefreshProcessConduitManager();
  }
  RefreshConduitStates();

  for (std::unique_ptr<PWWForm>& page : pages_) {
    if (page) page->Create(hwnd_, nullptr, 0, 0);
  }
  if (__argc > 1) {
    SendMessageA(hwnd_, WM_COMMAND, kCmdSyncModePage, 0);
  } else {
    SendMessageA(hwnd_, WM_COMMAND, kCmdStartPage, 0);
  }
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  // Made at the system's DPI; a primary monitor with another scale gets the frame's own.
  const int dpi = WindowDpi(hwnd_);
  if (dpi != UxDpi()) ApplyScale(dpi, nullptr);
  return 0;
}

LRESULT PWWizardFrame::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  ApplyScale(LOWORD(wParam), suggested);
  return 0;
}

void PWWizardFrame::ApplyScale(int dpi, const RECT* suggested) {
  SetUxDpi(dpi);
  HFONT replaced[kSharedFontCount] = {};
  RemakeFonts(UxDpi(), replaced);
  HBITMAP skin = LoadSkin();
  const bool shaped = skin != nullptr;
  if (!skin) skin = MakePlainSkin();
  if (skin) {
    if (skin_) DeleteObject(skin_);
    skin_ = skin;
  }
  if (shaped) {
    // The outline of the skin as drawn for this scale, not the old one stretched: its edge
    // keeps one-pixel steps.
    ApplySkinRegion(hwnd_, skin_);
  } else {
    SetWindowRgn(hwnd_, nullptr, FALSE);  // a plain surface: the frame stays rectangular
  }
  RECT place = {};
  if (suggested) {
    place = *suggested;
  } else {
    GetWindowRect(hwnd_, &place);
    place.right = place.left + Scale(kFrameWidth);
    place.bottom = place.top + Scale(kFrameHeight);
  }
  SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The controls get the new fonts before the old ones go.
  for (std::unique_ptr<PWWForm>& page : pages_) {
    if (page && page->Handle()) page->OnScaleChanged();
  }
  OnSize(0, 0);
  DeleteFontSet(replaced);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void PWWizardFrame::RunFirstRunSwitch() {
  SwitchBatch batch;
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    CondRecord* record = FindConduitRecord(application, kTargetPairwell);
    if (!record) continue;
    batch.Add(application, kTargetPairwell, SwitchApplication(record));
  }
  // Not again in this run, whatever happened.
  g_programSettings.firstRun = 0;
  if (batch.Complete()) {
    // Stored, so the switch happens once: otherwise every start would register the
    // dispatchers again over the targets the user chose since. A failed write leaves the
    // switch to the next start.
    WriteFirstRun(false);
  } else {
    // Left set: the next start tries again. Said once the frame is on screen.
    firstRunWarning_ = batch.FailureText();
    PostMessageA(hwnd_, WM_COMMAND, kCmdFirstRunWarning, 0);
  }
  RequestHotSyncRestart();
}

void PWWizardFrame::RefreshConduitStates() {
  for (PWDuoCondDataMgr* manager : g_condDataMgrs) {
    if (manager) manager->ReloadSets();
  }
  for (int application = 0; application < kApplicationCount; ++application) {
    PWDuoCondDataMgr* manager = g_condDataMgrs[application];
    if (!manager) continue;
    for (int target = 0; target < kTargetCount; ++target) {
      const CondRecord* record = manager->FindBySetKey(kTargetSetKeys[target]);
      if (record) conduitStates_[application][target] = record->status;
    }
  }
}

void PWWizardFrame::ShowPage(int commandId, FramePage index) {
  selectedId_ = commandId;
  PWWForm* page = pages_[index].get();
  if (page && page != currentPage_) {
    if (currentPage_) currentPage_->Show(false);
    page->Show(true);
    BringWindowToTop(page->Handle());
    currentPage_ = page;
    page->OnActivate(0);
  }
  InvalidateNavigation();
}

void PWWizardFrame::InvalidateNavigation() {
  const RECT shown = ScaleRect(navigationRect_);
  InvalidateRect(hwnd_, &shown, FALSE);
}

void PWWizardFrame::OpenHelp() {
  InvalidateNavigation();
  char path[kPathSize];
  if (!GetModuleDirectory(nullptr, path) || !AppendText(path, kHelpFileName)) return;
  // Failures (no help file, no viewer) are not reported.
  ShellOpen(hwnd_, kOpenVerb, path, nullptr, nullptr, SW_SHOW);
}

LRESULT PWWizardFrame::OnCommand(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  for (const PageCommand& row : kPageCommands) {
    if (row.command != id) continue;
    PWWForm* page = pages_[row.page].get();
    if (row.needsConduitManager && page) page->EnsureConduitManager();
    ShowPage(id, row.page);
    return 0;
  }
  switch (id) {
    case kCmdHelp:
      OpenHelp();
      break;
    case kCmdFirstRunWarning:
      if (!firstRunWarning_.empty()) {
        std::string text;
        text.swap(firstRunWarning_);  // once
        ShowRegistrationWarning(hwnd_, text);
      }
      break;
    case kCmdExit:
    case kCmdEscape:
      PostMessageA(hwnd_, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT PWWizardFrame::OnMouseMove(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  int newHover = 0;
  const RECT navigation = ScaleRect(navigationRect_), link = ScaleRect(linkRect_);
  if (PtInRect(&navigation, point)) {
    for (int i = 0; i < navigationCount_; ++i) {
      const RECT item = ScaleRect(navigationItems_[i].rect);
      if (PtInRect(&item, point)) {
        newHover = navigationItems_[i].id;
        break;
      }
    }
  }
  bool hand = newHover != 0 || PtInRect(&link, point);
  SetHoverCursor(hand ? HandCursor : nullptr);
  if (newHover != hoverId_) {
    InvalidateNavigation();
    hoverId_ = newHover;
  }
  return 0;
}

LRESULT PWWizardFrame::OnLButtonUp(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  const RECT link = ScaleRect(linkRect_);
  if (hoverId_ != 0) {
    PostMessageA(hwnd_, WM_COMMAND, static_cast<WPARAM>(hoverId_), 0);
  } else if (PtInRect(&link, point)) {
    ShellOpen(hwnd_, kOpenVerb, kProductTexts.webAddress, nullptr, nullptr, SW_SHOW);
  }
  return 0;
}

LRESULT PWWizardFrame::OnRButtonUp(WPARAM, LPARAM lParam) {
  ShowPopupMenuAt(hwnd_, lParam);
  return 0;
}

void PWWizardFrame::ShowPopupMenu(int x, int y) {
  UxMenu menu;
  menu.Create(kPopupMenu);
  for (const MenuRow& row : kPopupMenuRows) menu.AppendItem(row.id, row.text, row.flags);
  menu.Track(hwnd_, x, y, 0);  // the menu goes with its scope
}

void PWWizardFrame::PaintNavigation(HDC hdc) const {
  SelectGuard font(hdc, FontBold);
  SetBkMode(hdc, TRANSPARENT);
  for (int i = 0; i < navigationCount_; ++i) {
    const HotItem& item = navigationItems_[i];
    RECT r = ScaleRect(item.rect);
    if (item.id == selectedId_) {
      FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
      SetTextColor(hdc, kNavy);
    } else {
      FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      SetTextColor(hdc, item.id == hoverId_ ? kHoverYellow : kTextWhite);
    }
    DrawTextA(hdc, item.label, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
}

void PWWizardFrame::PaintFooter(HDC hdc) const {
  // Unclipped: where a substitute face draws a few pixels wider than it measures, the
  // right-aligned notice would lose its last letters at the area's edge.
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, kNavy);
  {
    SelectGuard font(hdc, FontLink);
    RECT r = ScaleRect(linkRect_);
    DrawTextA(hdc, kProductTexts.webLinkText, -1, &r, format | DT_CENTER);
  }
  {
    SelectGuard font(hdc, FontSmall);
    RECT r = ScaleRect(noticeRect_);
    DrawTextA(hdc, kProductTexts.noticeLine, -1, &r, format | DT_RIGHT);
  }
}

LRESULT PWWizardFrame::OnPaint(HDC hdc) {
  if (!skin_) return 0;
  // The skin is the drawing surface: items and footer are drawn over their old pixels.
  BitmapDc surface(hdc, skin_);
  if (!surface) return 0;
  PaintNavigation(surface.Get());
  PaintFooter(surface.Get());
  BitBlt(hdc, 0, 0, Scale(kFrameWidth), Scale(kFrameHeight), surface.Get(), 0, 0, SRCCOPY);
  return 0;
}

LRESULT PWWizardFrame::OnEraseBkgnd(WPARAM, LPARAM) { return 1; }

LRESULT PWWizardFrame::OnSize(WPARAM, LPARAM) {
  const RECT pageArea = ScaleRect(pageRect_);
  for (std::unique_ptr<PWWForm>& page : pages_) {
    if (page && page->Handle()) page->Move(&pageArea, true);
  }
  return 0;
}

LRESULT PWWizardFrame::OnNcHitTest(WPARAM, LPARAM lParam) {
  POINT point = PointFromLParam(lParam);
  ScreenToClient(hwnd_, &point);
  // No title bar or border: the skin itself moves the window, except where it is clicked.
  const RECT navigation = ScaleRect(navigationRect_), link = ScaleRect(linkRect_);
  if (PtInRect(&navigation, point) || PtInRect(&link, point)) return HTCLIENT;
  return HTCAPTION;
}

LRESULT PWWizardFrame::OnClose(WPARAM, LPARAM) {
  DeleteConduitDataManagers();
  PostQuitMessage(0);
  return 0;  // the window stays; the process ends after the message loop
}
