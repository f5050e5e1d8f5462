// "PC to Handheld" for the next HotSync only, through the one-cell store of pwxuser.xml.
#include "handheld_replace.h"

#include <windows.h>

#include "conduit_abi.h"
#include "cond_record.h"
#include "module.h"
#include "pwxml_util.h"
#include "sync_cell_store.h"
#include "text.h"

bool SetHandheldReplaceOnce(uint32_t userId, int application, unsigned long* systemError) {
  unsigned long ignored = 0;
  // A caller may pass null: the code then goes to a local, so the writes below need no check.
  if (!systemError) systemError = &ignored;
  *systemError = 0;
  char path[kPathSize];
  // The range test comes first because application indexes kApplications below. A failed path step
  // also reports ERROR_INVALID_PARAMETER, not the system's own code.
  if (application < 0 || application >= kApplicationCount ||
      !GetModuleDirectory(nullptr, path) || !AppendText(path, kPreferencesFileName)) {
    *systemError = ERROR_INVALID_PARAMETER;
    return false;
  }
  // The cast keeps the id's bits: 0xFFFFFFFF is passed as -1.
  return StoreSyncCell(path, static_cast<int32_t>(userId), kApplications[application].creator,
                       kPalmDesktopSetKey, kSyncPcToHandheld, true, systemError);
}
