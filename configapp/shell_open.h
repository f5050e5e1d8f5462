// The shell's "open" verbs, with shell32 loaded only when one is first used.
#ifndef PW_CONFIGAPP_SHELL_OPEN_H
#define PW_CONFIGAPP_SHELL_OPEN_H

#include <windows.h>
#include <shellapi.h>

// As ShellExecuteA; a value of 32 or less (here SE_ERR_DLLNOTFOUND when shell32 can't be
// loaded) reports a failure.
HINSTANCE ShellOpen(HWND owner, const char* verb, const char* file, const char* parameters,
                    const char* directory, int show);
// As ShellExecuteExA; FALSE when shell32 can't be loaded.
BOOL ShellOpenEx(SHELLEXECUTEINFOA* info);

#endif
