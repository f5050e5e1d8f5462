// PWXMLUtil's write path: StoreSyncPair, and keeping an unreadable file before replacing it.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pwxml_util.h"
#include "vx_lw_xml_file.h"
#include "vx_lw_xml_util.h"

namespace {

const char kTemporaryElement[] = "temp";
const char kPermanentElement[] = "perm";
const char kUnreadableSuffix[] = ".bad";
const char kOnceAttribute[] = "once";
const char kOnceMarked[] = "1";

constexpr int kModeNameSize = 32;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Copies the file at `from` over `to`; false when anything fails.
bool CopyWholeFile(const char* from, const char* to) {
  FILE* in = fopen(from, "rb");
  if (!in) return false;
  FILE* out = fopen(to, "wb");
  if (!out) {
    fclose(in);
    return false;
  }
  char block[8192];
  bool ok = true;
  size_t n;
  while ((n = fread(block, 1, sizeof block, in)) > 0) {
    if (fwrite(block, 1, n, out) != n) {
      ok = false;
      break;
    }
  }
  if (ferror(in)) ok = false;
  fclose(in);
  if (fclose(out) != 0) ok = false;
  return ok;
}

bool SetModeText(VxLwXMLElement* element, int32_t mode) {
  char name[kModeNameSize];
  PWXMLUtil::NameFromMode(mode, name, sizeof name);
  return element->SetValue(name, -1) == kVxOk;
}

}  // namespace

bool PWXMLUtil::PreserveUnreadableFile() {
  if (!unreadable_) return true;
  const char* path = document_->Name();
  size_t length = strlen(path);
  char* badPath = static_cast<char*>(malloc(length + sizeof kUnreadableSuffix));
  if (!badPath) return false;
  memcpy(badPath, path, length);
  memcpy(badPath + length, kUnreadableSuffix, sizeof kUnreadableSuffix);
  bool kept = CopyWholeFile(path, badPath);
  free(badPath);
  return kept;
}

PWXMLUtil::ApplyResult PWXMLUtil::ApplySyncPair(int32_t userId, const char* creator,
                                                const char* targetKey, const SyncPair* pair) {
  if (IsEmpty(creator) || IsEmpty(targetKey) || !pair || !document_) return kApplyFailed;

  if (pair->temporary == 1 && pair->permanent == 1) {
    // The default is stored by having no entry; the emptied parents stay.
    VxLwXMLElement* sync = FindSyncElement(userId, creator, targetKey, false);
    if (!sync) return kApplyUnchanged;
    if (sync->Parent()) sync->Parent()->RemoveChild(sync);
    delete sync;
    return kApplyChanged;
  }
  VxLwXMLElement* sync = FindSyncElement(userId, creator, targetKey, true);
  if (!sync) return kApplyFailed;
  VxLwXMLElement* temp = FindChildElement(sync, kTemporaryElement, nullptr, nullptr, true);
  if (!temp) return kApplyFailed;
  VxLwXMLElement* perm = FindChildElement(sync, kPermanentElement, nullptr, nullptr, true);
  if (!perm) return kApplyFailed;
  if (!SetModeText(temp, pair->temporary) || !SetModeText(perm, pair->permanent))
    return kApplyFailed;
  return kApplyChanged;
}

bool PWXMLUtil::SaveDocument() {
  saveError_ = 0;
  // What the user had is kept aside before the unreadable file is replaced.
  if (!PreserveUnreadableFile()) {
    saveError_ = VxLwXMLLastFileError();
    return false;
  }
  if (document_->Save() != kVxOk) {
    saveError_ = document_->SystemError();
    return false;
  }
  unreadable_ = false;
  return true;
}

bool PWXMLUtil::Save() { return document_ && SaveDocument(); }

bool PWXMLUtil::ApplySyncCell(int32_t userId, const char* creator, const char* targetKey,
                              const SyncCell& cell, bool* changed) {
  if (changed) *changed = false;
  // A one-time mode equal to the permanent one is no action: the plain pair.
  const bool once = cell.oncePending && cell.onceMode != cell.mode;
  SyncPair pair = {once ? cell.onceMode : cell.mode, cell.mode};
  // The mark goes first: the pair alone may remove the whole entry.
  VxLwXMLElement* existing = FindSyncElement(userId, creator, targetKey, false);
  bool marked = existing && existing->GetAttribute(kOnceAttribute);
  if (!once && marked) {
    existing->RemoveAttribute(kOnceAttribute);
    if (changed) *changed = true;
  }
  ApplyResult result = ApplySyncPair(userId, creator, targetKey, &pair);
  if (result == kApplyFailed) return false;
  if (result == kApplyChanged && changed) *changed = true;
  if (!once) return true;
  VxLwXMLElement* sync = FindSyncElement(userId, creator, targetKey, false);
  if (!sync) return false;
  VxLwXMLAttribute* mark = sync->AddAttribute(kOnceAttribute);
  return mark && mark->SetValue(kOnceMarked, -1) == kVxOk;
}

bool PWXMLUtil::StoreSyncPair(int32_t userId, const char* creator, const char* targetKey,
                              const SyncPair* pair) {
  switch (ApplySyncPair(userId, creator, targetKey, pair)) {
    case kApplyFailed:
      return false;
    case kApplyUnchanged:
      return true;  // nothing to write: the file is not touched
    case kApplyChanged:
      break;
  }
  return SaveDocument();
}

bool PWXMLUtil::StoreSyncPairs(int32_t userId, const SyncPairEntry* entries, int count) {
  if (!entries || count < 0 || !document_) return false;
  bool allStored = true;
  bool changed = false;
  // Every entry is tried, as one store after the other would: a failed one stops nothing.
  for (int i = 0; i < count; ++i) {
    ApplyResult result =
        ApplySyncPair(userId, entries[i].creator, entries[i].targetKey, &entries[i].pair);
    if (result == kApplyFailed) allStored = false;
    if (result == kApplyChanged) changed = true;
  }
  if (changed && !SaveDocument()) return false;
  return allStored;
}
