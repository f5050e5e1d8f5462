// The dispatcher's OpenConduit: user lookup, sync modes from pwxuser.xml, the options of
// corvane.ini, the activity log and the two targets in order.
#include "open_conduit.h"

#include <string.h>

#include "activity_log.h"
#include "conduit_abi.h"
#include "dispatch_targets.h"
#include "dispatcher_state.h"
#include "environment.h"
#include "module.h"
#include "once_actions.h"
#include "palm_libs.h"
#include "pwxml_util.h"
#include "settings.h"
#include "settings_snapshot.h"
#include "text.h"

namespace {

enum { kLineSize = 512 };

const char kPalmDesktopKey[] = "PalmDesktopDuo";
const char kOutlookKey[] = "OutlookDuo";
const char kDisabledLine[] = "Pairwell Ex is disabled by user.";

struct HotSyncUser {
  unsigned long id;
  char name[kSyncUserNameSize];
};

// The record's name, cut to its field even when the host left it unterminated.
void RecordUserName(const void* record, char name[kSyncUserNameSize]) {
  const char* field = static_cast<const char*>(record) + kSyncUserNameOffset;
  CopyTextPrefix(name, kSyncUserNameSize, field, kSyncUserNameSize - 1);
}

// The first Palm Desktop user whose name equals the handheld's, byte for byte.
bool FindHotSyncUser(const void* record, HotSyncUser* user) {
  if (!g_userData.UmGetUserCount || !g_userData.UmGetUserID || !g_userData.UmGetUserName) {
    return false;
  }
  short count = g_userData.UmGetUserCount();
  if (count <= 0) return false;

  char wanted[kSyncUserNameSize];
  RecordUserName(record, wanted);
  for (short index = 0; index < count; ++index) {
    unsigned long id = 0;
    g_userData.UmGetUserID(index, &id);
    char name[kSyncUserNameSize];
    memset(name, 0, sizeof name);
    long size = kSyncUserNameSize;
    g_userData.UmGetUserName(id, name, &size);
    name[kSyncUserNameSize - 1] = '\0';
    if (strcmp(name, wanted) == 0) {
      user->id = id;
      CopyText(user->name, name);
      return true;
    }
  }
  return false;
}

// The user's two cells from one reading of pwxuser.xml; both stay Full Synchronize with
// nothing pending when the file, the user or the entry is missing. `path` keeps the file's
// path for ending a one-time action ("" when it cannot be formed).
void ReadSyncCells(const HotSyncUser& user, char (&path)[kPathSize], SyncCell* palm,
                   SyncCell* outlook) {
  if (!GetModuleDirectory(ThisModule(), path) || !AppendText(path, kPreferencesFileName)) {
    path[0] = '\0';
    return;
  }
  PWXMLUtil preferences(path);
  const char* creator = ThisDispatcher().creator;
  int32_t id = static_cast<int32_t>(user.id);
  preferences.GetSyncCell(id, creator, kPalmDesktopKey, palm);
  preferences.GetSyncCell(id, creator, kOutlookKey, outlook);
}

void WriteNamedLine(const char* format) {
  char line[kLineSize];
  FormatText(line, sizeof line, format, ThisDispatcher().conduitName);
  WriteActivityLine(line);
}

}  // namespace

long DispatchHotSync(void* host, void* record) {
  if (!record) return 0;
  // corvane.ini is read once for the whole HotSync: the Palm Desktop override, the options
  // and the detail-log switch all come from this one reading.
  SettingsSnapshot settings;
  const PalmDesktopLocation& palmDesktop = EnsureUserLibrary();

  HotSyncUser user;
  if (!FindHotSyncUser(record, &user)) return 0;  // not ours: nothing logged, nothing run

  // The log stays open for this HotSync's lines; each is in the file as soon as written,
  // so a target that takes HotSync down leaves the lines before it behind.
  ActivityLogSession log;
  WriteNamedLine("%s Started.");

  char preferences[kPathSize];
  SyncCell palm = {kSyncFull, false, kSyncFull};
  SyncCell outlook = {kSyncFull, false, kSyncFull};
  ReadSyncCells(user, preferences, &palm, &outlook);
  int sequence = ReadSyncSequence();
  bool enabled = ReadSyncEnabled();

  if (!enabled) {
    WriteActivityLine(kDisabledLine);
    return 0;
  }

  SetCurrentUserName(user.name);
  const int32_t id = static_cast<int32_t>(user.id);
  // A one-time action ends as soon as its target has run it: a later target that takes
  // HotSync down must not make it run twice.
  for (int step = 0; step < 2; ++step) {
    bool palmStep = (step == 0) == (sequence == 0);
    if (palmStep) {
      bool ran = RunPalmDesktopTarget(palmDesktop, host, record, ModeToRun(palm));
      FinishOnceAction(preferences, id, kPalmDesktopKey, kPalmDesktopLabel, palm, ran);
    } else {
      bool ran = RunOutlookTarget(palmDesktop, host, record, ModeToRun(outlook));
      FinishOnceAction(preferences, id, kOutlookKey, kOutlookLabel, outlook, ran);
    }
  }

  // Its own line end: a blank line separates one HotSync from the next.
  WriteNamedLine("OK %s.\r\n");
  return 0;
}
