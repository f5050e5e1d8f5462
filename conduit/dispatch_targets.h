// Running one target conduit (Palm Desktop's or the Outlook conduit) for the dispatcher.
#ifndef PW_CONDUIT_DISPATCH_TARGETS_H
#define PW_CONDUIT_DISPATCH_TARGETS_H

#include "text.h"

// The Palm Desktop directory, looked up once per load of the dispatcher (where UserData.dll
// comes from) and used for the targets of every synchronisation of that load.
struct PalmDesktopLocation {
  bool found;
  char directory[kPathSize];  // empty when not found
};
void FindPalmDesktop(PalmDesktopLocation* location);

// Each loads the target for one call of its OpenConduit with HotSync's host value and
// record (the sync type set to mode) and unloads it. A target that cannot run, or that
// returns an error, gets one activity line; the other target is unaffected.
void RunPalmDesktopTarget(const PalmDesktopLocation& palm, void* host, void* record, int mode);
void RunOutlookTarget(const PalmDesktopLocation& palm, void* host, void* record, int mode);

#endif
