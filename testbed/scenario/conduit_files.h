// The conduit file names that the product registers or runs, by installation, one row per
// conduit family, in the application order Contacts, Calendar, Tasks, Notes.
#ifndef PW_TESTBED_CONDUIT_FILES_H
#define PW_TESTBED_CONDUIT_FILES_H

#include <stddef.h>

namespace testbed {

enum ConduitHome { kPalmDesktopHome, kCompanionLinkHome, kPocketMirrorHome };

enum { kPimApplicationCount = 4 };

struct ConduitFileRow {
  ConduitHome home;  // the directory the files are installed into
  const char* files[kPimApplicationCount];
};

extern const ConduitFileRow kConduitFiles[];
extern const size_t kConduitFileRowCount;

// The creators of the four applications, same order as the files.
extern const char* const kPimCreators[kPimApplicationCount];

// CompanionLink's Contacts conduit: its presence is how CompanionLink is found.
extern const char kCompanionLinkMarker[];

}  // namespace testbed

#endif
