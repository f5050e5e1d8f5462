// PocketMirror XT's configuration tool, run with every application on the Outlook conduit
// and the previous registrations put back when it ends.
#include "pocketmirror_tool.h"

#include <shellapi.h>

#include "cond_data_mgr.h"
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
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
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
  int previous[kApplicationCount];
  bool changed[kApplicationCount] = {};
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    previous[application] = RegisteredTarget(application);
    int target = previous[application];
    if (target != kTargetPalmDesktop && target != kTargetPairwell) continue;
    CondRecord* outlook = FindConduitRecord(application, kTargetOutlook);
    // Without an Outlook record nothing could stand in: leave the application alone.
    if (!outlook) continue;
    RemoveConduit(FindConduitRecord(application, static_cast<unsigned>(target)));
    InstallConduit(outlook);
    changed[application] = true;
  }

  StartAndWait(owner);

  for (unsigned application = 0; application < kApplicationCount; ++application) {
    if (!changed[application]) continue;
    RemoveConduit(FindConduitRecord(application, kTargetOutlook));
    InstallConduit(FindConduitRecord(application, static_cast<unsigned>(previous[application])));
  }
}
