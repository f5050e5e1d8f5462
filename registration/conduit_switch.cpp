// The all-or-nothing switch of one application.
#include "conduit_switch.h"

#include <string.h>

#include "results.h"
#include "settings.h"
#include "switching.h"

namespace {

const char kPocketMirrorVendor[] = "Chapura PocketMirror XT";
const char kCompanionLinkVendor[] = "CompanionLink";

SwitchOutcome Outcome(SwitchOutcomeKind kind, long code) {
  SwitchOutcome outcome = SwitchOutcome();
  outcome.kind = kind;
  outcome.code = code;
  return outcome;
}

// What a user must install: the vendor of an Outlook conduit of PocketMirror XT or
// CompanionLink, else the library's file name (or the placeholder, when no path was found).
void DescribeMissing(const CondRecord& record, char* missing, size_t capacity) {
  if (strcmp(record.setKey, kOutlookSetKey) == 0) {
    int vendor = ReadSyncMode();
    if (vendor == kVendorPocketMirror) {
      CopyText(missing, capacity, kPocketMirrorVendor);
      return;
    }
    if (vendor == kVendorCompanionLink) {
      CopyText(missing, capacity, kCompanionLinkVendor);
      return;
    }
  }
  const char* slash = strrchr(record.library, '\\');
  CopyText(missing, capacity, slash ? slash + 1 : record.library);
}

// A record is only ever registered with a library that is there: a placeholder text has
// no directory, and a library may have gone since detection.
bool Installed(const CondRecord& record) {
  return record.status != kStatusNotInstalled && strchr(record.library, '\\') &&
         LibraryFileExists(record.library);
}

// Already so: the wanted entry in one registry, nothing in the other.
bool AlreadyAsAsked(const RegistrationReading& now, const RegistryEntry& wanted) {
  const RegistryEntry& user = now.entries[kUserConduitRegistry];
  const RegistryEntry& system = now.entries[kSystemConduitRegistry];
  return (SameEntry(user, wanted) && !system.present) ||
         (SameEntry(system, wanted) && !user.present);
}

// An entry that holds no library (created, then refused its name) is one HotSync cannot
// load: it goes where its removal works. Whether any was removed.
bool RemoveEntriesWithoutLibrary(const RegistrationReading& now) {
  bool removed = false;
  for (int r = 0; r < kConduitRegistryCount; ++r) {
    const RegistryEntry& entry = now.entries[r];
    if (!entry.present || entry.library[0] != '\0') continue;
    if (RemoveFromRegistry(static_cast<ConduitRegistry>(r), now.creator) == kRemoved) {
      removed = true;
    }
  }
  return removed;
}

// The failed change's end: the registration read before put back, or what is left.
SwitchOutcome PutBack(const RegistrationReading& before, long code) {
  long putBack = PutBackRegistration(before);
  if (putBack == kPwOk) {
    SwitchOutcome outcome = Outcome(kSwitchFailedPutBack, code);
    CopyText(outcome.left, RegisteredLibrary(before));
    return outcome;
  }
  SwitchOutcome outcome = Outcome(kSwitchFailedNotPutBack, code);
  outcome.putBackCode = putBack;
  RegistrationReading now;
  ReadRegistration(before.creator, &now);
  if (RemoveEntriesWithoutLibrary(now)) ReadRegistration(before.creator, &now);
  CopyText(outcome.left, RegisteredLibrary(now));
  return outcome;
}

}  // namespace

bool SwitchSucceeded(const SwitchOutcome& outcome) {
  return outcome.kind == kSwitchDone || outcome.kind == kSwitchAlreadyAsAsked;
}

SwitchOutcome SwitchApplication(CondRecord* record) {
  if (!record) return Outcome(kSwitchNotInstalled, kPwOk);
  if (!Installed(*record)) {
    SwitchOutcome outcome = Outcome(kSwitchNotInstalled, kPwOk);
    DescribeMissing(*record, outcome.missing, sizeof outcome.missing);
    return outcome;
  }
  RegistrationReading before;
  long code = ReadRegistration(record->creator, &before);
  // What can't be read can't be put back: the registration is left alone.
  if (code != kPwOk) return Outcome(kSwitchUnreadable, code);
  const RegistryEntry wanted = EntryOfRecord(*record);
  if (AlreadyAsAsked(before, wanted)) {
    record->status = kStatusRegistered;
    return Outcome(kSwitchAlreadyAsAsked, kPwOk);
  }

  const int32_t status = record->status;
  RemoveConduit(record);
  InstallReport install = {kUserConduitRegistry, kPwFailed};
  InstallConduitReporting(record, &install);
  code = install.result;
  if (code == kPwOk) {
    RegistrationReading after;
    code = ReadRegistration(record->creator, &after);
    if (code == kPwOk && !SameEntry(after.entries[install.registry], wanted)) code = kPwFailed;
  }
  if (code == kPwOk) return Outcome(kSwitchDone, kPwOk);
  record->status = status;
  return PutBack(before, code);
}

SwitchOutcome ChangeRegistration(const RegistrationReading& wanted) {
  RegistrationReading before;
  long code = ReadRegistration(wanted.creator, &before);
  if (code != kPwOk) return Outcome(kSwitchUnreadable, code);
  bool same = true;
  for (int r = 0; r < kConduitRegistryCount; ++r) {
    same = same && SameEntry(before.entries[r], wanted.entries[r]);
  }
  if (same) return Outcome(kSwitchAlreadyAsAsked, kPwOk);

  code = PutBackRegistration(wanted);
  if (code == kPwOk) {
    RegistrationReading after;
    code = ReadRegistration(wanted.creator, &after);
    for (int r = 0; code == kPwOk && r < kConduitRegistryCount; ++r) {
      if (!SameEntry(after.entries[r], wanted.entries[r])) code = kPwFailed;
    }
  }
  if (code == kPwOk) return Outcome(kSwitchDone, kPwOk);
  return PutBack(before, code);
}
