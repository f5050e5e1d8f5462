// The simulated PC's registry: clearing it, the condmgr stand-in's registrations and faults.
#include <shlwapi.h>
#include <stdio.h>

#include "conduit_store.h"
#include "fault_injection.h"
#include "scenario_internal.h"
#include "simulated_pc.h"
#include "standin_text.h"

namespace testbed {

namespace {

struct ScenarioKey {
  HKEY root;
  const char* path;
};

// Every key that the testbed and the product write: a scenario starts and ends without them.
static const ScenarioKey kScenarioKeys[] = {
    {HKEY_CURRENT_USER, "Software\\U.S. Robotics"},
    {HKEY_LOCAL_MACHINE, "Software\\U.S. Robotics"},
    {HKEY_LOCAL_MACHINE, "Software\\PalmSource"},
    {HKEY_LOCAL_MACHINE, "Software\\Chapura"},
    {HKEY_CURRENT_USER, "Software\\Chapura"},
    {HKEY_CURRENT_USER, kTestbedKey},
};

ConduitRegistry Which(bool system) { return system ? kSystemRegistry : kUserRegistry; }

std::string EntryText(ConduitRegistry registry, long index, const char* name) {
  char text[kEntryTextSize];
  GetEntryText(registry, index, name, text, sizeof(text));
  return text;
}

}  // namespace

void ClearScenarioRegistry() {
  // SHDeleteKeyA takes the subkeys along. Its error for a key that doesn't exist is ignored, since
  // the key is then gone already.
  for (const ScenarioKey& key : kScenarioKeys) SHDeleteKeyA(key.root, key.path);
}

bool WriteRegistryText(HKEY root, const char* key, const char* name, const std::string& value) {
  HKEY handle = nullptr;
  // Opens the key, or creates it with any missing parents, so callers needn't prepare the path.
  if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The size of a REG_SZ value includes the terminator: "Palm" is stored as 5 bytes.
  LONG status = RegSetValueExA(handle, name, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

void SimulatedPc::Register(const Registration& r, bool system) {
  ConduitRegistry registry = Which(system);
  unsigned long creator = 0;
  // Checked before the store is touched, so a bad creator leaves no half-filled entry.
  if (!CreatorToNumber(r.creator.c_str(), &creator)) {
    fprintf(stderr, "testbed: bad creator \"%s\"\n", r.creator.c_str());
    return;
  }
  // Registering a creator again replaces its values, as a fresh install would.
  long index = FindEntry(registry, creator);
  if (index == kNoEntry) index = CreateEntry(registry, creator, 1);
  // Reached with kNoEntry only when CreateEntry failed too; the setters below need a real index.
  if (index == kNoEntry) {
    fprintf(stderr, "testbed: can't register \"%s\"\n", r.creator.c_str());
    return;
  }
  SetEntryText(registry, index, kConduitValue, r.library.c_str());
  SetEntryText(registry, index, kDirectoryValue, r.directory.c_str());
  SetEntryText(registry, index, kFileValue, r.file.c_str());
  SetEntryText(registry, index, kRemoteValue, r.remote.c_str());
  SetEntryText(registry, index, kTitleValue, r.title.c_str());
  // The cast is undone in Registrations, so a negative priority survives: -1 is stored as
  // 0xFFFFFFFF and read back as -1.
  SetEntryNumber(registry, index, kPriorityValue, static_cast<unsigned long>(r.priority));
}

std::vector<Registration> SimulatedPc::Registrations(bool system) const {
  ConduitRegistry registry = Which(system);
  std::vector<Registration> registrations;
  long count = CountEntries(registry);
  for (long index = 0; index < count; ++index) {
    Registration r;
    unsigned long number = 0;
    GetEntryNumber(registry, index, kCreatorValue, &number);
    // Four characters and the terminator.
    char creator[5];
    NumberToCreator(number, creator);
    r.creator = creator;
    r.library = EntryText(registry, index, kConduitValue);
    r.directory = EntryText(registry, index, kDirectoryValue);
    r.file = EntryText(registry, index, kFileValue);
    r.remote = EntryText(registry, index, kRemoteValue);
    r.title = EntryText(registry, index, kTitleValue);
    unsigned long priority = 0;
    GetEntryNumber(registry, index, kPriorityValue, &priority);
    r.priority = static_cast<long>(priority);
    registrations.push_back(r);
  }
  return registrations;
}

void SimulatedPc::InjectCondMgrFault(const std::string& function, long result) {
  SetInjectedResult(kCondMgrFaultKey, function.c_str(), result);
}

void SimulatedPc::InjectCondMgrFault(const std::string& function, long result, long after,
                                     long times) {
  // The same result as the two-argument form sets; the window is then added under the same
  // function name.
  SetInjectedResult(kCondMgrFaultKey, function.c_str(), result);
  SetInjectedWindow(kCondMgrFaultKey, function.c_str(), after, times);
}

void SimulatedPc::InjectCondMgrDelay(unsigned long milliseconds) {
  // The delay shares the fault key with the per-function results and is told apart by its value
  // name alone.
  SetInjectedResult(kCondMgrFaultKey, kCallDelayValue, static_cast<long>(milliseconds));
}

void SimulatedPc::InjectUserCount(short count) {
  SetInjectedResult(kUserDataFaultKey, "UmGetUserCount", count);
}

}  // namespace testbed
