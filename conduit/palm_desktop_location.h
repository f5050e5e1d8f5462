// The Palm Desktop directory as the dispatcher sees it: looked up once per load, handed to
// the user library's loading and to both targets of every synchronisation of that load.
#ifndef PW_CONDUIT_PALM_DESKTOP_LOCATION_H
#define PW_CONDUIT_PALM_DESKTOP_LOCATION_H

#include "text.h"

struct PalmDesktopLocation {
  bool found;
  char directory[kPathSize];  // empty when not found
};
void FindPalmDesktop(PalmDesktopLocation* location);

#endif
