// The platform's binary interface as the testbed sees it: Palm Desktop's libraries and the
// conduit entry points, declared here on their own so that a fault in the product's
// declarations can't be copied into the stand-ins. cdecl, bare names, 32-bit long.
#ifndef PW_TESTBED_STANDIN_ABI_H
#define PW_TESTBED_STANDIN_ABI_H

#include <stddef.h>
#include <stdint.h>

namespace testbed {

// condmgr.dll's system conduit description: 1060 bytes, byte-packed, fields at fixed offsets.
#pragma pack(push, 1)
struct SystemConduitDescription {
  uint32_t creatorId;   // offset 0
  int32_t priority;     // 4
  char library[255];    // 8
  char directory[255];  // 263
  char file[255];       // 518
  char remote[32];      // 773
  char title[255];      // 805
};
#pragma pack(pop)
static_assert(sizeof(SystemConduitDescription) == 1060, "the description is 1060 bytes");
static_assert(offsetof(SystemConduitDescription, directory) == 263, "directory at 263");
static_assert(offsetof(SystemConduitDescription, file) == 518, "file at 518");
static_assert(offsetof(SystemConduitDescription, remote) == 773, "remote at 773");
static_assert(offsetof(SystemConduitDescription, title) == 805, "title at 805");
static_assert(sizeof(long) == 4 && sizeof(short) == 2, "32-bit long, 16-bit short");

extern "C" {
// UserData.dll
typedef short(__cdecl* UserCountCall)(void);
typedef long(__cdecl* UserIdCall)(short index, unsigned long* id);
typedef long(__cdecl* UserTextCall)(unsigned long id, char* buffer, long* size);

// condmgr.dll
typedef long(__cdecl* ConduitCountCall)(void);
typedef long(__cdecl* CreatorAtIndexCall)(long index, char* creator, long size);
typedef long(__cdecl* CreatorTextCall)(const char* creator, char* buffer, long* size);
typedef long(__cdecl* CreatorNumberCall)(const char* creator, long* value);
typedef long(__cdecl* StringToCreatorIdCall)(const char* creator, unsigned long* value);
typedef long(__cdecl* CreatorIdToStringCall)(unsigned long value, char* creator, long size);
typedef long(__cdecl* SystemConduitCall)(long index, SystemConduitDescription* description);
typedef long(__cdecl* RemoveCreatorCall)(const char* creator);
typedef long(__cdecl* InstallCreatorCall)(const char* creator, long type);
typedef long(__cdecl* SetCreatorTextCall)(const char* creator, const char* value);
typedef long(__cdecl* SetCreatorNumberCall)(const char* creator, long value);

// HSAPI.DLL
typedef long(__cdecl* SetAppStatusCall)(long status, long flags);

// Conduits
typedef long(__cdecl* OpenConduitCall)(void* host, void* record);
typedef long(__cdecl* ConduitNameCall)(char* buffer, unsigned short length);
typedef long(__cdecl* ConduitVersionCall)(void);
typedef long(__cdecl* ConduitInfoCall)(long kind, void* reserved, void* buffer,
                                      unsigned long* size);
typedef long(__cdecl* ConfigureConduitCall)(void);
}  // extern "C"

enum { kAppStatusRestart = 2 };  // HsSetAppStatus: restart HotSync Manager

// The sync-properties record a host hands to OpenConduit: at least 1024 bytes.
enum {
  kRecordSize = 1024,
  kRecordSyncTypeOffset = 0,    // 32-bit signed
  kRecordUserNameOffset = 516,  // 256 bytes, zero-terminated
  kRecordUserNameSize = 256,
};

enum { kSyncTypeFull = 1 };  // HotSync's default sync type

// GetConduitInfo: the kinds asked for and the host interface's error codes.
enum {
  kInfoName = 0,
  kInfoValue1 = 1,
  kInfoValue2 = 2,
  kInfoNoBuffer = 4209,
  kInfoBadSize = 4211,
  kInfoNoSize = 4215,
};

}  // namespace testbed

#endif
