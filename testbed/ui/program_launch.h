// Starting a program under test the one way every driver and benchmark does: a command
// line, optionally a working directory and a desktop of its own, no inherited handles.
#ifndef PW_TESTBED_UI_PROGRAM_LAUNCH_H
#define PW_TESTBED_UI_PROGRAM_LAUNCH_H

#include <windows.h>

#include <string>

// Starts `commandLine` in `directory` (empty: this one's) on `desktop` (empty: this one's).
// On success `started` holds the process, its id and its main thread's id; the thread
// handle is closed already, the caller closes hProcess. False, with `started` cleared and
// the error left in GetLastError, when the program can't be started.
bool LaunchProgram(const std::string& commandLine, const std::string& directory,
                   const std::string& desktop, PROCESS_INFORMATION* started);

#endif
