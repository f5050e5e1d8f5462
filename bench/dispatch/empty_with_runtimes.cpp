// A library that does nothing, built as the product's libraries are by default (the
// toolchain's start-up code, the static C and C++ runtimes): what loading such a library
// costs before any code of its own runs.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
