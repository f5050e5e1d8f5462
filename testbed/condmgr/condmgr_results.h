// Results of the condmgr stand-in beyond the ones its callers rely on (0, 1, -2).
#ifndef PW_TESTBED_CONDMGR_RESULTS_H
#define PW_TESTBED_CONDMGR_RESULTS_H

enum CondMgrResult {
  kCmOk = 0,
  kCmRemoved = 1,           // removals: an entry was removed
  kCmNoneRemoved = 0,       // removals: nothing was registered for the creator
  kCmTextCut = -2,          // a text cut to the caller's buffer
  kCmBadArgument = -1001,   // null pointer, bad size, or a creator that is not four characters
  kCmNotRegistered = -1002, // no entry for the creator (getters and setters), or a bad index
  kCmAlreadyRegistered = -1003,
  kCmRegistryFailed = -1004,
};

#endif
