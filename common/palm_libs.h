// Palm Desktop's libraries, loaded at run time from the Palm Desktop directory. Every
// function lives in a slot that is null when its library or export is missing; each call
// site tests its slot first. Tests may put doubles into the slots.
#ifndef PW_COMMON_PALM_LIBS_H
#define PW_COMMON_PALM_LIBS_H

#include <windows.h>

#include "palm_abi.h"

enum PalmLibraryMask {
  kCondMgrLibrary = 1,
  kUserDataLibrary = 2,
  kHsApiLibrary = 4,
  kInstAideLibrary = 8,
  kAllPalmLibraries = 15,
};

struct UserDataFunctions {
  UmGetUserCountFn UmGetUserCount;
  UmGetUserIDFn UmGetUserID;
  UmGetUserNameFn UmGetUserName;
  UmGetUserDirectoryFn UmGetUserDirectory;
};

struct CondMgrFunctions {
  CmGetCountFn CmGetConduitCount;
  CmGetCountFn CmGetSystemConduitCount;
  CmGetConduitCreatorIDFn CmGetConduitCreatorID;
  CmGetCreatorTextFn CmGetCreatorName;
  CmGetCreatorTextFn CmGetCreatorFile;
  CmGetCreatorTextFn CmGetCreatorDirectory;
  CmGetCreatorTextFn CmGetCreatorRemote;
  CmGetCreatorTextFn CmGetCreatorInfo;
  CmGetCreatorTextFn CmGetCreatorTitle;
  CmGetCreatorValueFn CmGetCreatorPriority;
  CmGetCreatorValueFn CmGetCreatorIntegrate;
  CmConvertStringToCreatorIDFn CmConvertStringToCreatorID;
  CmConvertCreatorIDToStringFn CmConvertCreatorIDToString;
  CmGetSystemConduitByIndexFn CmGetSystemConduitByIndex;
  CmRemoveByCreatorFn CmRemoveConduitByCreatorID;
  CmRemoveByCreatorFn CmRemoveSystemConduitByCreatorID;
  CmInstallCreatorFn CmInstallCreator;
  CmInstallCreatorFn CmInstallSystemCreator;
  CmSetCreatorTextFn CmSetCreatorName;
  CmSetCreatorTextFn CmSetCreatorDirectory;
  CmSetCreatorTextFn CmSetCreatorFile;
  CmSetCreatorValueFn CmSetCreatorPriority;
  CmSetCreatorTextFn CmSetCreatorRemote;
  CmSetCreatorTextFn CmSetCreatorTitle;
  CmSetCreatorTextFn CmSetSystemCreatorName;
  CmSetCreatorTextFn CmSetSystemCreatorDirectory;
  CmSetCreatorTextFn CmSetSystemCreatorFile;
  CmSetCreatorValueFn CmSetSystemCreatorPriority;
  CmSetCreatorTextFn CmSetSystemCreatorRemote;
  CmSetCreatorTextFn CmSetSystemCreatorTitle;
};

struct HsApiFunctions {
  HsSetAppStatusFn HsSetAppStatus;
};

// The process-wide slots. All null until the library is loaded.
extern UserDataFunctions g_userData;
extern CondMgrFunctions g_condMgr;
extern HsApiFunctions g_hsApi;

// Loads one library ("condmgr.dll", ...) after unloading it: from `directory` when it is
// not empty, else from the Palm Desktop directory. Returns 1 when it loaded (its slots are
// then resolved, each null when the export is missing), 0 otherwise.
int LoadPalmLibrary(PalmLibraryMask library, const char* directory);
void UnloadPalmLibrary(PalmLibraryMask library);

// Loads the libraries of the mask in the order condmgr, UserData, HSAPI, instaide,
// stopping at the first failure. Returns 1 when all loaded.
int LoadPalmLibraries(unsigned mask);
void UnloadPalmLibraries(unsigned mask);

// Asks HotSync Manager to restart and read the registrations again (HsSetAppStatus(2, 0)).
// False, with nothing asked, when HSAPI.DLL offers no such function; its answer is not
// examined.
bool RequestHotSyncRestart();

// The module handle of a loaded library, or null.
HMODULE PalmLibraryModule(PalmLibraryMask library);

#endif
