// The file of HotSync conduit registrations that the installer saves and the uninstaller
// puts back: a small text file, one section per application, that a person can read.
#ifndef PW_SETUPAPP_REGTOOL_SAVED_REGISTRATIONS_H
#define PW_SETUPAPP_REGTOOL_SAVED_REGISTRATIONS_H

#include <string>

#include "cond_record.h"

// One application's registration as it was: `registered` false when nothing (or nothing
// whose library exists) was registered for its creator.
struct SavedRegistration {
  bool registered;
  CondRecord record;  // creator, library, directory, file, remote, title, priority
};

struct SavedRegistrations {
  SavedRegistration applications[kApplicationCount];  // by application index
};

// The file's text.
std::string FormatSavedRegistrations(const SavedRegistrations& saved);

// Reads the text back. False, with a reason a person understands, when the text is not a
// whole and valid file of this kind (`saved` is then unspecified).
bool ParseSavedRegistrations(const std::string& text, SavedRegistrations* saved,
                             std::string* error);

#endif
