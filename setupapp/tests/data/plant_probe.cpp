// A program that imports version.dll and comctl32.dll by name, as the programs did before
// they loaded them from the system folder: with the planted copies beside it, it shows that
// the plants are loaded at all where a program lets them be.
#include <windows.h>
#include <commctrl.h>

int main(int argc, char**) {
  // Never called, only imported: the plants forward nothing.
  if (argc > 99) {
    InitCommonControls();
    return static_cast<int>(GetFileVersionInfoSizeA("", nullptr));
  }
  return 0;
}
