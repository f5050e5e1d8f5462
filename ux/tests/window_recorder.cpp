// The recording subclasses, the plain parent window and the WM_NCDESTROY watch.
#include "window_recorder.h"

#include "module.h"

namespace uxtest {

int CallLog::Count(const std::string& handler) const {
  int count = 0;
  for (const Call& call : calls_) count += call.handler == handler;
  return count;
}

// Searches from the newest call back. The pointer leads into the log's own vector, so a later Add
// or Clear can invalidate it.
const Call* CallLog::Last(const std::string& handler) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->handler == handler) return &*it;
  }
  return nullptr;
}

std::vector<std::string> CallLog::Handlers() const {
  std::vector<std::string> handlers;
  for (const Call& call : calls_) handlers.push_back(call.handler);
  return handlers;
}

// The return value tells an answer of 0 from no answer at all; without one, *answer is left as it
// was.
bool Answers::Get(const std::string& handler, LRESULT* answer) const {
  auto it = answers_.find(handler);
  if (it == answers_.end()) return false;
  *answer = it->second;
  return true;
}

// Records the call, then answers as the test said or as the base class does.
#define PW_RECORD(Class, Base, Name)                     \
  LRESULT Class::Name(WPARAM w, LPARAM l) {              \
    log_->Add(#Name, w, l);                              \
    DestroyIfAsked(#Name);                               \
    LRESULT answer = 0;                                  \
    if (answers.Get(#Name, &answer)) return answer;      \
    return Base::Name(w, l);                             \
  }

// DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so the handlers those reach
// run nested inside the one that asked.
void RecordingFrame::DestroyIfAsked(const char* handler) {
  if (destroyIn == handler) DestroyWindow(Handle());
}

// Does nothing; it exists so that PW_RECORD can expand for this class too.
void RecordingChild::DestroyIfAsked(const char*) {}

// Written out rather than made by PW_RECORD because the handle and user data must be noted first,
// before DestroyIfAsked can end the window.
LRESULT RecordingFrame::OnCreate(WPARAM w, LPARAM l) {
  handleInOnCreate = Handle();
  userDataInOnCreate = GetWindowLongPtrA(Handle(), GWLP_USERDATA);
  log_->Add("OnCreate", w, l);
  DestroyIfAsked("OnCreate");
  LRESULT answer = 0;
  if (answers.Get("OnCreate", &answer)) return answer;
  return UxFrame::OnCreate(w, l);
}
// The logged name is the method's own name as text, so Count, Last, Answers and destroyIn must
// spell it the same way. A set answer keeps the base handler from running.
PW_RECORD(RecordingFrame, UxFrame, OnCommand)
PW_RECORD(RecordingFrame, UxFrame, OnMouseMove)
PW_RECORD(RecordingFrame, UxFrame, OnLButtonDown)
PW_RECORD(RecordingFrame, UxFrame, OnLButtonUp)
PW_RECORD(RecordingFrame, UxFrame, OnRButtonDown)
PW_RECORD(RecordingFrame, UxFrame, OnRButtonUp)
PW_RECORD(RecordingFrame, UxFrame, OnSize)
PW_RECORD(RecordingFrame, UxFrame, OnGetMinMaxInfo)
PW_RECORD(RecordingFrame, UxFrame, OnNcHitTest)
PW_RECORD(RecordingFrame, UxFrame, OnTimer)
PW_RECORD(RecordingFrame, UxFrame, OnNcDestroy)
PW_RECORD(RecordingFrame, UxFrame, OnDestroy)
PW_RECORD(RecordingFrame, UxFrame, OnNotify)
PW_RECORD(RecordingFrame, UxFrame, OnClose)
PW_RECORD(RecordingFrame, UxFrame, OnEraseBkgnd)

LRESULT RecordingFrame::OnPaint(HDC hdc) {
  // The device context goes into the log as wParam. Answers are not consulted for painting, here
  // or in RecordingChild.
  log_->Add("OnPaint", reinterpret_cast<WPARAM>(hdc), 0);
  if (destroyIn == "OnPaint") {
    DestroyWindow(Handle());
    return 0;  // the base's fill needs the window
  }
  return UxFrame::OnPaint(hdc);
}

PW_RECORD(RecordingChild, UxChild, OnCreate)
PW_RECORD(RecordingChild, UxChild, OnMouseMove)
PW_RECORD(RecordingChild, UxChild, OnLButtonDown)
PW_RECORD(RecordingChild, UxChild, OnLButtonUp)
PW_RECORD(RecordingChild, UxChild, OnRButtonDown)
PW_RECORD(RecordingChild, UxChild, OnRButtonUp)
PW_RECORD(RecordingChild, UxChild, OnDrawItem)
PW_RECORD(RecordingChild, UxChild, OnSize)
PW_RECORD(RecordingChild, UxChild, OnDestroy)
PW_RECORD(RecordingChild, UxChild, OnCommand)
PW_RECORD(RecordingChild, UxChild, OnNotify)
PW_RECORD(RecordingChild, UxChild, OnHScroll)
PW_RECORD(RecordingChild, UxChild, OnVScroll)

LRESULT RecordingChild::OnPaint(HDC hdc) {
  log_->Add("OnPaint", reinterpret_cast<WPARAM>(hdc), 0);
  return UxChild::OnPaint(hdc);
}

#undef PW_RECORD

PlainParent::PlainParent()
    : hwnd_(CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                            nullptr, nullptr, ThisModule(), nullptr)) {}

PlainParent::~PlainParent() {
  // A test may already have destroyed the window itself.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

namespace {
// Proc is a plain callback with no object passed to it, and the window's user data is the very
// value being watched, so the watch is found through this pointer.
NcDestroyWatch* g_watch = nullptr;  // one watch at a time
}

// The pointer is set before the procedure is swapped, since Proc relies on it from its first
// message. The watch must stay alive until WM_NCDESTROY has passed.
NcDestroyWatch::NcDestroyWatch(HWND hwnd) {
  g_watch = this;
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
}

LRESULT CALLBACK NcDestroyWatch::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The local copy is still needed for the forwarding call after g_watch is cleared.
  NcDestroyWatch* watch = g_watch;
  if (message == WM_NCDESTROY) {
    watch->seen_ = true;
    // Read before the message is passed on, while the original procedure has not yet had a chance
    // to change it.
    watch->userData_ = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    g_watch = nullptr;
  }
  return CallWindowProcA(watch->original_, hwnd, message, wParam, lParam);
}

}  // namespace uxtest
