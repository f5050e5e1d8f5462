// The Palm Desktop directory of one synchronisation.
#include "palm_desktop_location.h"

#include "environment.h"

void FindPalmDesktop(PalmDesktopLocation* location) {
  location->found = FindPalmDesktopDir(location->directory, kPathSize) == kPwOk;
  if (!location->found) location->directory[0] = '\0';
}
