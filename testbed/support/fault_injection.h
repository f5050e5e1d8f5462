// Fault injection of the stand-in libraries: a test makes one function return a result of
// its choice, without the function doing anything.
#ifndef PW_TESTBED_FAULT_INJECTION_H
#define PW_TESTBED_FAULT_INJECTION_H

namespace testbed {

// Keys under HKEY_CURRENT_USER; each holds one REG_DWORD per faulted function, named after it.
extern const char kTestbedKey[];        // "Software\Pairwell Testbed"
extern const char kCondMgrFaultKey[];   // "Software\Pairwell Testbed\condmgr"
extern const char kUserDataFaultKey[];  // "Software\Pairwell Testbed\UserData"

// True when `key` holds a fault for `function`; *result then receives it. Read at every call,
// so a test can set and clear faults while the library stays loaded.
bool InjectedResult(const char* key, const char* function, long* result);

// Name of the REG_DWORD, beside the faults, that delays every call of the library by that
// many milliseconds (so that a test can watch what a slow library leaves on screen).
extern const char kCallDelayValue[];  // "CallDelayMs"

// Like InjectedResult, after sleeping for the key's call delay when it holds one.
bool InjectedResultAfterDelay(const char* key, const char* function, long* result);

// The faults of several functions read with the key opened once: found[i] tells whether
// functions[i] has one, results[i] receives it. No key means no faults.
void ReadInjectedResults(const char* key, const char* const functions[], int count, bool found[],
                         long results[]);

// Beside a fault "F": "F.After" (calls that still work before it applies) and "F.Times"
// (calls it applies to; then F works again). Both count down as calls are made; without
// them the fault applies to every call. Read by InjectedResultAfterDelay.
extern const char kFaultAfterSuffix[];  // ".After"
extern const char kFaultTimesSuffix[];  // ".Times"
// A negative `times`: every call after the first `after`.
bool SetInjectedWindow(const char* key, const char* function, long after, long times);

// Stores a fault; false when the registry refused it.
bool SetInjectedResult(const char* key, const char* function, long result);

}  // namespace testbed

#endif
