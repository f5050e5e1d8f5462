// Test subclasses of UxFrame and UxChild that record which handler each message reached,
// with what, into a log that outlives them, and answer what the test tells them to.
#ifndef PW_UX_TESTS_WINDOW_RECORDER_H
#define PW_UX_TESTS_WINDOW_RECORDER_H

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ux_child.h"
#include "ux_frame.h"

namespace uxtest {

struct Call {
  std::string handler;  // "OnCommand", ..., "~" for the destructor
  WPARAM wParam;
  LPARAM lParam;
};

// Lives in the test, so it can be read after the object is freed.
class CallLog {
 public:
  void Add(const char* handler, WPARAM wParam = 0, LPARAM lParam = 0) {
    calls_.push_back(Call{handler, wParam, lParam});
  }
  int Count(const std::string& handler) const;
  const Call* Last(const std::string& handler) const;  // null when never called
  std::vector<std::string> Handlers() const;
  void Clear() { calls_.clear(); }
  bool Empty() const { return calls_.empty(); }

 private:
  std::vector<Call> calls_;
};

// Answers the test sets per handler; a handler without one answers as its base class.
class Answers {
 public:
  void Set(const std::string& handler, LRESULT answer) { answers_[handler] = answer; }
  bool Get(const std::string& handler, LRESULT* answer) const;

 private:
  std::map<std::string, LRESULT> answers_;
};

class RecordingFrame : public UxFrame {
 public:
  explicit RecordingFrame(CallLog* log) : log_(log) {}
  ~RecordingFrame() override { log_->Add("~"); }
  Answers answers;

  LRESULT OnCreate(WPARAM w, LPARAM l) override;
  LRESULT OnCommand(WPARAM w, LPARAM l) override;
  LRESULT OnMouseMove(WPARAM w, LPARAM l) override;
  LRESULT OnLButtonDown(WPARAM w, LPARAM l) override;
  LRESULT OnLButtonUp(WPARAM w, LPARAM l) override;
  LRESULT OnRButtonDown(WPARAM w, LPARAM l) override;
  LRESULT OnRButtonUp(WPARAM w, LPARAM l) override;
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnSize(WPARAM w, LPARAM l) override;
  LRESULT OnGetMinMaxInfo(WPARAM w, LPARAM l) override;
  LRESULT OnNcHitTest(WPARAM w, LPARAM l) override;
  LRESULT OnTimer(WPARAM w, LPARAM l) override;
  LRESULT OnNcDestroy(WPARAM w, LPARAM l) override;
  LRESULT OnDestroy(WPARAM w, LPARAM l) override;
  LRESULT OnNotify(WPARAM w, LPARAM l) override;
  LRESULT OnClose(WPARAM w, LPARAM l) override;
  LRESULT OnEraseBkgnd(WPARAM w, LPARAM l) override;

  // The handler that destroys its own window after recording ("" for none).
  std::string destroyIn;

  // What OnCreate saw: its own handle and the window's user data.
  HWND handleInOnCreate = nullptr;
  LONG_PTR userDataInOnCreate = 0;

 private:
  void DestroyIfAsked(const char* handler);
  CallLog* log_;  // not owned
};

class RecordingChild : public UxChild {
 public:
  explicit RecordingChild(CallLog* log) : log_(log) {}
  ~RecordingChild() override { log_->Add("~"); }
  Answers answers;

  LRESULT OnCreate(WPARAM w, LPARAM l) override;
  LRESULT OnMouseMove(WPARAM w, LPARAM l) override;
  LRESULT OnLButtonDown(WPARAM w, LPARAM l) override;
  LRESULT OnLButtonUp(WPARAM w, LPARAM l) override;
  LRESULT OnRButtonDown(WPARAM w, LPARAM l) override;
  LRESULT OnRButtonUp(WPARAM w, LPARAM l) override;
  LRESULT OnPaint(HDC hdc) override;
  LRESULT OnDrawItem(WPARAM w, LPARAM l) override;
  LRESULT OnSize(WPARAM w, LPARAM l) override;
  LRESULT OnDestroy(WPARAM w, LPARAM l) override;
  LRESULT OnCommand(WPARAM w, LPARAM l) override;
  LRESULT OnNotify(WPARAM w, LPARAM l) override;
  LRESULT OnHScroll(WPARAM w, LPARAM l) override;
  LRESULT OnVScroll(WPARAM w, LPARAM l) override;

 private:
  void DestroyIfAsked(const char* handler);
  CallLog* log_;  // not owned
};

// A parent window of a plain class for children under test; destroyed with the object.
class PlainParent {
 public:
  PlainParent();
  ~PlainParent();
  PlainParent(const PlainParent&) = delete;
  PlainParent& operator=(const PlainParent&) = delete;
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;  // owned
};

// Subclasses a window to note its user data as WM_NCDESTROY arrives, before the framework's
// procedure sees the message.
class NcDestroyWatch {
 public:
  explicit NcDestroyWatch(HWND hwnd);
  bool Seen() const { return seen_; }
  LONG_PTR UserData() const { return userData_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  WNDPROC original_;
  bool seen_ = false;
  LONG_PTR userData_ = -1;
};

}  // namespace uxtest

#endif
