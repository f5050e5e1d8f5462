// Display scale: the program's current DPI and the system's answers, looked up at run time
// because older Windows lack the per-window calls.
#include "ux_scale.h"

#include "library_loading.h"

namespace {

int g_uxDpi = kBaseDpi;

typedef UINT(WINAPI* DpiForWindowFn)(HWND);
typedef UINT(WINAPI* DpiForSystemFn)();

template <typename Fn>
Fn User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");  // loaded with every GUI program
  return user32 ? LibraryFunction<Fn>(user32, name) : nullptr;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kBaseDpi;
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int UxDpi() { return g_uxDpi; }

void SetUxDpi(int dpi) { g_uxDpi = dpi > 0 ? dpi : kBaseDpi; }

RECT ScaleRectAt(const RECT& r, int dpi) {
  return {ScaleAt(r.left, dpi), ScaleAt(r.top, dpi), ScaleAt(r.right, dpi),
          ScaleAt(r.bottom, dpi)};
}

int WindowDpi(HWND window) {
  if (!window) return kBaseDpi;
  static const DpiForWindowFn dpiForWindow = User32Function<DpiForWindowFn>("GetDpiForWindow");
  if (dpiForWindow) {
    UINT dpi = dpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

int SystemDpi() {
  static const DpiForSystemFn dpiForSystem = User32Function<DpiForSystemFn>("GetDpiForSystem");
  if (dpiForSystem) {
    UINT dpi = dpiForSystem();
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}
