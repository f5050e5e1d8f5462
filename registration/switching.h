// Conduit switching: removing and registering an application's conduit through
// condmgr.dll, and the creator and record checks used with it.
#ifndef PW_REGISTRATION_SWITCHING_H
#define PW_REGISTRATION_SWITCHING_H

#include "cond_record.h"
#include "conduit_registry.h"

enum {
  kConduitTypeApplication = 1,  // CmInstallCreator's conduit type, always 1
  kRemoved = 1,                 // CmRemove...: a conduit was removed
  kDefaultPriority = 2,
  kMinPriority = 1,
  kMaxPriority = 5,
};

// Removes whatever is registered for the record's creator: the current user's registry
// first, the system's only when that removed nothing. Sets the record's status to 2 when
// its library file exists, else 0. Returns 1 when a conduit was removed, else 0.
int RemoveConduit(CondRecord* record);

// Registers the record's library, directory, file, priority, remote database and title
// for its creator: the current user's registry, or the system's when the user's entry
// cannot be created. Updates PocketMirror's settings for PocketMirror records whatever
// the outcome. Returns 1 and sets the status to 1 when every value was stored, else 0.
int InstallConduit(CondRecord* record);

// What an InstallConduit did: the registry it wrote (or last tried) and the conduit
// manager's result (0 when every value was stored).
struct InstallReport {
  ConduitRegistry registry;
  long result;
};
// InstallConduit, telling what it did when `report` is not null.
int InstallConduitReporting(CondRecord* record, InstallReport* report);

// A PIM creator whose library path contains "Mirror" (case-sensitive, anywhere).
bool IsPocketMirrorRecord(const CondRecord* record);

// True when a file (not a directory) exists at the path.
bool LibraryFileExists(const char* path);

#endif
