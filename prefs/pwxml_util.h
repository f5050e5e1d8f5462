// pwxuser.xml: each HotSync user's sync mode per application and target.
#ifndef PW_PREFS_PWXML_UTIL_H
#define PW_PREFS_PWXML_UTIL_H

#include <stdint.h>

class VxLwXMLUtil;
class VxLwXMLElement;

extern const char kPreferencesFileName[];  // "pwxuser.xml"

// HotSync's full synchronisation: both halves of the default pair.
enum { kDefaultSyncMode = 1 };

// (temporary, permanent) sync types; the default pair is (1, 1).
struct SyncPair {
  int32_t temporary;
  int32_t permanent;
};

// One cell as the dispatcher and the sync mode page see it: the mode of every HotSync
// (the permanent half) and, when `oncePending`, a mode for the next HotSync only (the
// temporary half of an entry marked once="1").
struct SyncCell {
  int32_t mode;
  bool oncePending;
  int32_t onceMode;  // meaningful only when oncePending
};

// One pair of a batch for one user: the application's creator ID and the target key.
struct SyncPairEntry {
  const char* creator;
  const char* targetKey;
  SyncPair pair;
};

class PWXMLUtil {
 public:
  // Loads the file at `path`; a missing or unreadable file gives an empty document bound
  // to the same path.
  explicit PWXMLUtil(const char* path);
  virtual ~PWXMLUtil();  // deletes the document without saving

  bool GetSyncPair(int32_t userId, const char* creator, const char* targetKey, SyncPair* pair);
  // The cell of an entry: the permanent half, and a pending one-time action only when the
  // entry carries once="1" and its temporary text is one of the five mode names. Any other
  // entry (temporary equal to permanent, or differing without the mark) has none.
  bool GetSyncCell(int32_t userId, const char* creator, const char* targetKey, SyncCell* cell);
  // Stores a cell as GetSyncCell reads it: without a pending action as the pair
  // (mode, mode), without the mark; with one as (onceMode, mode) marked once="1". In memory
  // only; false when it could not be stored. `changed` tells whether the document changed.
  bool ApplySyncCell(int32_t userId, const char* creator, const char* targetKey,
                     const SyncCell& cell, bool* changed);
  // Writes the document over its file; false when the save failed, with the system's error
  // code in SaveError().
  bool Save();
  uint32_t SaveError() const { return saveError_; }
  // What loading the file gave (kVxOk, kVxFileError for a missing or unopenable file,
  // kVxSyntaxError for one that is not XML).
  int32_t LoadResult() const { return loadResult_; }
  bool StoreSyncPair(int32_t userId, const char* creator, const char* targetKey,
                     const SyncPair* pair);
  // The pairs of one user, in order, each as StoreSyncPair would store it, but in memory:
  // the document is saved once at the end, when any of them changed it, and the file is
  // the one that storing them one by one leaves. False when an entry could not be stored
  // or the save failed (the old file then stays as it was).
  bool StoreSyncPairs(int32_t userId, const SyncPairEntry* entries, int count);

  static int32_t ModeFromName(const char* name);
  // Whether `name` is exactly one of the five mode names.
  static bool IsModeName(const char* name);
  static void NameFromMode(int32_t mode, char* buffer, int size);
  // "Full Synchronize" and so on; "" for a number that is none of the five.
  static const char* LabelFromMode(int32_t mode);

  // Lookups; with `create`, whatever is missing is appended after its existing siblings.
  // The first top-level element named "root".
  VxLwXMLElement* FindRootElement(bool create);
  // The first child of `parent` named `name` and, when attributeName and attributeValue are
  // both given and not empty, carrying that attribute with that value.
  VxLwXMLElement* FindChildElement(VxLwXMLElement* parent, const char* name,
                                   const char* attributeName, const char* attributeValue,
                                   bool create);
  // root / alluser / user[id] / sync[creator, product].
  VxLwXMLElement* FindSyncElement(int32_t userId, const char* creator, const char* targetKey,
                                  bool create);

 private:
  enum ApplyResult { kApplyFailed, kApplyUnchanged, kApplyChanged };
  // One pair into the document, not saved.
  ApplyResult ApplySyncPair(int32_t userId, const char* creator, const char* targetKey,
                            const SyncPair* pair);
  // Writes the document over its file, keeping an unreadable file first.
  bool SaveDocument();
  // Keeps a file that could not be read as XML beside it before its first replacement.
  bool PreserveUnreadableFile();

  VxLwXMLUtil* document_;  // owned
  // The file exists but did not read as XML; the first store keeps a copy as ".bad".
  bool unreadable_ = false;
  int32_t loadResult_ = 0;
  uint32_t saveError_ = 0;
};

#endif
