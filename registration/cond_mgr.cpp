// The snapshot of HotSync's conduit registry, read through condmgr.dll.
#include "cond_mgr.h"

#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <new>

#include "cond_obj.h"
#include "environment.h"
#include "palm_libs.h"
#include "switching.h"

CCondMgr* g_conduitManager = nullptr;

namespace {

enum { kGetterSuccess = 0 };
const long kMissingFunction = kPwBadArgument;  // what a missing count function stands for

// Reads one text of a creator into a field of `capacity` bytes; a missing function leaves
// the field as it was (zero).
void GetCreatorText(CmGetCreatorTextFn get, const char* creator, char* field, long capacity) {
  if (!get) return;
  long size = capacity;  // in/out, set before each call
  get(creator, field, &size);
  field[capacity - 1] = '\0';
}

// Copies a fixed field of the system conduit description, which need not be terminated,
// into a record field, cut to the record field's width.
void CopyField(char* field, size_t capacity, const char* source, size_t sourceSize) {
  CopyTextPrefix(field, capacity, source, sourceSize);
}

// The 8.3 form of an existing file's path; empty when there is none.
void ShortPathOf(const char* path, char shortPath[kPathSize]) {
  DWORD length = GetShortPathNameA(path, shortPath, kPathSize);
  if (length == 0 || length >= kPathSize) shortPath[0] = '\0';
}

}  // namespace

CCondMgr::CCondMgr()
    : entries_(new (std::nothrow) PtrList), palmDesktopVersion_(GetPalmDesktopVersion()) {}

CCondMgr::~CCondMgr() {
  ClearEntries();
  delete entries_;
}

void CCondMgr::ClearEntries() {
  if (!entries_) return;
  for (void* item = entries_->First(); item; item = entries_->Next()) {
    CondRecord* entry = static_cast<CondRecord*>(item);
    delete entry->conduit;
    delete entry;
  }
  entries_->Clear();
}

int CCondMgr::Refresh(unsigned flags) {
  ClearEntries();
  if (!(flags & kRefreshList) || !entries_) return 1;
  // Palm Desktop 6 keeps its conduits in the system registry only.
  if (palmDesktopVersion_ >= kNewDesktopVersion) {
    ListSystemRegistry(flags);
  } else {
    ListUserRegistry(flags);
  }
  return 1;
}

void CCondMgr::ListUserRegistry(unsigned flags) {
  long count = g_condMgr.CmGetConduitCount ? g_condMgr.CmGetConduitCount() : kMissingFunction;
  for (long index = 0; index < count; ++index) {
    CondRecord entry = CondRecord();
    if (g_condMgr.CmGetConduitCreatorID) {
      g_condMgr.CmGetConduitCreatorID(index, entry.creator, kCreatorSize);
      entry.creator[kCreatorSize - 1] = '\0';
    }
    const char* creator = entry.creator;
    if ((flags & kRefreshPimOnly) && !IsPimCreator(creator)) continue;
    GetCreatorText(g_condMgr.CmGetCreatorName, creator, entry.library, kPathSize);
    if (IsListed(creator, entry.library)) continue;

    // Results are not examined: a getter that fails leaves its field zero.
    if (g_condMgr.CmConvertStringToCreatorID) {
      unsigned long value = 0;
      g_condMgr.CmConvertStringToCreatorID(creator, &value);
      entry.creatorValue = static_cast<uint32_t>(value);
    }
    if (g_condMgr.CmGetCreatorIntegrate) {
      long integrate = 0;
      g_condMgr.CmGetCreatorIntegrate(creator, &integrate);
      entry.integrate = static_cast<int32_t>(integrate);
    }
    if (g_condMgr.CmGetCreatorPriority) {
      long priority = 0;
      g_condMgr.CmGetCreatorPriority(creator, &priority);
      entry.priority = static_cast<int32_t>(priority);
    }
    GetCreatorText(g_condMgr.CmGetCreatorFile, creator, entry.file, kShortFieldSize);
    GetCreatorText(g_condMgr.CmGetCreatorDirectory, creator, entry.directory, kShortFieldSize);
    GetCreatorText(g_condMgr.CmGetCreatorInfo, creator, entry.info, kLongFieldSize);
    GetCreatorText(g_condMgr.CmGetCreatorRemote, creator, entry.remote, kShortFieldSize);
    GetCreatorText(g_condMgr.CmGetCreatorTitle, creator, entry.title, kLongFieldSize);
    AddIfInstalled(entry);
  }
}

void CCondMgr::ListSystemRegistry(unsigned flags) {
  long count =
      g_condMgr.CmGetSystemConduitCount ? g_condMgr.CmGetSystemConduitCount() : kMissingFunction;
  for (long index = 0; index < count; ++index) {
    if (!g_condMgr.CmGetSystemConduitByIndex) continue;
    CondRecord entry = CondRecord();
    CmSystemConduit description;
    memset(&description, 0, sizeof description);
    if (g_condMgr.CmGetSystemConduitByIndex(index, &description) != kGetterSuccess) continue;

    entry.creatorValue = description.creatorId;
    entry.priority = description.priority;
    CopyField(entry.remote, sizeof entry.remote, description.remote, sizeof description.remote);
    CopyField(entry.title, sizeof entry.title, description.title, sizeof description.title);
    CopyField(entry.library, sizeof entry.library, description.library,
              sizeof description.library);
    CopyField(entry.directory, sizeof entry.directory, description.directory,
              sizeof description.directory);
    CopyField(entry.file, sizeof entry.file, description.file, sizeof description.file);
    if (g_condMgr.CmConvertCreatorIDToString) {
      g_condMgr.CmConvertCreatorIDToString(description.creatorId, entry.creator, kCreatorSize);
      entry.creator[kCreatorSize - 1] = '\0';
    }
    const char* creator = entry.creator;
    if ((flags & kRefreshPimOnly) && !IsPimCreator(creator)) continue;
    if (IsListed(creator, entry.library)) continue;
    // The description has no info; the current user's getter supplies it.
    GetCreatorText(g_condMgr.CmGetCreatorInfo, creator, entry.info, kLongFieldSize);
    AddIfInstalled(entry);
  }
}

void CCondMgr::AddIfInstalled(const CondRecord& entry) {
  if (!LibraryFileExists(entry.library)) return;
  CondRecord* copy = new (std::nothrow) CondRecord(entry);
  if (!copy) return;
  copy->status = kStatusRegistered;
  // The library stays loaded while the entry lives.
  copy->conduit = new (std::nothrow) CCondObj(copy->library);
  if (copy->conduit) {
    // The conduit's own name, when it reports one, replaces HotSync's title.
    char name[kLongFieldSize] = "";
    if (copy->conduit->GetName(name, sizeof name) == kGetterSuccess && name[0]) {
      CopyText(copy->title, name);
    }
  }
  if (!entries_->Append(copy)) {
    delete copy->conduit;
    delete copy;
  }
}

CondRecord* CCondMgr::FindByCreator(const char* creator, bool registeredOnly) {
  if (!creator || !*creator || !entries_) return nullptr;
  for (void* item = entries_->First(); item; item = entries_->Next()) {
    CondRecord* entry = static_cast<CondRecord*>(item);
    if (strcmp(entry->creator, creator) != 0) continue;
    if (registeredOnly && entry->status != kStatusRegistered) continue;
    return entry;
  }
  return nullptr;
}

bool CCondMgr::IsListed(const char* creator, const char* library) {
  if (!creator || !*creator || !library || !*library || !entries_) return false;
  // HotSync may list one conduit twice, under its long and its short path, in either
  // order: the short forms of both sides are compared too.
  char shortPath[kPathSize];
  ShortPathOf(library, shortPath);
  for (void* item = entries_->First(); item; item = entries_->Next()) {
    const CondRecord* entry = static_cast<const CondRecord*>(item);
    if (lstrcmpiA(entry->creator, creator) != 0) continue;
    if (lstrcmpiA(entry->library, library) == 0) return true;
    if (shortPath[0] && lstrcmpiA(entry->library, shortPath) == 0) return true;
    char entryShortPath[kPathSize];
    ShortPathOf(entry->library, entryShortPath);
    if (entryShortPath[0] && shortPath[0] && lstrcmpiA(entryShortPath, shortPath) == 0) {
      return true;
    }
  }
  return false;
}

void DestroyConduitManager() {
  delete g_conduitManager;
  g_conduitManager = nullptr;
}

CCondMgr* GetConduitManager() {
  if (!g_conduitManager) {
    static bool exitHookSet = false;
    if (!exitHookSet) exitHookSet = atexit(DestroyConduitManager) == 0;
    g_conduitManager = new (std::nothrow) CCondMgr;
  }
  return g_conduitManager;
}
