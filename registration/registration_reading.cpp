// Reading a creator's registration from both conduit registries, and putting one back.
#include "registration_reading.h"

#include <string.h>

#include "palm_libs.h"
#include "pocketmirror_bridge.h"
#include "results.h"
#include "switching.h"

namespace {

// ReadRegistration returns this same code for a malformed creator, so the value alone doesn't tell
// the two cases apart.
const long kMissingFunction = kPwBadArgument;
const long kCalled = 0;  // a condmgr call that did its work

// HotSync's number of a creator text: its four characters packed big-endian.
unsigned long CreatorNumber(const char* creator) {
  unsigned long number = 0;
  // "addr" gives 0x61646472. The cast keeps a character above 127 from being sign-extended over
  // the ones already packed. Four characters must be there; ReadRegistration checks the length
  // first.
  for (int i = 0; i < 4; ++i) number = (number << 8) | static_cast<unsigned char>(creator[i]);
  return number;
}

long GetText(CmGetCreatorTextFn getter, const char* creator, char* buffer, size_t capacity) {
  // Emptied before the getter check, so a missing or failing getter leaves an empty text and not
  // old contents.
  buffer[0] = '\0';
  if (!getter) return kMissingFunction;
  long size = static_cast<long>(capacity);
  long result = getter(creator, buffer, &size);
  buffer[capacity - 1] = '\0';  // whatever the library did
  return result;
}

// The user's entry: present when the registry lists the creator, then its six values.
long ReadUserEntry(const char* creator, RegistryEntry* entry) {
  if (!g_condMgr.CmGetConduitCount) return kCalled;  // no such registry to hold anything
  long count = g_condMgr.CmGetConduitCount();
  if (count < 0) return count;
  // An empty registry needs no lister, so the missing function counts as a failure only when there
  // are entries it should have listed.
  if (!g_condMgr.CmGetConduitCreatorID) return count > 0 ? kMissingFunction : kCalled;
  for (long index = 0; index < count && !entry->present; ++index) {
    char listed[kCreatorSize] = "";
    long result = g_condMgr.CmGetConduitCreatorID(index, listed, kCreatorSize);
    if (result != kCalled) return result;
    listed[kCreatorSize - 1] = '\0';
    entry->present = strcmp(listed, creator) == 0;
  }
  if (!entry->present) return kCalled;
  struct Text {
    CmGetCreatorTextFn getter;
    char* buffer;
    size_t capacity;
  };
  const Text texts[] = {
      {g_condMgr.CmGetCreatorName, entry->library, sizeof entry->library},
      {g_condMgr.CmGetCreatorDirectory, entry->directory, sizeof entry->directory},
      {g_condMgr.CmGetCreatorFile, entry->file, sizeof entry->file},
      {g_condMgr.CmGetCreatorRemote, entry->remote, sizeof entry->remote},
      {g_condMgr.CmGetCreatorTitle, entry->title, sizeof entry->title},
  };
  // The first failing getter ends the read with present already set and the later values still
  // empty, so the entry is usable only when the result is 0.
  for (const Text& text : texts) {
    long result = GetText(text.getter, creator, text.buffer, text.capacity);
    if (result != kCalled) return result;
  }
  if (!g_condMgr.CmGetCreatorPriority) return kMissingFunction;
  return g_condMgr.CmGetCreatorPriority(creator, &entry->priority);
}

// A description's text: false when it fills its field with no end, so that it may be
// longer than what the description could carry.
bool CopyField(char* to, size_t capacity, const char* field, size_t width) {
  // The search stays within the field's width, since a description's text may lack a terminator
  // and copying it unchecked would run into the next field.
  if (!memchr(field, '\0', width)) return false;
  return CopyText(to, capacity, field);
}

long ReadSystemEntry(const char* creator, RegistryEntry* entry) {
  if (!g_condMgr.CmGetSystemConduitCount) return kCalled;
  long count = g_condMgr.CmGetSystemConduitCount();
  if (count < 0) return count;
  if (!g_condMgr.CmGetSystemConduitByIndex) return count > 0 ? kMissingFunction : kCalled;
  const unsigned long number = CreatorNumber(creator);
  for (long index = 0; index < count; ++index) {
    CmSystemConduit d;
    memset(&d, 0, sizeof d);
    long result = g_condMgr.CmGetSystemConduitByIndex(index, &d);
    if (result != kCalled) return result;
    // System entries are matched by the packed number, where the user's are matched by text. The
    // first match ends the search.
    if (d.creatorId != number) continue;
    entry->present = true;
    entry->priority = d.priority;
    // The chain stops at the first text without an end, leaving the later ones empty; the result
    // then marks the whole reading as not exact.
    bool whole = CopyField(entry->library, sizeof entry->library, d.library, sizeof d.library) &&
                 CopyField(entry->directory, sizeof entry->directory, d.directory,
                           sizeof d.directory) &&
                 CopyField(entry->file, sizeof entry->file, d.file, sizeof d.file) &&
                 CopyField(entry->remote, sizeof entry->remote, d.remote, sizeof d.remote) &&
                 CopyField(entry->title, sizeof entry->title, d.title, sizeof d.title);
    return whole ? kCalled : static_cast<long>(kPwTooLong);
  }
  return kCalled;
}

// A record for the PocketMirror bridge, which finds PocketMirror's entry by the library.
CondRecord BridgeRecord(const char* creator, const RegistryEntry& entry) {
  // Only the two fields that UpdatePocketMirrorSettings reads are filled; the others stay zero.
  CondRecord record = CondRecord();
  CopyText(record.creator, creator);
  CopyText(record.library, entry.library);
  return record;
}

// Makes one registry hold `wanted`, given what it holds now (`now` null: unknown).
long PutBackInto(ConduitRegistry registry, const char* creator, const RegistryEntry* now,
                 const RegistryEntry& wanted) {
  if (now && SameEntry(*now, wanted)) return kCalled;
  // A registry known to hold nothing skips the removal, which would report 0 and be taken for a
  // failure below.
  if (!now || now->present) {
    long removed = RemoveFromRegistry(registry, creator);
    // With its contents unknown, a registry with nothing to remove (or none to remove it
    // from, when nothing is wanted there) is as good as emptied.
    bool gone = removed == kRemoved ||
                (!now && (removed == 0 || (removed == kMissingFunction && !wanted.present)));
    // A removal result of 0 here means an entry was read but none was found to remove. It becomes
    // kPwFailed, because 0 would tell the caller that the put-back worked.
    if (!gone) return removed == 0 ? static_cast<long>(kPwFailed) : removed;
  }
  if (!wanted.present) return kCalled;
  const RegistrationValues values = {wanted.library, wanted.directory, wanted.file,
                                     wanted.priority, wanted.remote, wanted.title};
  long result = RegisterInRegistry(registry, creator, values);
  CondRecord bridge = BridgeRecord(creator, wanted);
  if (IsPocketMirrorRecord(&bridge)) UpdatePocketMirrorSettings(&bridge);
  return result;
}

}  // namespace

long ReadRegistration(const char* creator, RegistrationReading* reading) {
  *reading = RegistrationReading();
  // Checked after the reading is cleared, so a refused creator leaves both entries absent.
  if (!creator || strlen(creator) != kCreatorSize - 1) return kPwBadArgument;
  CopyText(reading->creator, creator);
  long result = ReadUserEntry(creator, &reading->entries[kUserConduitRegistry]);
  if (result != kCalled) return result;
  return ReadSystemEntry(creator, &reading->entries[kSystemConduitRegistry]);
}

RegistryEntry EntryOfRecord(const CondRecord& record) {
  RegistryEntry entry = RegistryEntry();
  entry.present = true;
  CopyText(entry.library, record.library);
  CopyText(entry.directory, record.directory);
  CopyText(entry.file, record.file);
  CopyText(entry.remote, record.remote);
  CopyText(entry.title, record.title);
  entry.priority = record.priority;
  // A record with priority 0 or 6 asks for the default. Without this, SwitchApplication would
  // compare the read-back with a priority that InstallConduit never registers.
  if (entry.priority < kMinPriority || entry.priority > kMaxPriority) {
    entry.priority = kDefaultPriority;
  }
  return entry;
}

bool SameEntry(const RegistryEntry& a, const RegistryEntry& b) {
  if (a.present != b.present) return false;
  // Two absent entries are equal whatever their other fields hold.
  if (!a.present) return true;
  // Letter case counts, so paths differing only in case make PutBackRegistration remove the entry
  // and register it again.
  return strcmp(a.library, b.library) == 0 && strcmp(a.directory, b.directory) == 0 &&
         strcmp(a.file, b.file) == 0 && strcmp(a.remote, b.remote) == 0 &&
         strcmp(a.title, b.title) == 0 && a.priority == b.priority;
}

long PutBackRegistration(const RegistrationReading& wanted) {
  RegistrationReading now;
  // One failed read makes both registries unknown, even if the user's was read whole: each is then
  // emptied and, where wanted, registered anew.
  bool known = ReadRegistration(wanted.creator, &now) == kCalled;
  for (int r = 0; r < kConduitRegistryCount; ++r) {
    ConduitRegistry registry = static_cast<ConduitRegistry>(r);
    long result = PutBackInto(registry, wanted.creator, known ? &now.entries[r] : nullptr,
                              wanted.entries[r]);
    // The user's registry comes first, so a failure there leaves the system's untouched.
    if (result != kCalled) return result;
  }
  return kCalled;
}

const char* RegisteredLibrary(const RegistrationReading& reading) {
  // The entries are in ConduitRegistry order, which puts the user's first. The returned pointer
  // leads into the reading and is valid only as long as the reading is.
  for (const RegistryEntry& entry : reading.entries) {
    if (entry.present) return entry.library;
  }
  return "";
}
