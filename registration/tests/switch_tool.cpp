// Switches one application to one target as the configuration program does, from the
// directory it is run in (where the dispatchers lie), then re-detects. Used by the
// end-to-end test.
//   registration_switch_tool <application 0-3> <target 0-2>
// Prints "library=<path> status=<after install> redetected=<status after refresh>";
// exits 0 when the conduit was installed.
#include <stdio.h>
#include <stdlib.h>

#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "palm_libs.h"
#include "switching.h"

namespace {

enum { kInstalled = 0, kNotInstalled = 1, kNoRecord = 2, kUsage = 3 };

void ReloadAll() {
  for (PWDuoCondDataMgr* manager : g_condDataMgrs) {
    if (manager) manager->ReloadSets();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return kUsage;
  unsigned application = static_cast<unsigned>(atoi(argv[1]));
  unsigned target = static_cast<unsigned>(atoi(argv[2]));

  LoadPalmLibraries(kAllPalmLibraries);
  GetConduitManager()->Refresh(kRefreshStandard);
  CreateConduitDataManagers();
  ReloadAll();

  CondRecord* record = FindConduitRecord(application, target);
  if (!record) return kNoRecord;
  RemoveConduit(record);
  int installed = InstallConduit(record);
  if (g_hsApi.HsSetAppStatus) g_hsApi.HsSetAppStatus(kHsRestartRequest, 0);
  printf("library=%s status=%d", record->library, record->status);

  GetConduitManager()->Refresh(kRefreshStandard);
  ReloadAll();
  record = FindConduitRecord(application, target);
  printf(" redetected=%d\n", record ? record->status : -1);

  DeleteConduitDataManagers();
  DestroyConduitManager();
  UnloadPalmLibraries(kAllPalmLibraries);
  return installed ? kInstalled : kNotInstalled;
}
