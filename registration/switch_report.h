// The words for switch outcomes: one line per application that was not switched, under one
// heading, for the message boxes of the setup dialog and the configuration program.
#ifndef PW_REGISTRATION_SWITCH_REPORT_H
#define PW_REGISTRATION_SWITCH_REPORT_H

#include <string>

#include "cond_record.h"
#include "conduit_switch.h"

extern const char kSwitchFailureHeading[];   // "Some HotSync settings could not be updated."
extern const char kPutBackFailureHeading[];  // "Some HotSync settings could not be put back."

// The outcomes of one batch, by application index; applications not attempted count as
// switched.
class SwitchBatch {
 public:
  SwitchBatch();
  void Add(unsigned application, unsigned target, const SwitchOutcome& outcome);
  // Every attempted application switched or already registered as asked.
  bool Complete() const;
  // The heading and a line for each application that was not switched; "" when complete.
  std::string FailureText() const;

 private:
  bool attempted_[kApplicationCount];
  unsigned target_[kApplicationCount];
  SwitchOutcome outcomes_[kApplicationCount];
};

// "Contacts: Outlook conduit not installed (Chapura PocketMirror XT); Contacts keeps its
// previous conduit." and the like; "" for an outcome that succeeded.
std::string SwitchFailureLine(unsigned application, unsigned target,
                              const SwitchOutcome& outcome);

// For a registration that was to be put back (after PocketMirror's tool, at uninstall):
// why it is not, and what HotSync has registered instead; "" for an outcome that succeeded.
std::string PutBackFailureLine(unsigned application, const SwitchOutcome& outcome);

#endif
