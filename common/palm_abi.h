// Declarations of Palm Desktop's libraries (condmgr.dll, UserData.dll, HSAPI.DLL), written
// from their binary contract: cdecl, exported under bare names, 32-bit long.
#ifndef PW_COMMON_PALM_ABI_H
#define PW_COMMON_PALM_ABI_H

#include <stdint.h>

extern "C" {

// The conduit manager's system conduit description: 1060 bytes, byte-packed.
#pragma pack(push, 1)
struct CmSystemConduit {
  uint32_t creatorId;
  int32_t priority;
  char library[255];
  char directory[255];
  char file[255];
  char remote[32];
  char title[255];
};
#pragma pack(pop)
static_assert(sizeof(CmSystemConduit) == 1060, "system conduit description is 1060 bytes");

// UserData.dll
typedef short(__cdecl* UmGetUserCountFn)(void);
typedef long(__cdecl* UmGetUserIDFn)(short index, unsigned long* id);
typedef long(__cdecl* UmGetUserNameFn)(unsigned long id, char* buffer, long* size);
typedef long(__cdecl* UmGetUserDirectoryFn)(unsigned long id, char* buffer, long* size);

// condmgr.dll
typedef long(__cdecl* CmGetCountFn)(void);
typedef long(__cdecl* CmGetConduitCreatorIDFn)(long index, char* creator, long size);
typedef long(__cdecl* CmGetCreatorTextFn)(const char* creator, char* buffer, long* size);
typedef long(__cdecl* CmGetCreatorValueFn)(const char* creator, long* value);
typedef long(__cdecl* CmConvertStringToCreatorIDFn)(const char* creator, unsigned long* value);
typedef long(__cdecl* CmConvertCreatorIDToStringFn)(unsigned long value, char* creator, long size);
typedef long(__cdecl* CmGetSystemConduitByIndexFn)(long index, CmSystemConduit* description);
typedef long(__cdecl* CmRemoveByCreatorFn)(const char* creator);
typedef long(__cdecl* CmInstallCreatorFn)(const char* creator, long type);
typedef long(__cdecl* CmSetCreatorTextFn)(const char* creator, const char* value);
typedef long(__cdecl* CmSetCreatorValueFn)(const char* creator, long value);

// HSAPI.DLL
typedef long(__cdecl* HsSetAppStatusFn)(long status, long flags);

}  // extern "C"

// HsSetAppStatus: ask HotSync Manager to restart, with no further flags.
enum { kHsRestartRequest = 2, kHsRestartFlags = 0 };

#endif
