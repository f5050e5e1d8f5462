// HotSync's two conduit registries as the condmgr stand-in keeps them in the registry:
// "Software\U.S. Robotics\Pilot Desktop\Application<n>" keys, n dense from 0, under
// HKEY_CURRENT_USER (the user's) and HKEY_LOCAL_MACHINE (the system's). The PocketMirror
// settings bridge reads the user's entries, so the layout is fixed.
#ifndef PW_TESTBED_CONDUIT_STORE_H
#define PW_TESTBED_CONDUIT_STORE_H

#include <windows.h>

#include <stddef.h>

namespace testbed {

enum ConduitRegistry { kUserRegistry, kSystemRegistry };

extern const char kPilotDesktopKey[];  // "Software\U.S. Robotics\Pilot Desktop"

// Value names of an entry. Text values are REG_SZ, numbers REG_DWORD.
extern const char kConduitValue[];    // the library path
extern const char kCreatorValue[];    // the creator number ("PAdd" = 0x50416464)
extern const char kDirectoryValue[];
extern const char kFileValue[];
extern const char kRemoteValue[];
extern const char kTitleValue[];
extern const char kInfoValue[];
extern const char kPriorityValue[];
extern const char kIntegrateValue[];
extern const char kTypeValue[];

enum { kEntryTextSize = 1024 };  // longest text value the stand-in hands out
enum { kNoEntry = -1 };

HKEY RegistryRoot(ConduitRegistry registry);
// "Software\U.S. Robotics\Pilot Desktop\Application<index>"
bool EntryKeyPath(long index, char* path, size_t capacity);

long CountEntries(ConduitRegistry registry);
// The index of the entry for the creator, or kNoEntry.
long FindEntry(ConduitRegistry registry, unsigned long creator);
// Appends an entry holding Creator and Type. The index, or kNoEntry when it can't be made.
long CreateEntry(ConduitRegistry registry, unsigned long creator, long type);
// Deletes the entry and moves every later entry one number down, so no gap remains.
bool RemoveEntry(ConduitRegistry registry, long index);

bool SetEntryText(ConduitRegistry registry, long index, const char* name, const char* text);
bool SetEntryNumber(ConduitRegistry registry, long index, const char* name, unsigned long value);
// Absent values read as an empty text and 0; false only when the entry can't be read.
bool GetEntryText(ConduitRegistry registry, long index, const char* name, char* buffer,
                  size_t capacity);
bool GetEntryNumber(ConduitRegistry registry, long index, const char* name, unsigned long* value);

}  // namespace testbed

#endif
