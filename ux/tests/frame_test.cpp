// UxFrame: routing of each message to its handler, the return conventions, ownership of
// the object by its window, creation failure and UxFrame_Class.
#include <gtest/gtest.h>

#include "module.h"
#include "pixel_surface.h"
#include "window_recorder.h"

namespace {

using uxtest::Call;
using uxtest::CallLog;
using uxtest::NcDestroyWatch;
using uxtest::RecordingFrame;

const RECT kFrameRect = {10, 20, 210, 170};

class FrameTest : public ::testing::Test {
 protected:
  // A frame, created and shown; owned by its window from here on.
  RecordingFrame* MakeFrame(const RECT* rect = &kFrameRect, DWORD style = WS_POPUP) {
    RecordingFrame* frame = new RecordingFrame(&log_);
    EXPECT_EQ(1, frame->Create(nullptr, style, rect, "frame under test"));
    return frame;
  }
  void TearDown() override {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  CallLog log_;
  HWND hwnd_ = nullptr;  // destroyed at the end when a test leaves it
};

struct RoutingCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  const char* handler;  // expected handler, or "" when nothing is routed
  LRESULT answer;       // what the handler answers
  LRESULT result;       // what the sender gets back
};

MINMAXINFO g_minMax;
NMHDR g_notify;

// Results other than the handler's answer come from DefWindowProcA (0 for these).
const RoutingCase kFrameRouting[] = {
    {"command", WM_COMMAND, 0x10001, 0, "OnCommand", 5, 0},
    {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150), "OnSize", 5, 0},
    {"minmax", WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&g_minMax), "OnGetMinMaxInfo", 5, 0},
    {"notify", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&g_notify), "OnNotify", 5, 0},
    {"mousemove", WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(3, 4), "OnMouseMove", 5, 0},
    {"ldown", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), "OnLButtonDown", 5, 0},
    {"lup", WM_LBUTTONUP, 0, MAKELPARAM(7, 8), "OnLButtonUp", 5, 0},
    {"rdown", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(9, 10), "OnRButtonDown", 5, 0},
    {"rup", WM_RBUTTONUP, 0, MAKELPARAM(11, 12), "OnRButtonUp", 5, 0},
    {"hittest", WM_NCHITTEST, 0, MAKELPARAM(50, 60), "OnNcHitTest", HTCAPTION, HTCAPTION},
    {"timer", WM_TIMER, 42, 0, "OnTimer", 0, 0},
    {"dblclk", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 2), "", 0, 0},
    {"hscroll", WM_HSCROLL, 1, 0, "", 0, 0},
    {"drawitem_not_routed", WM_DRAWITEM, 0, 0, "", 0, 0},
    {"erase", WM_ERASEBKGND, 0, 0, "OnEraseBkgnd", 5, 5},
};

TEST_F(FrameTest, EachMessageReachesItsHandlerWithItsArguments) {
  RecordingFrame* frame = MakeFrame();
  hwnd_ = frame->Handle();
  for (const RoutingCase& c : kFrameRouting) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    if (*c.handler) frame->answers.Set(c.handler, c.answer);
    LRESULT result = SendMessageA(hwnd_, c.message, c.wParam, c.lParam);
    EXPECT_EQ(c.result, result);
    if (!*c.handler) {
      EXPECT_TRUE(log_.Empty());
      continue;
    }
    ASSERT_EQ(1, log_.Count(c.handler));
    const Call* call = log_.Last(c.handler);
    EXPECT_EQ(c.wParam, call->wParam);
    EXPECT_EQ(c.lParam, call->lParam);
  }
}

TEST_F(FrameTest, OnCreateSeesTheAttachedHandleAndEarlierMessagesFindNoObject) {
  RecordingFrame* frame = MakeFrame(nullptr, WS_OVERLAPPEDWINDOW);
  hwnd_ = frame->Handle();
  EXPECT_EQ(hwnd_, frame->handleInOnCreate);
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(frame), frame->userDataInOnCreate);
  // WM_GETMINMAXINFO and WM_NCCREATE come before WM_CREATE: nothing reached the object.
  std::vector<std::string> handlers = log_.Handlers();
  ASSERT_FALSE(handlers.empty());
  EXPECT_EQ("OnCreate", handlers.front());
}

TEST_F(FrameTest, PaintPassesThePaintDc) {
  RecordingFrame* frame = MakeFrame();
  hwnd_ = frame->Handle();
  log_.Clear();
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  ASSERT_EQ(1, log_.Count("OnPaint"));
  EXPECT_NE(0u, log_.Last("OnPaint")->wParam);
}

TEST_F(FrameTest, CloseAnswered0KeepsTheWindow) {
  RecordingFrame* frame = MakeFrame();
  hwnd_ = frame->Handle();
  frame->answers.Set("OnClose", 0);
  EXPECT_EQ(0, SendMessageA(hwnd_, WM_CLOSE, 0, 0));
  EXPECT_TRUE(IsWindow(hwnd_));
  EXPECT_EQ(1, log_.Count("OnClose"));
  EXPECT_EQ(0, log_.Count("~"));
  EXPECT_EQ(0, log_.Count("OnDestroy"));
}

TEST_F(FrameTest, CloseByDefaultDestroysAndFreesTheObjectOnce) {
  RecordingFrame* frame = MakeFrame();
  HWND hwnd = frame->Handle();
  NcDestroyWatch watch(hwnd);
  log_.Clear();
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ((std::vector<std::string>{"OnClose", "OnDestroy", "~"}), log_.Handlers());
  // WM_NCDESTROY came after the object was freed: detached, it went to DefWindowProcA.
  EXPECT_TRUE(watch.Seen());
  EXPECT_EQ(0, watch.UserData());
  EXPECT_EQ(0, log_.Count("OnNcDestroy"));
}

TEST_F(FrameTest, OnCreateFailingFailsTheCreationAndLeavesTheObjectToTheCaller) {
  RecordingFrame* frame = new RecordingFrame(&log_);
  frame->answers.Set("OnCreate", kCreateFailed);
  EXPECT_EQ(0, frame->Create(nullptr, WS_POPUP, &kFrameRect, "fails"));
  EXPECT_EQ(nullptr, frame->Handle());
  EXPECT_EQ(0, log_.Count("~"));
  EXPECT_EQ(0, log_.Count("OnDestroy"));
  delete frame;  // as the program start-up does when Create fails
  EXPECT_EQ(1, log_.Count("~"));
}

TEST_F(FrameTest, NullRectangleUsesTheDefaultPlacementAndShowsAtOnce) {
  RecordingFrame* frame = MakeFrame(nullptr, WS_OVERLAPPEDWINDOW);
  hwnd_ = frame->Handle();
  RECT r;
  GetWindowRect(hwnd_, &r);
  EXPECT_GT(r.right - r.left, 0);
  EXPECT_GT(r.bottom - r.top, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
}

TEST_F(FrameTest, RectangleGivesPositionAndSize) {
  RecordingFrame* frame = MakeFrame();
  hwnd_ = frame->Handle();
  RECT r;
  GetWindowRect(hwnd_, &r);
  EXPECT_EQ(kFrameRect.left, r.left);
  EXPECT_EQ(kFrameRect.top, r.top);
  EXPECT_EQ(kFrameRect.right, r.right);
  EXPECT_EQ(kFrameRect.bottom, r.bottom);
  EXPECT_TRUE(IsWindowVisible(hwnd_));

  RECT moved = {30, 40, 130, 90};
  frame->Move(&moved, true);
  frame->Move(nullptr, true);  // does nothing
  GetWindowRect(hwnd_, &r);
  EXPECT_EQ(30, r.left);
  EXPECT_EQ(90, r.bottom);
  frame->Show(false);
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  frame->Show(true);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
}

TEST_F(FrameTest, TwoFramesShareOneClassWithItsAttributes) {
  RecordingFrame* first = MakeFrame();
  RecordingFrame* second = MakeFrame();
  hwnd_ = first->Handle();
  HWND secondHwnd = second->Handle();
  EXPECT_NE(hwnd_, secondHwnd);
  EXPECT_EQ(1, RegisterFrameClass());

  WNDCLASSA wc;
  ASSERT_TRUE(GetClassInfoA(ThisModule(), kFrameClassName, &wc));
  EXPECT_EQ(0u, wc.style);
  EXPECT_EQ(0, wc.cbClsExtra);
  EXPECT_EQ(4, wc.cbWndExtra);
  EXPECT_EQ(nullptr, wc.hIcon);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), wc.hCursor);
  EXPECT_EQ(GetStockObject(LTGRAY_BRUSH), wc.hbrBackground);
  EXPECT_EQ(nullptr, wc.lpszMenuName);
  DestroyWindow(secondHwnd);
}

TEST_F(FrameTest, DeletingTheObjectFirstDetachesItFromItsWindow) {
  RecordingFrame* frame = MakeFrame();
  hwnd_ = frame->Handle();
  delete frame;
  log_.Clear();
  SendMessageA(hwnd_, WM_COMMAND, 1, 0);
  DestroyWindow(hwnd_);
  EXPECT_TRUE(log_.Empty());
}

// A handler that destroys the window during Create: the window's WM_DESTROY must not free
// the object, because Create answers 0 and the caller deletes it then (once).
TEST_F(FrameTest, WindowDestroyedDuringCreateLeavesTheObjectToTheCaller) {
  for (const char* handler : {"OnCreate", "OnSize", "OnPaint"}) {
    SCOPED_TRACE(handler);
    log_.Clear();
    RecordingFrame* frame = new RecordingFrame(&log_);
    frame->destroyIn = handler;
    EXPECT_EQ(0, frame->Create(nullptr, WS_POPUP, &kFrameRect, "destroyed while created"));
    EXPECT_EQ(1, log_.Count(handler));
    EXPECT_EQ(1, log_.Count("OnDestroy"));
    EXPECT_EQ(0, log_.Count("~"));
    EXPECT_EQ(0, log_.Count("OnNcDestroy"));
    EXPECT_EQ(nullptr, frame->Handle());
    EXPECT_FALSE(IsWindow(frame->handleInOnCreate));
    delete frame;  // as the program start-up does when Create answers 0
    EXPECT_EQ(1, log_.Count("~"));
  }
}

// A frame made while another frame's Create runs (as the start-up progress window is made
// in the wizard frame's OnCreate) is owned by its own window as usual.
TEST_F(FrameTest, FrameCreatedInsideAnotherCreateIsOwnedByItsWindow) {
  CallLog innerLog;
  class OuterFrame : public RecordingFrame {
   public:
    OuterFrame(CallLog* log, CallLog* innerLog) : RecordingFrame(log), innerLog_(innerLog) {}
    LRESULT OnCreate(WPARAM w, LPARAM l) override {
      RecordingFrame* inner = new RecordingFrame(innerLog_);
      RECT rect = {0, 0, 50, 40};
      if (inner->Create(nullptr, WS_POPUP, &rect, "inner") == 1) {
        DestroyWindow(inner->Handle());  // frees it
      }
      return RecordingFrame::OnCreate(w, l);
    }
    CallLog* innerLog_;
  };
  OuterFrame* outer = new OuterFrame(&log_, &innerLog);
  ASSERT_EQ(1, outer->Create(nullptr, WS_POPUP, &kFrameRect, "outer"));
  hwnd_ = outer->Handle();
  EXPECT_EQ(1, innerLog.Count("OnDestroy"));
  EXPECT_EQ(1, innerLog.Count("~"));
  EXPECT_TRUE(IsWindow(hwnd_));
  EXPECT_EQ(0, log_.Count("~"));
}

// WM_ERASEBKGND with a memory DC as the paint DC: the default erases with the class brush
// (light grey) as DefWindowProcA did before; an override answering 1 leaves the pixels.
TEST_F(FrameTest, EraseBackgroundDefaultUsesTheClassBrushAnOverrideKeepsThePixels) {
  const COLORREF kRed = RGB(255, 0, 0);
  const COLORREF kLightGrey = RGB(192, 192, 192);
  RecordingFrame* frame = MakeFrame();
  hwnd_ = frame->Handle();
  RECT client;
  GetClientRect(hwnd_, &client);
  RECT all = {0, 0, client.right, client.bottom};
  {
    uxtest::PixelSurface surface(client.right, client.bottom, kRed);
    EXPECT_NE(0, SendMessageA(hwnd_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0));
    EXPECT_EQ(0, surface.CountOther(all, kLightGrey));
  }
  frame->answers.Set("OnEraseBkgnd", 1);
  {
    uxtest::PixelSurface surface(client.right, client.bottom, kRed);
    EXPECT_EQ(1, SendMessageA(hwnd_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0));
    EXPECT_EQ(0, surface.CountOther(all, kRed));
  }
}

}  // namespace
