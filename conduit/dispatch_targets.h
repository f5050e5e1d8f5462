// Running one target conduit (Palm Desktop's or the Outlook conduit) for the dispatcher.
#ifndef PW_CONDUIT_DISPATCH_TARGETS_H
#define PW_CONDUIT_DISPATCH_TARGETS_H

#include "palm_desktop_location.h"

// Each loads the target for one call of its OpenConduit with HotSync's host value and
// record (the sync type set to mode) and unloads it. A target that cannot run, or that
// returns an error, gets one activity line; the other target is unaffected. True when the
// target ran and its OpenConduit returned 0.
bool RunPalmDesktopTarget(const PalmDesktopLocation& palm, void* host, void* record, int mode);
bool RunOutlookTarget(const PalmDesktopLocation& palm, void* host, void* record, int mode);

extern const char kPalmDesktopLabel[];  // "Palm Desktop"
extern const char kOutlookLabel[];      // "Outlook"

#endif
