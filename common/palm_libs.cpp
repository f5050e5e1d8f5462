// Palm Desktop's libraries: loaded at run time, every export resolved into a slot that
// stays null when the library or the name is missing.
#include "palm_libs.h"

#include <stddef.h>
#include <string.h>

#include "environment.h"
#include "library_loading.h"
#include "text.h"

// Opens Palm Desktop's DLLs on demand and fills three global structures of function pointers
// through which their functions are called. One table drives it: a row ties a mask bit to a file
// name, a slot structure and the exports to look up, and g_modules keeps the handle at the same
// index. Loading a library unloads it first, so a failed load leaves its slots and its handle
// null. The state belongs to the whole process, so unloading affects all callers at once.
UserDataFunctions g_userData;
CondMgrFunctions g_condMgr;
HsApiFunctions g_hsApi;

namespace {

// One export: its name and where its slot lies inside the library's slot structure.
struct ExportSlot {
  const char* name;
  size_t offset;
};

// The field's name is also the text given to GetProcAddress, so a slot must be spelled exactly
// like its export. Renaming a field both here and in its structure still compiles, but the lookup
// then fails and the slot stays null.
#define PW_SLOT(type, field) {#field, offsetof(type, field)}

const ExportSlot kUserDataExports[] = {
    PW_SLOT(UserDataFunctions, UmGetUserCount),
    PW_SLOT(UserDataFunctions, UmGetUserID),
    PW_SLOT(UserDataFunctions, UmGetUserName),
    PW_SLOT(UserDataFunctions, UmGetUserDirectory),
};

// Order is free here, since each entry carries its own offset. A slot without an entry is not
// looked up and stays null.
const ExportSlot kCondMgrExports[] = {
    PW_SLOT(CondMgrFunctions, CmGetConduitCount),
    PW_SLOT(CondMgrFunctions, CmGetSystemConduitCount),
    PW_SLOT(CondMgrFunctions, CmGetConduitCreatorID),
    PW_SLOT(CondMgrFunctions, CmGetCreatorName),
    PW_SLOT(CondMgrFunctions, CmGetCreatorFile),
    PW_SLOT(CondMgrFunctions, CmGetCreatorDirectory),
    PW_SLOT(CondMgrFunctions, CmGetCreatorRemote),
    PW_SLOT(CondMgrFunctions, CmGetCreatorInfo),
    PW_SLOT(CondMgrFunctions, CmGetCreatorTitle),
    PW_SLOT(CondMgrFunctions, CmGetCreatorPriority),
    PW_SLOT(CondMgrFunctions, CmGetCreatorIntegrate),
    PW_SLOT(CondMgrFunctions, CmConvertStringToCreatorID),
    PW_SLOT(CondMgrFunctions, CmConvertCreatorIDToString),
    PW_SLOT(CondMgrFunctions, CmGetSystemConduitByIndex),
    PW_SLOT(CondMgrFunctions, CmRemoveConduitByCreatorID),
    PW_SLOT(CondMgrFunctions, CmRemoveSystemConduitByCreatorID),
    PW_SLOT(CondMgrFunctions, CmInstallCreator),
    PW_SLOT(CondMgrFunctions, CmInstallSystemCreator),
    PW_SLOT(CondMgrFunctions, CmSetCreatorName),
    PW_SLOT(CondMgrFunctions, CmSetCreatorDirectory),
    PW_SLOT(CondMgrFunctions, CmSetCreatorFile),
    PW_SLOT(CondMgrFunctions, CmSetCreatorPriority),
    PW_SLOT(CondMgrFunctions, CmSetCreatorRemote),
    PW_SLOT(CondMgrFunctions, CmSetCreatorTitle),
    PW_SLOT(CondMgrFunctions, CmSetSystemCreatorName),
    PW_SLOT(CondMgrFunctions, CmSetSystemCreatorDirectory),
    PW_SLOT(CondMgrFunctions, CmSetSystemCreatorFile),
    PW_SLOT(CondMgrFunctions, CmSetSystemCreatorPriority),
    PW_SLOT(CondMgrFunctions, CmSetSystemCreatorRemote),
    PW_SLOT(CondMgrFunctions, CmSetSystemCreatorTitle),
};

const ExportSlot kHsApiExports[] = {
    PW_SLOT(HsApiFunctions, HsSetAppStatus),
};

#undef PW_SLOT

// One row per library, in the order of the mask bits.
struct PalmLibrary {
  PalmLibraryMask bit;
  const char* file;
  void* slots;  // the library's slot structure, or null (instaide.dll is never called)
  size_t slotsSize;
  const ExportSlot* exports;
  size_t exportCount;
};

const PalmLibrary kPalmLibraries[] = {
    {kCondMgrLibrary, "condmgr.dll", &g_condMgr, sizeof g_condMgr, kCondMgrExports,
     sizeof kCondMgrExports / sizeof kCondMgrExports[0]},
    {kUserDataLibrary, "UserData.dll", &g_userData, sizeof g_userData, kUserDataExports,
     sizeof kUserDataExports / sizeof kUserDataExports[0]},
    {kHsApiLibrary, "HSAPI.DLL", &g_hsApi, sizeof g_hsApi, kHsApiExports,
     sizeof kHsApiExports / sizeof kHsApiExports[0]},
    {kInstAideLibrary, "instaide.dll", nullptr, 0, nullptr, 0},
};
const size_t kPalmLibraryCount = sizeof kPalmLibraries / sizeof kPalmLibraries[0];

HMODULE g_modules[kPalmLibraryCount];  // owned: released by UnloadPalmLibrary

// Matches one exact bit: a combination such as 3 or kAllPalmLibraries finds no row and gives -1.
int IndexOf(PalmLibraryMask library) {
  for (size_t i = 0; i < kPalmLibraryCount; ++i) {
    if (kPalmLibraries[i].bit == library) return static_cast<int>(i);
  }
  return -1;
}

void Resolve(const PalmLibrary& row, HMODULE module) {
  for (size_t i = 0; i < row.exportCount; ++i) {
    FARPROC function = GetProcAddress(module, row.exports[i].name);
    // The slots have different function types, so the pointer is copied as bytes to its offset. A
    // missing export copies a null, which is what call sites test for.
    memcpy(static_cast<char*>(row.slots) + row.exports[i].offset, &function, sizeof function);
  }
}

}  // namespace

int LoadPalmLibrary(PalmLibraryMask library, const char* directory) {
  int index = IndexOf(library);
  if (index < 0) return 0;
  // Done before anything below can fail. Without it the handle of an earlier load would be
  // overwritten and its reference never released.
  UnloadPalmLibrary(library);
  const PalmLibrary& row = kPalmLibraries[index];

  char folder[kPathSize];
  if (directory && directory[0]) {
    if (!CopyText(folder, directory)) return 0;
  } else if (FindPalmDesktopDir(folder, kPathSize) != kPwOk) {
    return 0;
  }
  char path[kPathSize];
  if (!FormatText(path, sizeof path, "%s\\%s", folder, row.file)) return 0;

  // By its full path: the library's own dependencies are found beside it, and nothing of
  // the process's search order changes (a dispatcher runs inside HotSync Manager).
  HMODULE module = LoadLibraryFromPath(path);
  if (!module) return 0;
  g_modules[index] = module;
  if (row.slots) Resolve(row, module);
  return 1;
}

void UnloadPalmLibrary(PalmLibraryMask library) {
  int index = IndexOf(library);
  if (index < 0) return;
  const PalmLibrary& row = kPalmLibraries[index];
  // Cleared before the module is freed, so no slot is left pointing into unloaded code. This
  // happens even when no module is held, which also removes doubles a test put there.
  if (row.slots) memset(row.slots, 0, row.slotsSize);
  if (g_modules[index]) {
    FreeLibrary(g_modules[index]);
    g_modules[index] = nullptr;
  }
}

int LoadPalmLibraries(unsigned mask) {
  for (size_t i = 0; i < kPalmLibraryCount; ++i) {
    // Mask 5 loads condmgr.dll, then HSAPI.DLL. Rows loaded before a failure stay loaded, and a
    // mask without a known bit returns 1.
    if ((mask & kPalmLibraries[i].bit) && !LoadPalmLibrary(kPalmLibraries[i].bit, "")) return 0;
  }
  return 1;
}

void UnloadPalmLibraries(unsigned mask) {
  for (size_t i = 0; i < kPalmLibraryCount; ++i) {
    if (mask & kPalmLibraries[i].bit) UnloadPalmLibrary(kPalmLibraries[i].bit);
  }
}

// The handle stays owned by g_modules and is good only until the library is unloaded or loaded
// again.
HMODULE PalmLibraryModule(PalmLibraryMask library) {
  int index = IndexOf(library);
  return index < 0 ? nullptr : g_modules[index];
}

// Loads nothing itself: HSAPI.DLL has to be loaded beforehand for the slot to be filled.
bool RequestHotSyncRestart() {
  if (!g_hsApi.HsSetAppStatus) return false;
  g_hsApi.HsSetAppStatus(kHsRestartRequest, kHsRestartFlags);
  return true;
}
