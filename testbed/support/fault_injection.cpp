// Fault injection of the stand-in libraries, kept in the current user's registry.
#include "fault_injection.h"

#include <windows.h>

namespace testbed {

const char kTestbedKey[] = "Software\\Pairwell Testbed";
const char kCondMgrFaultKey[] = "Software\\Pairwell Testbed\\condmgr";
const char kUserDataFaultKey[] = "Software\\Pairwell Testbed\\UserData";
const char kCallDelayValue[] = "CallDelayMs";

namespace {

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

bool InjectedResultAfterDelay(const char* key, const char* function, long* result) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return false;
  }
  long delayMs = 0;
  if (QueryFault(handle, kCallDelayValue, &delayMs) && delayMs > 0) {
    Sleep(static_cast<DWORD>(delayMs));
  }
  bool found = QueryFault(handle, function, result);
  RegCloseKey(handle);
  return found;
}

void ReadInjectedResults(const char* key, const char* const functions[], int count, bool found[],
                         long results[]) {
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
