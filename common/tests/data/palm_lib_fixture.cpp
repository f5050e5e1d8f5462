// A library with only a few of the Palm libraries' exports, copied under their file
// names so the loader's slots can be seen filled and left empty.
extern "C" {
__declspec(dllexport) short __cdecl UmGetUserCount(void) { return 3; }
__declspec(dllexport) long __cdecl CmGetConduitCount(void) { return 7; }
__declspec(dllexport) long __cdecl HsSetAppStatus(long status, long flags) { return status + flags; }
}
