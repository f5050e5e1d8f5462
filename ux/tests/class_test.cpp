// Window-class registration as a whole process sees it: a class the module registered
// already is reused, and each class is registered once per process. Its own program,
// because both cases depend on what the process did before.
#include <gtest/gtest.h>

#include "module.h"
#include "ux_child.h"
#include "ux_frame.h"

namespace {

int g_foreignCreates = 0;

LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) ++g_foreignCreates;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class PlainFrame : public UxFrame {};
class PlainChild : public UxChild {};

TEST(WindowClasses, FrameClassRegisteredByTheModuleAlreadyIsReused) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ForeignProc;
  wc.cbWndExtra = 4;
  wc.hInstance = ThisModule();
  wc.lpszClassName = kFrameClassName;
  ASSERT_TRUE(RegisterClassA(&wc));

  EXPECT_EQ(1, RegisterFrameClass());
  // The module's own class serves the frame; its procedure never attaches the object, so
  // the object stays with the test.
  PlainFrame* frame = new PlainFrame;
  RECT rect = {0, 0, 50, 50};
  EXPECT_EQ(1, frame->Create(nullptr, WS_POPUP, &rect, "reused"));
  EXPECT_EQ(1, g_foreignCreates);
  DestroyWindow(frame->Handle());
  delete frame;
}

TEST(WindowClasses, ChildClassIsRegisteredOncePerProcess) {
  HWND parent = CreateWindowExA(0, "STATIC", nullptr, WS_POPUP, 0, 0, 100, 100, nullptr,
                                nullptr, ThisModule(), nullptr);
  ASSERT_TRUE(parent);
  PlainChild first;
  ASSERT_EQ(1, first.Create(parent, nullptr, 0, 0));
  DestroyWindow(first.Handle());

  // Taken away behind the framework's back: having registered once, it does not again.
  ASSERT_TRUE(UnregisterClassA(kChildClassName, ThisModule()));
  EXPECT_EQ(1, RegisterChildClass());
  WNDCLASSA wc;
  EXPECT_FALSE(GetClassInfoA(ThisModule(), kChildClassName, &wc));
  PlainChild second;
  EXPECT_EQ(0, second.Create(parent, nullptr, 0, 0));
  DestroyWindow(parent);
}

}  // namespace
