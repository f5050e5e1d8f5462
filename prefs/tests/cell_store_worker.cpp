// One of two programs writing pwxuser.xml at once, for the store's two-process test:
//   cell_store_worker page|dispatcher PATH ROUNDS
// "page" picks user 1's Palm Desktop Contacts for every HotSync, one mode after the other;
// "dispatcher" sets a one-time action on user 2's Outlook Tasks and ends it, as a HotSync
// does. Each checks before every round that its entry still holds what it left there.
// Exit code 0, or 1 at the first entry found changed or store that failed.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "sync_cell_store.h"

namespace {

enum { kFull = 1, kPcToHandheld = 3 };
const int32_t kPicks[] = {0, 2, 3, 6};

int Fail(const char* role, int round, const char* what) {
  fprintf(stderr, "%s, round %d: %s\n", role, round, what);
  return 1;
}

int Page(const char* path, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    SyncCell cell;
    if (!ReadSyncCell(path, 1, "PAdd", "PalmDesktopDuo", &cell)) return Fail("page", round, "read");
    int32_t expected = round == 0 ? kFull : kPicks[(round - 1) % 4];
    if (cell.mode != expected || cell.oncePending) return Fail("page", round, "entry changed");
    unsigned long error = 0;
    if (!StoreSyncCell(path, 1, "PAdd", "PalmDesktopDuo", kPicks[round % 4], false, &error))
      return Fail("page", round, "store failed");
  }
  return 0;
}

int Dispatcher(const char* path, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    unsigned long error = 0;
    if (!StoreSyncCell(path, 2, "PTod", "OutlookDuo", kPcToHandheld, true, &error))
      return Fail("dispatcher", round, "store failed");
    SyncCell ran;
    if (!ReadSyncCell(path, 2, "PTod", "OutlookDuo", &ran) || !ran.oncePending)
      return Fail("dispatcher", round, "action lost");
    if (ClearRanOnceAction(path, 2, "PTod", "OutlookDuo", ran, &error) != kOnceCleared)
      return Fail("dispatcher", round, "action not ended");
    SyncCell after;
    if (!ReadSyncCell(path, 2, "PTod", "OutlookDuo", &after) || after.oncePending ||
        after.mode != kFull)
      return Fail("dispatcher", round, "entry changed");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int rounds = atoi(argv[3]);
  if (strcmp(argv[1], "page") == 0) return Page(argv[2], rounds);
  if (strcmp(argv[1], "dispatcher") == 0) return Dispatcher(argv[2], rounds);
  return 2;
}
