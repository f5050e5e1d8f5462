// WM_SETCURSOR in both procedures: a window without a hover cursor answers exactly as
// DefWindowProcA does; with one, it shows it over its own client area and answers TRUE,
// and leaves the choice to DefWindowProcA over a child or outside the client area.
#include <windows.h>

#include <gtest/gtest.h>

#include "module.h"
#include "window_recorder.h"

namespace {

using uxtest::CallLog;
using uxtest::RecordingChild;
using uxtest::RecordingFrame;

enum Target { kFrame, kChild };
enum Under { kItself, kItsChild };

struct Case {
  const char* name;
  Target target;
  bool hover;    // the window keeps a hover cursor
  Under under;   // the window the message names (wParam)
  WORD hitTest;  // low word of lParam
  bool shown;    // the hover cursor is shown and TRUE answered
};

const Case kCases[] = {
    {"frame without, client", kFrame, false, kItself, HTCLIENT, false},
    {"frame without, caption", kFrame, false, kItself, HTCAPTION, false},
    {"frame with, client", kFrame, true, kItself, HTCLIENT, true},
    {"frame with, over a child", kFrame, true, kItsChild, HTCLIENT, false},
    {"frame with, caption", kFrame, true, kItself, HTCAPTION, false},
    {"child without, client", kChild, false, kItself, HTCLIENT, false},
    {"child with, client", kChild, true, kItself, HTCLIENT, true},
    {"child with, over its control", kChild, true, kItsChild, HTCLIENT, false},
    {"child with, border", kChild, true, kItself, HTBORDER, false},
};

TEST(HoverCursor, SetCursorShowsItOverTheOwnClientAreaOnly) {
  CallLog log;
  RecordingFrame* frame = new RecordingFrame(&log);  // its window owns it
  RECT frameRect = {0, 0, 300, 200};
  ASSERT_EQ(1, frame->Create(nullptr, WS_POPUP, &frameRect, "frame"));
  RecordingChild child(&log);
  RECT childRect = {10, 10, 110, 110};
  ASSERT_EQ(1, child.Create(frame->Handle(), &childRect, WS_VISIBLE, 0));
  HWND control = CreateWindowExA(0, "STATIC", "control", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20,
                                 child.Handle(), nullptr, ThisModule(), nullptr);
  ASSERT_TRUE(control);

  const HCURSOR hover = LoadCursorA(nullptr, IDC_CROSS);
  const HCURSOR marker = LoadCursorA(nullptr, IDC_WAIT);  // what was shown before
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UxWin* window = c.target == kFrame ? static_cast<UxWin*>(frame) : &child;
    HWND hwnd = window->Handle();
    HWND under = c.under == kItself ? hwnd : (c.target == kFrame ? child.Handle() : control);
    window->SetHoverCursor(c.hover ? hover : nullptr);
    WPARAM wParam = reinterpret_cast<WPARAM>(under);
    LPARAM lParam = MAKELPARAM(c.hitTest, WM_MOUSEMOVE);

    // What the window answered before it routed the message: DefWindowProcA's.
    SetCursor(marker);
    LRESULT plain = DefWindowProcA(hwnd, WM_SETCURSOR, wParam, lParam);
    HCURSOR plainCursor = GetCursor();

    SetCursor(marker);
    LRESULT result = SendMessageA(hwnd, WM_SETCURSOR, wParam, lParam);
    if (c.shown) {
      EXPECT_EQ(TRUE, result);
      EXPECT_EQ(hover, GetCursor());
    } else {
      EXPECT_EQ(plain, result);
      EXPECT_EQ(plainCursor, GetCursor());
      EXPECT_NE(hover, GetCursor());
    }
    window->SetHoverCursor(nullptr);
  }
  DestroyWindow(frame->Handle());
}

TEST(HoverCursor, SettingItShowsItAtOnceAndNullReturnsToTheClassCursor) {
  uxtest::PlainParent parent;
  CallLog log;
  RecordingChild child(&log);
  RECT rect = {0, 0, 50, 50};
  ASSERT_EQ(1, child.Create(parent.get(), &rect, WS_VISIBLE, 0));
  const HCURSOR hover = LoadCursorA(nullptr, IDC_CROSS);
  child.SetHoverCursor(hover);
  EXPECT_EQ(hover, child.HoverCursor());
  EXPECT_EQ(hover, GetCursor());
  child.SetHoverCursor(nullptr);
  EXPECT_EQ(nullptr, child.HoverCursor());
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), GetCursor());
  DestroyWindow(child.Handle());
}

}  // namespace
