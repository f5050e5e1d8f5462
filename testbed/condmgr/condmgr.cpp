// condmgr.dll stand-in: HotSync's conduit registries of the current user and of the system,
// with the calls and results that Palm Desktop's conduit manager library offers.
#include <windows.h>

#include <type_traits>

#include "condmgr_results.h"
#include "conduit_store.h"
#include "fault_injection.h"
#include "palm_abi.h"
#include "standin_text.h"
#include "text.h"

using testbed::ConduitRegistry;
using testbed::kSystemRegistry;
using testbed::kUserRegistry;

namespace {

// Every export first waits out an injected call delay, then looks for a fault injected for it.
bool Faulted(const char* function, long* result) {
  return testbed::InjectedResultAfterDelay(testbed::kCondMgrFaultKey, function, result);
}

// The entry of a creator text: its index, or a result to hand back.
long Lookup(ConduitRegistry registry, const char* creator, long* index) {
  unsigned long number = 0;
  if (!testbed::CreatorToNumber(creator, &number)) return kCmBadArgument;
  *index = testbed::FindEntry(registry, number);
  return *index == testbed::kNoEntry ? kCmNotRegistered : kCmOk;
}

long GetText(ConduitRegistry registry, const char* creator, const char* name, char* buffer,
             long* size) {
  if (!buffer || !size || *size < 1) return kCmBadArgument;
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  char text[testbed::kEntryTextSize];
  if (!testbed::GetEntryText(registry, index, name, text, sizeof(text))) return kCmRegistryFailed;
  return testbed::StoreText(text, buffer, size) == testbed::kStoreOk ? kCmOk : kCmTextCut;
}

long GetNumber(ConduitRegistry registry, const char* creator, const char* name, long* value) {
  if (!value) return kCmBadArgument;
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  unsigned long number = 0;
  if (!testbed::GetEntryNumber(registry, index, name, &number)) return kCmRegistryFailed;
  *value = static_cast<long>(number);
  return kCmOk;
}

long SetText(ConduitRegistry registry, const char* creator, const char* name, const char* text) {
  if (!text) return kCmBadArgument;
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result != kCmOk) return result;
  return testbed::SetEntryText(registry, index, name, text) ? kCmOk : kCmRegistryFailed;
}

long SetNumber(ConduitRegistry registry, const char* creator, const char* name, long value) {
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
  if (testbed::FindEntry(registry, number) != testbed::kNoEntry) return kCmAlreadyRegistered;
  return testbed::CreateEntry(registry, number, type) == testbed::kNoEntry ? kCmRegistryFailed
                                                                           : kCmOk;
}

long Remove(ConduitRegistry registry, const char* creator) {
  long index = 0;
  long result = Lookup(registry, creator, &index);
  if (result == kCmNotRegistered) return kCmNoneRemoved;
  if (result != kCmOk) return result;
  return testbed::RemoveEntry(registry, index) ? kCmRemoved : kCmRegistryFailed;
}

long CreatorToText(unsigned long value, char* creator, long size) {
  if (!creator || size < 1) return kCmBadArgument;
  char text[5];
  testbed::NumberToCreator(value, text);
  return CopyText(creator, static_cast<size_t>(size), text) ? kCmOk : kCmTextCut;
}

}  // namespace

extern "C" {

long __cdecl CmGetConduitCount(void) {
  long r;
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
  creator[0] = '\0';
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
  return GetNumber(kUserRegistry, creator, testbed::kIntegrateValue, integrate);
}

long __cdecl CmConvertStringToCreatorID(const char* creator, unsigned long* value) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!value) return kCmBadArgument;
  return testbed::CreatorToNumber(creator, value) ? kCmOk : kCmBadArgument;
}

long __cdecl CmConvertCreatorIDToString(unsigned long value, char* creator, long size) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return CreatorToText(value, creator, size);
}

long __cdecl CmGetSystemConduitByIndex(long index, CmSystemConduit* description) {
  long r;
  if (Faulted(__func__, &r)) return r;
  if (!description) return kCmBadArgument;
  if (index < 0 || index >= testbed::CountEntries(kSystemRegistry)) return kCmNotRegistered;
  unsigned long creator = 0;
  unsigned long priority = 0;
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
  return Install(kSystemRegistry, creator, type);
}

long __cdecl CmSetCreatorName(const char* creator, const char* library) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kUserRegistry, creator, testbed::kConduitValue, library);
}

long __cdecl CmSetCreatorDirectory(const char* creator, const char* directory) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kUserRegistry, creator, testbed::kDirectoryValue, directory);
}

long __cdecl CmSetCreatorFile(const char* creator, const char* file) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kUserRegistry, creator, testbed::kFileValue, file);
}

long __cdecl CmSetCreatorPriority(const char* creator, long priority) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetNumber(kUserRegistry, creator, testbed::kPriorityValue, priority);
}

long __cdecl CmSetCreatorRemote(const char* creator, const char* remote) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kUserRegistry, creator, testbed::kRemoteValue, remote);
}

long __cdecl CmSetCreatorTitle(const char* creator, const char* title) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kUserRegistry, creator, testbed::kTitleValue, title);
}

long __cdecl CmSetSystemCreatorName(const char* creator, const char* library) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kSystemRegistry, creator, testbed::kConduitValue, library);
}

long __cdecl CmSetSystemCreatorDirectory(const char* creator, const char* directory) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kSystemRegistry, creator, testbed::kDirectoryValue, directory);
}

long __cdecl CmSetSystemCreatorFile(const char* creator, const char* file) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kSystemRegistry, creator, testbed::kFileValue, file);
}

long __cdecl CmSetSystemCreatorPriority(const char* creator, long priority) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetNumber(kSystemRegistry, creator, testbed::kPriorityValue, priority);
}

long __cdecl CmSetSystemCreatorRemote(const char* creator, const char* remote) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kSystemRegistry, creator, testbed::kRemoteValue, remote);
}

long __cdecl CmSetSystemCreatorTitle(const char* creator, const char* title) {
  long r;
  if (Faulted(__func__, &r)) return r;
  return SetText(kSystemRegistry, creator, testbed::kTitleValue, title);
}

// The only export of the "condmgr-empty" variant: a library that loads but offers nothing.
long __cdecl CmTestbedEmpty(void) { return 0; }

}  // extern "C"

// The exports match the declarations the product calls them through.
static_assert(std::is_same<decltype(&CmGetConduitCount), CmGetCountFn>::value, "");
static_assert(std::is_same<decltype(&CmGetConduitCreatorID), CmGetConduitCreatorIDFn>::value, "");
static_assert(std::is_same<decltype(&CmGetCreatorName), CmGetCreatorTextFn>::value, "");
static_assert(std::is_same<decltype(&CmGetCreatorPriority), CmGetCreatorValueFn>::value, "");
static_assert(std::is_same<decltype(&CmConvertStringToCreatorID),
                           CmConvertStringToCreatorIDFn>::value, "");
static_assert(std::is_same<decltype(&CmConvertCreatorIDToString),
                           CmConvertCreatorIDToStringFn>::value, "");
static_assert(std::is_same<decltype(&CmGetSystemConduitByIndex),
                           CmGetSystemConduitByIndexFn>::value, "");
static_assert(std::is_same<decltype(&CmRemoveConduitByCreatorID), CmRemoveByCreatorFn>::value, "");
static_assert(std::is_same<decltype(&CmInstallCreator), CmInstallCreatorFn>::value, "");
static_assert(std::is_same<decltype(&CmSetCreatorName), CmSetCreatorTextFn>::value, "");
static_assert(std::is_same<decltype(&CmSetCreatorPriority), CmSetCreatorValueFn>::value, "");
