// What one loaded dispatcher keeps for its lifetime: its parameters, Palm Desktop's user
// library and the name of the user being synchronised.
#ifndef PW_CONDUIT_DISPATCHER_STATE_H
#define PW_CONDUIT_DISPATCHER_STATE_H

#include "conduit_abi.h"
#include "instance_table.h"
#include "palm_desktop_location.h"

// The row of this build (PW_DISPATCHER_INDEX).
const DispatcherInstance& ThisDispatcher();

// Loads UserData.dll from the Palm Desktop directory at the first call and keeps it for
// the life of the module; later calls do nothing, whether or not it loaded. Returns true
// when this call looked the Palm Desktop directory up; *palm then holds the answer.
bool EnsureUserLibrary(PalmDesktopLocation* palm);
// Called at process detach when the process is not terminating.
void ReleaseUserLibrary();

// The HotSync user of the running synchronisation (kSyncUserNameSize bytes).
void SetCurrentUserName(const char* name);
const char* CurrentUserName();

#endif
