// The conduit definition record and the fixed tables of applications and sync targets.
#ifndef PW_REGISTRATION_COND_RECORD_H
#define PW_REGISTRATION_COND_RECORD_H

#include <stdint.h>

#include "text.h"

class CCondObj;

enum {
  kCreatorSize = 5,        // four characters and the terminating zero
  kShortFieldSize = 32,    // directory, file, remote database
  kLongFieldSize = 64,     // info, title
  kSetKeySize = 20,
  kApplicationCount = 4,
  kTargetCount = 3,
  kCreatorCount = 8,       // the four current and the four older PIM creators
};

// Detection status of a record.
enum ConduitStatus {
  kStatusNotInstalled = 0,  // no library found, or it does not load
  kStatusRegistered = 1,    // the library HotSync runs for the creator now
  kStatusInstalled = 2,     // installed but not registered
};

// One conduit registration. A plain value, copied whole; it owns only `conduit`, and only
// in the conduit manager's entries.
struct CondRecord {
  uint32_t creatorValue;          // HotSync's creator number (conduit manager entries only)
  char creator[kCreatorSize];
  int32_t integrate;              // conduit manager entries only
  char library[kPathSize];        // full path; a placeholder text until detection fills it
  char directory[kShortFieldSize];
  char file[kShortFieldSize];
  char remote[kShortFieldSize];
  int32_t priority;
  char info[kLongFieldSize];      // carried along, never registered
  char title[kLongFieldSize];
  CCondObj* conduit;              // owned, conduit manager entries only
  int32_t status;                 // ConduitStatus
  char setKey[kSetKeySize];
};

// The four applications, in the order every application index follows.
struct ApplicationInfo {
  const char* name;
  const char* creator;       // current handhelds
  const char* olderCreator;  // older handhelds
  const char* olderName;
};
extern const ApplicationInfo kApplications[kApplicationCount];

// The three sync targets by target index.
extern const char kPalmDesktopSetKey[];  // "PalmDesktopDuo"
extern const char kOutlookSetKey[];      // "OutlookDuo"
extern const char kPairwellSetKey[];     // "PairwellDuo"
extern const char* const kTargetSetKeys[kTargetCount];

enum SyncTarget { kTargetPalmDesktop = 0, kTargetOutlook = 1, kTargetPairwell = 2 };

// The eight PIM creators in table order: "PAdd", "PDat", "PTod", "PMem", then "addr",
// "date", "todo", "memo". Every group of templates and every name table follows it.
extern const char* const kPimCreators[kCreatorCount];

// Position 0 to 7 of a creator in kPimCreators (exact, case-sensitive, whole text), or
// kNoCreator. Position % 4 is the application index.
enum { kNoCreator = -1 };
int CreatorPosition(const char* creator);
bool IsPimCreator(const char* creator);      // one of the eight
bool IsCurrentCreator(const char* creator);  // "PAdd", "PDat", "PTod", "PMem"

#endif
