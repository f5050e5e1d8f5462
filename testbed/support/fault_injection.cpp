// Fault injection of the stand-in libraries, kept in the current user's registry.
#include "fault_injection.h"

#include <windows.h>

#include "text.h"

namespace testbed {

// Keeps injected faults as REG_DWORD values under HKEY_CURRENT_USER, so the process that sets a
// fault and the one that runs into it share nothing but the registry. SetInjectedResult and
// SetInjectedWindow write; the three reading functions open the key anew at each call and go
// through QueryFault. InjectedResultAfterDelay also writes: it counts a fault's window down, so
// asking it uses up one call.
const char kTestbedKey[] = "Software\\Pairwell Testbed";
const char kCondMgrFaultKey[] = "Software\\Pairwell Testbed\\condmgr";
const char kUserDataFaultKey[] = "Software\\Pairwell Testbed\\UserData";
const char kCallDelayValue[] = "CallDelayMs";
const char kFaultAfterSuffix[] = ".After";
const char kFaultTimesSuffix[] = ".Times";

namespace {

// Reads one value, named by `function`, from an open key. A value of another type or length counts
// as no fault, and *result is then left as it was. Negative results survive the trip through
// DWORD: -1 is stored as 0xFFFFFFFF and cast back to -1.
bool QueryFault(HKEY handle, const char* function, long* result) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  LONG status = RegQueryValueExA(handle, function, nullptr, &type,
                                 reinterpret_cast<BYTE*>(&value), &size);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return false;
  *result = static_cast<long>(value);
  return true;
}

}  // namespace

bool InjectedResult(const char* key, const char* function, long* result) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return false;
  }
  bool found = QueryFault(handle, function, result);
  RegCloseKey(handle);
  return found;
}

namespace {

// A registry value's name: at most 255 characters.
typedef char ValueName[256];

// "F" and a suffix: the name of a value beside the fault F. False when it is too long.
bool SuffixedName(const char* function, const char* suffix, ValueName name) {
  return FormatText(name, sizeof(ValueName), "%s%s", function, suffix);
}

void StoreCount(HKEY handle, const char* name, long count) {
  DWORD value = static_cast<DWORD>(count);
  RegSetValueExA(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                 sizeof(value));
}

// A fault with a window: calls before it still work (".After" counts them down), and
// only so many calls fail (".Times" counts down; at 0 the function works again).
bool FaultApplies(HKEY handle, const char* function) {
  ValueName after, times;
  if (!SuffixedName(function, kFaultAfterSuffix, after) ||
      !SuffixedName(function, kFaultTimesSuffix, times)) {
    return true;
  }
  long count = 0;
  if (QueryFault(handle, after, &count) && count > 0) {
    StoreCount(handle, after, count - 1);
    return false;
  }
  if (!QueryFault(handle, times, &count)) return true;
  if (count <= 0) return false;
  StoreCount(handle, times, count - 1);
  return true;
}

}  // namespace

bool InjectedResultAfterDelay(const char* key, const char* function, long* result) {
  HKEY handle = nullptr;
  // The right to set values is needed for the countdowns in FaultApplies; InjectedResult, which
  // ignores windows, opens the key for reading alone.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &handle) !=
      ERROR_SUCCESS) {
    return false;
  }
  long delayMs = 0;
  // The delay comes before the fault is looked up, so calls without a fault wait too.
  if (QueryFault(handle, kCallDelayValue, &delayMs) && delayMs > 0) {
    Sleep(static_cast<DWORD>(delayMs));
  }
  // The order matters: the window is counted down only once the function is known to have a fault.
  // *result may be overwritten although the answer is false, so callers must go by the return
  // value.
  bool found = QueryFault(handle, function, result) && FaultApplies(handle, function);
  RegCloseKey(handle);
  return found;
}

bool SetInjectedWindow(const char* key, const char* function, long after, long times) {
  ValueName afterName, timesName;
  if (!SuffixedName(function, kFaultAfterSuffix, afterName) ||
      !SuffixedName(function, kFaultTimesSuffix, timesName)) {
    return false;
  }
  bool stored = SetInjectedResult(key, afterName, after);
  // No count: every call after the first ones fails.
  if (times < 0) return stored;
  return stored && SetInjectedResult(key, timesName, times);
}

void ReadInjectedResults(const char* key, const char* const functions[], int count, bool found[],
                         long results[]) {
  // Cleared first, so that the early return below leaves a definite "no fault" for each function;
  // results[i] means something only where found[i] is true.
  for (int i = 0; i < count; ++i) found[i] = false;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return;
  }
  for (int i = 0; i < count; ++i) found[i] = QueryFault(handle, functions[i], &results[i]);
  RegCloseKey(handle);
}

bool SetInjectedResult(const char* key, const char* function, long result) {
  HKEY handle = nullptr;
  // Creates the key with its missing parents, or opens the existing one and keeps the values
  // already there.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  DWORD value = static_cast<DWORD>(result);
  LONG status = RegSetValueExA(handle, function, 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

}  // namespace testbed
