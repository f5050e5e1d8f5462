// Save and restore of the conduit registrations, through condmgr.dll with the product's
// conduit manager, conduit-set managers and switching.
#include "registration_backup.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "conduit_switch.h"
#include "detection.h"
#include "environment.h"
#include "palm_libs.h"
#include "registration_reading.h"
#include "switch_report.h"
#include "switching.h"

namespace {

// RestoreRegistrations can work with only the first of these loaded, but ClosePalmLibraries
// releases the pair together.
const unsigned kLibraries = kCondMgrLibrary | kHsApiLibrary;

// The long form of a path, for comparing paths that may be given in 8.3 form.
std::string LongPath(const char* path) {
  // Both Windows calls return 0 on failure and the needed size when the buffer is too small, so
  // either result falls back: first to the path as given, then to the full but possibly still
  // short form. GetLongPathNameA also fails for a file that doesn't exist.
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
  // Text is appended chunk by chunk and measured after each one: exactly 1,048,576 bytes pass, one
  // more is refused.
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) {
    text->append(buffer, got);
    if (text->size() > 1024 * 1024) {  // far more than four sections
      ok = false;
      break;
    }
  }
  // fread returns 0 both at the end of the file and on an error; only ferror tells a whole text
  // from a cut one.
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
  // fclose writes out what is still buffered, so its failure counts as a failed write. It stands
  // first in the condition so that the file is closed even after a short fwrite; an open file
  // could not be moved or deleted below.
  ok = fclose(file) == 0 && ok;
  if (ok) ok = MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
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
  // The result is ignored: without this library RestoreRegistrations finds no HsSetAppStatus and
  // skips the request.
  LoadPalmLibrary(kHsApiLibrary, "");  // only for the restart request
  return true;
}

void ClosePalmLibraries() {
  // The managers go first, while the libraries they work through are still loaded.
  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kLibraries);
}

SavedRegistrations ReadCurrentRegistrations() {
  SavedRegistrations saved = SavedRegistrations();
  // The registry HotSync of this Palm Desktop reads first (Palm Desktop 6: the system's).
  const bool systemFirst = GetPalmDesktopVersion() >= kNewDesktopVersion;
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    SavedRegistration& one = saved.applications[application];
    one.record = CondRecord();
    const char* creator = kApplications[application].creator;
    // The creator is filled in even when nothing is registered, so an application skipped below
    // still carries it in its record.
    CopyText(one.record.creator, creator);
    RegistrationReading reading;
    ReadRegistration(creator, &reading);
    // Entry 1 is the system's registry. With systemFirst true the order is 1, 0; otherwise 0, 1.
    // The second entry counts only when the first is absent: a first entry whose library is
    // missing is not replaced by the second.
    const RegistryEntry& first = reading.entries[systemFirst ? 1 : 0];
    const RegistryEntry& second = reading.entries[systemFirst ? 0 : 1];
    const RegistryEntry& entry = first.present ? first : second;
    // A registration whose library is gone is nothing to put back.
    if (!entry.present || !LibraryFileExists(entry.library)) continue;
    one.registered = true;
    CopyText(one.record.library, entry.library);
    CopyText(one.record.directory, entry.directory);
    CopyText(one.record.file, entry.file);
    CopyText(one.record.remote, entry.remote);
    CopyText(one.record.title, entry.title);
    one.record.priority = static_cast<int32_t>(entry.priority);
  }
  return saved;
}

bool IsOwnDispatcher(const char* library) {
  if (!library || !*library) return false;
  char directory[kPathSize];
  GetModuleDirectory(nullptr, directory);
  std::string registered = LongPath(library);
  for (const ApplicationInfo& info : kApplications) {
    // No separator is added here, so the two joined parts must already supply it.
    std::string own = std::string(directory) + DispatcherConduitName(info.creator);
    // Both sides are expanded, so a registration stored as C:\PROGRA~1\... matches its long form,
    // whatever the case of the letters.
    if (lstrcmpiA(registered.c_str(), LongPath(own.c_str()).c_str()) == 0) return true;
    if (lstrcmpiA(library, own.c_str()) == 0) return true;
  }
  return false;
}

BackupResult SaveRegistrations(const std::string& path, std::string* report,
                               std::string* error) {
  SavedRegistrations saved = ReadCurrentRegistrations();
  // The report is filled before the file is written, so the caller can print what was found even
  // if the write fails.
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
  // With an empty path every application stays unregistered here, which makes useSaved false below
  // and leads to Palm Desktop's conduit.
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

  CreateConduitDataManagers();
  for (PWDuoCondDataMgr* manager : g_condDataMgrs) {
    if (manager) manager->ReloadSets();
  }
  bool changed = false;
  bool complete = true;
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    const char* creator = kApplications[application].creator;
    std::string line = std::string(kApplications[application].name) + ": ";
    RegistrationReading now;
    if (ReadRegistration(creator, &now) != kPwOk) {
      // What can't be read can't be put back safely: a second run may manage it.
      complete = false;
      *report += line + "NOT put back: its registration could not be read\n";
      continue;
    }
    int own = -1;  // the first registry that runs one of our dispatchers
    // Counting down lets the lowest index win: if entries 1 and 0 are both ours, own becomes 1 and
    // then 0.
    for (int r = kConduitRegistryCount - 1; r >= 0; --r) {
      if (now.entries[r].present && IsOwnDispatcher(now.entries[r].library)) own = r;
    }
    if (own < 0) {
      const char* library = RegisteredLibrary(now);
      *report += line + "left as it is (" + (*library ? library : "(none)") + ")\n";
      continue;
    }
    const SavedRegistration& before = saved.applications[application];
    // A save made while a dispatcher was registered holds that dispatcher, and restoring it would
    // point HotSync back at a library of this installation.
    bool useSaved = before.registered && !IsOwnDispatcher(before.record.library) &&
                    LibraryFileExists(before.record.library);
    // Starting from the current reading keeps an entry that isn't ours exactly as it is.
    RegistrationReading wanted = now;
    // Nothing may stay pointing at a dispatcher that is about to be deleted.
    for (int r = 0; r < kConduitRegistryCount; ++r) {
      // If both entries are ours, both are emptied and only the one at own is filled again below;
      // the other stays empty.
      if (now.entries[r].present && IsOwnDispatcher(now.entries[r].library)) {
        wanted.entries[r] = RegistryEntry();
      }
    }
    std::string what;
    if (useSaved) {
      wanted.entries[own] = EntryOfRecord(before.record);
      // Put back as it was saved, priority included.
      wanted.entries[own].priority = before.record.priority;
      what = "saved registration " + Describe(before.record);
    } else {
      const CondRecord* palm = FindConduitRecord(application, kTargetPalmDesktop);
      if (palm && LibraryFileExists(palm->library)) {
        wanted.entries[own] = EntryOfRecord(*palm);
        what = "Palm Desktop's conduit " + Describe(*palm);
      } else {
        what = "removed (Palm Desktop's conduit was not found)";
      }
    }
    SwitchOutcome outcome = ChangeRegistration(wanted);
    // A failed switch that could not be undone also counts as a change, since the registration may
    // no longer be what HotSync read.
    changed = changed || outcome.kind == kSwitchDone || outcome.kind == kSwitchFailedNotPutBack;
    if (SwitchSucceeded(outcome)) {
      *report += line + what + "\n";
    } else {
      complete = false;
      *report += "NOT put back: " + PutBackFailureLine(application, outcome) + "\n";
    }
  }
  // Asked once, after all applications, and only if the optional library supplied the function.
  if (changed && g_hsApi.HsSetAppStatus) g_hsApi.HsSetAppStatus(kHsRestartRequest, 0);
  // Applications already put back stay so. On another run they no longer point at a dispatcher, so
  // the loop leaves them alone and only the failed ones are tried again.
  if (!complete) {
    *error = "some registrations could not be put back; run the uninstaller again to finish";
    return kBackupIncomplete;
  }
  return kBackupDone;
}
