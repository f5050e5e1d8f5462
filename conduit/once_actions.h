// A target's one-time action (a mode for the next HotSync only): which mode the target runs
// with, and after its run the update of pwxuser.xml that ends the action, with its log line.
#ifndef PW_CONDUIT_ONCE_ACTIONS_H
#define PW_CONDUIT_ONCE_ACTIONS_H

#include <stdint.h>

#include "pwxml_util.h"

// The one-time mode when one is pending, otherwise the mode of every HotSync.
int ModeToRun(const SyncCell& cell);

// After the target `sideLabel` ("Palm Desktop", "Outlook") of `targetKey` ran with `cell`'s
// mode: when the cell had a one-time action, it is ended in the file at `path` if the target
// ran and returned 0, and kept pending otherwise; either way one activity line says which.
// Nothing is written or logged for a cell without one.
void FinishOnceAction(const char* path, int32_t userId, const char* targetKey,
                      const char* sideLabel, const SyncCell& cell, bool ranOk);

#endif
