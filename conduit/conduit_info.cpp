// The dispatcher's name and information answers, every write bounded by the caller's count.
#include "conduit_info.h"

#include <stdint.h>
#include <string.h>

#include "conduit_abi.h"
#include "dispatcher_state.h"

namespace {
const long kNoNameBuffer = -1;
const long kUnknownInfoKind = -1;
}  // namespace

long ConduitName(char* buffer, unsigned short length) {
  if (!buffer) return kNoNameBuffer;
  const char* name = ThisDispatcher().conduitName;
  size_t n = strlen(name) + 1;
  if (length < n) n = length;
  if (n == 0) return 0;
  memset(buffer, 0, n);
  memcpy(buffer, name, n - 1);
  return 0;
}

namespace {

long StoreValue(void* buffer, unsigned long* size, uint32_t value) {
  if (*size != sizeof value) return kConduitErrBadSize;
  memcpy(buffer, &value, sizeof value);
  return 0;
}

}  // namespace

long ConduitInfo(long kind, void* buffer, unsigned long* size) {
  if (!buffer) return kConduitErrNoBuffer;
  if (!size) return kConduitErrNoSize;
  switch (kind) {
    case kConduitInfoName: {
      const char* name = ThisDispatcher().conduitName;
      unsigned long needed = static_cast<unsigned long>(strlen(name) + 1);
      // The caller's count is its buffer: a name that does not fit is not written.
      if (*size < needed) return kConduitErrBadSize;
      memcpy(buffer, name, needed);
      *size = needed;
      return 0;
    }
    case kConduitInfoValue1:
      return StoreValue(buffer, size, kConduitInfoValue1Answer);
    case kConduitInfoValue2:
      return StoreValue(buffer, size, kConduitInfoValue2Answer);
    default:
      return kUnknownInfoKind;
  }
}
