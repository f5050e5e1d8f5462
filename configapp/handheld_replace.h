// The one-time action that puts Palm Desktop's entries of an application on the handheld
// at the next HotSync: "PC to Handheld" on the Palm Desktop side, for the next HotSync only.
#ifndef PW_CONFIGAPP_HANDHELD_REPLACE_H
#define PW_CONFIGAPP_HANDHELD_REPLACE_H

#include <stdint.h>

// Stores it in pwxuser.xml beside the program for the user and application (0 Contacts to
// 3 Notes); the user's mode for every HotSync is kept and comes back after it. False when
// it could not be stored, with the system's error code in *systemError.
bool SetHandheldReplaceOnce(uint32_t userId, int application, unsigned long* systemError);

#endif
