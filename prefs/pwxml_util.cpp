// PWXMLUtil's read path: loading pwxuser.xml, the lookups and GetSyncPair.
#include "pwxml_util.h"

#include <new>
#include <stdio.h>
#include <string.h>

#include "vx_lw_xml_util.h"

// Loads the preferences file into an in-memory tree and reads from it the sync modes stored for a
// user, a creator and a target key. The lookups descend from the root element through the user to
// the matching sync entry, and a null result at one level passes down to the next. Their create
// flag decides whether a missing element ends the search or is added, in memory only until the
// document is saved. Both getters search without creating, so reading leaves the tree as it was.
const char kPreferencesFileName[] = "pwxuser.xml";

namespace {

const char kRootElement[] = "root";
const char kAllUserElement[] = "alluser";
const char kUserElement[] = "user";
const char kUserIdAttribute[] = "id";
const char kSyncElement[] = "sync";
const char kCreatorAttribute[] = "creator";
const char kProductAttribute[] = "product";
const char kTemporaryElement[] = "temp";
const char kPermanentElement[] = "perm";
const char kOnceAttribute[] = "once";
const char kOnceMarked[] = "1";

constexpr size_t kAttributeReadSize = 1024;  // bytes of an attribute value compared
constexpr size_t kModeReadSize = 20;         // bytes of a mode text read

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The attribute's value cut to kAttributeReadSize bytes equals `value`.
bool AttributeEquals(const VxLwXMLElement* element, const char* name, const char* value) {
  char buffer[kAttributeReadSize + 1];
  buffer[kAttributeReadSize] = '\0';
  const VxLwXMLAttribute* attribute = element->GetAttribute(name);
  if (!attribute) return false;
  // The terminator is placed by hand at the copied length. A stored value is compared by its first
  // 1024 bytes, so a longer `value` never matches.
  attribute->GetValue(buffer, kAttributeReadSize);
  size_t copied = attribute->ValueSize() < kAttributeReadSize ? attribute->ValueSize()
                                                               : kAttributeReadSize;
  buffer[copied] = '\0';
  return strcmp(buffer, value) == 0;
}

void ReadModeText(const VxLwXMLElement* element, char (&text)[kModeReadSize + 1]) {
  // The zero fill and the spare byte end the text even when all 20 bytes are used. Cutting is
  // harmless: the longest mode name has 11 characters.
  memset(text, 0, sizeof text);
  element->GetValue(text, kModeReadSize);
}

int32_t ReadMode(const VxLwXMLElement* element) {
  char text[kModeReadSize + 1];
  ReadModeText(element, text);
  return PWXMLUtil::ModeFromName(text);
}

}  // namespace

PWXMLUtil::PWXMLUtil(const char* path) : document_(new (std::nothrow) VxLwXMLUtil) {
  if (!document_) return;
  int32_t result = document_->Load(path);
  loadResult_ = result;
  if (result == kVxOk) return;
  // Only a syntax error sets this flag, which makes SaveDocument copy the old file aside before
  // replacing it.
  unreadable_ = result == kVxSyntaxError;
  document_->New(path);
}

PWXMLUtil::~PWXMLUtil() { delete document_; }

VxLwXMLElement* PWXMLUtil::FindRootElement(bool create) {
  if (!document_ || !document_->Root()) return nullptr;
  VxLwXMLElement* top = document_->Root();
  for (VxLwXMLElement* e = top->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (strcmp(e->Name(), kRootElement) == 0) return e;
  }
  if (!create) return nullptr;
  VxLwXMLElement* root = CreateElement(kRootElement);
  if (root) top->AppendChild(root);
  return root;
}

VxLwXMLElement* PWXMLUtil::FindChildElement(VxLwXMLElement* parent, const char* name,
                                            const char* attributeName,
                                            const char* attributeValue, bool create) {
  if (!parent || IsEmpty(name)) return nullptr;
  // Without both a name and a value for the attribute, the first child with the element name
  // matches.
  bool byAttribute = !IsEmpty(attributeName) && !IsEmpty(attributeValue);
  for (VxLwXMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (strcmp(e->Name(), name) != 0) continue;
    if (!byAttribute || AttributeEquals(e, attributeName, attributeValue)) return e;
  }
  if (!create) return nullptr;
  VxLwXMLElement* child = CreateElement(name);
  if (!child) return nullptr;
  // The attribute is set before the child joins the tree, so on failure the child can be deleted
  // without leaving a half-made element behind.
  if (byAttribute) {
    VxLwXMLAttribute* attribute = child->AddAttribute(attributeName);
    if (!attribute || attribute->SetValue(attributeValue, -1) != kVxOk) {
      delete child;
      return nullptr;
    }
  }
  parent->AppendChild(child);
  return child;
}

VxLwXMLElement* PWXMLUtil::FindSyncElement(int32_t userId, const char* creator,
                                           const char* targetKey, bool create) {
  if (IsEmpty(creator) || IsEmpty(targetKey)) return nullptr;
  char id[16];
  // Ids are compared as text: user 7 matches "7" but not "07".
  snprintf(id, sizeof id, "%ld", static_cast<long>(userId));  // signed decimal
  VxLwXMLElement* root = FindRootElement(create);
  VxLwXMLElement* alluser = FindChildElement(root, kAllUserElement, nullptr, nullptr, create);
  VxLwXMLElement* user = FindChildElement(alluser, kUserElement, kUserIdAttribute, id, create);
  if (!user) return nullptr;
  // FindChildElement tests one attribute, but an entry is identified by creator and product
  // together, hence this separate loop. Among duplicates the first wins.
  for (VxLwXMLElement* e = user->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (strcmp(e->Name(), kSyncElement) == 0 && AttributeEquals(e, kCreatorAttribute, creator) &&
        AttributeEquals(e, kProductAttribute, targetKey))
      return e;
  }
  if (!create) return nullptr;
  VxLwXMLElement* sync = CreateElement(kSyncElement);
  if (!sync) return nullptr;
  VxLwXMLAttribute* c = sync->AddAttribute(kCreatorAttribute);
  if (!c || c->SetValue(creator, -1) != kVxOk) {
    delete sync;
    return nullptr;
  }
  VxLwXMLAttribute* p = sync->AddAttribute(kProductAttribute);
  if (!p || p->SetValue(targetKey, -1) != kVxOk) {
    delete sync;
    return nullptr;
  }
  user->AppendChild(sync);
  return sync;
}

bool PWXMLUtil::GetSyncPair(int32_t userId, const char* creator, const char* targetKey,
                            SyncPair* pair) {
  if (IsEmpty(creator) || IsEmpty(targetKey) || !pair) return false;
  // A missing entry means 1/1, the pair ApplySyncPair stores by removing the entry. A missing
  // child also keeps its 1, while a child with an unknown text reads as 0. An entry holding only a
  // perm of "HHToPC" gives temporary 1, permanent 2.
  pair->temporary = 1;
  pair->permanent = 1;
  VxLwXMLElement* sync = FindSyncElement(userId, creator, targetKey, false);
  if (!sync) return true;
  if (VxLwXMLElement* temp = FindChildElement(sync, kTemporaryElement, nullptr, nullptr, false))
    pair->temporary = ReadMode(temp);
  if (VxLwXMLElement* perm = FindChildElement(sync, kPermanentElement, nullptr, nullptr, false))
    pair->permanent = ReadMode(perm);
  return true;
}

bool PWXMLUtil::GetSyncCell(int32_t userId, const char* creator, const char* targetKey,
                            SyncCell* cell) {
  SyncPair pair;
  if (!cell || !GetSyncPair(userId, creator, targetKey, &pair)) return false;
  cell->mode = pair.permanent;
  cell->oncePending = false;
  cell->onceMode = pair.permanent;
  VxLwXMLElement* sync = FindSyncElement(userId, creator, targetKey, false);
  // A temporary mode counts as a one-time action only under the mark. With temp "PCToHH" and perm
  // "Synchronize", the cell is mode 1 with nothing pending; once="1" makes it pending with
  // onceMode 3.
  if (!sync || !AttributeEquals(sync, kOnceAttribute, kOnceMarked)) return true;
  VxLwXMLElement* temp = FindChildElement(sync, kTemporaryElement, nullptr, nullptr, false);
  if (!temp) return true;
  // A text that names no mode would read as Fast Synchronize: that is no action to run.
  char text[kModeReadSize + 1];
  ReadModeText(temp, text);
  if (!IsModeName(text)) return true;
  cell->oncePending = true;
  cell->onceMode = ModeFromName(text);
  return true;
}
