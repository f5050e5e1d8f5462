// Placeholder dispatcher entry points (replaced by the dispatcher).
#include <windows.h>
extern "C" {
long __cdecl OpenConduit(void*, void*) { return 0; }
long __cdecl GetConduitName(char* b, unsigned short n) { if (!b) return -1; if (n) b[0] = 0; return 0; }
long __cdecl GetConduitVersion(void) { return 0x50000; }
long __cdecl GetConduitInfo(long, void*, void*, unsigned long*) { return -1; }
long __cdecl CfgConduit(void) { return 0; }
}
