// HotSync's two conduit registries, and registering a creator's values in one of them.
#ifndef PW_REGISTRATION_CONDUIT_REGISTRY_H
#define PW_REGISTRATION_CONDUIT_REGISTRY_H

enum ConduitRegistry {
  kUserConduitRegistry = 0,    // the current Windows user's
  kSystemConduitRegistry = 1,  // the whole system's
  kConduitRegistryCount = 2,
};

// The six values of a registration, in the order they are set.
struct RegistrationValues {
  const char* library;
  const char* directory;
  const char* file;
  long priority;
  const char* remote;
  const char* title;
};

// Creates the creator's entry in the registry (conduit type 1) and sets the six values in
// order, stopping at the first call that fails. Returns 0, or that call's result (-100 for
// a function that is missing). What was stored before a failure stays.
long RegisterInRegistry(ConduitRegistry registry, const char* creator,
                        const RegistrationValues& values);

// Removes the creator's entry from the registry: 1 removed, 0 none was there, else the
// failure (-100 for a missing function).
long RemoveFromRegistry(ConduitRegistry registry, const char* creator);

#endif
