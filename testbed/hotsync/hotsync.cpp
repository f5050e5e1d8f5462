// hotsync.exe stand-in for HotSync Manager: for one handheld user it runs the conduits
// registered for the PIM creators (or one creator, or one given library) the way HotSync
// does, one library at a time, and prints what it ran.
//   HotSync.exe <user name> [<creator>] [--dll <path>] [--sync <n>] [--host <hex>]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "registered_conduit.h"
#include "standin_abi.h"
#include "standin_text.h"
#include "text.h"

namespace {

enum ExitCode { kExitRan = 0, kExitNoCondMgr = 1, kExitUsage = 2 };

const unsigned long kDefaultHost = 0x48530001;  // fixed, so journals can be compared

// The PIM creators, in the order HotSync runs them.
static const char* const kPimCreators[] = {"PAdd", "PDat", "PTod", "PMem"};

struct Options {
  const char* user = nullptr;
  const char* creator = nullptr;
  const char* dll = nullptr;
  long syncType = testbed::kSyncTypeFull;
  unsigned long host = kDefaultHost;
};

bool ParseNumber(const char* text, int base, unsigned long* value) {
  char* end = nullptr;
  unsigned long number = strtoul(text, &end, base);
  if (!*text || *end) return false;
  *value = number;
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    bool hasValue = i + 1 < argc;
    unsigned long number = 0;
    if (strcmp(arg, "--dll") == 0 && hasValue) {
      options->dll = argv[++i];
    } else if (strcmp(arg, "--sync") == 0 && hasValue) {
      if (!ParseNumber(argv[++i], 10, &number)) return false;
      options->syncType = static_cast<long>(number);
    } else if (strcmp(arg, "--host") == 0 && hasValue) {
      if (!ParseNumber(argv[++i], 16, &number)) return false;
      options->host = number;
    } else if (strncmp(arg, "--", 2) == 0) {
      return false;
    } else if (!options->user) {
      options->user = arg;
    } else if (!options->creator) {
      if (strlen(arg) != 4) return false;
      options->creator = arg;
    } else {
      return false;
    }
  }
  return options->user != nullptr;
}

// Loads the library, calls its OpenConduit once with a fresh record, unloads it, and prints
// one line after `label`.
void RunConduit(const char* label, const char* library, const char* source,
                const Options& options) {
  HMODULE module = LoadLibraryA(library);
  if (!module) {
    printf("%s: %s did not load\n", label, library);
    return;
  }
  testbed::OpenConduitCall open = reinterpret_cast<testbed::OpenConduitCall>(
      reinterpret_cast<void*>(GetProcAddress(module, "OpenConduit")));
  if (!open) {
    printf("%s: %s has no OpenConduit\n", label, library);
    FreeLibrary(module);
    return;
  }
  unsigned char record[testbed::kRecordSize];
  memset(record, 0, sizeof(record));
  int32_t syncType = static_cast<int32_t>(options.syncType);
  memcpy(record + testbed::kRecordSyncTypeOffset, &syncType, sizeof(syncType));
  CopyText(reinterpret_cast<char*>(record + testbed::kRecordUserNameOffset),
           testbed::kRecordUserNameSize, options.user);
  long result = open(reinterpret_cast<void*>(static_cast<uintptr_t>(options.host)), record);
  FreeLibrary(module);
  printf("%s: ran %s%s, OpenConduit returned %ld\n", label, library, source, result);
}

void RunCreator(const testbed::CondMgrLibrary& condMgr, const char* creator,
                const Options& options) {
  char library[MAX_PATH];
  testbed::RegistrySource found = condMgr.FindLibrary(creator, library, sizeof(library));
  if (found == testbed::kFoundNowhere) {
    printf("%s: nothing registered\n", creator);
    return;
  }
  RunConduit(creator, library,
             found == testbed::kFoundInUserRegistry ? " (user registry)" : " (system registry)",
             options);
}

}  // namespace

int main(int argc, char** argv) {
  // Unbuffered, so that what ran is printed even when a conduit takes the process down.
  setvbuf(stdout, nullptr, _IONBF, 0);
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    fprintf(stderr,
            "usage: HotSync.exe <user name> [<creator>] [--dll <path>] [--sync <n>] "
            "[--host <hex>]\n");
    return kExitUsage;
  }
  printf("HotSync of \"%s\": sync type %ld, host value 0x%08lX\n", options.user,
         options.syncType, options.host);
  if (options.dll) {
    RunConduit("dll", options.dll, "", options);
    return kExitRan;
  }
  char condMgrPath[MAX_PATH];
  if (!testbed::PathBesideModule(nullptr, "condmgr.dll", condMgrPath, sizeof(condMgrPath))) {
    return kExitNoCondMgr;
  }
  testbed::CondMgrLibrary condMgr(condMgrPath);
  if (!condMgr.loaded()) {
    printf("condmgr.dll did not load from %s\n", condMgrPath);
    return kExitNoCondMgr;
  }
  if (options.creator) {
    RunCreator(condMgr, options.creator, options);
  } else {
    for (const char* creator : kPimCreators) RunCreator(condMgr, creator, options);
  }
  return kExitRan;
}
