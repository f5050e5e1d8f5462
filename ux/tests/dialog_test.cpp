// UxDialog: binding the object at WM_INITDIALOG, the lookup through the binding control
// (planted texts give no object), routing, auto-delete and DoModal.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "data/test_dialogs.h"
#include "module.h"
#include "ux_dialog.h"
#include "ux_dialog_binding.h"

namespace {

// One log entry. The destructor logs itself as "~" with zero arguments, so a test can check
// deletion, and its order among the handlers, in the same list.
struct Call {
  std::string handler;
  WPARAM wParam;
  LPARAM lParam;
};

// Records every handler call into a log that outlives it; answers `answer` from each.
class RecordingDialog : public UxDialog {
 public:
  // With the default 0 the window leaves the object alone, as objects on a test's stack require;
  // pass 1 only for one made with new.
  RecordingDialog(std::vector<Call>* log, int32_t autoDelete = 0)
      : UxDialog(autoDelete), log_(log) {}
  ~RecordingDialog() override { log_->push_back(Call{"~", 0, 0}); }
  INT_PTR answer = 5;
  // -2 means "do not end": no command is posted and OnCommand leaves the dialog open, so -2 cannot
  // itself serve as a tested result.
  INT_PTR endWith = -2;  // OnInitDialog posts a command that ends the dialog with this

  INT_PTR OnInitDialog(WPARAM w, LPARAM l) override {
    Add("OnInitDialog", w, l);
    // Posted, not sent, so the command waits in the queue until the modal loop runs, after
    // WM_INITDIALOG has been answered. Handle() must be set by now.
    if (endWith != -2) PostMessageA(Handle(), WM_COMMAND, IDOK, 0);
    // The one handler that returns the base class's result instead of `answer`.
    return UxDialog::OnInitDialog(w, l);
  }
  INT_PTR OnCommand(WPARAM w, LPARAM l) override {
    Add("OnCommand", w, l);
    // Only IDOK ends the dialog; the 1000 sent by the fixture's Command does not.
    if (endWith != -2 && LOWORD(w) == IDOK) EndDialog(Handle(), endWith);
    return answer;
  }
  INT_PTR OnSize(WPARAM w, LPARAM l) override { return Add("OnSize", w, l); }
  INT_PTR OnEraseBkgnd(WPARAM w, LPARAM l) override { return Add("OnEraseBkgnd", w, l); }
  INT_PTR OnDestroy(WPARAM w, LPARAM l) override { return Add("OnDestroy", w, l); }
  INT_PTR OnNotify(WPARAM w, LPARAM l) override { return Add("OnNotify", w, l); }
  INT_PTR OnDrawItem(WPARAM w, LPARAM l) override { return Add("OnDrawItem", w, l); }
  INT_PTR OnCtlColorEdit(WPARAM w, LPARAM l) override { return Add("OnCtlColorEdit", w, l); }

 private:
  // Reads `answer` at the time of the call, so a test can change it between messages.
  INT_PTR Add(const char* handler, WPARAM w, LPARAM l) {
    log_->push_back(Call{handler, w, l});
    return answer;
  }
  std::vector<Call>* log_;  // not owned
};

// The address in decimal, the form the binding control's text must have: an object at 0x1000 gives
// "4096".
std::string AddressText(const void* object) {
  return std::to_string(reinterpret_cast<uintptr_t>(object));
}

// Cuts the text at 63 characters, ample for an address, which has at most 20 digits in 64 bits.
std::string TextOf(HWND hwnd) {
  char text[64] = "";
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

// The log and the windows outlive the test body. A dialog object on a test's stack is therefore
// gone, its "~" logged, before TearDown destroys its window, and the messages of that destruction
// must not reach the dead object.
class DialogTest : public ::testing::Test {
 protected:
  // A modeless dialog of the template with `object` as initialisation parameter.
  HWND Open(UxDialog* object, int templateId = IDD_PLAIN) {
    // WM_INITDIALOG is sent inside this call with the object as lParam, so the object is bound by
    // the time Open returns.
    HWND hwnd = CreateDialogParamA(ThisModule(), MAKEINTRESOURCEA(templateId), nullptr,
                                   UxDialog::DialogProc, reinterpret_cast<LPARAM>(object));
    EXPECT_TRUE(hwnd);
    opened_.push_back(hwnd);
    return hwnd;
  }
  void TearDown() override {
    for (HWND hwnd : opened_) {
      // Skips windows a test has destroyed itself, and the null left by a failed creation.
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
  }
  // A command through the procedure itself: its result is the procedure's own.
  static INT_PTR Command(HWND hwnd) { return UxDialog::DialogProc(hwnd, WM_COMMAND, 1000, 0); }
  int Count(const std::string& handler) const {
    int count = 0;
    for (const Call& call : log_) count += call.handler == handler;
    return count;
  }
  std::vector<Call> log_;
  std::vector<HWND> opened_;
};

TEST_F(DialogTest, InitDialogBindsTheObjectThroughAHiddenControl) {
  RecordingDialog dialog(&log_);
  HWND hwnd = Open(&dialog);
  EXPECT_EQ(hwnd, dialog.Handle());
  ASSERT_EQ(1, Count("OnInitDialog"));
  // Index 0 matters: the first thing logged must be the call that carries the object, so no
  // earlier message may have reached it.
  EXPECT_EQ(reinterpret_cast<LPARAM>(&dialog), log_[0].lParam);

  HWND binding = GetDlgItem(hwnd, kBindingControlId);
  ASSERT_TRUE(binding);
  char className[32] = "";
  GetClassNameA(binding, className, sizeof(className));
  EXPECT_STRCASEEQ("Static", className);
  // Equality, not a bit test: WS_VISIBLE or any other extra style bit would fail here.
  EXPECT_EQ(static_cast<LONG>(WS_CHILD), GetWindowLongA(binding, GWL_STYLE));
  RECT r;
  GetWindowRect(binding, &r);
  EXPECT_EQ(0, r.right - r.left);
  EXPECT_EQ(0, r.bottom - r.top);
  EXPECT_EQ(AddressText(&dialog), TextOf(binding));
}

TEST_F(DialogTest, HandledMessagesReturnTheirHandlersResult) {
  struct Case {
    UINT message;
    const char* handler;
  };
  static const Case kCases[] = {
      {WM_COMMAND, "OnCommand"},   {WM_SIZE, "OnSize"},         {WM_ERASEBKGND, "OnEraseBkgnd"},
      {WM_NOTIFY, "OnNotify"},     {WM_DRAWITEM, "OnDrawItem"}, {WM_CTLCOLOREDIT, "OnCtlColorEdit"},
  };
  RecordingDialog dialog(&log_);
  HWND hwnd = Open(&dialog);
  // Differs from the default 5, so the result must come from the handler's current answer.
  dialog.answer = 0x55;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.handler);
    log_.clear();
    // 17 and 23 are not valid handles or pointers for these messages. That works because the
    // recording handlers store their arguments without using them.
    EXPECT_EQ(0x55, UxDialog::DialogProc(hwnd, c.message, 17, 23));
    ASSERT_EQ(1u, log_.size());
    EXPECT_EQ(c.handler, log_[0].handler);
    EXPECT_EQ(17u, log_[0].wParam);
    EXPECT_EQ(23, log_[0].lParam);
  }
  log_.clear();
  EXPECT_EQ(0, UxDialog::DialogProc(hwnd, WM_TIMER, 1, 0));  // not handled
  EXPECT_TRUE(log_.empty());
}

// Any program can set the control's text: a number that is not this dialog's own object
// must never be called as one.
TEST_F(DialogTest, PlantedOrBrokenBindingTextGivesNoObject) {
  RecordingDialog mine(&log_);
  RecordingDialog other(&log_);
  HWND hwnd = Open(&mine);
  HWND otherHwnd = Open(&other);
  HWND binding = GetDlgItem(hwnd, kBindingControlId);
  // Different answers show which object was called: 1 is this dialog's, 2 the other's.
  mine.answer = 1;
  other.answer = 2;

  const std::string kTexts[] = {
      AddressText(&other),                      // a live object, but another dialog's
      "12345",                                  // a made-up address
      AddressText(&mine) + "x",                 // not a number
      " " + AddressText(&mine),
      "",
      "99999999999999999999999999",             // too large for an address
  };
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    log_.clear();
    SetWindowTextA(binding, text.c_str());
    // Both objects write to the same log, so an empty one proves that neither was called.
    EXPECT_EQ(0, Command(hwnd));
    EXPECT_TRUE(log_.empty());
  }
  // The other dialog still finds its own; the true text makes this one work again.
  EXPECT_EQ(2, Command(otherHwnd));
  // No new WM_INITDIALOG is needed: the text is looked up again for each message, so restoring it
  // is enough.
  SetWindowTextA(binding, AddressText(&mine).c_str());
  EXPECT_EQ(1, Command(hwnd));
}

TEST_F(DialogTest, NoBindingControlOrNoObjectMeansNothingIsCalled) {
  RecordingDialog dialog(&log_);
  HWND hwnd = Open(&dialog);
  // The object is still alive and knows its window; just the control that leads from the window to
  // it is gone.
  DestroyWindow(GetDlgItem(hwnd, kBindingControlId));
  log_.clear();
  EXPECT_EQ(0, Command(hwnd));
  EXPECT_TRUE(log_.empty());

  HWND bare = Open(nullptr);  // WM_INITDIALOG without an object answers 0
  EXPECT_EQ(nullptr, GetDlgItem(bare, kBindingControlId));
  EXPECT_EQ(0, Command(bare));
}

TEST_F(DialogTest, ABindingControlOfTheTemplateIsUsed) {
  RecordingDialog dialog(&log_);
  HWND hwnd = Open(&dialog, IDD_WITH_BINDING);
  int bindings = 0;
  // Walks all children because GetDlgItem returns just the first match and would hide a second
  // control with the same id.
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    bindings += GetDlgCtrlID(child) == kBindingControlId;
  }
  EXPECT_EQ(1, bindings);
  EXPECT_EQ(AddressText(&dialog), TextOf(GetDlgItem(hwnd, kBindingControlId)));
  EXPECT_EQ(5, Command(hwnd));
}

TEST_F(DialogTest, AutoDeleteFreesTheObjectWithItsWindowOnce) {
  RecordingDialog* dialog = new RecordingDialog(&log_, 1);
  HWND hwnd = Open(dialog);
  log_.clear();
  DestroyWindow(hwnd);
  // Exactly two entries in this order: OnDestroy still runs on the live object, then it is freed,
  // once. A stack object here would be deleted wrongly.
  ASSERT_EQ(2u, log_.size());
  EXPECT_EQ("OnDestroy", log_[0].handler);
  EXPECT_EQ("~", log_[1].handler);
}

TEST_F(DialogTest, WithoutAutoDeleteTheObjectOutlivesItsWindow) {
  RecordingDialog dialog(&log_, 0);
  HWND hwnd = Open(&dialog);
  log_.clear();
  DestroyWindow(hwnd);
  EXPECT_EQ(1, Count("OnDestroy"));
  // Checked while `dialog` is in scope; its own destructor logs "~" later, when the test body
  // ends.
  EXPECT_EQ(0, Count("~"));
}

TEST_F(DialogTest, DeletedObjectIsNotFoundByItsLiveWindow) {
  RecordingDialog* dialog = new RecordingDialog(&log_);
  HWND hwnd = Open(dialog);
  // The window stays open without its object until TearDown. Had the command still been routed,
  // the result would be 5 and the log would have an entry.
  delete dialog;
  log_.clear();
  EXPECT_EQ(0, Command(hwnd));
  EXPECT_TRUE(log_.empty());
}

TEST_F(DialogTest, DoModalReturnsWhatTheDialogEndedWith) {
  RecordingDialog dialog(&log_);
  // Must be set before DoModal, or nothing would end the modal loop. OnInitDialog posts IDOK,
  // OnCommand calls EndDialog with 7, and DoModal returns that 7 once the window is destroyed.
  dialog.endWith = 7;
  EXPECT_EQ(7, dialog.DoModal(nullptr, ThisModule(), IDD_PLAIN));
  EXPECT_EQ(1, Count("OnInitDialog"));
  EXPECT_EQ(1, Count("OnDestroy"));
  EXPECT_EQ(0, Count("~"));
}

TEST(DialogAddress, OnlyPlainDecimalNumbersThatFitAreAddresses) {
  struct Case {
    std::string text;
    bool ok;
    uintptr_t value;
  };
  // The largest address must pass and the next number fail. The cast widens before adding 1: with
  // 32-bit pointers the texts are 4294967295 and 4294967296.
  const Case kCases[] = {
      {"0", true, 0},
      {"1234", true, 1234},
      {std::to_string(UINTPTR_MAX), true, UINTPTR_MAX},
      {std::to_string(static_cast<unsigned long long>(UINTPTR_MAX) + 1), false, 0},
      {"", false, 0},
      {"12a", false, 0},
      {"-1", false, 0},
      {"+1", false, 0},
      {" 1", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // A starting value that no row expects, so a parse that reports success without storing its
    // result is caught. After a failure the value is not checked.
    uintptr_t value = 0xdead;
    EXPECT_EQ(c.ok, ParseAddress(c.text.c_str(), &value));
    if (c.ok) {
      EXPECT_EQ(c.value, value);
    }
  }
  uintptr_t value = 0;
  EXPECT_FALSE(ParseAddress(nullptr, &value));
}

}  // namespace
