// CCondObj: a conduit library loaded for as long as the object lives, with its entry
// points looked up.
#ifndef PW_REGISTRATION_COND_OBJ_H
#define PW_REGISTRATION_COND_OBJ_H

#include <windows.h>

#include "conduit_abi.h"

class CCondObj {
 public:
  // Loads the library at the path (nothing for a null or empty path).
  explicit CCondObj(const char* library);
  virtual ~CCondObj();
  CCondObj(const CCondObj&) = delete;
  CCondObj& operator=(const CCondObj&) = delete;

  // Unloads what is held, then loads the library. 1 when it loaded; 0 for a null or empty
  // path (the object is left as it was) or a failed load.
  int Load(const char* library);
  void Unload();
  // The library's GetConduitName(buffer, size), or kPwBadArgument when it has none.
  long GetName(char* buffer, unsigned short size);

  HMODULE Module() const { return module_; }
  bool HasOpenConduit() const { return openConduit_ != nullptr; }

 private:
  HMODULE module_;  // owned
  OpenConduitFn openConduit_;
  CfgConduitFn cfgConduit_;
  CfgConduitFn configureConduit_;
  GetConduitInfoFn getConduitInfo_;
  GetConduitNameFn getConduitName_;
  GetConduitVersionFn getConduitVersion_;
};

#endif
