// instaide.dll stand-in: loaded by the product and never called, so one dummy export will do.
extern "C" long __cdecl InstAideTestbed(void) { return 0; }
