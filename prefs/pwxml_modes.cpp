// Sync mode names in pwxuser.xml and HotSync's sync type numbers.
#include <stdio.h>
#include <string.h>

#include "pwxml_util.h"

namespace {

struct SyncModeName {
  const char* name;  // in the file
  int32_t mode;      // HotSync's sync type
};

const SyncModeName kSyncModeNames[] = {
    {"FastSync", 0},
    {"Synchronize", 1},
    {"HHToPC", 2},
    {"PCToHH", 3},
    {"DoNothing", 6},
};

}  // namespace

int32_t PWXMLUtil::ModeFromName(const char* name) {
  if (!name) return 0;
  for (const SyncModeName& row : kSyncModeNames) {
    if (strcmp(row.name, name) == 0) return row.mode;
  }
  return 0;  // unknown and empty texts read as fast synchronisation
}

void PWXMLUtil::NameFromMode(int32_t mode, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  memset(buffer, 0, static_cast<size_t>(size));
  for (const SyncModeName& row : kSyncModeNames) {
    if (row.mode == mode) {
      snprintf(buffer, static_cast<size_t>(size), "%s", row.name);
      return;
    }
  }
}
