// CCondMgr: the process-wide snapshot of HotSync's conduit registry, one entry per
// registered PIM conduit whose library file exists, each with its library loaded.
#ifndef PW_REGISTRATION_COND_MGR_H
#define PW_REGISTRATION_COND_MGR_H

#include "cond_record.h"
#include "ptr_list.h"

enum RefreshFlags {
  kRefreshList = 1,      // list the registered conduits
  kRefreshPimOnly = 16,  // keep only the eight PIM creators
  kRefreshStandard = kRefreshList | kRefreshPimOnly,  // what every caller passes
};

class CCondMgr {
 public:
  CCondMgr();  // empty; reads the Palm Desktop version once
  virtual ~CCondMgr();
  CCondMgr(const CCondMgr&) = delete;
  CCondMgr& operator=(const CCondMgr&) = delete;

  // Rebuilds the entries: from the system registry for Palm Desktop 60000 or later, else
  // from the current user's. Returns 1.
  int Refresh(unsigned flags);
  // The first entry with this creator (exact, case-sensitive) and, when asked, status 1;
  // null for a null or empty creator or no match.
  CondRecord* FindByCreator(const char* creator, bool registeredOnly);
  // Whether an entry has this creator (any letter case) and this library, given by its
  // long or its short (8.3) path (any letter case).
  bool IsListed(const char* creator, const char* library);
  // Deletes every entry with its conduit object.
  void ClearEntries();

  PtrList* Entries() { return entries_; }
  int PalmDesktopVersion() const { return palmDesktopVersion_; }

 private:
  void ListUserRegistry(unsigned flags);
  void ListSystemRegistry(unsigned flags);
  // Steps shared by both listings: keep the entry when its library file exists, give it
  // its conduit object and ask the conduit for its name.
  void AddIfInstalled(const CondRecord& entry);

  PtrList* entries_;  // owned, with its CondRecords and their conduit objects
  int palmDesktopVersion_;
};

// The process-wide instance, created (empty) on the first call and destroyed at exit.
CCondMgr* GetConduitManager();
// Null until the first GetConduitManager.
extern CCondMgr* g_conduitManager;
// Destroys the instance now (it is created anew on the next GetConduitManager).
void DestroyConduitManager();

#endif
