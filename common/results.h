// Result codes shared by the environment, the Palm library loader and the registration code.
#ifndef PW_COMMON_RESULTS_H
#define PW_COMMON_RESULTS_H

enum PwResult {
  kPwOk = 0,
  kPwFailed = -1,
  kPwBadArgument = -100,  // bad argument, or a Palm library function that is missing
  kPwNotFound = -101,
  kPwTooLong = -102,      // a value longer than the caller's buffer
};

#endif
