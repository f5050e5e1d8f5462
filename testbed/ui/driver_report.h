// What every UI driver does alike: its "key: value" report lines, starting the driven
// program (on a desktop of its own), answering a message box and awaiting the program's end.
#ifndef PW_TESTBED_UI_DRIVER_REPORT_H
#define PW_TESTBED_UI_DRIVER_REPORT_H

#include <windows.h>

#include <string>
#include <vector>

// One report line on stdout, flushed at once so that a test reads it while the driver runs.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a message box's caption and text.
void ReportMessageBox(HWND box);

// Waits for the process's next dialog other than `other`, lets it lay out its text for
// `settleMs`, reports it and presses OK, then waits until the program has taken the answer
// and gone on. Reports "message box: none" when none comes.
void AnswerMessageBoxOk(HANDLE process, DWORD processId, HWND other, unsigned long timeoutMs,
                        unsigned long settleMs);
// Reports a message box's buttons, its default button and whether it shows an icon:
// "message box buttons: Yes|No|Cancel default=Yes icon=shown".
void ReportMessageBoxButtons(HWND box);

// Waits for the process to end and reports its exit code; after `timeoutMs` it reports a
// timeout, ends the process and returns false.
bool FinishProcess(HANDLE process, unsigned long timeoutMs);

// Moves this thread onto a new desktop of that name, where the program will start too: it
// gets the display driver of the moment, a real display's under Xvfb. Null on failure.
HDESK EnterOwnDesktop(const std::string& name);

// The driven program once started: its process (the caller closes hProcess; hThread is
// closed already) and the desktop of its own, if any, which the caller closes after the
// process has ended (it stays this thread's desktop until then).
struct StartedProgram {
  PROCESS_INFORMATION info = {};
  HDESK desktop = nullptr;
};

// Reports "start: <commandLine>", then, when `desktop` is named, enters that desktop and
// reports "desktop: <name>", and starts the program there. Reports a failure and returns
// false (nothing left to close) when the desktop or the program can't be had.
bool StartProgram(const std::string& commandLine, const std::string& desktop,
                  StartedProgram* started);

#endif
