// The XML library's one platform seam: flushing and replacing files on Windows or POSIX.
#include "vx_lw_xml_file.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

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
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return rename(from, to) == 0;
#endif
}
