// A library that does nothing and carries no runtime: its own entry point, no start-up
// code, no imports. The floor of what loading any library costs.
#include <windows.h>

extern "C" BOOL WINAPI EmptyEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
