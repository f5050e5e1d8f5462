// A library planted under the name of one that a program might load by name (version.dll,
// comctl32.dll): it forwards nothing. When a process loads it, it appends one line to the
// file that PW_PLANT_JOURNAL names: "<program> loaded <this library's path>".
#include <windows.h>

#include <stdio.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char journal[MAX_PATH] = "";
  DWORD length = GetEnvironmentVariableA("PW_PLANT_JOURNAL", journal, sizeof journal);
  if (length == 0 || length >= sizeof journal) return TRUE;
  char library[MAX_PATH] = "";
  char program[MAX_PATH] = "";
  GetModuleFileNameA(self, library, sizeof library);
  GetModuleFileNameA(nullptr, program, sizeof program);

  HANDLE file = CreateFileA(journal, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return TRUE;
  char line[2 * MAX_PATH + 16];
  int size = snprintf(line, sizeof line, "%s loaded %s\r\n", program, library);
  DWORD written = 0;
  if (size > 0) WriteFile(file, line, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(file);
  return TRUE;
}
