// Removing and registering conduits through condmgr.dll.
#include "switching.h"

#include <string.h>
#include <windows.h>

#include "palm_libs.h"
#include "pocketmirror_bridge.h"
#include "results.h"

namespace {

enum { kStored = 0 };  // CmInstallCreator and the setters: 0 means done
const long kMissingFunction = kPwBadArgument;

// Every PocketMirror XT conduit path has it, in its file name or its directory.
const char kPocketMirrorMarker[] = "Mirror";

// One registry's installer, setters and removal: the current user's or the system's.
struct RegistryFunctions {
  CmInstallCreatorFn install;
  CmSetCreatorTextFn setName;
  CmSetCreatorTextFn setDirectory;
  CmSetCreatorTextFn setFile;
  CmSetCreatorValueFn setPriority;
  CmSetCreatorTextFn setRemote;
  CmSetCreatorTextFn setTitle;
  CmRemoveByCreatorFn remove;
};

// Read at the moment of use: the slots change when the libraries are (re)loaded.
RegistryFunctions FunctionsOf(ConduitRegistry registry) {
  if (registry == kUserConduitRegistry) {
    return {g_condMgr.CmInstallCreator,     g_condMgr.CmSetCreatorName,
            g_condMgr.CmSetCreatorDirectory, g_condMgr.CmSetCreatorFile,
            g_condMgr.CmSetCreatorPriority, g_condMgr.CmSetCreatorRemote,
            g_condMgr.CmSetCreatorTitle,    g_condMgr.CmRemoveConduitByCreatorID};
  }
  return {g_condMgr.CmInstallSystemCreator,     g_condMgr.CmSetSystemCreatorName,
          g_condMgr.CmSetSystemCreatorDirectory, g_condMgr.CmSetSystemCreatorFile,
          g_condMgr.CmSetSystemCreatorPriority, g_condMgr.CmSetSystemCreatorRemote,
          g_condMgr.CmSetSystemCreatorTitle,    g_condMgr.CmRemoveSystemConduitByCreatorID};
}

long SetText(CmSetCreatorTextFn set, const char* creator, const char* value) {
  return set ? set(creator, value) : kMissingFunction;
}

// The six setters in order, stopping at the first that fails. Nothing already stored is
// undone here: the caller that needs all or nothing puts the previous registration back.
long SetValues(const RegistryFunctions& f, const char* creator, const RegistrationValues& v) {
  long result = SetText(f.setName, creator, v.library);
  if (result == kStored) result = SetText(f.setDirectory, creator, v.directory);
  if (result == kStored) result = SetText(f.setFile, creator, v.file);
  if (result == kStored) {
    result = f.setPriority ? f.setPriority(creator, v.priority) : kMissingFunction;
  }
  if (result == kStored) result = SetText(f.setRemote, creator, v.remote);
  if (result == kStored) result = SetText(f.setTitle, creator, v.title);
  return result;
}

// The user's registry, or the system's when the user's entry cannot be created.
long RegisterRecord(const CondRecord& record, ConduitRegistry* written) {
  long priority = record.priority;
  if (priority < kMinPriority || priority > kMaxPriority) priority = kDefaultPriority;
  const RegistrationValues values = {record.library, record.directory, record.file,
                                     priority,       record.remote,    record.title};

  RegistryFunctions user = FunctionsOf(kUserConduitRegistry);
  *written = kUserConduitRegistry;
  if (user.install && user.install(record.creator, kConduitTypeApplication) == kStored) {
    return SetValues(user, record.creator, values);
  }
  *written = kSystemConduitRegistry;
  RegistryFunctions system = FunctionsOf(kSystemConduitRegistry);
  if (!system.install) return kMissingFunction;
  long result = system.install(record.creator, kConduitTypeApplication);
  if (result != kStored) return result;
  return SetValues(system, record.creator, values);
}

}  // namespace

long RegisterInRegistry(ConduitRegistry registry, const char* creator,
                        const RegistrationValues& values) {
  RegistryFunctions f = FunctionsOf(registry);
  if (!f.install) return kMissingFunction;
  long result = f.install(creator, kConduitTypeApplication);
  if (result != kStored) return result;
  return SetValues(f, creator, values);
}

long RemoveFromRegistry(ConduitRegistry registry, const char* creator) {
  RegistryFunctions f = FunctionsOf(registry);
  return f.remove ? f.remove(creator) : kMissingFunction;
}

bool LibraryFileExists(const char* path) {
  if (!path || !*path) return false;
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int RemoveConduit(CondRecord* record) {
  if (!record) return 0;
  record->status = LibraryFileExists(record->library) ? kStatusInstalled : kStatusNotInstalled;
  // The system registry loses its entry only when the user's had none to remove.
  if (g_condMgr.CmRemoveConduitByCreatorID &&
      g_condMgr.CmRemoveConduitByCreatorID(record->creator) == kRemoved) {
    return 1;
  }
  if (g_condMgr.CmRemoveSystemConduitByCreatorID &&
      g_condMgr.CmRemoveSystemConduitByCreatorID(record->creator) == kRemoved) {
    return 1;
  }
  return 0;
}

int InstallConduit(CondRecord* record) { return InstallConduitReporting(record, nullptr); }

int InstallConduitReporting(CondRecord* record, InstallReport* report) {
  if (!record) return 0;
  InstallReport done = {kUserConduitRegistry, kMissingFunction};
  done.result = RegisterRecord(*record, &done.registry);
  if (report) *report = done;
  // PocketMirror reads its own entry; it is set even when registration failed.
  if (IsPocketMirrorRecord(record)) UpdatePocketMirrorSettings(record);
  if (done.result != kStored) return 0;
  record->status = kStatusRegistered;
  return 1;
}

bool IsPocketMirrorRecord(const CondRecord* record) {
  return record && IsPimCreator(record->creator) &&
         strstr(record->library, kPocketMirrorMarker) != nullptr;
}
