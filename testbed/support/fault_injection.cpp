// Fault injection of the stand-in libraries, kept in the current user's registry.
#include "fault_injection.h"

#include <windows.h>

namespace testbed {

const char kTestbedKey[] = "Software\\Pairwell Testbed";
const char kCondMgrFaultKey[] = "Software\\Pairwell Testbed\\condmgr";
const char kUserDataFaultKey[] = "Software\\Pairwell Testbed\\UserData";

bool InjectedResult(const char* key, const char* function, long* result) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  LONG status = RegQueryValueExA(handle, function, nullptr, &type,
                                 reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return false;
  *result = static_cast<long>(value);
  return true;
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
