// What the sync mode page says about a cell: its text (with the mark of a pending one-time
// action), the question a one-time pick asks, the hint line naming what the next HotSync
// does only once, and the warning after a store that failed.
#ifndef PW_CONFIGAPP_SYNC_MODE_TEXTS_H
#define PW_CONFIGAPP_SYNC_MODE_TEXTS_H

#include <stddef.h>
#include <stdint.h>

#include "pww_grid.h"

enum { kSyncModeColumnCount = 2 };  // Palm Desktop, Outlook

// The text a cell draws (and its accessible name): the mode's label, and for a pending
// one-time action the one-time mode's label followed by " (once)" ("Full Sync (once)" and
// "Fast Sync (once)" short). "" for an index outside the five modes.
const char* SyncCellText(int modeIndex, bool oncePending);

// Whether picking the sync type asks first: the two modes that replace one side's entries.
bool AsksBeforeStoring(int32_t syncType);

// The question before a one-time pick of `syncType` for application `row` on side `column`,
// naming the mode it goes back to (`backType`). Cut to `size`.
void OnceQuestionText(int row, int column, int32_t syncType, int32_t backType, char* text,
                      size_t size);

// The hint band's line for the pending one-time actions (`pending` per cell, `onceType` each
// one's sync type): "Next HotSync only: Tasks, PC to Handheld on Outlook" for one, a count
// for more; false (and "") for none.
bool OnceHintText(const bool (&pending)[kGridRowCount * kSyncModeColumnCount],
                  const int32_t (&onceType)[kGridRowCount * kSyncModeColumnCount], char* text,
                  size_t size);

// After a store that failed with the system's `error`: the system's own text for it, the
// cell and what it keeps (`keptText`, the cell's text as the file holds it).
void StoreFailureText(int row, int column, unsigned long error, const char* keptText,
                      char* text, size_t size);

extern const char kSyncModeMessageCaption[];  // "Pairwell Ex"

#endif
