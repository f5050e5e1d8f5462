// The UI driver's steps: a table of names, each reading its own arguments and printing its
// observations.
#ifndef PW_CONFIGAPP_TESTS_PWL_DRIVER_STEPS_H
#define PW_CONFIGAPP_TESTS_PWL_DRIVER_STEPS_H

#include <string>
#include <vector>

#include "pwl_driver_session.h"

extern const char kDriverUsage[];

// Runs the steps in order. False, with a reason, on an unknown step or bad arguments (the
// steps before it have run). *exited tells whether a step waited for the process to end.
bool RunSteps(DriverSession& session, const std::vector<std::string>& args, bool* exited,
              std::string* error);

// Waits for the process to end and reports "exit code: N" (or "exit code: timeout", after
// which the process is ended). True when it ended by itself.
bool FinishProcess(DriverSession& session);

#endif
