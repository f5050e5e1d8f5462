// The module that the calling code is linked into.
#include "module.h"

// The linker's symbol for the start of the current image: a DLL's own handle inside a
// DLL, the program's inside a program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

HMODULE ThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }
