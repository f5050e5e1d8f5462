// A library that another fixture imports by name: found only where the loader looks for it.
extern "C" __declspec(dllexport) int __cdecl FixtureAnswer(void) { return 41; }
