// Reading and storing one cell of pwxuser.xml under the writers' lock.
#include "sync_cell_store.h"

#include "prefs_lock.h"

namespace {

void SetError(unsigned long* systemError, uint32_t code) {
  if (systemError) *systemError = code;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The read-change-replace of one cell under the lock: `change` gets the file's cell and
// says what to store (false: nothing to store). The result of the pass.
template <typename Change>
bool ChangeCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                unsigned long* systemError, Change change) {
  SetError(systemError, 0);
  if (IsEmpty(path) || IsEmpty(creator) || IsEmpty(targetKey)) return false;
  PreferencesLock lock(path);
  if (!lock.Held()) {
    SetError(systemError, lock.Error());
    return false;
  }
  uint32_t error = 0;
  if (!WaitUntilReadable(path, &error)) {
    SetError(systemError, error);
    return false;
  }
  PWXMLUtil prefs(path);
  SyncCell cell;
  if (!prefs.GetSyncCell(userId, creator, targetKey, &cell)) return false;
  if (!change(&cell)) return true;
  bool changed = false;
  if (!prefs.ApplySyncCell(userId, creator, targetKey, cell, &changed)) return false;
  if (!changed) return true;  // nothing to write: the file is not touched
  if (prefs.Save()) return true;
  SetError(systemError, prefs.SaveError());
  return false;
}

}  // namespace

bool ReadSyncCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                  SyncCell* cell) {
  if (!cell || IsEmpty(creator) || IsEmpty(targetKey)) return false;
  // Every writer replaces the file in one step: a reader needs no lock.
  PWXMLUtil prefs(path ? path : "");
  return prefs.GetSyncCell(userId, creator, targetKey, cell);
}

int32_t OnceReturnMode(int32_t permanentMode, int32_t onceMode) {
  return permanentMode == onceMode ? kDefaultSyncMode : permanentMode;
}

bool StoreSyncCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                   int32_t mode, bool nextHotSyncOnly, unsigned long* systemError) {
  return ChangeCell(path, userId, creator, targetKey, systemError, [&](SyncCell* cell) {
    if (nextHotSyncOnly) {
      cell->mode = OnceReturnMode(cell->mode, mode);
      cell->oncePending = true;
      cell->onceMode = mode;
    } else {
      cell->mode = mode;
      cell->oncePending = false;
    }
    return true;
  });
}

OnceClearResult ClearRanOnceAction(const char* path, int32_t userId, const char* creator,
                                   const char* targetKey, const SyncCell& ran,
                                   unsigned long* systemError) {
  bool stillPending = false;
  bool stored = ChangeCell(path, userId, creator, targetKey, systemError, [&](SyncCell* cell) {
    stillPending = cell->oncePending && ran.oncePending && cell->onceMode == ran.onceMode &&
                   cell->mode == ran.mode;
    cell->oncePending = false;
    return stillPending;
  });
  if (!stored) return kOnceClearFailed;
  return stillPending ? kOnceCleared : kOnceChangedMeanwhile;
}
