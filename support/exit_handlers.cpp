// Exit handlers refused, in a library without runtime start-up (the dispatchers, the
// testbed's libraries that a HotSync loads): it is unloaded long before HotSync Manager's
// process ends, and without start-up code it has no exit table of its own, so a handler
// handed to the process's C runtime would later call into an unloaded library. Nothing in
// such a library registers one; the C runtime's number formatting, linked in for its integer
// and text conversions, refers to atexit for its floating-point locks, never used there.
#include <stdlib.h>

extern "C" int __cdecl atexit(void (*)(void)) { return -1; }
