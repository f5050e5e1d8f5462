// An application's registration as HotSync holds it, in each of its two conduit registries,
// and putting such a reading back exactly.
#ifndef PW_REGISTRATION_REGISTRATION_READING_H
#define PW_REGISTRATION_REGISTRATION_READING_H

#include "cond_record.h"
#include "conduit_registry.h"

// A registry entry's texts are read into buffers as wide as the system description's
// fields (255 characters), wider than a record's, so that what another installer wrote is
// put back whole.
enum { kEntryTextSize = 256 };

// What one registry holds for a creator.
struct RegistryEntry {
  bool present;
  char library[kPathSize];
  char directory[kEntryTextSize];
  char file[kEntryTextSize];
  char remote[kEntryTextSize];
  char title[kEntryTextSize];
  long priority;
};

struct RegistrationReading {
  char creator[kCreatorSize];
  RegistryEntry entries[kConduitRegistryCount];  // by ConduitRegistry
};

// Reads both registries for the creator: the user's through the getters by creator, the
// system's through its descriptions by index. A registry whose count function is missing
// reads as holding nothing. Returns 0, or the result of the call that failed (-100 for a
// missing function, -2 for a value longer than its buffer, -102 for a system description
// whose text has no end): the reading is then not exact and must not be trusted.
long ReadRegistration(const char* creator, RegistrationReading* reading);

// The entry a record asks for (priority outside 1 to 5 registered as 2, as InstallConduit
// does).
RegistryEntry EntryOfRecord(const CondRecord& record);

// Whether two entries hold the same registration (both absent, or the six values equal;
// paths compared as HotSync stores them, exactly).
bool SameEntry(const RegistryEntry& a, const RegistryEntry& b);

// Makes HotSync hold exactly `wanted` for its creator: a registry whose entry differs (or
// can't be read) loses it and, when `wanted` has one there, gets it registered anew with
// its six values; a registry that already holds it is not touched. PocketMirror's own
// settings follow a PocketMirror library put back. Returns 0, or the result of the first
// call that failed (it stops there).
long PutBackRegistration(const RegistrationReading& wanted);

// The library HotSync now runs for the creator as far as a reading shows: the user's
// entry's, else the system's; "" when neither holds one.
const char* RegisteredLibrary(const RegistrationReading& reading);

#endif
