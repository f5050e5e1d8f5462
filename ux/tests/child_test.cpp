// UxChild: routing, the WM_NOTIFY result reaching the sending control, placement without a
// rectangle, UxChild_Class, and the creator's ownership of the object.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "module.h"
#include "window_recorder.h"

namespace {

using uxtest::Call;
using uxtest::CallLog;
using uxtest::PlainParent;
using uxtest::RecordingChild;
using uxtest::RecordingFrame;

// Exercises child windows through real Win32 calls and checks which handlers a RecordingChild
// logged. A test creates the child through MakeChild or fills `child_` itself, sends messages or
// destroys the window, then asks `log_` for counts and arguments; answers set by handler name
// decide what the handlers return. The window and the object end separately, and the later tests
// take those two steps in different orders. A logged "~" stands for the object's destructor.
const RECT kChildRect = {5, 6, 105, 56};

class ChildTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the child's destructor can still write to
  // `log_`. A test that deletes the child itself must set `child_` to null, or it would be deleted
  // twice here.
  void TearDown() override { delete child_; }
  // Call it at most once a test: a second call would overwrite `child_` and leak the first object.
  // The check is an EXPECT because gtest's ASSERT macros can't be used in a function that returns
  // a value.
  RecordingChild* MakeChild(const RECT* rect = &kChildRect, DWORD style = WS_VISIBLE) {
    child_ = new RecordingChild(&log_);
    EXPECT_EQ(1, child_->Create(parent_.get(), rect, style, 0));
    return child_;
  }
  CallLog log_;
  PlainParent parent_;
  RecordingChild* child_ = nullptr;  // the test owns it, as a page's frame would
};

// `answer` is what the handler is told to return, `result` what SendMessageA must give back. Where
// they differ, as with 5 and 0, the row proves that the handler's answer is not passed on.
struct RoutingCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  const char* handler;  // "" when nothing is routed
  LRESULT answer;
  LRESULT result;
};

// These give the pointer-carrying messages a real address to pass; the test compares the address,
// not the contents.
DRAWITEMSTRUCT g_drawItem;
NMHDR g_notify;

const RoutingCase kChildRouting[] = {
    {"command", WM_COMMAND, 0x20002, 0, "OnCommand", 5, 0},
    {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 50), "OnSize", 5, 0},
    {"drawitem", WM_DRAWITEM, 3, reinterpret_cast<LPARAM>(&g_drawItem), "OnDrawItem", 5, 0},
    {"hscroll", WM_HSCROLL, SB_LINERIGHT, 0, "OnHScroll", 5, 0},
    {"vscroll", WM_VSCROLL, SB_LINEDOWN, 0, "OnVScroll", 5, 0},
    {"mousemove", WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(3, 4), "OnMouseMove", 5, 0},
    {"ldown", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), "OnLButtonDown", 5, 0},
    {"lup", WM_LBUTTONUP, 0, MAKELPARAM(7, 8), "OnLButtonUp", 5, 0},
    {"rdown", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(9, 10), "OnRButtonDown", 5, 0},
    {"rup", WM_RBUTTONUP, 0, MAKELPARAM(11, 12), "OnRButtonUp", 5, 0},
    // The one message whose result is the handler's own answer.
    {"notify", WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&g_notify), "OnNotify", 0x1234, 0x1234},
    {"timer", WM_TIMER, 1, 0, "", 0, 0},
    {"dblclk", WM_LBUTTONDBLCLK, MK_LBUTTON, 0, "", 0, 0},
    {"erase", WM_ERASEBKGND, 0, 0, "", 0, 0},
    {"hittest", WM_NCHITTEST, 0, 0, "", 0, 0},  // result: DefWindowProcA's, not checked
};

TEST_F(ChildTest, EachMessageReachesItsHandlerWithItsArguments) {
  RecordingChild* child = MakeChild();
  HWND hwnd = child->Handle();
  for (const RoutingCase& c : kChildRouting) {
    SCOPED_TRACE(c.name);
    // Drops what creation and the earlier rows logged, so that the counts below belong to this
    // message alone.
    log_.Clear();
    if (*c.handler) child->answers.Set(c.handler, c.answer);
    LRESULT result = SendMessageA(hwnd, c.message, c.wParam, c.lParam);
    if (c.message != WM_NCHITTEST) {
      EXPECT_EQ(c.result, result);
    }
    if (!*c.handler) {
      // The whole log must be empty, so a message routed to some other handler fails the row as
      // well.
      EXPECT_TRUE(log_.Empty());
      continue;
    }
    // An ASSERT, so that a missing call ends the test before `call` is dereferenced.
    ASSERT_EQ(1, log_.Count(c.handler));
    const Call* call = log_.Last(c.handler);
    EXPECT_EQ(c.wParam, call->wParam);
    EXPECT_EQ(c.lParam, call->lParam);
  }
}

// A control that notifies its parent when told to and keeps the answer it got back.
enum { kSendNotify = WM_APP + 1, kSenderId = 77 };
const char kSenderClass[] = "UxTestNotifySender";

// The answer is kept in the window's own user data, where the test reads it after the send
// returns. The header can live on the stack because SendMessageA comes back only once the parent
// has handled it.
LRESULT CALLBACK SenderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSendNotify) {
    NMHDR header = {hwnd, kSenderId, static_cast<UINT>(NM_CUSTOMDRAW)};
    LRESULT answer = SendMessageA(GetParent(hwnd), WM_NOTIFY, kSenderId,
                                  reinterpret_cast<LPARAM>(&header));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, answer);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// For a child window the menu argument carries the control identifier, hence the cast of
// kSenderId.
HWND MakeSender(HWND parent) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = SenderProc;
  wc.hInstance = ThisModule();
  wc.lpszClassName = kSenderClass;
  RegisterClassA(&wc);  // a second registration fails harmlessly
  return CreateWindowExA(0, kSenderClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSenderId)),
                         ThisModule(), nullptr);
}

TEST_F(ChildTest, OnNotifyAnswerReachesTheSendingControl) {
  RecordingChild* child = MakeChild();
  HWND sender = MakeSender(child->Handle());
  ASSERT_TRUE(sender);

  // A nonzero answer, so it can't be mistaken for the zero that a new window's user data starts
  // with.
  child->answers.Set("OnNotify", CDRF_NOTIFYITEMDRAW);
  SendMessageA(sender, kSendNotify, 0, 0);
  EXPECT_EQ(CDRF_NOTIFYITEMDRAW, GetWindowLongPtrA(sender, GWLP_USERDATA));
  ASSERT_EQ(1, log_.Count("OnNotify"));
  EXPECT_EQ(static_cast<WPARAM>(kSenderId), log_.Last("OnNotify")->wParam);

  // Without an answer of its own the child answers as DefWindowProcA does.
  RecordingChild* plain = new RecordingChild(&log_);
  ASSERT_EQ(1, plain->Create(parent_.get(), &kChildRect, WS_VISIBLE, 0));
  HWND plainSender = MakeSender(plain->Handle());
  // The expected answer is 0, which is also the initial value; presetting -1 proves that the
  // sender really stored an answer.
  SetWindowLongPtrA(plainSender, GWLP_USERDATA, -1);
  SendMessageA(plainSender, kSendNotify, 0, 0);
  EXPECT_EQ(0, GetWindowLongPtrA(plainSender, GWLP_USERDATA));
  // This second child is not in `child_`, so TearDown doesn't cover it: the test ends both window
  // and object itself.
  DestroyWindow(plain->Handle());
  delete plain;
}

TEST_F(ChildTest, NullRectangleGivesAHiddenChildAtOriginWithZeroSize) {
  RecordingChild* child = MakeChild(nullptr, 0);
  HWND hwnd = child->Handle();
  ASSERT_TRUE(IsWindow(hwnd));
  RECT r;
  GetWindowRect(hwnd, &r);
  // GetWindowRect reports screen coordinates; the corner is converted to the parent's client area,
  // where the origin is expected.
  POINT origin = {r.left, r.top};
  ScreenToClient(parent_.get(), &origin);
  EXPECT_EQ(0, origin.x);
  EXPECT_EQ(0, origin.y);
  EXPECT_EQ(0, r.right - r.left);
  EXPECT_EQ(0, r.bottom - r.top);
  LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_FALSE(style & WS_VISIBLE);
  EXPECT_EQ(parent_.get(), GetParent(hwnd));
  EXPECT_EQ(0, GetDlgCtrlID(hwnd));  // no control identifier
}

TEST_F(ChildTest, VisibleStyleShowsTheChildAtItsRectangle) {
  RecordingChild* child = MakeChild(&kChildRect, WS_VISIBLE);
  HWND hwnd = child->Handle();
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE);
  RECT r;
  GetWindowRect(hwnd, &r);
  // Treats the rectangle as two points and maps them from the screen (null) to the parent's client
  // area, so it compares directly with kChildRect.
  MapWindowPoints(nullptr, parent_.get(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(kChildRect.left, r.left);
  EXPECT_EQ(kChildRect.top, r.top);
  EXPECT_EQ(kChildRect.right, r.right);
  EXPECT_EQ(kChildRect.bottom, r.bottom);
}

TEST_F(ChildTest, ClassIsRegisteredOnceWithItsAttributes) {
  MakeChild();
  // A second child while the class is already registered: its creation, and the explicit
  // registration after it, must still report 1.
  RecordingChild second(&log_);
  EXPECT_EQ(1, second.Create(parent_.get(), nullptr, 0, 0));
  EXPECT_EQ(1, RegisterChildClass());
  WNDCLASSA wc;
  ASSERT_TRUE(GetClassInfoA(ThisModule(), kChildClassName, &wc));
  EXPECT_EQ(0u, wc.style);
  EXPECT_EQ(0, wc.cbClsExtra);
  EXPECT_EQ(4, wc.cbWndExtra);
  EXPECT_EQ(nullptr, wc.hIcon);
  // LoadCursorA returns the same shared handle for a system cursor each time, so comparing handles
  // is enough.
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), wc.hCursor);
  EXPECT_EQ(nullptr, wc.hbrBackground);
  // `second` is a local object, so its window is destroyed while the object still exists.
  DestroyWindow(second.Handle());
}

TEST_F(ChildTest, OnCreateFailingFailsTheCreation) {
  child_ = new RecordingChild(&log_);
  child_->answers.Set("OnCreate", kCreateFailed);
  EXPECT_EQ(0, child_->Create(parent_.get(), &kChildRect, WS_VISIBLE, 0));
  // A failed creation must not delete the object either; it stays in `child_` for TearDown.
  EXPECT_EQ(0, log_.Count("~"));
  // As for frames: no handler runs after a failed OnCreate, and no handle is kept.
  EXPECT_EQ(0, log_.Count("OnDestroy"));
  EXPECT_EQ(nullptr, child_->Handle());
}

TEST_F(ChildTest, DestroyingTheWindowLeavesTheObjectToItsCreator) {
  RecordingChild* child = MakeChild();
  // Ends the window alone: OnDestroy is logged but no destructor, which follows only with the
  // explicit delete below.
  DestroyWindow(child->Handle());
  EXPECT_EQ(1, log_.Count("OnDestroy"));
  EXPECT_EQ(0, log_.Count("~"));
  delete child_;
  child_ = nullptr;
  EXPECT_EQ(1, log_.Count("~"));
}

TEST_F(ChildTest, ChildOfAFrameOutlivesTheFrame) {
  // A log of its own keeps the frame's "~" apart from the child's, as both objects log their
  // destructors under that name.
  CallLog frameLog;
  RecordingFrame* frame = new RecordingFrame(&frameLog);
  RECT rect = {0, 0, 200, 100};
  ASSERT_EQ(1, frame->Create(nullptr, WS_POPUP, &rect, "owner"));
  child_ = new RecordingChild(&log_);
  ASSERT_EQ(1, child_->Create(frame->Handle(), &kChildRect, WS_VISIBLE, 0));
  // Destroying the frame's window also destroys its child windows. The frame object goes with its
  // window, so the test has no delete for it, while the child object remains for TearDown.
  DestroyWindow(frame->Handle());
  EXPECT_EQ(1, frameLog.Count("~"));
  EXPECT_EQ(1, log_.Count("OnDestroy"));
  EXPECT_EQ(0, log_.Count("~"));
}

// An owner that frees its page before the window goes (a frame deleting its pages in its
// destructor) must not leave the window pointing at freed memory.
TEST_F(ChildTest, DeletingTheObjectFirstDetachesItFromItsWindow) {
  RecordingChild* child = MakeChild();
  // Saved now, because the object can't be asked for its handle once it is deleted.
  HWND hwnd = child->Handle();
  delete child_;
  child_ = nullptr;
  // Discards what the deletion itself logged, so whatever appears afterwards would have come
  // through the window that is left.
  log_.Clear();
  SendMessageA(hwnd, WM_COMMAND, 1, 0);
  DestroyWindow(hwnd);
  EXPECT_TRUE(log_.Empty());
}

}  // namespace
