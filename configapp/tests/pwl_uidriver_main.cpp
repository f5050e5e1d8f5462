// pwl_uidriver: drives the configuration program from outside, as a user would. It starts
// pwlinkex.exe with its arguments, waits for the frame, runs the steps of its command line
// and reports what it saw, one "key: value" line per observation, ending with the exit code.
// The steps are listed in the usage text (pwl_driver_steps.cpp).
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "driver_report.h"
#include "foreign_window.h"
#include "pwl_driver_input.h"
#include "pwl_driver_session.h"
#include "pwl_driver_steps.h"

namespace {

enum { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kPollMs = 20 };

struct DriverCommandLine {
  std::vector<std::string> programArguments;
  std::vector<std::string> steps;
  bool waitForFrame = true;
  std::string desktop;  // a desktop of its own for the program, when set
};

bool ParseMilliseconds(const char* text, unsigned long* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  long number = strtol(text, &end, 10);
  if (*end || number < 0 || number > 600000) return false;
  *value = static_cast<unsigned long>(number);
  return true;
}

bool ParseCommandLine(int argc, char** argv, DriverSession* session, DriverCommandLine* line,
                      std::string* error) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-' && argv[i][2]; ++i) {
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (strcmp(argv[i], "--timeout") == 0 || strcmp(argv[i], "--settle") == 0) {
      unsigned long* target =
          strcmp(argv[i], "--timeout") == 0 ? &session->timeoutMs : &session->settleMs;
      if (!ParseMilliseconds(next, target)) {
        *error = std::string(argv[i]) + " needs milliseconds";
        return false;
      }
      ++i;
    } else if (strcmp(argv[i], "--real-input") == 0) {
      session->realInput = true;
    } else if (strcmp(argv[i], "--desktop") == 0) {
      if (!next) {
        *error = "--desktop needs a name";
        return false;
      }
      line->desktop = next;
      ++i;
    } else if (strcmp(argv[i], "--no-wait") == 0) {
      line->waitForFrame = false;
    } else {
      *error = std::string("unknown option ") + argv[i];
      return false;
    }
  }
  if (i >= argc) {
    *error = "no program given";
    return false;
  }
  session->program = argv[i++];
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) line->programArguments.push_back(argv[i]);
  for (++i; i < argc; ++i) line->steps.push_back(argv[i]);
  return true;
}

// The frame, a message box of the program (it comes before the frame when start-up
// refuses), or the program's end.
void WaitForFirstWindow(DriverSession& session) {
  DWORD start = GetTickCount();
  for (;;) {
    session.frame = FindFrame(session.processId);
    if (session.frame) {
      Say("frame: found after %lu ms", GetTickCount() - start);
      LearnArrow(session);
      return;
    }
    if (WaitForDialog(session.process, session.processId, nullptr, 0)) {
      Say("frame: none, a dialog is shown");
      return;
    }
    if (WaitForSingleObject(session.process, kPollMs) == WAIT_OBJECT_0) {
      Say("frame: none, the program ended");
      return;
    }
    if (GetTickCount() - start >= session.timeoutMs) {
      Say("frame: none, timeout");
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  DriverSession session;
  DriverCommandLine line;
  std::string error;
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(kDriverUsage, stdout);
    return kExitDone;
  }
  if (!ParseCommandLine(argc, argv, &session, &line, &error)) {
    fprintf(stderr, "pwl_uidriver: %s\n%s", error.c_str(), kDriverUsage);
    return kExitUsage;
  }
  LoadReferenceCursors(session.program);
  std::string commandLine = testbed::QuoteArgument(session.program);
  for (const std::string& argument : line.programArguments) {
    commandLine += " " + testbed::QuoteArgument(argument);
  }
  StartedProgram started;
  if (!StartProgram(commandLine, line.desktop, &started)) return kExitFailed;
  // The desktop stays this thread's until the end.
  session.process = started.info.hProcess;
  session.processId = started.info.dwProcessId;
  session.threadId = started.info.dwThreadId;
  if (line.waitForFrame) WaitForFirstWindow(session);

  bool exited = false;
  bool stepsOk = RunSteps(session, line.steps, &exited, &error);
  if (!stepsOk) Say("steps: stopped, %s", error.c_str());
  bool ended = exited || FinishProcess(session);
  CloseHandle(session.process);
  if (started.desktop) CloseDesktop(started.desktop);
  if (!stepsOk) return kExitUsage;
  return ended ? kExitDone : kExitFailed;
}
