// Save and restore of the conduit registrations, through condmgr.dll with the product's
// conduit manager, conduit-set managers and switching.
#include "registration_backup.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "detection.h"
#include "environment.h"
#include "palm_libs.h"
#include "switching.h"

namespace {

const unsigned kLibraries = kCondMgrLibrary | kHsApiLibrary;

// HotSync's own title, which the conduit manager replaces with the conduit's name.
void ReadRegisteredTitle(const char* creator, int palmDesktopVersion, char* title,
                         size_t capacity) {
  title[0] = '\0';
  if (palmDesktopVersion < kNewDesktopVersion) {
    if (!g_condMgr.CmGetCreatorTitle) return;
    long size = static_cast<long>(capacity);
    g_condMgr.CmGetCreatorTitle(creator, title, &size);
    title[capacity - 1] = '\0';
    return;
  }
  if (!g_condMgr.CmGetSystemConduitCount || !g_condMgr.CmGetSystemConduitByIndex ||
      !g_condMgr.CmConvertStringToCreatorID) {
    return;
  }
  unsigned long value = 0;
  g_condMgr.CmConvertStringToCreatorID(creator, &value);
  long count = g_condMgr.CmGetSystemConduitCount();
  for (long index = 0; index < count; ++index) {
    CmSystemConduit description;
    memset(&description, 0, sizeof description);
    if (g_condMgr.CmGetSystemConduitByIndex(index, &description) != 0) continue;
    if (description.creatorId != value) continue;
    char text[sizeof description.title + 1];
    memcpy(text, description.title, sizeof description.title);
    text[sizeof description.title] = '\0';
    CopyText(title, capacity, text);
    return;
  }
}

// The long form of a path, for comparing paths that may be given in 8.3 form.
std::string LongPath(const char* path) {
  char full[MAX_PATH] = "";
  DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return path;
  char longPath[MAX_PATH] = "";
  length = GetLongPathNameA(full, longPath, sizeof longPath);
  if (length == 0 || length >= sizeof longPath) return full;
  return longPath;
}

bool ReadFileText(const std::string& path, std::string* text) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[4096];
  size_t got;
  bool ok = true;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) {
    text->append(buffer, got);
    if (text->size() > 1024 * 1024) {  // far more than four sections
      ok = false;
      break;
    }
  }
  if (ferror(file)) ok = false;
  fclose(file);
  return ok;
}

// Written beside the target and moved over it, so that a failed write leaves no half file.
bool WriteFileText(const std::string& path, const std::string& text) {
  std::string temporary = path + ".new";
  FILE* file = fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = fclose(file) == 0 && ok;
  if (ok) ok = MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

// Registers `record` for its creator in place of whatever is registered.
bool Register(CondRecord record) {
  RemoveConduit(&record);
  return InstallConduit(&record) == 1;
}

std::string Describe(const CondRecord& record) {
  return std::string(record.library);
}

}  // namespace

bool OpenPalmLibraries(std::string* error) {
  if (!LoadPalmLibrary(kCondMgrLibrary, "")) {
    *error = "HotSync was not found: Palm Desktop's condmgr.dll did not load";
    return false;
  }
  LoadPalmLibrary(kHsApiLibrary, "");  // only for the restart request
  return true;
}

void ClosePalmLibraries() {
  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kLibraries);
}

SavedRegistrations ReadCurrentRegistrations() {
  SavedRegistrations saved = SavedRegistrations();
  CCondMgr* manager = GetConduitManager();
  manager->Refresh(kRefreshStandard);
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    SavedRegistration& one = saved.applications[application];
    one.record = CondRecord();
    const char* creator = kApplications[application].creator;
    CopyText(one.record.creator, creator);
    const CondRecord* entry = manager->FindByCreator(creator, false);
    if (!entry) continue;
    one.registered = true;
    CopyText(one.record.library, entry->library);
    CopyText(one.record.directory, entry->directory);
    CopyText(one.record.file, entry->file);
    CopyText(one.record.remote, entry->remote);
    CopyText(one.record.info, entry->info);
    one.record.priority = entry->priority;
    ReadRegisteredTitle(creator, manager->PalmDesktopVersion(), one.record.title,
                        sizeof one.record.title);
  }
  return saved;
}

bool IsOwnDispatcher(const char* library) {
  if (!library || !*library) return false;
  char directory[kPathSize];
  GetModuleDirectory(nullptr, directory);
  std::string registered = LongPath(library);
  for (const ApplicationInfo& info : kApplications) {
    std::string own = std::string(directory) + DispatcherConduitName(info.creator);
    if (lstrcmpiA(registered.c_str(), LongPath(own.c_str()).c_str()) == 0) return true;
    if (lstrcmpiA(library, own.c_str()) == 0) return true;
  }
  return false;
}

BackupResult SaveRegistrations(const std::string& path, std::string* report,
                               std::string* error) {
  SavedRegistrations saved = ReadCurrentRegistrations();
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    const SavedRegistration& one = saved.applications[application];
    *report += std::string(kApplications[application].name) + ": " +
               (one.registered ? Describe(one.record) : "(none)") + "\n";
  }
  if (!WriteFileText(path, FormatSavedRegistrations(saved))) {
    *error = "the registrations could not be written to " + path;
    return kBackupWriteFailed;
  }
  return kBackupDone;
}

BackupResult RestoreRegistrations(const std::string& path, std::string* report,
                                  std::string* error) {
  SavedRegistrations saved = SavedRegistrations();
  if (!path.empty()) {
    std::string text;
    if (!ReadFileText(path, &text)) {
      *error = path + " can't be read; nothing was changed";
      return kBackupUnreadableFile;
    }
    std::string why;
    if (!ParseSavedRegistrations(text, &saved, &why)) {
      *error = path + " is damaged (" + why + "); nothing was changed";
      return kBackupDamagedFile;
    }
  }

  SavedRegistrations current = ReadCurrentRegistrations();
  CreateConduitDataManagers();
  for (PWDuoCondDataMgr* manager : g_condDataMgrs) {
    if (manager) manager->ReloadSets();
  }
  bool changed = false;
  bool complete = true;
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    std::string line = std::string(kApplications[application].name) + ": ";
    const SavedRegistration& now = current.applications[application];
    if (!now.registered || !IsOwnDispatcher(now.record.library)) {
      *report += line + "left as it is (" +
                 (now.registered ? Describe(now.record) : "(none)") + ")\n";
      continue;
    }
    const SavedRegistration& before = saved.applications[application];
    bool useSaved = before.registered && !IsOwnDispatcher(before.record.library) &&
                    LibraryFileExists(before.record.library);
    CondRecord record;
    if (useSaved) {
      record = before.record;
      CopyText(record.creator, kApplications[application].creator);
      line += "saved registration ";
    } else {
      const CondRecord* palm = FindConduitRecord(application, kTargetPalmDesktop);
      if (!palm || !LibraryFileExists(palm->library)) {
        // Nothing may stay pointing at a dispatcher that is about to be deleted.
        CondRecord dispatcher = now.record;
        RemoveConduit(&dispatcher);
        changed = true;
        *report += line + "removed (Palm Desktop's conduit was not found)\n";
        continue;
      }
      record = *palm;
      line += "Palm Desktop's conduit ";
    }
    record.conduit = nullptr;
    bool ok = Register(record);
    changed = true;
    complete = complete && ok;
    *report += line + Describe(record) + (ok ? "" : " FAILED") + "\n";
  }
  if (changed && g_hsApi.HsSetAppStatus) g_hsApi.HsSetAppStatus(kHsRestartRequest, 0);
  if (!complete) {
    *error = "a registration could not be stored";
    return kBackupIncomplete;
  }
  return kBackupDone;
}
