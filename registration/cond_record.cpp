// The tables of applications, sync targets and PIM creators.
#include "cond_record.h"

#include <string.h>

// Holds the fixed application, target and creator tables and finds a creator's position by exact
// comparison. Row order ties them together: the first four entries of kPimCreators repeat the
// creators of kApplications, and the last four its older creators.
const ApplicationInfo kApplications[kApplicationCount] = {
    {"Contacts", "PAdd", "addr", "Address Book"},
    {"Calendar", "PDat", "date", "Date Book"},
    {"Tasks", "PTod", "todo", "To Do List"},
    {"Notes", "PMem", "memo", "Memo Pad"},
};

const char kPalmDesktopSetKey[] = "PalmDesktopDuo";
const char kOutlookSetKey[] = "OutlookDuo";
const char kPairwellSetKey[] = "PairwellDuo";
const char* const kTargetSetKeys[kTargetCount] = {
    kPalmDesktopSetKey,
    kOutlookSetKey,
    kPairwellSetKey,
};

const char* const kPimCreators[kCreatorCount] = {
    "PAdd", "PDat", "PTod", "PMem", "addr", "date", "todo", "memo",
};

int CreatorPosition(const char* creator) {
  if (!creator) return kNoCreator;
  // Whole-text comparison: "PAdd" with its zero, so "PAddX" and "padd" match nothing.
  for (int i = 0; i < kCreatorCount; ++i) {
    if (strcmp(creator, kPimCreators[i]) == 0) return i;
  }
  return kNoCreator;
}

bool IsPimCreator(const char* creator) { return CreatorPosition(creator) != kNoCreator; }

bool IsCurrentCreator(const char* creator) {
  int position = CreatorPosition(creator);
  // kNoCreator is -1 and would pass the upper-bound test alone, hence the separate check; "memo"
  // at position 7 fails the bound of 4.
  return position != kNoCreator && position < kApplicationCount;
}
