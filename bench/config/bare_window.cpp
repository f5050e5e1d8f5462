// The yardstick for the configuration program's start-up: a bare Win32 program that
// creates a popup window of the frame's size (636 x 358), paints it once and waits to be
// closed.
#include <windows.h>

namespace {

const char kClassName[] = "PWBenchBareWindow";
enum { kWidth = 636, kHeight = 358 };

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassA(&windowClass)) return 1;

  RECT desktop = {};
  GetClientRect(GetDesktopWindow(), &desktop);
  int x = (desktop.right - kWidth) / 2;
  int y = (desktop.bottom - kHeight) / 2;
  HWND hwnd = CreateWindowExA(0, kClassName, "Bare window", WS_POPUP | WS_VISIBLE, x < 0 ? 0 : x,
                              y < 0 ? 0 : y, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
