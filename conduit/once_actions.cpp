// Ending a one-time action after the HotSync that ran it; keeping it when it did not run.
#include "once_actions.h"

#include "activity_log.h"
#include "dispatcher_state.h"
#include "sync_cell_store.h"
#include "text.h"

namespace {

enum { kLineSize = 512 };

}  // namespace

int ModeToRun(const SyncCell& cell) { return cell.oncePending ? cell.onceMode : cell.mode; }

void FinishOnceAction(const char* path, int32_t userId, const char* targetKey,
                      const char* sideLabel, const SyncCell& cell, bool ranOk) {
  if (!cell.oncePending) return;  // nothing pending: the file is not opened for writing
  const DispatcherInstance& self = ThisDispatcher();
  const char* once = PWXMLUtil::LabelFromMode(cell.onceMode);
  char line[kLineSize];
  if (!ranOk) {
    FormatText(line, sizeof line,
               "%s: %s did not complete %s for this HotSync only; it stays set for the next "
               "HotSync.",
               self.conduitName, sideLabel, once);
    WriteActivityLine(line);
    return;
  }
  unsigned long error = 0;
  switch (ClearRanOnceAction(path, userId, self.creator, targetKey, cell, &error)) {
    case kOnceCleared:
      FormatText(line, sizeof line, "%s: %s ran %s for this HotSync only; next HotSync: %s.",
                 self.conduitName, sideLabel, once, PWXMLUtil::LabelFromMode(cell.mode));
      break;
    case kOnceChangedMeanwhile:
      FormatText(line, sizeof line,
                 "%s: %s ran %s for this HotSync only; its mode was changed meanwhile and "
                 "stays as set.",
                 self.conduitName, sideLabel, once);
      break;
    case kOnceClearFailed:
      FormatText(line, sizeof line,
                 "%s: %s ran %s for this HotSync only, but pwxuser.xml could not be updated "
                 "(error %lu); it stays set for the next HotSync.",
                 self.conduitName, sideLabel, once, error);
      break;
  }
  WriteActivityLine(line);
}
