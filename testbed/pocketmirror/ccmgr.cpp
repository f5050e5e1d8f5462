// CCmgr.exe stand-in, PocketMirror XT's conduit configuration tool: notes that it ran in
// ccmgr-runs.txt beside itself and, in ccmgr-seen.txt, the working directory and every
// conduit of the user's registry as it finds them while it runs; then ends.
#include <windows.h>

#include <stdio.h>

#include "conduit_store.h"
#include "standin_text.h"

namespace {

// "cwd=<directory>", then "<creator> <library>" per registered conduit, then "end".
bool NoteWhatIsSeen(const char* path) {
  char directory[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof(directory), directory);
  char line[MAX_PATH + 64];
  snprintf(line, sizeof(line), "cwd=%s", directory);
  if (!testbed::AppendLine(path, line)) return false;
  long count = testbed::CountEntries(testbed::kUserRegistry);
  for (long index = 0; index < count; ++index) {
    unsigned long creator = 0;
    char library[testbed::kEntryTextSize] = "";
    testbed::GetEntryNumber(testbed::kUserRegistry, index, testbed::kCreatorValue, &creator);
    testbed::GetEntryText(testbed::kUserRegistry, index, testbed::kConduitValue, library,
                          sizeof(library));
    char name[5];
    testbed::NumberToCreator(creator, name);
    char entry[testbed::kEntryTextSize + 16];
    snprintf(entry, sizeof(entry), "%s %s", name, library);
    if (!testbed::AppendLine(path, entry)) return false;
  }
  return testbed::AppendLine(path, "end");
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  if (!testbed::PathBesideModule(nullptr, "ccmgr-runs.txt", path, sizeof(path))) return 1;
  if (!testbed::AppendLine(path, "CCmgr ran")) return 1;
  if (!testbed::PathBesideModule(nullptr, "ccmgr-seen.txt", path, sizeof(path))) return 1;
  return NoteWhatIsSeen(path) ? 0 : 1;
}
