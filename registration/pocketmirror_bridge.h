// PocketMirror XT's own application entries in the current user's registry: the
// user-interface module and entry name that go with a registered PocketMirror conduit.
#ifndef PW_REGISTRATION_POCKETMIRROR_BRIDGE_H
#define PW_REGISTRATION_POCKETMIRROR_BRIDGE_H

#include "cond_record.h"

// "Software\U.S. Robotics\Pilot Desktop\Application%d", under HKEY_CURRENT_USER.
extern const char kPilotApplicationKeyFormat[];

// The path (under HKEY_CURRENT_USER) of the first application entry whose "Conduit" has
// the record's library file name (no directory or extension, any letter case) and whose
// "Creator" is not 0. The search ends at the first number without an entry. Returns 1
// with the path in `key` (260 bytes), or 0.
int FindPilotApplicationKey(const CondRecord* record, char* key);

// Sets the matching entry's "UiModule" and "UiEntry". Every failure is silent.
void UpdatePocketMirrorSettings(const CondRecord* record);

#endif
