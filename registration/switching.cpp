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

// One registry's installer and setters: the current user's or the system's.
struct RegistryFunctions {
  CmInstallCreatorFn install;
  CmSetCreatorTextFn setName;
  CmSetCreatorTextFn setDirectory;
  CmSetCreatorTextFn setFile;
  CmSetCreatorValueFn setPriority;
  CmSetCreatorTextFn setRemote;
  CmSetCreatorTextFn setTitle;
};

// Read at the moment of use: the slots change when the libraries are (re)loaded.
RegistryFunctions UserFunctions() {
  return {g_condMgr.CmInstallCreator,   g_condMgr.CmSetCreatorName,
          g_condMgr.CmSetCreatorDirectory, g_condMgr.CmSetCreatorFile,
          g_condMgr.CmSetCreatorPriority, g_condMgr.CmSetCreatorRemote,
          g_condMgr.CmSetCreatorTitle};
}

RegistryFunctions SystemFunctions() {
  return {g_condMgr.CmInstallSystemCreator,   g_condMgr.CmSetSystemCreatorName,
          g_condMgr.CmSetSystemCreatorDirectory, g_condMgr.CmSetSystemCreatorFile,
          g_condMgr.CmSetSystemCreatorPriority, g_condMgr.CmSetSystemCreatorRemote,
          g_condMgr.CmSetSystemCreatorTitle};
}

long SetText(CmSetCreatorTextFn set, const char* creator, const char* value) {
  return set ? set(creator, value) : kMissingFunction;
}

// The six setters in order, stopping at the first that fails. Nothing already stored is
// undone.
long SetValues(const RegistryFunctions& f, const CondRecord& record, long priority) {
  const char* creator = record.creator;
  long result = SetText(f.setName, creator, record.library);
  if (result == kStored) result = SetText(f.setDirectory, creator, record.directory);
  if (result == kStored) result = SetText(f.setFile, creator, record.file);
  if (result == kStored) {
    result = f.setPriority ? f.setPriority(creator, priority) : kMissingFunction;
  }
  if (result == kStored) result = SetText(f.setRemote, creator, record.remote);
  if (result == kStored) result = SetText(f.setTitle, creator, record.title);
  return result;
}

long RegisterRecord(const CondRecord& record) {
  long priority = record.priority;
  if (priority < kMinPriority || priority > kMaxPriority) priority = kDefaultPriority;

  RegistryFunctions user = UserFunctions();
  if (user.install && user.install(record.creator, kConduitTypeApplication) == kStored) {
    return SetValues(user, record, priority);
  }
  RegistryFunctions system = SystemFunctions();
  if (!system.install) return kMissingFunction;
  long result = system.install(record.creator, kConduitTypeApplication);
  if (result != kStored) return result;
  return SetValues(system, record, priority);
}

}  // namespace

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

int InstallConduit(CondRecord* record) {
  if (!record) return 0;
  long result = RegisterRecord(*record);
  // PocketMirror reads its own entry; it is set even when registration failed.
  if (IsPocketMirrorRecord(record)) UpdatePocketMirrorSettings(record);
  if (result != kStored) return 0;
  record->status = kStatusRegistered;
  return 1;
}

bool IsPocketMirrorRecord(const CondRecord* record) {
  return record && IsPimCreator(record->creator) &&
         strstr(record->library, kPocketMirrorMarker) != nullptr;
}
