// condmgr.dll stand-in: HotSync's conduit registries of the current user and of the system,
// with the calls and results that Palm Desktop's conduit manager library offers.
#include <windows.h>

#include <type_traits>

#include "condmgr_results.h"
#include "conduit_store.h"
#include "fault_injection.h"
#include "standin_abi.h"
#include "standin_text.h"
#include "text.h"

using testbed::ConduitRegistry;
using testbed::kSystemRegistry;
using testbed::kUserRegistry;

namespace {

// Every export first looks for a fault that a test injected for it.
bool Faulted(const char* function, long* result) {
  // True means that result holds the value the export must hand back at once, before it checks its
  // arguments or touches a registry. On false the exports don't read the result and go on to their
  // real work.
  return testbed::InjectedResult(testbed::kCondMgrFaultKey, function, result);
}

// The entry of a creator text: its index, or a result to hand back.
long Lookup(ConduitRegistry registry, const char* creator, long* index) {
  unsigned long number = 0;
  // A text that is no creator at all and a creator without an entry give different results, and
  // Remove relies on that difference.
  if (!testbed::CreatorToNumber(creator, &number)) return kCmBadArgument;
  *index = testbed::FindEntry(registry, number);
  // The index may be used only after kCmOk; otherwise it is either untouched or kNoEntry.
  return *index == testbed::kNoEntry ? kCmNotRegistered : kCmOk;
}

long GetText(ConduitRegistry registry, const char* creator, const char* name, char* buffer,
             long* size) {
  // On entry size holds the buffer's capacity, and at least one byte is needed. This check comes
  // before the lookup, so a bad buffer is reported even when the creator is unknown too.
  if (!buffer || !size || *size < 1) return kCmBadArgument;
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  // The text is read into a local buffer first, so a failed registry read is told apart from a
  // caller's buffer that is too small.
  char text[testbed::kEntryTextSize];
  if (!testbed::GetEntryText(registry, index, name, text, sizeof(text))) return kCmRegistryFailed;
  return testbed::StoreText(text, buffer, size) == testbed::kStoreOk ? kCmOk : kCmTextCut;
}

long GetNumber(ConduitRegistry registry, const char* creator, const char* name, long* value) {
  // The output is written only on success; on any other result the caller's number keeps its old
  // value.
  if (!value) return kCmBadArgument;
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  unsigned long number = 0;
  if (!testbed::GetEntryNumber(registry, index, name, &number)) return kCmRegistryFailed;
  *value = static_cast<long>(number);
  return kCmOk;
}

long SetValue(ConduitRegistry registry, const char* creator, const char* name, const char* text) {
  // A null text is refused rather than stored as an empty one, and before the creator is looked
  // at.
  if (!text) return kCmBadArgument;
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  return testbed::SetEntryText(registry, index, name, text) ? kCmOk : kCmRegistryFailed;
}

// The overload for numbers. A negative value is stored as its unsigned counterpart, and
// GetNumber's cast turns it back: -1 is kept as 0xFFFFFFFF and read as -1 again.
long SetValue(ConduitRegistry registry, const char* creator, const char* name, long value) {
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  return testbed::SetEntryNumber(registry, index, name, static_cast<unsigned long>(value))
             ? kCmOk
             : kCmRegistryFailed;
}

long Install(ConduitRegistry registry, const char* creator, long type) {
  unsigned long number = 0;
  if (!testbed::CreatorToNumber(creator, &number)) return kCmBadArgument;
  // Lookup doesn't serve here, because a missing entry is the wanted case. An existing entry is
  // left as it is, its type included.
  if (testbed::FindEntry(registry, number) != testbed::kNoEntry) return kCmAlreadyRegistered;
  return testbed::CreateEntry(registry, number, type) == testbed::kNoEntry ? kCmRegistryFailed
                                                                           : kCmOk;
}

long Remove(ConduitRegistry registry, const char* creator) {
  long index = 0;
  long result = Lookup(registry, creator, &index);
  // Removal has results of its own: kCmNoneRemoved takes the place of kCmNotRegistered, and
  // kCmRemoved that of kCmOk. A malformed creator still comes back as kCmBadArgument.
  if (result == kCmNotRegistered) return kCmNoneRemoved;
  if (result != kCmOk) return result;
  return testbed::RemoveEntry(registry, index) ? kCmRemoved : kCmRegistryFailed;
}

long CreatorToText(unsigned long value, char* creator, long size) {
  // The size has to be positive before the cast below, which would make a huge capacity of a
  // negative one.
  if (!creator || size < 1) return kCmBadArgument;
  // Room for four characters and the terminator. A caller's buffer of 3 bytes gets the first two
  // characters and kCmTextCut.
  char text[5];
  testbed::NumberToCreator(value, text);
  return CopyText(creator, static_cast<size_t>(size), text) ? kCmOk : kCmTextCut;
}

// The twelve setters: one row each, in the order of the exports below.
struct Setter {
  const char* function;  // the export's name, for fault injection
  ConduitRegistry registry;
  const char* value;     // the entry's value it stores
};

// The position of a row is its link to an export, through the number in SetterAt. Rows 0 to 5 are
// for the user's registry and 6 to 11 repeat the same values for the system's. A row inserted in
// the middle would silently shift the later exports to the wrong value, unless their numbers
// change with it.
static const Setter kSetters[] = {
    {"CmSetCreatorName", kUserRegistry, testbed::kConduitValue},
    {"CmSetCreatorDirectory", kUserRegistry, testbed::kDirectoryValue},
    {"CmSetCreatorFile", kUserRegistry, testbed::kFileValue},
    {"CmSetCreatorPriority", kUserRegistry, testbed::kPriorityValue},
    {"CmSetCreatorRemote", kUserRegistry, testbed::kRemoteValue},
    {"CmSetCreatorTitle", kUserRegistry, testbed::kTitleValue},
    {"CmSetSystemCreatorName", kSystemRegistry, testbed::kConduitValue},
    {"CmSetSystemCreatorDirectory", kSystemRegistry, testbed::kDirectoryValue},
    {"CmSetSystemCreatorFile", kSystemRegistry, testbed::kFileValue},
    {"CmSetSystemCreatorPriority", kSystemRegistry, testbed::kPriorityValue},
    {"CmSetSystemCreatorRemote", kSystemRegistry, testbed::kRemoteValue},
    {"CmSetSystemCreatorTitle", kSystemRegistry, testbed::kTitleValue},
};

// The export of row `Row`: a text or a number, by the type of `Value`.
template <size_t Row, typename Value>
long SetterAt(const char* creator, Value value) {
  const Setter& row = kSetters[Row];
  long r;
  // The name comes from the table because __func__ would be "SetterAt" for all twelve setters.
  if (Faulted(row.function, &r)) return r;
  // The type of value picks the overload: const char* goes to the one for texts, long to the one
  // for numbers.
  return SetValue(row.registry, creator, row.value, value);
}

}  // namespace

extern "C" {

long __cdecl CmGetConduitCount(void) {
  long r;
  // In the exports __func__ is the function's plain name, so renaming an export also changes the
  // name its faults are looked up by.
  if (Faulted(__func__, &r)) return r;
  return testbed::CountEntries(kUserRegistry);
}

long __cdecl CmGetSystemConduitCount(void) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return testbed::CountEntries(kSystemRegistry);
}

long __cdecl CmGetConduitCreatorID(long index, char* creator, long size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!creator || size < 1) return kCmBadArgument;
  // Emptied early, so that the caller finds an empty text rather than old content when the index
  // or the registry read fails.
  creator[0] = '\0';
  // Indexes run from 0 to the count less one: with three entries, 2 is the last and 3 gives
  // kCmNotRegistered.
  if (index < 0 || index >= testbed::CountEntries(kUserRegistry)) return kCmNotRegistered;
  unsigned long number = 0;
  if (!testbed::GetEntryNumber(kUserRegistry, index, testbed::kCreatorValue, &number)) {
    return kCmRegistryFailed;
  }
  return CreatorToText(number, creator, size);
}

long __cdecl CmGetCreatorName(const char* creator, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  // The text getters differ only in the name of the value they pass on; GetText does the checks,
  // the lookup and the copy for all of them.
  return GetText(kUserRegistry, creator, testbed::kConduitValue, buffer, size);
}

long __cdecl CmGetCreatorFile(const char* creator, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetText(kUserRegistry, creator, testbed::kFileValue, buffer, size);
}

long __cdecl CmGetCreatorDirectory(const char* creator, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetText(kUserRegistry, creator, testbed::kDirectoryValue, buffer, size);
}

long __cdecl CmGetCreatorRemote(const char* creator, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetText(kUserRegistry, creator, testbed::kRemoteValue, buffer, size);
}

long __cdecl CmGetCreatorInfo(const char* creator, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  // No row of kSetters writes this value, so the setters here can't change what is read.
  return GetText(kUserRegistry, creator, testbed::kInfoValue, buffer, size);
}

long __cdecl CmGetCreatorTitle(const char* creator, char* buffer, long* size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetText(kUserRegistry, creator, testbed::kTitleValue, buffer, size);
}

long __cdecl CmGetCreatorPriority(const char* creator, long* priority) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return GetNumber(kUserRegistry, creator, testbed::kPriorityValue, priority);
}

long __cdecl CmGetCreatorIntegrate(const char* creator, long* integrate) {
  long r;
  if (Faulted(__func__, &r)) return r;
  // Like the info text, this number has no setter in kSetters.
  return GetNumber(kUserRegistry, creator, testbed::kIntegrateValue, integrate);
}

long __cdecl CmConvertStringToCreatorID(const char* creator, unsigned long* value) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!value) return kCmBadArgument;
  // A pure conversion: neither registry is consulted, so a creator without an entry converts as
  // well, and only a malformed text fails.
  return testbed::CreatorToNumber(creator, value) ? kCmOk : kCmBadArgument;
}

long __cdecl CmConvertCreatorIDToString(unsigned long value, char* creator, long size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  // The same cutting rule as in CmGetConduitCreatorID, as both end in CreatorToText.
  return CreatorToText(value, creator, size);
}

long __cdecl CmGetSystemConduitByIndex(long index, testbed::SystemConduitDescription* description) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!description) return kCmBadArgument;
  if (index < 0 || index >= testbed::CountEntries(kSystemRegistry)) return kCmNotRegistered;
  unsigned long creator = 0;
  unsigned long priority = 0;
  // Both numbers are read into locals before the description is touched, so a failure here leaves
  // the caller's structure unchanged.
  if (!testbed::GetEntryNumber(kSystemRegistry, index, testbed::kCreatorValue, &creator) ||
      !testbed::GetEntryNumber(kSystemRegistry, index, testbed::kPriorityValue, &priority)) {
    return kCmRegistryFailed;
  }
  description->creatorId = creator;
  description->priority = static_cast<int32_t>(priority);
  // Texts longer than the description's fields are cut, as the fields are fixed.
  testbed::GetEntryText(kSystemRegistry, index, testbed::kConduitValue, description->library,
                        sizeof(description->library));
  testbed::GetEntryText(kSystemRegistry, index, testbed::kDirectoryValue,
                        description->directory, sizeof(description->directory));
  testbed::GetEntryText(kSystemRegistry, index, testbed::kFileValue, description->file,
                        sizeof(description->file));
  testbed::GetEntryText(kSystemRegistry, index, testbed::kRemoteValue, description->remote,
                        sizeof(description->remote));
  testbed::GetEntryText(kSystemRegistry, index, testbed::kTitleValue, description->title,
                        sizeof(description->title));
  return kCmOk;
}

long __cdecl CmRemoveConduitByCreatorID(const char* creator) {
  long r;
  if (Faulted(__func__, &r)) return r;
  // Only the user's entry goes; an entry for the same creator in the system's registry stays.
  return Remove(kUserRegistry, creator);
}

long __cdecl CmRemoveSystemConduitByCreatorID(const char* creator) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return Remove(kSystemRegistry, creator);
}

long __cdecl CmInstallCreator(const char* creator, long type) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return Install(kUserRegistry, creator, type);
}

long __cdecl CmInstallSystemCreator(const char* creator, long type) {
  long r;
  if (Faulted(__func__, &r)) return r;
  // Install looks for duplicates only in the registry it is given, so a creator may be registered
  // for the user and the system at once.
  return Install(kSystemRegistry, creator, type);
}

// The number is the row in kSetters and has to match the export's name there, because the compiler
// can't check it.
long __cdecl CmSetCreatorName(const char* c, const char* t) { return SetterAt<0>(c, t); }
long __cdecl CmSetCreatorDirectory(const char* c, const char* t) { return SetterAt<1>(c, t); }
long __cdecl CmSetCreatorFile(const char* c, const char* t) { return SetterAt<2>(c, t); }
// The long parameter selects the overload that stores a number; the priority setters are the only
// two of this kind.
long __cdecl CmSetCreatorPriority(const char* c, long v) { return SetterAt<3>(c, v); }
long __cdecl CmSetCreatorRemote(const char* c, const char* t) { return SetterAt<4>(c, t); }
long __cdecl CmSetCreatorTitle(const char* c, const char* t) { return SetterAt<5>(c, t); }
// From here on the row is that of the user's setter plus 6: the name is 0 and 6, the priority 3
// and 9.
long __cdecl CmSetSystemCreatorName(const char* c, const char* t) { return SetterAt<6>(c, t); }
long __cdecl CmSetSystemCreatorDirectory(const char* c, const char* t) { return SetterAt<7>(c, t); }
long __cdecl CmSetSystemCreatorFile(const char* c, const char* t) { return SetterAt<8>(c, t); }
long __cdecl CmSetSystemCreatorPriority(const char* c, long v) { return SetterAt<9>(c, v); }
long __cdecl CmSetSystemCreatorRemote(const char* c, const char* t) { return SetterAt<10>(c, t); }
long __cdecl CmSetSystemCreatorTitle(const char* c, const char* t) { return SetterAt<11>(c, t); }

// The only export of the "condmgr-empty" variant: a library that loads but offers nothing.
long __cdecl CmTestbedEmpty(void) { return 0; }

}  // extern "C"

// The exports have the types of the platform's declarations.
static_assert(std::is_same<decltype(&CmGetConduitCount), testbed::ConduitCountCall>::value, "");
static_assert(std::is_same<decltype(&CmGetConduitCreatorID),
                           testbed::CreatorAtIndexCall>::value, "");
// Stands for all six text getters, which share this signature. A change to one of the others has
// to be compared with CreatorTextCall by hand.
static_assert(std::is_same<decltype(&CmGetCreatorName), testbed::CreatorTextCall>::value, "");
static_assert(std::is_same<decltype(&CmGetCreatorPriority), testbed::CreatorNumberCall>::value, "");
static_assert(std::is_same<decltype(&CmConvertStringToCreatorID),
                           testbed::StringToCreatorIdCall>::value, "");
static_assert(std::is_same<decltype(&CmConvertCreatorIDToString),
                           testbed::CreatorIdToStringCall>::value, "");
// The pointer to the description is part of the compared type, so another structure in its place
// stops the build.
static_assert(std::is_same<decltype(&CmGetSystemConduitByIndex),
                           testbed::SystemConduitCall>::value, "");
static_assert(std::is_same<decltype(&CmRemoveConduitByCreatorID),
                           testbed::RemoveCreatorCall>::value, "");
static_assert(std::is_same<decltype(&CmInstallCreator), testbed::InstallCreatorCall>::value, "");
static_assert(std::is_same<decltype(&CmSetCreatorName), testbed::SetCreatorTextCall>::value, "");
// Text and number setters are checked apart, since their second parameters differ; one of each
// kind is checked for either registry.
static_assert(std::is_same<decltype(&CmSetCreatorPriority),
                           testbed::SetCreatorNumberCall>::value, "");
static_assert(std::is_same<decltype(&CmSetSystemCreatorTitle),
                           testbed::SetCreatorTextCall>::value, "");
static_assert(std::is_same<decltype(&CmSetSystemCreatorPriority),
                           testbed::SetCreatorNumberCall>::value, "");
