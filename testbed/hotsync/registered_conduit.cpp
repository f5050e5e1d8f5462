// The conduit library that HotSync's registry names for a creator.
#include "registered_conduit.h"

#include <string.h>

#include "standin_text.h"
#include "text.h"

namespace testbed {

namespace {

// Resolves condmgr.dll's exports once, at construction, and answers lookups through the stored
// pointers, which are valid only while the object holds the module. A lookup asks for the current
// user's library by creator text, then walks the system entries by index and compares creator
// numbers. A missing export only skips the step that needs it.
template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

CondMgrLibrary::CondMgrLibrary(const char* path) : module_(LoadLibraryA(path)) {
  if (!module_) return;
  getCreatorName_ = Resolve<CreatorTextCall>(module_, "CmGetCreatorName");
  getSystemCount_ = Resolve<ConduitCountCall>(module_, "CmGetSystemConduitCount");
  getSystemConduit_ = Resolve<SystemConduitCall>(module_, "CmGetSystemConduitByIndex");
}

CondMgrLibrary::~CondMgrLibrary() {
  if (module_) FreeLibrary(module_);
}

RegistrySource CondMgrLibrary::FindLibrary(const char* creator, char* library,
                                           size_t capacity) const {
  CopyText(library, capacity, "");
  if (getCreatorName_) {
    char name[MAX_PATH] = "";
    long size = sizeof(name);
    // A zero return with an empty name counts as not registered, so the search goes on to the
    // system entries.
    if (getCreatorName_(creator, name, &size) == 0 && name[0]) {
      CopyText(library, capacity, name);
      return kFoundInUserRegistry;
    }
  }
  unsigned long number = 0;
  if (!getSystemCount_ || !getSystemConduit_ || !CreatorToNumber(creator, &number)) {
    return kFoundNowhere;
  }
  long count = getSystemCount_();
  for (long index = 0; index < count; ++index) {
    SystemConduitDescription description;
    memset(&description, 0, sizeof(description));
    if (getSystemConduit_(index, &description) != 0 || description.creatorId != number) continue;
    char name[sizeof(description.library) + 1];  // the field need not hold a terminator
    CopyTextPrefix(name, sizeof(name), description.library, sizeof(description.library));
    // A matching entry without a library name doesn't end the search: a later entry with the same
    // creator can still supply one.
    if (!name[0]) continue;
    CopyText(library, capacity, name);
    return kFoundInSystemRegistry;
  }
  return kFoundNowhere;
}

}  // namespace testbed
