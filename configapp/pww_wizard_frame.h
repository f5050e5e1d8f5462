// PWWizardFrame: the program's skinned top-level window: navigation panel, one page at a
// time, footer, start-up loading, first-run switch, popup menu and the conduit state matrix.
// The pages reach it only as their PageHost.
#ifndef PW_CONFIGAPP_PWW_WIZARD_FRAME_H
#define PW_CONFIGAPP_PWW_WIZARD_FRAME_H

#include <windows.h>

#include <stdint.h>

#include <memory>
#include <string>

#include "cond_record.h"
#include "hot_item.h"
#include "page_host.h"
#include "skin_layout.h"
#include "ux_frame.h"

class PWWForm;

// At 96 DPI; the frame is Scale(kFrameWidth) x Scale(kFrameHeight) on the screen.
enum {
  kFrameWidth = kSkinShownWidth,
  kFrameHeight = kSkinShownHeight,
  kNavigationItemCount = 7,
};

// The frame's pages, in the order they are made and placed.
enum FramePage {
  kStartPage,
  kSyncTargetPage,
  kSyncModePage,
  kOptionsPage,
  kAdvancedPage,
  kFramePageCount,
};

extern const char kFrameTitle[];  // "Pairwell Ex"

class PWWizardFrame : public UxFrame, public PageHost {
 public:
  PWWizardFrame();  // constructs the five pages, loads the icon and the skin
  ~PWWizardFrame() override;

  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnSize(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnClose(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam) override;  // 1: the skin covers all
  LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam) override;  // laid out again at the new DPI

  // PageHost
  void ShowPopupMenu(int x, int y) override;
  int32_t ConduitState(int application, int target) const override;
  void RefreshConduitStates() override;
  HWND HostWindow() const override { return hwnd_; }
  HBITMAP HostSkin() const override { return skin_; }

 private:
  void ShowPage(int commandId, FramePage page);
  void RunFirstRunSwitch();
  void OpenHelp();
  void PaintNavigation(HDC hdc) const;
  void PaintFooter(HDC hdc) const;
  void InvalidateNavigation();
  // Everything at `dpi`: the shared fonts, the skin drawn for it and its cut-out, the
  // frame's size (at `suggested` when the system gave a rectangle), the pages and their
  // controls; then all is painted again.
  void ApplyScale(int dpi, const RECT* suggested);

  int32_t conduitStates_[kApplicationCount][kTargetCount];
  HICON icon_;     // owned
  HBITMAP skin_;   // owned: the frame's picture and drawing surface
  // Owned; in the real program kept until the process ends (the frame is never destroyed
  // before it). A page whose window is still there when the frame goes loses it first.
  std::unique_ptr<PWWForm> pages_[kFramePageCount];
  PWWForm* currentPage_;  // one of pages_, null until the first switch
  // At 96 DPI, as the layout gives them; scaled where they are used.
  RECT navigationRect_;
  RECT pageRect_;
  RECT linkRect_;
  RECT noticeRect_;
  HotItem navigationItems_[kNavigationItemCount];
  int navigationCount_;
  int selectedId_;
  int hoverId_;
  std::string firstRunWarning_;  // why the first-run switch did not complete; "" when it did
};

#endif
