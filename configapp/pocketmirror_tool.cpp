// PocketMirror XT's configuration tool, run with every application on the Outlook conduit
// and the previous registrations put back when it ends.
#include "pocketmirror_tool.h"

#include <shellapi.h>

#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "environment.h"
#include "switching.h"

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
  if (!ShellExecuteExA(&info)) return false;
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
  // What is registered now, value by value: a definition record holds its template's
  // directory, file, priority, remote database and title, which need not be what the
  // registration holds (another installer made it, or an earlier version of it).
  CCondMgr* registry = GetConduitManager();
  registry->Refresh(kRefreshStandard);

  CondRecord saved[kApplicationCount];
  CondRecord* previous[kApplicationCount] = {};
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    int target = RegisteredTarget(application);
    if (target != kTargetPalmDesktop && target != kTargetPairwell) continue;
    CondRecord* outlook = FindConduitRecord(application, kTargetOutlook);
    // Without an Outlook record nothing could stand in: leave the application alone.
    if (!outlook) continue;
    CondRecord* record = FindConduitRecord(application, static_cast<unsigned>(target));
    const CondRecord* listed = registry->FindByCreator(record->creator, false);
    saved[application] = listed ? *listed : *record;
    saved[application].conduit = nullptr;  // the manager's entry keeps its conduit object
    previous[application] = record;
    RemoveConduit(record);
    InstallConduit(outlook);
  }

  StartAndWait(owner);

  for (unsigned application = 0; application < kApplicationCount; ++application) {
    if (!previous[application]) continue;
    RemoveConduit(FindConduitRecord(application, kTargetOutlook));
    if (InstallConduit(&saved[application])) previous[application]->status = kStatusRegistered;
  }
}
