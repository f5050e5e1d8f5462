// PWDuoCondDataMgr: the definition records of one application, one per set key, and the
// four process-wide managers.
#ifndef PW_REGISTRATION_COND_DATA_MGR_H
#define PW_REGISTRATION_COND_DATA_MGR_H

#include "cond_record.h"

class PWDuoCondDataMgr {
 public:
  enum { kSlotCount = 32 };

  // Keeps the first four characters of the creator.
  explicit PWDuoCondDataMgr(const char* creator);
  virtual ~PWDuoCondDataMgr();
  PWDuoCondDataMgr(const PWDuoCondDataMgr&) = delete;
  PWDuoCondDataMgr& operator=(const PWDuoCondDataMgr&) = delete;

  const char* Creator() const { return creator_; }
  int Count() const { return count_; }
  CondRecord* RecordAt(int slot) const;  // null outside 0 to count - 1

  // The record with this set key (exact, case-sensitive), or null; null for a null or
  // empty key.
  CondRecord* FindBySetKey(const char* setKey) const;
  void ClearRecords();

  // Builds the set key's record (template, detection, rating) and stores it, replacing a
  // record of the same set key. False for a null, empty or unknown set key.
  bool LoadSet(const char* setKey);
  // ClearRecords, then the three sets in target order. 1 when all three were stored.
  int ReloadSets();

 private:
  // Stores a copy in the slot of its set key, or in the next free slot.
  bool Store(const CondRecord& record);

  char creator_[kCreatorSize];
  CondRecord* records_[kSlotCount];  // owned; slots 0 to count_ - 1 in use
  int count_;
};

// The four managers by application index; null until created.
extern PWDuoCondDataMgr* g_condDataMgrs[kApplicationCount];

// Creates the four managers ("PAdd", "PDat", "PTod", "PMem"), empty, deleting any that
// exist; DeleteConduitDataManagers deletes them and nulls the pointers.
void CreateConduitDataManagers();
void DeleteConduitDataManagers();

// The record of an application (0 to 3) for a target (0 to 2), or null.
CondRecord* FindConduitRecord(unsigned application, unsigned target);

#endif
