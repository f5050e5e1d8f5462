// CCmgr.exe stand-in, PocketMirror XT's conduit configuration tool: notes that it ran in
// ccmgr-runs.txt beside itself and ends at once.
#include <windows.h>

#include "standin_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  if (!testbed::PathBesideModule(nullptr, "ccmgr-runs.txt", path, sizeof(path))) return 1;
  return testbed::AppendLine(path, "CCmgr ran") ? 0 : 1;
}
