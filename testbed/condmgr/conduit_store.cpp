// HotSync's two conduit registries, kept as numbered Application<n> registry keys.
#include "conduit_store.h"

#include <shlwapi.h>

#include "text.h"

namespace testbed {

// Stores each conduit registration as a numbered registry key, under the current user's root or
// the machine's. No count is stored: it is found by probing keys from 0 up to the first missing
// one, so the numbering must stay without gaps. Appending therefore uses the count as the new
// index, and removal shifts later entries down. An index is valid only until the next removal, and
// the calls take no lock. Each read or write opens the entry's key afresh and closes it before
// returning.
const char kPilotDesktopKey[] = "Software\\U.S. Robotics\\Pilot Desktop";
const char kConduitValue[] = "Conduit";
const char kCreatorValue[] = "Creator";
const char kDirectoryValue[] = "Directory";
const char kFileValue[] = "File";
const char kRemoteValue[] = "Remote";
const char kTitleValue[] = "Title";
const char kInfoValue[] = "Info";
const char kPriorityValue[] = "Priority";
const char kIntegrateValue[] = "Integrate";
const char kTypeValue[] = "Type";

namespace {

// Index 99999 gives a path of 53 characters, well within the buffer. The entry limit bounds the
// probing loop.
enum { kKeyPathSize = 128, kMaxEntries = 100000 };

// An entry's key, open for the lifetime of the object.
class EntryKey {
 public:
  // A path that doesn't fit or a key that can't be opened leaves get() null, so callers must test
  // it. With create set, an existing key is opened rather than refused.
  EntryKey(ConduitRegistry registry, long index, REGSAM access, bool create = false) {
    char path[kKeyPathSize];
    if (!EntryKeyPath(index, path, sizeof(path))) return;
    HKEY root = RegistryRoot(registry);
    LONG status = create ? RegCreateKeyExA(root, path, 0, nullptr, 0, access, nullptr, &key_,
                                           nullptr)
                         : RegOpenKeyExA(root, path, 0, access, &key_);
    if (status != ERROR_SUCCESS) key_ = nullptr;
  }
  ~EntryKey() {
    if (key_) RegCloseKey(key_);
  }
  EntryKey(const EntryKey&) = delete;
  EntryKey& operator=(const EntryKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;  // owned
};

bool EntryExists(ConduitRegistry registry, long index) {
  return EntryKey(registry, index, KEY_QUERY_VALUE).get() != nullptr;
}

// Deletes subkeys and values along with the key.
bool DeleteEntryKey(ConduitRegistry registry, long index) {
  char path[kKeyPathSize];
  return EntryKeyPath(index, path, sizeof(path)) &&
         SHDeleteKeyA(RegistryRoot(registry), path) == ERROR_SUCCESS;
}

}  // namespace

HKEY RegistryRoot(ConduitRegistry registry) {
  return registry == kSystemRegistry ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

bool EntryKeyPath(long index, char* path, size_t capacity) {
  return FormatText(path, capacity, "%s\\Application%ld", kPilotDesktopKey, index);
}

// An entry beyond a gap is not counted: with keys 0, 1 and 3 the result is 2.
long CountEntries(ConduitRegistry registry) {
  long count = 0;
  while (count < kMaxEntries && EntryExists(registry, count)) ++count;
  return count;
}

// With duplicate creators the lowest index wins. Creator 0 never matches, because an entry without
// a Creator value also reads as 0.
long FindEntry(ConduitRegistry registry, unsigned long creator) {
  long count = CountEntries(registry);
  for (long index = 0; index < count; ++index) {
    unsigned long stored = 0;
    if (GetEntryNumber(registry, index, kCreatorValue, &stored) && stored == creator &&
        creator != 0) {
      return index;
    }
  }
  return kNoEntry;
}

long CreateEntry(ConduitRegistry registry, unsigned long creator, long type) {
  long index = CountEntries(registry);
  {
    // The inner scope closes this handle before the values are written, so a rollback below
    // doesn't delete a key still held open here.
    EntryKey key(registry, index, KEY_SET_VALUE, true);
    if (!key.get()) return kNoEntry;
  }
  if (!SetEntryNumber(registry, index, kCreatorValue, creator) ||
      !SetEntryNumber(registry, index, kTypeValue, static_cast<unsigned long>(type))) {
    // A half-written entry would still be counted, so it is taken out again.
    DeleteEntryKey(registry, index);
    return kNoEntry;
  }
  return index;
}

bool RemoveEntry(ConduitRegistry registry, long index) {
  long count = CountEntries(registry);
  if (index < 0 || index >= count || !DeleteEntryKey(registry, index)) return false;
  HKEY root = RegistryRoot(registry);
  // Works upwards so each target has just been vacated. Removing 1 of 4 entries copies 2 to 1 and
  // deletes 2, then copies 3 to 2 and deletes 3, leaving 0 to 2.
  for (long later = index + 1; later < count; ++later) {
    char from[kKeyPathSize];
    EntryKeyPath(later, from, sizeof(from));
    EntryKey to(registry, later - 1, KEY_ALL_ACCESS, true);
    // Values the stand-in does not know (UiModule, UiEntry...) move with their entry.
    if (!to.get() || SHCopyKeyA(root, from, to.get(), 0) != ERROR_SUCCESS) return false;
    if (!DeleteEntryKey(registry, later)) return false;
  }
  return true;
}

bool SetEntryText(ConduitRegistry registry, long index, const char* name, const char* text) {
  EntryKey key(registry, index, KEY_SET_VALUE);
  if (!key.get() || !text) return false;
  // The stored size of a REG_SZ includes its terminator.
  DWORD size = static_cast<DWORD>(lstrlenA(text)) + 1;
  return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
         ERROR_SUCCESS;
}

bool SetEntryNumber(ConduitRegistry registry, long index, const char* name, unsigned long value) {
  EntryKey key(registry, index, KEY_SET_VALUE);
  if (!key.get()) return false;
  DWORD number = value;
  return RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof(number)) == ERROR_SUCCESS;
}

bool GetEntryText(ConduitRegistry registry, long index, const char* name, char* buffer,
                  size_t capacity) {
  if (!buffer || capacity == 0) return false;
  // Cleared first, so a missing entry also leaves the caller an empty text.
  buffer[0] = '\0';
  EntryKey key(registry, index, KEY_QUERY_VALUE);
  if (!key.get()) return false;
  char value[kEntryTextSize];
  DWORD type = 0;
  // One byte is held back for the terminator added below.
  DWORD size = sizeof(value) - 1;
  if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return true;  // absent (or not a text): empty
  }
  value[size] = '\0';  // the stored data need not be terminated
  CopyText(buffer, capacity, value);
  return true;
}

bool GetEntryNumber(ConduitRegistry registry, long index, const char* name, unsigned long* value) {
  if (!value) return false;
  *value = 0;
  EntryKey key(registry, index, KEY_QUERY_VALUE);
  if (!key.get()) return false;
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof(number);
  // A value of another type or size counts as absent: the result stays 0 and the call still
  // succeeds.
  if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) ==
          ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof(number)) {
    *value = number;
  }
  return true;
}

}  // namespace testbed
