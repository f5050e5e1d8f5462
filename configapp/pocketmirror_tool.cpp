// PocketMirror XT's configuration tool, run with every application on the Outlook conduit
// and the previous registrations put back when it ends.
#include "pocketmirror_tool.h"

#include "shell_open.h"

#include "cond_data_mgr.h"
#include "environment.h"
#include "palm_libs.h"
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

// One text of a registration; false when the getter is missing or refuses.
bool GetText(CmGetCreatorTextFn getter, const char* creator, char* buffer, long capacity) {
  buffer[0] = '\0';
  if (!getter) return false;
  long size = capacity;
  bool ok = getter(creator, buffer, &size) == 0;
  buffer[capacity - 1] = '\0';  // whatever the library did
  return ok;
}

// The values registered for the creator in the current user's registry, over the record's
// own: false, with the record unchanged, when that registry has no entry for it.
bool ReadUserRegistration(const char* creator, CondRecord* registered) {
  CondRecord read = *registered;
  CondRecord* values = &read;
  if (!GetText(g_condMgr.CmGetCreatorName, creator, values->library, kPathSize)) return false;
  GetText(g_condMgr.CmGetCreatorDirectory, creator, values->directory, kShortFieldSize);
  GetText(g_condMgr.CmGetCreatorFile, creator, values->file, kShortFieldSize);
  GetText(g_condMgr.CmGetCreatorRemote, creator, values->remote, kShortFieldSize);
  GetText(g_condMgr.CmGetCreatorTitle, creator, values->title, kLongFieldSize);
  long priority = values->priority;
  if (g_condMgr.CmGetCreatorPriority && g_condMgr.CmGetCreatorPriority(creator, &priority) == 0) {
    values->priority = static_cast<int32_t>(priority);
  }
  *registered = read;
  return true;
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
  // What is registered now, value by value: a definition record holds its template's
  // directory, file, priority, remote database and title, which need not be what the
  // registration holds (another installer made it, or an earlier version of it). The
  // system registry (Palm Desktop 6) has no getters by creator: the record's values serve.
  CondRecord saved[kApplicationCount];
  CondRecord* previous[kApplicationCount] = {};
  for (unsigned application = 0; application < kApplicationCount; ++application) {
    int target = RegisteredTarget(application);
    if (target != kTargetPalmDesktop && target != kTargetPairwell) continue;
    CondRecord* outlook = FindConduitRecord(application, kTargetOutlook);
    // Without an Outlook record nothing could stand in: leave the application alone.
    if (!outlook) continue;
    CondRecord* record = FindConduitRecord(application, static_cast<unsigned>(target));
    saved[application] = *record;
    ReadUserRegistration(record->creator, &saved[application]);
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
