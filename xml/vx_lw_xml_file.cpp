// The XML library's one platform seam: flushing and replacing files on Windows or POSIX.
#include "vx_lw_xml_file.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <errno.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// How long a replace waits for another program to let go of the file, and how often it
// tries meanwhile.
const DWORD kReplaceRetryMs = 2000;
const DWORD kReplaceRetryStepMs = 50;

bool HasAttribute(const char* path, DWORD attribute) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute);
}

// Whether the replace failed because someone holds the file open. Windows answers "access
// denied" for that too; a read-only target is refused before the first try, and a folder
// in the file's place is no file anyone holds.
bool HeldByAnotherProgram(DWORD error, const char* to) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  return error == ERROR_ACCESS_DENIED && GetFileAttributesA(to) != INVALID_FILE_ATTRIBUTES &&
         !HasAttribute(to, FILE_ATTRIBUTE_DIRECTORY);
}
#endif

}  // namespace

bool VxLwXMLCommitFile(FILE* file) {
  if (!file || fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

bool VxLwXMLReplaceFile(const char* from, const char* to) {
  if (!from || !to) return false;
#ifdef _WIN32
  // Windows refuses to replace a read-only file; Wine would replace it.
  if (HasAttribute(to, FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const DWORD start = GetTickCount();
  for (;;) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DWORD error = GetLastError();
    if (!HeldByAnotherProgram(error, to) || GetTickCount() - start >= kReplaceRetryMs) {
      SetLastError(error);
      return false;
    }
    Sleep(kReplaceRetryStepMs);
  }
#else
  return rename(from, to) == 0;
#endif
}

uint32_t VxLwXMLLastFileError() {
#ifdef _WIN32
  return GetLastError();
#else
  return static_cast<uint32_t>(errno);
#endif
}
