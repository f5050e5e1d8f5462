// The module that the calling code is linked into: a dispatcher DLL or a program.
#ifndef PW_SUPPORT_MODULE_H
#define PW_SUPPORT_MODULE_H

#include <windows.h>

// The handle of the module (EXE or DLL) this code was linked into.
HMODULE ThisModule();

#endif
