// The two grids worked by keyboard and read by an accessibility client, in process: focus
// moves by key, the focus cue hidden until the keyboard is used, the accessible object's
// items (names, roles, states, remarks) and the focus and name-change events a WinEvent
// hook hears.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "cond_record.h"
#include "page_host.h"
#include "pww_config_table.h"
#include "pww_switch_table.h"
#include "ux_focus_cue.h"
#include "ux_fonts.h"

namespace {

const RECT kGridClient = {0, 0, 367, 150};  // the grid on the frame's page area

// Conduit states as detection would leave them: by default, Palm Desktop registered and
// the other two installed.
class FakeHost : public PageHost {
 public:
  FakeHost() {
    for (auto& row : states) row[0] = kStatusRegistered, row[1] = row[2] = kStatusInstalled;
  }
  void ShowPopupMenu(int, int) override {}
  int32_t ConduitState(int application, int target) const override {
    return states[application][target];
  }
  void RefreshConduitStates() override {}
  HWND HostWindow() const override { return nullptr; }
  HBITMAP HostSkin() const override { return nullptr; }
  int32_t states[kApplicationCount][kTargetCount];
};

// Events of the process's accessible objects, as a screen reader's hook hears them.
std::vector<std::string>* g_heard = nullptr;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
  if (!g_heard || object != OBJID_CLIENT) return;
  const char* kind = event == EVENT_OBJECT_FOCUS        ? "focus"
                     : event == EVENT_OBJECT_NAMECHANGE ? "name"
                                                        : "other";
  g_heard->push_back(std::string(kind) + " " + std::to_string(child));
}

class GridAccessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    if (!FontBody) {
      FontBody = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY,
                             0, "Verdana");
      FontBold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY,
                             0, "Verdana");
    }
  }
  void SetUp() override {
    // The sync mode grid reads pwxuser.xml beside the program: none, every cell the default.
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (char* slash = strrchr(path, '\\')) strcpy(slash + 1, "pwxuser.xml");
    DeleteFileA(path);
    // A plain class: the system's own handling of the UI state, as the frame has.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "GridAccessParent";
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, wc.lpszClassName, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 500,
                              400, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent_);
    g_heard = &heard_;
  }
  void TearDown() override {
    if (hook_) UnhookWinEvent(hook_);
    g_heard = nullptr;
    DestroyWindow(parent_);
  }

  void Listen() {
    hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, Hear,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(nullptr, hook_);
  }
  // What the hook heard since the last call.
  std::string Heard() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::string all;
    for (const std::string& event : heard_) all += event + "; ";
    heard_.clear();
    return all;
  }
  static void Key(const UxWin& grid, WPARAM key) {
    SendMessageA(grid.Handle(), WM_KEYDOWN, key, 1);
  }

  HWND parent_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<std::string> heard_;
};

// The client's view: the object the window answers WM_GETOBJECT with.
class Client {
 public:
  explicit Client(HWND hwnd) {
    AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                               reinterpret_cast<void**>(&object_));
  }
  ~Client() {
    if (object_) object_->Release();
  }
  bool Ok() const { return object_ != nullptr; }
  long Count() const {
    long count = -1;
    object_->get_accChildCount(&count);
    return count;
  }
  std::string Name(long child) const { return Text(&IAccessible::get_accName, child); }
  std::string Action(long child) const { return Text(&IAccessible::get_accDefaultAction, child); }
  long Role(long child) const { return Long(&IAccessible::get_accRole, child); }
  long State(long child) const { return Long(&IAccessible::get_accState, child); }
  long Focus() const {
    VARIANT focus;
    VariantInit(&focus);
    return object_->get_accFocus(&focus) == S_OK && focus.vt == VT_I4 ? focus.lVal : -1;
  }

 private:
  static VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
  }
  std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                   long child) const {
    BSTR text = nullptr;
    std::string narrow;
    if ((object_->*get)(Child(child), &text) == S_OK && text) {
      char buffer[256] = "";
      WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
      narrow = buffer;
    }
    SysFreeString(text);
    return narrow;
  }
  long Long(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long child) const {
    VARIANT value;
    VariantInit(&value);
    return SUCCEEDED((object_->*get)(Child(child), &value)) && value.vt == VT_I4 ? value.lVal
                                                                                 : -1;
  }
  IAccessible* object_ = nullptr;
};

// --- keyboard --------------------------------------------------------------------------------

// Two columns: left and right stay in the row, up and down keep the column, Home and End go
// to the first and last cell, and nothing moves past an edge.
TEST_F(GridAccessTest, KeysMoveTheFocusedCellWithinTheGrid) {
  PWWConfigTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE | WS_TABSTOP, 0));
  struct Move {
    WPARAM key;
    int cell;
  };
  const Move kMoves[] = {{VK_UP, 0},   {VK_LEFT, 0},  {VK_RIGHT, 1}, {VK_RIGHT, 1},
                         {VK_DOWN, 3}, {VK_LEFT, 2},  {VK_END, 7},   {VK_DOWN, 7},
                         {VK_UP, 5},   {VK_HOME, 0}};
  for (const Move& move : kMoves) {
    Key(grid, move.key);
    EXPECT_EQ(move.cell, grid.FocusedCell()) << "after key " << move.key;
  }
  PWWSwitchTable targets(nullptr);
  ASSERT_EQ(1, targets.Create(parent_, &kGridClient, WS_VISIBLE | WS_TABSTOP, 0));
  Key(targets, VK_RIGHT);  // one column: left and right stay
  EXPECT_EQ(0, targets.FocusedCell());
  Key(targets, VK_END);
  EXPECT_EQ(3, targets.FocusedCell());
}

// The dotted focus rectangle inside the focused cell: absent while the window hides focus
// cues (a mouse user's), present once they are shown, absent again without the focus.
TEST_F(GridAccessTest, TheFocusCueShowsOnlyAfterTheKeyboardIsUsed) {
  PWWConfigTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE | WS_TABSTOP, 0));
  SetFocus(grid.Handle());
  ASSERT_EQ(grid.Handle(), GetFocus());
  // The focus rectangle inverts the grey cell: (224, 224, 224) becomes (31, 31, 31).
  const COLORREF kCue = RGB(31, 31, 31);
  auto cuePixels = [&grid, kCue]() {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 367, 150);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    grid.OnPaint(dc);
    int count = 0;
    for (int y = 31; y < 60; ++y)
      for (int x = 101; x < 233; ++x) count += GetPixel(dc, x, y) == kCue;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return count;
  };
  HideFocusCues(parent_);
  EXPECT_FALSE(FocusCuesShown(grid.Handle()));
  EXPECT_EQ(0, cuePixels());
  ShowFocusCues(grid.Handle());
  EXPECT_TRUE(FocusCuesShown(grid.Handle()));
  EXPECT_GT(cuePixels(), 100);
  SetFocus(parent_);
  EXPECT_EQ(0, cuePixels());
}

// --- accessibility ---------------------------------------------------------------------------

// The sync mode grid: its two column headers, then per row the row label and two cells,
// each named by row, column and the cell's text; the focused one says so.
TEST_F(GridAccessTest, ConfigGridDescribesHeadersLabelsAndCells) {
  PWWConfigTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE | WS_TABSTOP, 0));
  Client client(grid.Handle());
  ASSERT_TRUE(client.Ok());
  EXPECT_EQ(ROLE_SYSTEM_TABLE, client.Role(CHILDID_SELF));
  ASSERT_EQ(2 + 4 * 3, client.Count());
  struct Item {
    long child;
    long role;
    const char* name;
    const char* action;
  };
  const Item kItems[] = {
      {1, ROLE_SYSTEM_COLUMNHEADER, "Palm Desktop", ""},
      {2, ROLE_SYSTEM_COLUMNHEADER, "Outlook", ""},
      {3, ROLE_SYSTEM_ROWHEADER, "Contacts", ""},
      {4, ROLE_SYSTEM_CELL, "Contacts, Palm Desktop: Full Synchronize", "Choose"},
      {5, ROLE_SYSTEM_CELL, "Contacts, Outlook: Full Synchronize", "Choose"},
      {9, ROLE_SYSTEM_ROWHEADER, "Tasks", ""},
      {11, ROLE_SYSTEM_CELL, "Tasks, Outlook: Full Synchronize", "Choose"},
      {14, ROLE_SYSTEM_CELL, "Notes, Outlook: Full Synchronize", "Choose"},
  };
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.child);
    EXPECT_EQ(item.role, client.Role(item.child));
    EXPECT_EQ(item.name, client.Name(item.child));
    EXPECT_EQ(item.action, client.Action(item.child));
  }
  EXPECT_EQ("", client.Name(15));  // past the last child: nothing
  EXPECT_EQ(-1, client.Focus());   // the grid has no focus

  SetFocus(grid.Handle());
  Key(grid, VK_DOWN);
  Key(grid, VK_DOWN);
  Key(grid, VK_RIGHT);  // cell 5: Tasks, Outlook
  EXPECT_EQ(11, client.Focus());
  EXPECT_TRUE(client.State(11) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(client.State(4) & STATE_SYSTEM_FOCUSED);
}

// A target that is not installed, or one picked but not saved yet, is said after the cell's
// text; a registered one is said plainly.
TEST_F(GridAccessTest, SwitchGridCellsSayWhatIsNotInstalledOrNotSaved) {
  FakeHost host;
  host.states[1][0] = kStatusNotInstalled;  // Calendar: Palm Desktop shown, not installed
  host.states[1][2] = kStatusInstalled;
  PWWSwitchTable grid(&host);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE | WS_TABSTOP, 0));
  Client client(grid.Handle());
  ASSERT_EQ(2 + 4 * 2, client.Count());
  EXPECT_EQ("Application", client.Name(1));
  EXPECT_EQ("Sync Mode", client.Name(2));
  EXPECT_EQ("Contacts, Sync Mode: Sync with Palm Desktop", client.Name(4));
  EXPECT_EQ("Calendar, Sync Mode: Sync with Palm Desktop (not installed)", client.Name(6));

  SendMessageA(grid.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 95));  // Tasks
  SendMessageA(grid.Handle(), WM_COMMAND, kCmdPickOutlook, 0);
  EXPECT_EQ("Tasks, Sync Mode: Sync with Outlook (not saved)", client.Name(8));
}

// What a screen reader's hook hears: the focused cell when the grid takes the focus and at
// every move, and the name of a cell whose value a pick changed.
TEST_F(GridAccessTest, FocusMovesAndPicksAreAnnounced) {
  PWWSwitchTable grid(nullptr);
  ASSERT_EQ(1, grid.Create(parent_, &kGridClient, WS_VISIBLE | WS_TABSTOP, 0));
  Listen();
  SetFocus(grid.Handle());
  // The system tells of the window (child 0) first, then the grid of its focused cell.
  EXPECT_EQ("focus 0; focus 4; ", Heard());
  Key(grid, VK_DOWN);
  Key(grid, VK_DOWN);
  Key(grid, VK_DOWN);
  Key(grid, VK_DOWN);  // past the last row: no move, nothing said
  EXPECT_EQ("focus 6; focus 8; focus 10; ", Heard());
  SendMessageA(grid.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 95));  // Tasks hot
  SendMessageA(grid.Handle(), WM_COMMAND, kCmdPickBoth, 0);
  EXPECT_EQ("name 8; ", Heard());
  Client client(grid.Handle());
  EXPECT_EQ("Tasks, Sync Mode: Sync with Both ( Pairwell Ex )", client.Name(8));
}

}  // namespace
