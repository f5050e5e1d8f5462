// The conduit entry points that HotSync Manager calls and that the dispatcher and the
// conduit objects look up in other conduits.
#ifndef PW_COMMON_CONDUIT_ABI_H
#define PW_COMMON_CONDUIT_ABI_H

#include <stddef.h>
#include <stdint.h>

extern "C" {
typedef long(__cdecl* OpenConduitFn)(void* host, void* record);
typedef long(__cdecl* GetConduitNameFn)(char* buffer, unsigned short length);
typedef long(__cdecl* GetConduitVersionFn)(void);
typedef long(__cdecl* GetConduitInfoFn)(long kind, void* reserved, void* buffer, unsigned long* size);
typedef long(__cdecl* CfgConduitFn)(void);
}

// The sync-properties record handed to OpenConduit (at least 1024 bytes, owned by HotSync).
enum {
  kSyncPropertiesSize = 1024,
  kSyncTypeOffset = 0,        // 32-bit signed sync type
  kSyncUserNameOffset = 516,  // 256-byte zero-terminated handheld user name
  kSyncUserNameSize = 256,
};

// HotSync sync types.
enum SyncType {
  kSyncFast = 0,
  kSyncFull = 1,
  kSyncHandheldToPc = 2,
  kSyncPcToHandheld = 3,
  kSyncDoNothing = 6,
};

// GetConduitInfo kinds and the host interface's error codes.
enum {
  kConduitInfoName = 0,
  kConduitInfoValue1 = 1,
  kConduitInfoValue2 = 2,
  kConduitErrNoBuffer = 4209,
  kConduitErrBadSize = 4211,
  kConduitErrNoSize = 4215,
};

#endif
