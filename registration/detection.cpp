// The three detectors and the rating of a detected library.
#include "detection.h"

#include <string.h>

#include "cond_mgr.h"
#include "environment.h"
#include "library_loading.h"
#include "settings.h"

namespace {

// Rows of conduit file names; columns Contacts, Calendar, Tasks, Notes (the current and
// the older creator of an application share a name).
enum NameRow {
  kNamesOldPalmDesktop,   // Palm Desktop, version 40104 or below
  kNamesPalmDesktop,      // Palm Desktop, version above 40104
  kNamesCompanionLink,    // Outlook, SyncMode 3
  kNamesPocketMirror,     // Outlook, SyncMode 2
  kNamesPalmOutlookNew,   // Outlook, other SyncMode, version 60000 or above
  kNamesPalmOutlook,      // Outlook, other SyncMode, version below 60000
  kNamesDispatcher,
};

const char* const kConduitNames[][kApplicationCount] = {
    {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll", "SgMemosCn.dll"},
    {"AddrCond.dll", "DateCond.dll", "TodoCond.dll", "MemoCond.dll"},
    {"ClxAddr2.dll", "ClxDate2.dll", "ClxTodo2.dll", "ClxMemo2.dll"},
    {"AbMirrXT.dll", "DbMirrXT.dll", "TdMirrXT.dll", "MpMirrXT.dll"},
    // Palm's Outlook conduit of the new desktop is one library for all four.
    {"AddrCond.dll", "AddrCond.dll", "AddrCond.dll", "AddrCond.dll"},
    {"ocpContactsCn.dll", "ocpCalendarCn.dll", "ocpTasksCn.dll", "ocpNotesCn.dll"},
    {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll", "PWMemoEx.dll"},
};

const char* NameFor(NameRow row, const char* creator) {
  int position = CreatorPosition(creator);
  if (position == kNoCreator) return nullptr;
  return kConduitNames[row][position % kApplicationCount];
}

NameRow OutlookRow(int syncMode, int palmDesktopVersion) {
  if (syncMode == kVendorCompanionLink) return kNamesCompanionLink;
  if (syncMode == kVendorPocketMirror) return kNamesPocketMirror;
  return palmDesktopVersion >= kNewDesktopVersion ? kNamesPalmOutlookNew : kNamesPalmOutlook;
}

bool IsSetKey(const DetectionRequest* request, const char* setKey) {
  return request && strcmp(request->setKey, setKey) == 0;
}

}  // namespace

const char* PalmDesktopConduitName(const char* creator, int palmDesktopVersion) {
  return NameFor(palmDesktopVersion <= kOldConduitNamesMaxVersion ? kNamesOldPalmDesktop
                                                                   : kNamesPalmDesktop,
                 creator);
}

const char* OutlookConduitName(const char* creator, int syncMode, int palmDesktopVersion) {
  return NameFor(OutlookRow(syncMode, palmDesktopVersion), creator);
}

const char* DispatcherConduitName(const char* creator) {
  return NameFor(kNamesDispatcher, creator);
}

int DetectPalmDesktopConduit(DetectionRequest* request, int /*reserved*/) {
  if (!IsSetKey(request, kPalmDesktopSetKey)) return kDetectWrongSet;
  // A failed lookup leaves the directory empty; the path then does not load (status 0).
  char directory[kPathSize];
  FindPalmDesktopDir(directory, kPathSize);
  const char* name = PalmDesktopConduitName(request->creator, GetPalmDesktopVersion());
  if (!name) return kDetectUnknownCreator;
  FormatText(request->library, sizeof request->library, "%s\\%s", directory, name);
  return kDetectOk;
}

int DetectOutlookConduit(DetectionRequest* request, int /*reserved*/) {
  if (!IsSetKey(request, kOutlookSetKey)) return kDetectWrongSet;
  int syncMode = ReadSyncMode();
  char directory[kPathSize];
  int found;
  if (syncMode == kVendorCompanionLink) {
    found = FindCompanionLinkDir(directory, kPathSize);
  } else if (syncMode == kVendorPocketMirror) {
    found = FindPocketMirrorDir(directory, kPathSize);
  } else {
    found = FindPalmDesktopDir(directory, kPathSize);
  }
  if (found != kPwOk) return kDetectNoDirectory;

  bool palmOwn = syncMode != kVendorCompanionLink && syncMode != kVendorPocketMirror;
  int version = palmOwn ? GetPalmDesktopVersion() : -1;
  const char* name = OutlookConduitName(request->creator, syncMode, version);
  if (!name) return kDetectOutlookUnknownCreator;
  FormatText(request->library, sizeof request->library, "%s\\%s", directory, name);
  return kDetectOk;
}

int DetectDispatcherConduit(DetectionRequest* request, int /*reserved*/) {
  if (!IsSetKey(request, kPairwellSetKey)) return kDetectWrongSet;
  // The dispatchers ship beside the configuration and setup programs.
  char directory[kPathSize];
  GetModuleDirectory(nullptr, directory);
  const char* name = DispatcherConduitName(request->creator);
  FormatText(request->library, sizeof request->library, "%s%s", directory, name ? name : "");
  return kDetectOk;
}

bool RateConduit(CondRecord* record, const char* library) {
  if (!record || !library || !*library) return false;
  CopyText(record->library, library);

  // Loading runs the library's initialisation code; it is released at once.
  HMODULE module = LoadLibraryFromPath(record->library);
  if (!module) {
    record->status = kStatusNotInstalled;
    return true;
  }
  record->status = kStatusInstalled;
  // No manager (it could not be made) lists nothing: the record counts as not registered.
  CCondMgr* manager = GetConduitManager();
  const CondRecord* registered = manager ? manager->FindByCreator(record->creator, true) : nullptr;
  if (registered) {
    char detected[kPathSize];
    char listed[kPathSize];
    FileTitleOf(record->library, detected, sizeof detected);
    FileTitleOf(registered->library, listed, sizeof listed);
    if (strcmp(detected, listed) == 0) record->status = kStatusRegistered;
  }
  FreeLibrary(module);
  return true;
}
