// The conduit library that HotSync's registry names for a creator, read through condmgr.dll.
#ifndef PW_TESTBED_REGISTERED_CONDUIT_H
#define PW_TESTBED_REGISTERED_CONDUIT_H

#include <windows.h>

#include <stddef.h>

#include "standin_abi.h"

namespace testbed {

enum RegistrySource { kFoundNowhere, kFoundInUserRegistry, kFoundInSystemRegistry };

// condmgr.dll, loaded for the lifetime of the object; any of its calls may be missing.
class CondMgrLibrary {
 public:
  explicit CondMgrLibrary(const char* path);
  ~CondMgrLibrary();
  CondMgrLibrary(const CondMgrLibrary&) = delete;
  CondMgrLibrary& operator=(const CondMgrLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }
  // The current user's registration first, else the system's.
  RegistrySource FindLibrary(const char* creator, char* library, size_t capacity) const;

 private:
  HMODULE module_ = nullptr;  // owned
  CreatorTextCall getCreatorName_ = nullptr;
  ConduitCountCall getSystemCount_ = nullptr;
  SystemConduitCall getSystemConduit_ = nullptr;
};

}  // namespace testbed

#endif
