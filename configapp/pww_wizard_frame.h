// PWWizardFrame: the program's skinned top-level window: navigation panel, one page at a
// time, footer, start-up loading, first-run switch, popup menu and the conduit state matrix.
#ifndef PW_CONFIGAPP_PWW_WIZARD_FRAME_H
#define PW_CONFIGAPP_PWW_WIZARD_FRAME_H

#include <windows.h>

#include <stdint.h>

#include <string>

#include "hot_item.h"
#include "ux_frame.h"

class PWWForm;
class PWWStartForm;
class PWWSwitchForm;
class PWWConfigForm;
class PWWOptionForm;
class PWWAdvOptionForm;

enum {
  kFrameWidth = 636,
  kFrameHeight = 358,
  kMatrixApplications = 4,  // Contacts, Calendar, Tasks, Notes
  kMatrixTargets = 3,       // Palm Desktop, Outlook, both
  kNavigationItemCount = 7,
};

extern const char kFrameTitle[];  // "Pairwell Ex"

class PWWizardFrame : public UxFrame {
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

  // Detects the four applications' conduit sets again and reloads the matrix. Detection
  // compares with what the conduit manager listed last: after changing registrations,
  // Refresh the manager first.
  void RefreshConduitStates();
  // The program's popup menu at a point in screen coordinates; the choice arrives here.
  void ShowPopupMenu(int x, int y);

  // Conduit state of an application (0 to 3) for a target (0 to 2): 0 not installed,
  // 1 registered, 2 installed but not registered; 0 outside the matrix.
  int32_t ConduitState(int application, int target) const;

  HBITMAP Skin() const { return skin_; }
  PWWForm* CurrentPage() const { return currentPage_; }
  int SelectedId() const { return selectedId_; }
  int HoverId() const { return hoverId_; }

 private:
  void ShowPage(int commandId, PWWForm* page);
  void RunFirstRunSwitch();
  void OpenHelp();
  void PaintNavigation(HDC hdc) const;
  void PaintFooter(HDC hdc) const;
  void InvalidateNavigation();

  int32_t conduitStates_[kMatrixApplications][kMatrixTargets];
  HICON icon_;     // owned
  HBITMAP skin_;   // owned: the frame's picture and drawing surface
  PWWStartForm* startPage_;           // the five pages: owned, kept until the process ends
  PWWSwitchForm* syncTargetPage_;
  PWWConfigForm* syncModePage_;
  PWWOptionForm* optionsPage_;
  PWWAdvOptionForm* advancedPage_;
  PWWForm* currentPage_;  // null until the first switch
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
