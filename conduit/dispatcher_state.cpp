// The dispatcher's process-wide state; only the thread that HotSync calls touches it.
#include "dispatcher_state.h"

#include "environment.h"
#include "palm_libs.h"
#include "text.h"

#ifndef PW_DISPATCHER_INDEX
#error "PW_DISPATCHER_INDEX selects the instance (0 Contacts, 1 Calendar, 2 Tasks, 3 Notes)"
#endif
static_assert(PW_DISPATCHER_INDEX >= 0 && PW_DISPATCHER_INDEX < kDispatcherInstanceCount,
              "PW_DISPATCHER_INDEX out of range");

namespace {
bool g_userLibraryTried = false;
PalmDesktopLocation g_palmDesktop;  // what the first call found
char g_currentUser[kSyncUserNameSize];
}  // namespace

const DispatcherInstance& ThisDispatcher() { return kDispatcherInstances[PW_DISPATCHER_INDEX]; }

const PalmDesktopLocation& EnsureUserLibrary() {
  // Not at process attach: loading a library under the loader lock is unsafe.
  if (!g_userLibraryTried) {
    g_userLibraryTried = true;
    FindPalmDesktop(&g_palmDesktop);
    if (g_palmDesktop.found) LoadPalmLibrary(kUserDataLibrary, g_palmDesktop.directory);
  }
  return g_palmDesktop;
}

void ReleaseUserLibrary() {
  UnloadPalmLibrary(kUserDataLibrary);
  g_userLibraryTried = false;
}

void SetCurrentUserName(const char* name) { CopyText(g_currentUser, name); }

const char* CurrentUserName() { return g_currentUser; }
