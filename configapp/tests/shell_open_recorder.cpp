// Stands in for the viewer that a file association names: notes each file the shell asked
// it to open, one line per start, in shell-opens.txt beside itself, and ends.
#include <windows.h>

#include "standin_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  char path[MAX_PATH];
  if (!testbed::PathBesideModule(nullptr, "shell-opens.txt", path, sizeof(path))) return 1;
  return testbed::AppendLine(path, arguments ? arguments : "") ? 0 : 1;
}
