// The dispatcher's name, version and information entry points.
#ifndef PW_CONDUIT_CONDUIT_INFO_H
#define PW_CONDUIT_CONDUIT_INFO_H

enum {
  kDispatcherVersion = 0x50000,
  kConduitInfoValue1Answer = 0x10000000,
  kConduitInfoValue2Answer = 0,
};

long ConduitName(char* buffer, unsigned short length);
long ConduitInfo(long kind, void* buffer, unsigned long* size);

#endif
