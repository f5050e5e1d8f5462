// Helpers of the in-process page tests.
#include "page_test_support.h"

#include "environment.h"
#include "settings.h"

namespace pagetest {

// SettingsFile appends the file name to this result without a separator, so the path is right only
// because the directory ends in a backslash.
std::string ProgramDir() {
  char directory[MAX_PATH];
  GetModuleDirectory(nullptr, directory);
  return directory;
}

// The path has to be a full one: the profile functions look for a bare file name in the Windows
// directory. Removing first drops whatever an aborted run left behind.
SettingsFile::SettingsFile() : path_(ProgramDir() + kSettingsFileName) { Remove(); }

SettingsFile::~SettingsFile() { Remove(); }

// Both calls are tried because either a file or the folder from MakeUnwritable may hold the name.
// Each fails harmlessly on the other kind or on nothing, so the results are ignored.
void SettingsFile::Remove() const {
  DeleteFileA(path_.c_str());
  RemoveDirectoryA(path_.c_str());
}

void SettingsFile::Set(const char* section, const char* key, const std::string& value) const {
  WritePrivateProfileStringA(section, key, value.c_str(), path_.c_str());
}

// The default "<absent>" lets a test tell a missing key from one that is present but empty. Values
// are cut at 1023 characters.
std::string SettingsFile::Get(const char* section, const char* key) const {
  char value[1024];
  GetPrivateProfileStringA(section, key, "<absent>", value, sizeof value, path_.c_str());
  return value;
}

// A file of that name would make CreateDirectoryA fail, hence the removal first. The folder stays
// until the destructor removes it.
void SettingsFile::MakeUnwritable() const {
  Remove();
  CreateDirectoryA(path_.c_str(), nullptr);
}

PageParent::PageParent()
    : hwnd_(CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 420, 280,
                            nullptr, nullptr, nullptr, nullptr)) {}

// A test may already have destroyed the window itself.
PageParent::~PageParent() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

// Must be constructed on the thread that will show the boxes, since that thread's id is what Watch
// searches.
MessageBoxWatcher::MessageBoxWatcher(HWND expectedOwner)
    : threadId_(GetCurrentThreadId()), owner_(expectedOwner), thread_(nullptr), stop_(0) {
  // The lock must exist before the thread starts, because Watch may enter it at once.
  InitializeCriticalSection(&lock_);
  thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

// Boxes() is called for its side effect of joining the thread, so that the lock is not deleted
// while Watch can still use it.
MessageBoxWatcher::~MessageBoxWatcher() {
  Boxes();
  DeleteCriticalSection(&lock_);
}

// The first call stops and joins the thread; later ones only return the same list. A box shown
// after the first call is no longer answered and would block its thread.
std::vector<SeenBox> MessageBoxWatcher::Boxes() {
  if (thread_) {
    InterlockedExchange(&stop_, 1);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  EnterCriticalSection(&lock_);
  std::vector<SeenBox> copy = boxes_;
  LeaveCriticalSection(&lock_);
  return copy;
}

namespace {

struct Search {
  HWND found;
};

// "#32770" is the system's dialog class, which message boxes share with other dialogs. Returning
// FALSE ends the enumeration at the first match.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM data) {
  if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770") {
    reinterpret_cast<Search*>(data)->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Takes the first Static that has text; one without, such as a box's icon, is passed over.
BOOL CALLBACK FindText(HWND hwnd, LPARAM data) {
  std::string* text = reinterpret_cast<std::string*>(data);
  if (ClassOf(hwnd) == "Static" && !TextOf(hwnd).empty()) {
    *text = TextOf(hwnd);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Polls every 5 ms. Caption, text and owner are read before the box is answered, since they vanish
// with it.
DWORD WINAPI MessageBoxWatcher::Watch(void* data) {
  MessageBoxWatcher* self = static_cast<MessageBoxWatcher*>(data);
  while (!self->stop_) {
    Search search = {nullptr};
    EnumThreadWindows(self->threadId_, FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      SeenBox box;
      box.caption = TextOf(search.found);
      EnumChildWindows(search.found, FindText, reinterpret_cast<LPARAM>(&box.text));
      // A child window's box is owned by its top-level window.
      box.ownedByPage = self->owner_ && GetWindow(search.found, GW_OWNER) ==
                                            GetAncestor(self->owner_, GA_ROOT);
      EnterCriticalSection(&self->lock_);
      self->boxes_.push_back(box);
      LeaveCriticalSection(&self->lock_);
      // Posted, so the box's own message loop handles it and this thread does not wait inside the
      // call.
      PostMessageA(search.found, WM_COMMAND, IDOK, 0);
      // Until it is gone, so it is noted once.
      while (IsWindow(search.found) && !self->stop_) Sleep(5);
    }
    Sleep(5);
  }
  return 0;
}

namespace {
// A hook procedure receives no user pointer, so Hook finds its recorder here.
CreationRecorder* g_recorder = nullptr;  // one at a time
}  // namespace

// A null module is allowed because the hook covers only this thread of this process; windows made
// by other threads are not recorded.
CreationRecorder::CreationRecorder()
    : hook_(SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
  g_recorder = this;
}

CreationRecorder::~CreationRecorder() {
  if (hook_) UnhookWindowsHookEx(hook_);
  g_recorder = nullptr;
}

std::vector<CreatedWindow> CreationRecorder::ChildrenOf(HWND parent) const {
  std::vector<CreatedWindow> children;
  for (const CreatedWindow& w : windows_) {
    if (w.parent == parent) children.push_back(w);
  }
  return children;
}

// Runs before the creation is finished. The CREATESTRUCT and its strings belong to the caller, so
// the strings are copied.
LRESULT CALLBACK CreationRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_recorder) {
    const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    CreatedWindow w;
    w.parent = create->hwndParent;
    // Class names may be atoms; ours are all strings.
    w.className = HIWORD(reinterpret_cast<UINT_PTR>(create->lpszClass)) ? create->lpszClass : "#atom";
    // For a child window hMenu carries the control id; for other windows it is a menu handle and
    // this number means nothing.
    w.id = static_cast<int>(reinterpret_cast<INT_PTR>(create->hMenu));
    w.text = create->lpszName && HIWORD(reinterpret_cast<UINT_PTR>(create->lpszName))
                 ? create->lpszName
                 : "";
    w.style = static_cast<DWORD>(create->style);
    w.exStyle = create->dwExStyle;
    w.x = create->x;
    w.y = create->y;
    w.width = create->cx;
    w.height = create->cy;
    g_recorder->windows_.push_back(w);
  }
  // The result must be passed on: a nonzero answer to HCBT_CREATEWND would prevent the window from
  // being created.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string ClassOf(HWND hwnd) {
  char name[128] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string TextOf(HWND hwnd) {
  char text[1024] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// The RECT is mapped as two points, from screen to parent coordinates. Without a parent the result
// stays in screen coordinates.
RECT RectInParent(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Entries "A" and "B" give "A|B". An empty list gives "", and so does a failed count, as CB_ERR is
// negative and the loop never runs.
std::string ComboEntries(HWND combo) {
  std::string all;
  LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char entry[256] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
    if (i) all += "|";
    all += entry;
  }
  return all;
}

}  // namespace pagetest
