// The records of one application, their loading, and the four process-wide managers.
#include "cond_data_mgr.h"

#include <string.h>

#include <new>

#include "detection.h"
#include "template_selection.h"

namespace {

// Builds the conduit records of each application and answers lookups by set key. A load fills a
// zeroed record from a template, runs the detector matched to the set key, rates the record with
// the library left in the request, and stores a copy. New managers hold no records, so lookups
// give null until LoadSet or ReloadSets has run.
typedef int (*Detector)(DetectionRequest* request, int reserved);

struct SetDetector {
  const char* setKey;
  Detector detect;
};

const SetDetector kDetectors[] = {
    {kOutlookSetKey, DetectOutlookConduit},
    {kPalmDesktopSetKey, DetectPalmDesktopConduit},
    {kPairwellSetKey, DetectDispatcherConduit},
};

Detector DetectorFor(const char* setKey) {
  for (const SetDetector& d : kDetectors) {
    if (strcmp(setKey, d.setKey) == 0) return d.detect;
  }
  return nullptr;
}

}  // namespace

PWDuoCondDataMgr* g_condDataMgrs[kApplicationCount] = {};

PWDuoCondDataMgr::PWDuoCondDataMgr(const char* creator) : creator_(), records_(), count_(0) {
  CopyText(creator_, creator);
}

PWDuoCondDataMgr::~PWDuoCondDataMgr() { ClearRecords(); }

CondRecord* PWDuoCondDataMgr::RecordAt(int slot) const {
  if (slot < 0 || slot >= count_) return nullptr;
  return records_[slot];
}

CondRecord* PWDuoCondDataMgr::FindBySetKey(const char* setKey) const {
  if (!setKey || !*setKey) return nullptr;
  for (int i = 0; i < count_; ++i) {
    if (records_[i] && strcmp(records_[i]->setKey, setKey) == 0) return records_[i];
  }
  return nullptr;
}

// Frees the records themselves, so pointers obtained earlier from RecordAt or FindBySetKey dangle
// afterwards, including across ReloadSets.
void PWDuoCondDataMgr::ClearRecords() {
  for (int i = 0; i < kSlotCount; ++i) {
    delete records_[i];
    records_[i] = nullptr;
  }
  count_ = 0;
}

bool PWDuoCondDataMgr::Store(const CondRecord& record) {
  CondRecord* existing = FindBySetKey(record.setKey);
  // Overwriting in place keeps the record's address, so pointers already handed out stay valid,
  // and a replacement succeeds even when all 32 slots are taken.
  if (existing) {
    *existing = record;
    return true;
  }
  if (count_ >= kSlotCount) return false;
  CondRecord* copy = new (std::nothrow) CondRecord(record);
  if (!copy) return false;
  records_[count_++] = copy;
  return true;
}

bool PWDuoCondDataMgr::LoadSet(const char* setKey) {
  if (!setKey || !*setKey) return false;
  Detector detect = DetectorFor(setKey);
  if (!detect) return false;

  CondRecord record = CondRecord();
  SelectTemplate(Creator(), setKey, &record);

  DetectionRequest request = DetectionRequest();
  CopyText(request.creator, creator_);
  CopyText(request.setKey, setKey);
  // A failed detection leaves the path empty: the record keeps its placeholder and
  // status 0, and is stored all the same.
  detect(&request, 0);
  RateConduit(&record, request.library);
  return Store(record);
}

int PWDuoCondDataMgr::ReloadSets() {
  ClearRecords();
  for (const char* setKey : kTargetSetKeys) {
    // Stops at the first failure without rolling back: if the third set fails, the first two
    // records stay stored although the result is 0.
    if (!LoadSet(setKey)) return 0;
  }
  return 1;
}

void CreateConduitDataManagers() {
  DeleteConduitDataManagers();
  for (int i = 0; i < kApplicationCount; ++i) {
    // A failed allocation leaves null here, which FindConduitRecord reports as no record.
    g_condDataMgrs[i] = new (std::nothrow) PWDuoCondDataMgr(kApplications[i].creator);
  }
}

void DeleteConduitDataManagers() {
  for (PWDuoCondDataMgr*& manager : g_condDataMgrs) {
    delete manager;
    manager = nullptr;
  }
}

CondRecord* FindConduitRecord(unsigned application, unsigned target) {
  // The indexes are unsigned, so a caller's -1 arrives as a huge value and is rejected by the same
  // upper-bound test.
  if (application >= kApplicationCount || target >= kTargetCount) return nullptr;
  // Before the managers exist there is no record, rather than a crash.
  PWDuoCondDataMgr* manager = g_condDataMgrs[application];
  return manager ? manager->FindBySetKey(kTargetSetKeys[target]) : nullptr;
}
