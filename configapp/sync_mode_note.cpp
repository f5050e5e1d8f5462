// Which side the sync mode page's note warns about, and its words.
#include "sync_mode_note.h"

#include "conduit_abi.h"
#include "cond_record.h"

namespace {

// By column. One line in the hint's place, so each must fit the page's width in FontBody:
// the mode's full label would not leave room for what is missed.
const char* const kNoteTexts[2] = {
    "Note: Fast Sync on Palm Desktop misses handheld changes.",
    "Note: Fast Sync on Outlook misses handheld changes.",
};

}  // namespace

int SecondSideFastColumn(const int32_t (&modes)[kConfigCellCount],
                         const bool (&dispatcherRows)[kGridRowCount], int syncSequence) {
  // Only the dispatcher runs both sides; a row synchronised with one side has no second.
  const int second = syncSequence == 0 ? kTargetOutlook : kTargetPalmDesktop;
  const int fast = ModeIndexFromSyncType(kSyncFast);
  for (int row = 0; row < kGridRowCount; ++row) {
    if (dispatcherRows[row] && modes[row * 2 + second] == fast) return second;
  }
  return kNoSecondSideNote;
}

const char* SecondSideNoteText(int column) {
  return column == kTargetPalmDesktop || column == kTargetOutlook ? kNoteTexts[column] : "";
}
