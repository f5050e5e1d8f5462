// PocketMirror XT's configuration tool, run with every application on the Outlook conduit
// and the previous registrations put back when it ends.
#include "pocketmirror_tool.h"

#include "shell_open.h"

#include <string>

#include "cond_data_mgr.h"
#include "environment.h"
#include "palm_libs.h"
#include "registration_reading.h"
#include "registration_warning.h"
#include "switch_report.h"

namespace {

const char kToolFile[] = "\\..\\Conduit Manager\\CCmgr.exe";
const char kToolDirectory[] = "\\..\\Conduit Manager\\";
const int kNoTarget = -1;

// The first target whose record is the registered conduit, or kNoTarget.
int RegisteredTarget(unsigned application) {
  for (unsigned target = 0; target < kTargetCount; ++target) {
    const CondRecord* record = FindConduitRecord(application, target);
    if (record && record->status == kStatusRegistered) return static_cast<int>(target);
  }
  return kNoTarget;
}

// Starts the tool and waits for it; false when it could not be started.
bool StartAndWait(HWND owner) {
  char pocketMirrorDir[kPathSize];
  char file[kPathSize];
  char directory[kPathSize];
  if (FindPocketMirrorDir(pocketMirrorDir, kPathSize) != kPwOk) return false;
  if (!BuildPocketMirrorToolPath(pocketMirrorDir, file, directory)) return false;

  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof info;
  // No error box of the shell's own: a tool that can't be started must not hold the
  // registrations on the Outlook conduit until someone answers it.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = "open";
  info.lpFile = file;
  info.lpParameters = nullptr;
  info.lpDirectory = directory;
  info.nShow = SW_SHOWNORMAL;
  if (!ShellOpenEx(&info)) return false;
  if (info.hProcess) {
    // The program waits, frozen, exactly as long as the tool runs.
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
  }
  return true;
}

}  // namespace

bool BuildPocketMirrorToolPath(const char* pocketMirrorDir, char file[kPathSize],
                               char directory[kPathSize]) {
  if (!pocketMirrorDir || !file || !directory) return false;
  bool fits = FormatText(file, kPathSize, "\"%s%s\"", pocketMirrorDir, kToolFile) &&
              FormatText(directory, kPathSize, "%s%s", pocketMirrorDir, kToolDirectory);
  if (!fits) {
    file[0] = '\0';
    directory[0] = '\0';
  }
  return fits;
}

void RunPocketMirrorTool(HWND owner) {
  // What is registered now, in both registries and value by value: a definition record
  // holds its template's values, which need not be what the registration holds (another
  // installer made it, or an earlier version of this one).
  RegistrationReading saved[kApplicationCount];
  int32_t outlookStatus[kApplicationCount] = {};
  bool changed[kApplicationCount] = {};
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    int target = RegisteredTarget(application);
    if (target != kTargetPalmDesktop && target != kTargetPairwell) continue;
    CondRecord* outlook = FindConduitRecord(application, kTargetOutlook);
    // Without an Outlook record nothing could stand in: leave the application alone.
    if (!outlook) continue;
    // What can't be read can't be put back: such an application is left alone too.
    if (ReadRegistration(outlook->creator, &saved[application]) != kPwOk) continue;
    outlookStatus[application] = outlook->status;
    // All or nothing: an application whose switch failed is back as it was already.
    changed[application] = SwitchApplication(outlook).kind == kSwitchDone;
  }

  StartAndWait(owner);

  std::string failures;
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    if (!changed[application]) continue;
    // Exactly as read, whatever the tool itself registered meanwhile.
    SwitchOutcome outcome = ChangeRegistration(saved[application]);
    if (SwitchSucceeded(outcome)) {
      CondRecord* outlook = FindConduitRecord(application, kTargetOutlook);
      if (outlook) outlook->status = outlookStatus[application];
    } else {
      failures += "\n" + PutBackFailureLine(application, outcome);
    }
  }
  if (!failures.empty()) ShowRegistrationWarning(owner, kPutBackFailureHeading + failures);
}
