// Recording conduit: stands in for every target conduit. Each OpenConduit call appends one
// journal line saying which file ran, with which sync type, user and host value. A HotSync
// loads it for each target, so it is built without runtime start-up, as the dispatchers are.
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <type_traits>

#include "module.h"
#include "standin_abi.h"
#include "standin_text.h"
#include "text.h"

#ifndef PW_RECORDING_OPEN_RESULT
#define PW_RECORDING_OPEN_RESULT 0  // the "fail" variant is built with 1
#endif
// The "crash" variant ends the whole process inside OpenConduit, after its journal line,
// without unwinding or flushing anything: a conduit that takes HotSync Manager down.
#ifndef PW_RECORDING_ENDS_PROCESS
#define PW_RECORDING_ENDS_PROCESS 0
#endif

namespace {

enum {
  kConduitOk = 0,
  kConduitNoBuffer = -1,
  kUnknownInfoKind = -1,
  kRecordingVersion = 0x00010001,
  kJournalLineSize = 600,
  kCrashExitCode = 99,
};

const char kJournalVariable[] = "PW_TESTBED_JOURNAL";
const char kJournalFileName[] = "journal.txt";

// This library's own file name ("SgTasksCn.dll"): the builder copies it under many names.
void OwnFileName(char* name, size_t capacity) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(ThisModule(), path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) path[0] = '\0';
  const char* slash = strrchr(path, '\\');
  CopyText(name, capacity, slash ? slash + 1 : path);
}

void DisplayName(char* name, size_t capacity) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(ThisModule(), path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) path[0] = '\0';
  char title[MAX_PATH];
  FileTitleOf(path, title, sizeof(title));
  FormatText(name, capacity, "Recording %s", title);
}

bool JournalPath(char* path, size_t capacity) {
  DWORD length = GetEnvironmentVariableA(kJournalVariable, path, static_cast<DWORD>(capacity));
  if (length > 0 && length < capacity) return true;
  return testbed::PathBesideModule(ThisModule(), kJournalFileName, path, capacity);
}

void Journal(void* host, const void* record) {
  char file[MAX_PATH];
  OwnFileName(file, sizeof(file));
  char line[kJournalLineSize];
  unsigned long hostValue = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(host));
  if (record) {
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    int32_t syncType = 0;
    memcpy(&syncType, bytes + testbed::kRecordSyncTypeOffset, sizeof(syncType));
    // The host's name field need not be terminated: read no more than its 256 bytes.
    char user[testbed::kRecordUserNameSize + 1];
    CopyTextPrefix(user, sizeof(user), reinterpret_cast<const char*>(bytes) +
                   testbed::kRecordUserNameOffset, testbed::kRecordUserNameSize);
    FormatText(line, sizeof(line), "%s sync=%ld user=%s host=0x%08lX", file,
               static_cast<long>(syncType), user, hostValue);
  } else {
    FormatText(line, sizeof(line), "%s record=none host=0x%08lX", file, hostValue);
  }
  char path[MAX_PATH];
  if (JournalPath(path, sizeof(path))) testbed::AppendLine(path, line);
}

}  // namespace

extern "C" {

// The entry point itself: no runtime to start, nothing held between calls.
BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
  return TRUE;
}

long __cdecl OpenConduit(void* host, void* record) {
  Journal(host, record);
  if (PW_RECORDING_ENDS_PROCESS) TerminateProcess(GetCurrentProcess(), kCrashExitCode);
  return PW_RECORDING_OPEN_RESULT;
}

long __cdecl GetConduitName(char* buffer, unsigned short length) {
  if (!buffer) return kConduitNoBuffer;
  DisplayName(buffer, length);
  return kConduitOk;
}

long __cdecl GetConduitVersion(void) { return kRecordingVersion; }

long __cdecl GetConduitInfo(long kind, void* /*reserved*/, void* buffer, unsigned long* size) {
  if (!buffer) return testbed::kInfoNoBuffer;
  if (!size) return testbed::kInfoNoSize;
  if (kind == testbed::kInfoName) {
    if (*size < 1) return testbed::kInfoBadSize;
    char* text = static_cast<char*>(buffer);
    DisplayName(text, *size);
    *size = static_cast<unsigned long>(strlen(text)) + 1;
    return kConduitOk;
  }
  if (kind == testbed::kInfoValue1 || kind == testbed::kInfoValue2) {
    if (*size != sizeof(uint32_t)) return testbed::kInfoBadSize;
    uint32_t value = static_cast<uint32_t>(kind);
    memcpy(buffer, &value, sizeof(value));
    return kConduitOk;
  }
  return kUnknownInfoKind;
}

// Exported as CfgConduit and, through the .def file, as ConfigureConduit.
long __cdecl CfgConduit(void) { return kConduitOk; }

}  // extern "C"

static_assert(std::is_same<decltype(&OpenConduit), testbed::OpenConduitCall>::value, "");
static_assert(std::is_same<decltype(&GetConduitName), testbed::ConduitNameCall>::value, "");
static_assert(std::is_same<decltype(&GetConduitVersion), testbed::ConduitVersionCall>::value, "");
static_assert(std::is_same<decltype(&GetConduitInfo), testbed::ConduitInfoCall>::value, "");
static_assert(std::is_same<decltype(&CfgConduit), testbed::ConfigureConduitCall>::value, "");
