// The dispatcher's per-data-type parameters: one row per instance, selected at build time.
#ifndef PW_CONDUIT_INSTANCE_TABLE_H
#define PW_CONDUIT_INSTANCE_TABLE_H

enum { kDispatcherInstanceCount = 4, kOutlookVendorCount = 3 };

struct DispatcherInstance {
  const char* module;        // "PWTodoEx": the library is <module>.dll
  const char* conduitName;   // "Pairwell Ex Tasks"
  const char* creator;       // the creator ID whose entries it reads in pwxuser.xml
  const char* logWord;       // "Tasks"
  const char* palmConduit;   // Palm Desktop's conduit, whatever its version
  const char* outlookConduits[kOutlookVendorCount];  // vendor 1 Palm, 2 PocketMirror XT, 3 CompanionLink
  const char* dataFile;      // under the user's folder; backed up to the same name with .sbk
};

extern const DispatcherInstance kDispatcherInstances[kDispatcherInstanceCount];

// The Outlook conduit file for a SyncMode value; anything but 2 or 3 means Palm's.
const char* OutlookConduitFile(const DispatcherInstance& instance, int vendor);

#endif
