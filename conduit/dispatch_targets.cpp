// Running the Palm Desktop and Outlook target conduits: path, detail line, load, backup,
// call, unload, and one activity line when a target does not run or reports an error.
#include "dispatch_targets.h"

#include <windows.h>

#include <string.h>

#include "activity_log.h"
#include "backup_generations.h"
#include "conduit_abi.h"
#include "dispatcher_state.h"
#include "environment.h"
#include "settings.h"
#include "text.h"

namespace {

enum { kLineSize = 1024 };

// Why a target did not run; the texts go into its activity line.
enum TargetFault { kNoDirectory, kPathTooLong, kNotLoaded, kNoEntry };
const char* const kTargetFaultTexts[] = {
    "directory not found",
    "path too long",
    "library not loaded",
    "no OpenConduit export",
};

struct Target {
  const char* label;    // "Palm Desktop" or "Outlook"
  const char* directory;
  bool directoryFound;
  const char* file;
  bool palmDesktop;     // its data file is backed up when BackupEnable is 1
};

bool ReportFault(const Target& target, const char* path, TargetFault fault) {
  char line[kLineSize];
  FormatText(line, sizeof line, "%s %s conduit \"%s\" not run: %s.", target.label,
             ThisDispatcher().logWord, path, kTargetFaultTexts[fault]);
  WriteActivityLine(line);
  return false;
}

void ReportResult(const Target& target, const char* path, long result) {
  char line[kLineSize];
  FormatText(line, sizeof line, "%s %s conduit \"%s\" returned %ld.", target.label,
             ThisDispatcher().logWord, path, result);
  WriteActivityLine(line);
}

void SetSyncType(void* record, int mode) {
  int32_t type = mode;
  memcpy(static_cast<char*>(record) + kSyncTypeOffset, &type, sizeof type);
}

bool RunTarget(const Target& target, void* host, void* record, int mode) {
  char path[kPathSize];
  bool pathFits = FormatText(path, sizeof path, "%s\\%s", target.directory, target.file);

  char line[kLineSize];
  FormatText(line, sizeof line, "Synchronize %s %s with Conduit \"%s\" (%d).", target.label,
             ThisDispatcher().logWord, path, mode);
  WriteDetailLine(line);

  if (!target.directoryFound) return ReportFault(target, path, kNoDirectory);
  if (!pathFits) return ReportFault(target, path, kPathTooLong);

  HMODULE library = LoadLibraryA(path);
  if (!library) return ReportFault(target, path, kNotLoaded);
  OpenConduitFn open = reinterpret_cast<OpenConduitFn>(
      reinterpret_cast<void*>(GetProcAddress(library, "OpenConduit")));
  if (!open) {
    FreeLibrary(library);
    return ReportFault(target, path, kNoEntry);
  }

  SetSyncType(record, mode);
  if (target.palmDesktop && ReadBackupEnabled()) {
    BackUpPalmDesktopData(target.directory, CurrentUserName());
  }
  long result = open(host, record);
  FreeLibrary(library);
  if (result != 0) ReportResult(target, path, result);
  return result == 0;
}

}  // namespace

const char kPalmDesktopLabel[] = "Palm Desktop";
const char kOutlookLabel[] = "Outlook";

bool RunPalmDesktopTarget(const PalmDesktopLocation& palm, void* host, void* record, int mode) {
  Target target = {kPalmDesktopLabel, palm.directory, palm.found, ThisDispatcher().palmConduit,
                   true};
  return RunTarget(target, host, record, mode);
}

bool RunOutlookTarget(const PalmDesktopLocation& palm, void* host, void* record, int mode) {
  int vendor = ReadSyncMode();
  char dir[kPathSize];
  bool found;
  if (vendor == kVendorCompanionLink) {
    // CompanionLink lives in the Palm Desktop directory, already looked up for this HotSync.
    found = palm.found && HasCompanionLink(palm.directory);
    CopyText(dir, palm.directory);
  } else if (vendor == kVendorPocketMirror) {
    found = FindPocketMirrorDir(dir, kPathSize) == kPwOk;
  } else {
    found = palm.found;
    CopyText(dir, palm.directory);
  }
  if (!found) dir[0] = '\0';
  Target target = {kOutlookLabel, dir, found, OutlookConduitFile(ThisDispatcher(), vendor), false};
  return RunTarget(target, host, record, mode);
}
