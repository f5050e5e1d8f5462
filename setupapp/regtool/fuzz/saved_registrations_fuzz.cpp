// Fuzz target: arbitrary bytes into the saved-registrations parser; every text it accepts
// must format back and parse again to the same registrations.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "saved_registrations.h"

namespace {

// The same registrations: the same applications registered, with the same values. The
// values of an application saved as not registered are not part of it.
bool SameRegistrations(const SavedRegistrations& a, const SavedRegistrations& b) {
  for (unsigned i = 0; i < kApplicationCount; ++i) {
    const SavedRegistration& x = a.applications[i];
    const SavedRegistration& y = b.applications[i];
    if (x.registered != y.registered) return false;
    if (strcmp(x.record.creator, y.record.creator) != 0) return false;
    if (!x.registered) continue;
    const CondRecord& r = x.record;
    const CondRecord& s = y.record;
    if (strcmp(r.library, s.library) || strcmp(r.directory, s.directory) ||
        strcmp(r.file, s.file) || strcmp(r.remote, s.remote) || strcmp(r.title, s.title) ||
        r.priority != s.priority) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  SavedRegistrations first = SavedRegistrations();
  std::string error;
  if (!ParseSavedRegistrations(text, &first, &error)) {
    if (error.empty()) abort();  // a refusal always says why
    return 0;
  }
  SavedRegistrations second = SavedRegistrations();
  if (!ParseSavedRegistrations(FormatSavedRegistrations(first), &second, &error)) abort();
  if (!SameRegistrations(first, second)) abort();
  return 0;
}
