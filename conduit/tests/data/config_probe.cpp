// Stands in for pwlinkex.exe: writes the command line it was started with to
// cfg_probe.txt beside itself.
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 1;
  char* slash = strrchr(path, '\\');
  if (!slash || static_cast<size_t>(slash - path) + 16 >= MAX_PATH) return 1;
  strcpy(slash + 1, "cfg_probe.txt");
  FILE* file = fopen(path, "wb");
  if (!file) return 1;
  fputs(GetCommandLineA(), file);
  fclose(file);
  return 0;
}
