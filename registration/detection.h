// Conduit detection: which library a sync target would register, and whether it is
// installed and registered now.
#ifndef PW_REGISTRATION_DETECTION_H
#define PW_REGISTRATION_DETECTION_H

#include "cond_record.h"

// What a detector is asked, and where it writes the library path (empty on entry).
struct DetectionRequest {
  char creator[kCreatorSize];
  char setKey[kSetKeySize];
  char library[kPathSize];
};

enum DetectionResult {
  kDetectOk = 0,
  kDetectWrongSet = -1,           // null request, or another target's set key
  kDetectUnknownCreator = -2,     // Palm Desktop detector: creator outside the eight
  kDetectNoDirectory = -2,        // Outlook detector: the vendor's directory was not found
  kDetectOutlookUnknownCreator = -3,  // Outlook detector: creator outside the eight
};

// The conduit file names of the detectors, by creator position (nullptr outside the
// eight).
const char* PalmDesktopConduitName(const char* creator, int palmDesktopVersion);
const char* OutlookConduitName(const char* creator, int syncMode, int palmDesktopVersion);
const char* DispatcherConduitName(const char* creator);

// The second argument is reserved, always 0, and not read.
int DetectPalmDesktopConduit(DetectionRequest* request, int reserved);
int DetectOutlookConduit(DetectionRequest* request, int reserved);
int DetectDispatcherConduit(DetectionRequest* request, int reserved);

// Stores the path in the record and rates it: 0 when the library does not load, 1 when
// its file name equals that of the conduit the conduit manager lists as registered for
// the record's creator, else 2. False (record untouched) for a null record or a null or
// empty path.
bool RateConduit(CondRecord* record, const char* library);

#endif
