// Helpers of the in-process page tests: a plain parent for a page, corvane.ini beside this
// program, and a watcher that reads and dismisses the message boxes a page shows.
#ifndef PW_CONFIGAPP_TESTS_PAGE_TEST_SUPPORT_H
#define PW_CONFIGAPP_TESTS_PAGE_TEST_SUPPORT_H

#include <windows.h>

#include <string>
#include <vector>

namespace pagetest {

// The directory of this test program, with its final backslash.
std::string ProgramDir();

// corvane.ini beside this program, removed (file or folder) at construction and at the end.
class SettingsFile {
 public:
  SettingsFile();
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  void Set(const char* section, const char* key, const std::string& value) const;
  std::string Get(const char* section, const char* key) const;  // "<absent>" when missing
  // A folder in the file's place: nothing can be written, everything reads as defaults.
  void MakeUnwritable() const;
  const std::string& Path() const { return path_; }

 private:
  void Remove() const;
  std::string path_;
};

// A popup of a plain class to hold a page, as the frame would.
class PageParent {
 public:
  PageParent();
  ~PageParent();
  PageParent(const PageParent&) = delete;
  PageParent& operator=(const PageParent&) = delete;
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;  // owned
};

struct SeenBox {
  std::string caption;
  std::string text;
  bool ownedByPage = false;  // owned by the watcher's window (its top-level window)
};

// While alive, a second thread answers every message box of this thread with OK, noting
// its caption, text and owner.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(HWND expectedOwner);
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // The boxes answered so far (stops the watching first).
  std::vector<SeenBox> Boxes();

 private:
  static DWORD WINAPI Watch(void* self);
  DWORD threadId_;
  HWND owner_;
  HANDLE thread_;
  volatile LONG stop_;
  CRITICAL_SECTION lock_;
  std::vector<SeenBox> boxes_;
};

// What each window created on this thread while alive asked for, read as CreateWindowEx
// hands it over (Wine drops some styles of controls afterwards).
struct CreatedWindow {
  HWND parent;
  std::string className;
  int id;
  std::string text;
  DWORD style;
  DWORD exStyle;
  int x, y, width, height;
};

class CreationRecorder {
 public:
  CreationRecorder();
  ~CreationRecorder();
  CreationRecorder(const CreationRecorder&) = delete;
  CreationRecorder& operator=(const CreationRecorder&) = delete;
  // Those made as children of `parent`, in creation order.
  std::vector<CreatedWindow> ChildrenOf(HWND parent) const;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  HHOOK hook_;
  std::vector<CreatedWindow> windows_;
};

// The window's class name, text and the rectangle in its parent's client coordinates.
std::string ClassOf(HWND hwnd);
std::string TextOf(HWND hwnd);
RECT RectInParent(HWND hwnd);
// "l,t,r,b"
std::string Describe(const RECT& r);
// The entries of a combo box, separated by "|".
std::string ComboEntries(HWND combo);

}  // namespace pagetest

#endif
