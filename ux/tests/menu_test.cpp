// UxMenu: Create of an unknown kind drops the menu held, Destroy of nothing, and a popup
// menu tracked in process: a chosen item reaches the owner as WM_COMMAND, dismissing sends
// nothing. A second thread works the menu window (class "#32768") with the keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "module.h"
#include "ux_menu.h"

namespace {

TEST(UxMenu, UnknownKindDestroysTheMenuHeldAndReturnsFalse) {
  UxMenu menu;
  ASSERT_TRUE(menu.Create(kPopupMenu));
  HMENU popup = menu.Handle();
  ASSERT_TRUE(IsMenu(popup));
  EXPECT_FALSE(menu.Create(3));
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_EQ(nullptr, menu.Handle());
}

TEST(UxMenu, DestroyOnAnEmptyObjectDoesNothing) {
  UxMenu menu;
  menu.Destroy();
  EXPECT_EQ(nullptr, menu.Handle());
  ASSERT_TRUE(menu.Create(kMenuBar));
  HMENU bar = menu.Handle();
  menu.Destroy();
  EXPECT_FALSE(IsMenu(bar));
  menu.Destroy();  // twice: nothing more
  EXPECT_EQ(nullptr, menu.Handle());
}

TEST(UxMenu, TheDestructorDestroysTheMenuStillHeld) {
  HMENU popup = nullptr;
  {
    UxMenu menu;
    ASSERT_TRUE(menu.Create(kPopupMenu));
    popup = menu.Handle();
    ASSERT_TRUE(IsMenu(popup));
  }
  EXPECT_FALSE(IsMenu(popup));
}

TEST(UxMenu, AppendItemAnswersWhetherTheItemWasAdded) {
  UxMenu menu;
  EXPECT_FALSE(menu.AppendItem(1, "no menu", MF_STRING));
  ASSERT_TRUE(menu.Create(kPopupMenu));
  EXPECT_TRUE(menu.AppendItem(1, "&First", MF_STRING));
  EXPECT_TRUE(menu.AppendItem(0, " ", MF_SEPARATOR));
  EXPECT_EQ(2, GetMenuItemCount(menu.Handle()));
  menu.Destroy();
}

// The owner window notes every WM_COMMAND it gets.
std::vector<WPARAM> g_commands;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_commands.push_back(wParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeOwner() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = ThisModule();
  wc.lpszClassName = "UxMenuTestOwner";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "owner", WS_POPUP | WS_VISIBLE, 50, 50, 200, 150,
                         nullptr, nullptr, ThisModule(), nullptr);
}

// Waits for the menu window and posts it the keys, one after the other.
void PressKeys(std::vector<WPARAM> keys, std::atomic<bool>* sent) {
  HWND menu = nullptr;
  for (int i = 0; i < 500 && !menu; ++i) {
    menu = FindWindowA("#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) {
      menu = nullptr;
      Sleep(10);
    }
  }
  for (WPARAM key : keys) {
    PostMessageA(menu, WM_KEYDOWN, key, 0);
    Sleep(20);
  }
  *sent = menu != nullptr;
}

// Tracks the three-item menu while the keys are pressed; the WM_COMMANDs posted to the
// owner are taken from the queue afterwards.
BOOL TrackWithKeys(HWND owner, std::vector<WPARAM> keys) {
  UxMenu menu;
  menu.Create(kPopupMenu);
  menu.AppendItem(101, "&Start", MF_STRING);
  menu.AppendItem(102, "S&et Sync Mode", MF_STRING);
  menu.AppendItem(0, " ", MF_SEPARATOR);
  menu.AppendItem(103, "E&xit", MF_STRING);
  std::atomic<bool> sent(false);
  g_commands.clear();
  std::thread keyboard(PressKeys, keys, &sent);
  SetForegroundWindow(owner);
  BOOL result = menu.Track(owner, 60, 60, 0);
  keyboard.join();
  menu.Destroy();
  EXPECT_TRUE(sent) << "no menu window appeared";
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  return result;
}

TEST(UxMenu, ChosenItemReachesTheOwnerAsCommandAndDismissingSendsNothing) {
  HWND owner = MakeOwner();
  ASSERT_TRUE(owner);

  // Without TPM_RETURNCMD the call answers only whether it worked, choice or not.
  EXPECT_TRUE(TrackWithKeys(owner, {VK_DOWN, VK_DOWN, VK_RETURN}));
  ASSERT_EQ(1u, g_commands.size());
  EXPECT_EQ(102, LOWORD(g_commands[0]));

  TrackWithKeys(owner, {VK_DOWN, VK_ESCAPE});
  EXPECT_TRUE(g_commands.empty());

  DestroyWindow(owner);
}

}  // namespace
