// What every UI driver does alike: its "key: value" report lines, answering a message box,
// awaiting the driven program's end and its own desktop.
#ifndef PW_TESTBED_UI_DRIVER_REPORT_H
#define PW_TESTBED_UI_DRIVER_REPORT_H

#include <windows.h>

#include <string>

// One report line on stdout, flushed at once so that a test reads it while the driver runs.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a message box's caption and text.
void ReportMessageBox(HWND box);

// Waits for the process's next dialog other than `other`, lets it lay out its text for
// `settleMs`, reports it and presses OK. Reports "message box: none" when none comes.
void AnswerMessageBoxOk(HANDLE process, DWORD processId, HWND other, unsigned long timeoutMs,
                        unsigned long settleMs);

// Waits for the process to end and reports its exit code; after `timeoutMs` it reports a
// timeout, ends the process and returns false.
bool FinishProcess(HANDLE process, unsigned long timeoutMs);

// Moves this thread onto a new desktop of that name, where the program will start too: it
// gets the display driver of the moment, a real display's under Xvfb. Null on failure.
HDESK EnterOwnDesktop(const std::string& name);

#endif
