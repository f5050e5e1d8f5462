// A library that imports dependency_fixture.dll by name, as a Palm or conduit library brings
// libraries of its own beside it.
extern "C" __declspec(dllimport) int __cdecl FixtureAnswer(void);
extern "C" __declspec(dllexport) int __cdecl DependentAnswer(void) { return FixtureAnswer() + 1; }
