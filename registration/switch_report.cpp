// Wording of the switch outcomes.
#include "switch_report.h"


// Turns switch outcomes into text for the user. SwitchBatch gathers one outcome per application,
// and its FailureText sets the first heading above a SwitchFailureLine for each application that
// failed, in index order. PutBackFailureLine words a failed put-back for one application; its
// heading is left to the caller to add. Both line functions give an empty string for an index out
// of range or a success, and both use NowRegistered to tell what is left when an undo failed as
// well.
const char kSwitchFailureHeading[] = "Some HotSync settings could not be updated.";
const char kPutBackFailureHeading[] = "Some HotSync settings could not be put back.";

namespace {

// By target index.
const char* const kTargetConduits[kTargetCount] = {
    "Palm Desktop conduit",
    "Outlook conduit",
    "Pairwell Ex conduit",
};

std::string Code(long code) { return "(code " + std::to_string(code) + ")"; }

// A null and an empty library both mean that no conduit is left, so the sentence never ends in a
// blank name.
std::string NowRegistered(const std::string& name, const char* library) {
  if (!library || !*library) return "nothing is registered for " + name + " now.";
  return name + " is now registered to " + library + ".";
}

}  // namespace

// The empty initialisers zero the arrays; without them attempted_ would hold garbage and
// applications never added could be reported.
SwitchBatch::SwitchBatch() : attempted_(), target_(), outcomes_() {}

// An index out of range is dropped silently, and a second outcome for the same application
// replaces the first. The target is stored unchecked, because SwitchFailureLine falls back to the
// plain word "conduit" for one it does not know.
void SwitchBatch::Add(unsigned application, unsigned target, const SwitchOutcome& outcome) {
  if (application >= kApplicationCount) return;
  attempted_[application] = true;
  target_[application] = target;
  outcomes_[application] = outcome;
}

bool SwitchBatch::Complete() const {
  for (unsigned a = 0; a < kApplicationCount; ++a) {
    if (attempted_[a] && !SwitchSucceeded(outcomes_[a])) return false;
  }
  return true;
}

std::string SwitchBatch::FailureText() const {
  if (Complete()) return "";
  std::string text = kSwitchFailureHeading;
  for (unsigned a = 0; a < kApplicationCount; ++a) {
    if (!attempted_[a] || SwitchSucceeded(outcomes_[a])) continue;
    text += "\n" + SwitchFailureLine(a, target_[a], outcomes_[a]);
  }
  return text;
}

std::string SwitchFailureLine(unsigned application, unsigned target,
                              const SwitchOutcome& outcome) {
  if (application >= kApplicationCount || SwitchSucceeded(outcome)) return "";
  const std::string name = kApplications[application].name;
  const std::string conduit = target < kTargetCount ? kTargetConduits[target] : "conduit";
  const std::string kept = "; " + name + " keeps its previous conduit.";
  // The lines end with kept while the previous registration still stands; after a failed put-back
  // that can't be promised, so the line tells what is registered now instead.
  switch (outcome.kind) {
    case kSwitchNotInstalled:
      return name + ": " + conduit + " not installed (" + outcome.missing + ")" + kept;
    case kSwitchUnreadable:
      return name + ": its registration could not be read " + Code(outcome.code) + kept;
    case kSwitchFailedPutBack:
      return name + ": HotSync's conduit registry refused the change to the " + conduit + " " +
             Code(outcome.code) + kept;
    case kSwitchFailedNotPutBack:
      return name + ": HotSync's conduit registry refused the change to the " + conduit + " " +
             Code(outcome.code) + ", and the previous conduit could not be put back " +
             Code(outcome.putBackCode) + "; " + NowRegistered(name, outcome.left);
    default:
      return "";
  }
}

std::string PutBackFailureLine(unsigned application, const SwitchOutcome& outcome) {
  if (application >= kApplicationCount || SwitchSucceeded(outcome)) return "";
  const std::string name = kApplications[application].name;
  // Here code is the result of the refused put-back and putBackCode that of the failed attempt to
  // undo it.
  switch (outcome.kind) {
    case kSwitchUnreadable:
      return name + ": its registration could not be read " + Code(outcome.code) +
             "; it was left as it is.";
    case kSwitchFailedNotPutBack:
      return name + ": its previous conduit could not be put back " + Code(outcome.code) +
             ", nor could the change be undone " + Code(outcome.putBackCode) + "; " +
             NowRegistered(name, outcome.left);
    default:  // refused and undone: it stays as it was before the put-back
      return name + ": its previous conduit could not be put back " + Code(outcome.code) + "; " +
             NowRegistered(name, outcome.left);
  }
}
