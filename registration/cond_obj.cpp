// A loaded conduit library and its entry points.
#include "cond_obj.h"

#include "library_loading.h"
#include "results.h"

CCondObj::CCondObj(const char* library)
    : module_(nullptr),
      openConduit_(nullptr),
      cfgConduit_(nullptr),
      configureConduit_(nullptr),
      getConduitInfo_(nullptr),
      getConduitName_(nullptr),
      getConduitVersion_(nullptr) {
  Load(library);
}

CCondObj::~CCondObj() { Unload(); }

int CCondObj::Load(const char* library) {
  if (!library || !*library) return 0;
  Unload();
  // Loading runs the conduit's initialisation code in this process. By its full path, with
  // the libraries it brings beside it.
  module_ = LoadLibraryFromPath(library);
  if (!module_) return 0;
  openConduit_ = LibraryFunction<OpenConduitFn>(module_, "OpenConduit");
  cfgConduit_ = LibraryFunction<CfgConduitFn>(module_, "CfgConduit");
  configureConduit_ = LibraryFunction<CfgConduitFn>(module_, "ConfigureConduit");
  getConduitInfo_ = LibraryFunction<GetConduitInfoFn>(module_, "GetConduitInfo");
  getConduitName_ = LibraryFunction<GetConduitNameFn>(module_, "GetConduitName");
  getConduitVersion_ = LibraryFunction<GetConduitVersionFn>(module_, "GetConduitVersion");
  return 1;
}

void CCondObj::Unload() {
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  openConduit_ = nullptr;
  cfgConduit_ = nullptr;
  configureConduit_ = nullptr;
  getConduitInfo_ = nullptr;
  getConduitName_ = nullptr;
  getConduitVersion_ = nullptr;
}

long CCondObj::GetName(char* buffer, unsigned short size) {
  if (!getConduitName_) return kPwBadArgument;
  long result = getConduitName_(buffer, size);
  // A conduit that fills the whole buffer must not leave it unterminated.
  if (buffer && size > 0) buffer[size - 1] = '\0';
  return result;
}
