// Reading and storing one cell of pwxuser.xml under the writers' lock.
#include "sync_cell_store.h"

#include "prefs_lock.h"

namespace {

void SetError(unsigned long* systemError, uint32_t code) {
  if (systemError) *systemError = code;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Hands the document of a pass to its reader, when there is one.
struct NoReader {
  void operator()(PWXMLUtil*) const {}
};

// The read-change-replace of one cell under the lock: `change` gets the file's cell and
// says what to store (false: nothing to store); `read` gets a document holding what the
// file holds after the pass. The result of the pass.
template <typename Change, typename Read>
bool ChangeCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                unsigned long* systemError, Change change, Read read) {
  SetError(systemError, 0);
  if (IsEmpty(path) || IsEmpty(creator) || IsEmpty(targetKey)) {
    PWXMLUtil nothing(path ? path : "");
    read(&nothing);
    return false;
  }
  bool stored = false;
  bool memoryIsFile = false;  // the pass's document holds the file as it now is
  {
    PreferencesLock lock(path);
    uint32_t error = 0;
    if (!lock.Held()) {
      SetError(systemError, lock.Error());
    } else if (!WaitUntilReadable(path, &error)) {
      SetError(systemError, error);
    } else {
      PWXMLUtil prefs(path);
      SyncCell cell;
      bool changed = false;
      if (!prefs.GetSyncCell(userId, creator, targetKey, &cell)) {
        memoryIsFile = true;
      } else if (!change(&cell)) {
        stored = memoryIsFile = true;
      } else if (!prefs.ApplySyncCell(userId, creator, targetKey, cell, &changed)) {
        // partly changed in memory: read again below
      } else if (!changed || prefs.Save()) {
        stored = memoryIsFile = true;  // an unchanged document is not written
      } else {
        SetError(systemError, prefs.SaveError());
      }
      if (memoryIsFile) read(&prefs);
    }
  }
  if (!memoryIsFile) {
    PWXMLUtil again(path);
    read(&again);
  }
  return stored;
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

namespace {

// What a pick stores in its cell.
struct PickChange {
  int32_t mode;
  bool nextHotSyncOnly;
  bool operator()(SyncCell* cell) const {
    if (nextHotSyncOnly) {
      cell->mode = OnceReturnMode(cell->mode, mode);
      cell->oncePending = true;
      cell->onceMode = mode;
    } else {
      cell->mode = mode;
      cell->oncePending = false;
    }
    return true;
  }
};

}  // namespace

bool StoreSyncCell(const char* path, int32_t userId, const char* creator, const char* targetKey,
                   int32_t mode, bool nextHotSyncOnly, unsigned long* systemError) {
  return ChangeCell(path, userId, creator, targetKey, systemError,
                    PickChange{mode, nextHotSyncOnly}, NoReader());
}

bool StoreSyncCellAndRead(const char* path, int32_t userId, const char* creator,
                          const char* targetKey, int32_t mode, bool nextHotSyncOnly,
                          unsigned long* systemError, const SyncCellKey* keys, SyncCell* cells,
                          int count) {
  return ChangeCell(path, userId, creator, targetKey, systemError,
                    PickChange{mode, nextHotSyncOnly}, [&](PWXMLUtil* prefs) {
                      for (int i = 0; keys && cells && i < count; ++i) {
                        SyncCell cell = {kDefaultSyncMode, false, kDefaultSyncMode};
                        prefs->GetSyncCell(userId, keys[i].creator, keys[i].targetKey, &cell);
                        cells[i] = cell;
                      }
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
  }, NoReader());
  if (!stored) return kOnceClearFailed;
  return stillPending ? kOnceCleared : kOnceChangedMeanwhile;
}
