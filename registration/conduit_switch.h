// Switching an application's registration all or nothing: the registration is read before,
// changed, read back, and put back exactly as it was when the change did not take whole.
#ifndef PW_REGISTRATION_CONDUIT_SWITCH_H
#define PW_REGISTRATION_CONDUIT_SWITCH_H

#include "cond_record.h"
#include "registration_reading.h"

enum SwitchOutcomeKind {
  kSwitchDone,              // registered as asked
  kSwitchAlreadyAsAsked,    // it was registered so already: nothing was changed
  kSwitchNotInstalled,      // the conduit asked for is not installed: nothing was changed
  kSwitchUnreadable,        // the registration could not be read first: nothing was changed
  kSwitchFailedPutBack,     // the change failed; the registration is back as it was
  kSwitchFailedNotPutBack,  // the change failed and so did the put-back: it differs now
};

struct SwitchOutcome {
  SwitchOutcomeKind kind;
  long code;                // the conduit manager's result of the call that failed
  long putBackCode;         // kSwitchFailedNotPutBack: the put-back's failing result
  char missing[kPathSize];  // kSwitchNotInstalled: the library file or vendor missing
  char left[kPathSize];     // a failed change: the library registered now, or ""
};

// Whether the application ends registered as asked.
bool SwitchSucceeded(const SwitchOutcome& outcome);

// Switches the record's application to the record: RemoveConduit, then InstallConduit, then
// the read-back of the registry the install wrote. A record whose status is 0 (its library
// is not installed, or it still holds its template's placeholder) is never registered. The
// record's status is 1 after a switch and as before otherwise.
SwitchOutcome SwitchApplication(CondRecord* record);

// Makes HotSync hold `wanted` for its creator, with the same read-back and put-back.
SwitchOutcome ChangeRegistration(const RegistrationReading& wanted);

#endif
