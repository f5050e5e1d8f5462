// The sync mode page's note on Fast Synchronize for the side that runs second: the first
// conduit's sync clears the handheld's change flags, so the second one, run fast, finds no
// changes to bring over.
#ifndef PW_CONFIGAPP_SYNC_MODE_NOTE_H
#define PW_CONFIGAPP_SYNC_MODE_NOTE_H

#include <stdint.h>

#include "pww_config_table.h"
#include "pww_grid.h"

enum { kNoSecondSideNote = -1 };

// The column (0 Palm Desktop, 1 Outlook) of the side that runs second under `syncSequence`
// (0 Palm Desktop first, any other value Outlook first, as the dispatcher reads it) when a
// row whose application is registered to the dispatcher shows Fast Synchronize in it;
// kNoSecondSideNote otherwise. `modes` holds the grid's mode index of each cell.
int SecondSideFastColumn(const int32_t (&modes)[kConfigCellCount],
                         const bool (&dispatcherRows)[kGridRowCount], int syncSequence);
// The line drawn in place of the hint for that column; "" for any other value.
const char* SecondSideNoteText(int column);

#endif
