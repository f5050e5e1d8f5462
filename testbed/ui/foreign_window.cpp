// Finding and reading another process's windows. Window handles are shared by all
// processes; the messages used here carry texts that the system copies across.
#include "foreign_window.h"

namespace {

// Looks up windows of a process by polling and enumeration, then copies their state into plain
// structs and strings. Each search goes through VisibleTopLevelWindows, which hands a Search to
// the Collect callback and returns the matches in enumeration order. FindTopLevelWindow and
// WaitForDialog take the first acceptable match, and the readers below work on the handle a caller
// got that way. ReadCombo and ReadButton accept a null handle and return the struct's defaults.
const char kDialogClass[] = "#32770";
enum { kPollMs = 50, kTextSize = 512, kMessageBoxTextId = 0xFFFF };
enum { kWindowTextSize = 4096 };  // a message box may say several lines

struct Search {
  DWORD processId;        // 0: any
  const char* className;  // null: any
  std::vector<HWND> found;
};

// Returns TRUE for rejected windows as well as matches, since FALSE would end EnumWindows before
// the remaining windows were seen.
BOOL CALLBACK Collect(HWND hwnd, LPARAM parameter) {
  Search* search = reinterpret_cast<Search*>(parameter);
  if (!IsWindowVisible(hwnd)) return TRUE;
  if (search->processId) {
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    if (processId != search->processId) return TRUE;
  }
  if (search->className) {
    char className[64] = "";
    GetClassNameA(hwnd, className, sizeof(className));
    // An exact comparison, case included; the buffer holds a class name of up to 63 characters.
    if (lstrcmpA(className, search->className) != 0) return TRUE;
  }
  search->found.push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> VisibleTopLevelWindows(DWORD processId, const char* className) {
  Search search = {processId, className, {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindTopLevelWindow(DWORD processId, const char* className, const char* title) {
  for (HWND hwnd : VisibleTopLevelWindows(processId, className)) {
    if (!title || WindowText(hwnd) == title) return hwnd;
  }
  return nullptr;
}

// Searches before it first waits, so a timeout of 0 still gets one look at the windows.
HWND WaitForDialog(HANDLE process, DWORD processId, HWND other, unsigned long timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    for (HWND hwnd : VisibleTopLevelWindows(processId, kDialogClass)) {
      if (hwnd != other) return hwnd;
    }
    // Doubles as the pause between two searches: it sleeps up to kPollMs but wakes at once when
    // the process ends.
    if (WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0) return nullptr;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    if (GetTickCount() - start >= timeoutMs) return nullptr;
  }
}

std::string WindowText(HWND hwnd) {
  char text[kWindowTextSize] = "";
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

ComboState ReadCombo(HWND combo) {
  ComboState state;
  if (!combo) return state;
  state.enabled = IsWindowEnabled(combo) != FALSE;
  state.selection = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    // CB_ERR is negative, and 511 characters are the most that fit with the terminator. The
    // placeholder keeps later items at their own index, so `selection` still points at the right
    // one.
    if (length < 0 || length >= kTextSize) {
      state.items.push_back("?");
      continue;
    }
    // Asked in wide characters: Wine copies an item's text to another process only so.
    wchar_t wide[kTextSize] = L"";
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
    char text[kTextSize] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
    state.items.push_back(text);
  }
  return state;
}

ButtonState ReadButton(HWND button) {
  ButtonState state;
  if (!button) return state;
  state.enabled = IsWindowEnabled(button) != FALSE;
  state.checked = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
  state.text = WindowText(button);
  return state;
}

std::string MessageBoxText(HWND box) {
  HWND text = GetDlgItem(box, kMessageBoxTextId);
  if (text) return WindowText(text);
  // Otherwise the longest text of its static controls.
  std::string longest;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof(className));
    std::string candidate = WindowText(child);
    // Strictly longer, so the first of several equally long texts is kept.
    if (lstrcmpiA(className, "Static") == 0 && candidate.size() > longest.size()) {
      longest = candidate;
    }
  }
  return longest;
}

