// What one loaded dispatcher keeps for its lifetime: its parameters, Palm Desktop's user
// library and the name of the user being synchronised.
#ifndef PW_CONDUIT_DISPATCHER_STATE_H
#define PW_CONDUIT_DISPATCHER_STATE_H

#include "conduit_abi.h"
#include "instance_table.h"
#include "palm_desktop_location.h"

// The row of this build (PW_DISPATCHER_INDEX).
const DispatcherInstance& ThisDispatcher();

// Looks the Palm Desktop directory up and loads UserData.dll from it at the first call, and
// keeps both for the life of the module: the target conduits of every later HotSync come
// from the directory the user library came from. Later calls return the first answer.
const PalmDesktopLocation& EnsureUserLibrary();
// Called at process detach when the process is not terminating.
void ReleaseUserLibrary();

// The HotSync user of the running synchronisation (kSyncUserNameSize bytes).
void SetCurrentUserName(const char* name);
const char* CurrentUserName();

#endif
