// One cell of pwxuser.xml (one user, application and target) read or changed on its own:
// a change reads the file afresh under the writers' lock, changes only that cell and
// replaces the file atomically, so that it never writes over what another program (a
// HotSync, another window) stored meanwhile.
#ifndef PW_PREFS_SYNC_CELL_STORE_H
#define PW_PREFS_SYNC_CELL_STORE_H

#include <stdint.h>

#include "pwxml_util.h"

// The cell as the file at `path` holds it now; a missing or unreadable file, user or entry
// gives Full Synchronize with nothing pending. False only for bad arguments.
bool ReadSyncCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                  SyncCell* cell);

// The mode a one-time action goes back to after its HotSync: the cell's mode for every
// HotSync, or Full Synchronize when that is the one-time mode itself.
int32_t OnceReturnMode(int32_t permanentMode, int32_t onceMode);

// Stores `mode` for the cell: for every HotSync (which ends a pending one-time action of the
// cell), or with `nextHotSyncOnly` as a one-time action for the next HotSync, which then goes
// back to OnceReturnMode of the mode the file holds for every HotSync. False when it could
// not be stored, with the system's error code in *systemError (when given); the file is then
// as it was.
bool StoreSyncCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                   int32_t mode, bool nextHotSyncOnly, unsigned long* systemError);

// Names one cell of a user.
struct SyncCellKey {
  const char* creator;
  const char* targetKey;
};

// StoreSyncCell, then the `count` cells named by `keys` as the file holds them afterwards,
// stored or not (read from the stored document itself, not parsed again).
bool StoreSyncCellAndRead(const char* path, int32_t userId, const char* creator,
                          const char* targetKey, int32_t mode, bool nextHotSyncOnly,
                          unsigned long* systemError, const SyncCellKey* keys, SyncCell* cells,
                          int count);

enum OnceClearResult {
  kOnceCleared,         // the entry now holds its mode for every HotSync in both halves
  kOnceChangedMeanwhile,// the file no longer holds that action: nothing written
  kOnceClearFailed,     // the action stays pending; *systemError says why
};

// After the HotSync that ran the one-time action `ran` (as read at its start): stores the
// cell's mode for every HotSync in both halves without the mark, provided the file still
// holds exactly that action; a newer choice made meanwhile is left as it is.
OnceClearResult ClearRanOnceAction(const char* path, int32_t userId, const char* creator,
                                   const char* targetKey, const SyncCell& ran,
                                   unsigned long* systemError);

#endif
