// The Palm Desktop directory as one synchronisation sees it: looked up once and handed to
// the user library's loading and to both targets.
#ifndef PW_CONDUIT_PALM_DESKTOP_LOCATION_H
#define PW_CONDUIT_PALM_DESKTOP_LOCATION_H

#include "text.h"

struct PalmDesktopLocation {
  bool found;
  char directory[kPathSize];  // empty when not found
};
void FindPalmDesktop(PalmDesktopLocation* location);

#endif
