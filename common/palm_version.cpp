// Palm Desktop's version, from palm.exe's version resource. A file of its own: the version
// library is then linked only into the programs that ask, not into the dispatchers, which
// HotSync Manager loads for every synchronisation.
#include "environment.h"

#include <new>

namespace {
const char kPalmProgram[] = "\\palm.exe";
}  // namespace

int GetPalmDesktopVersion() {
  char program[kPathSize];
  if (FindPalmDesktopDir(program, kPathSize) != kPwOk) return -1;
  if (!AppendText(program, kPalmProgram)) return -1;

  DWORD handle = 0;
  DWORD bytes = GetFileVersionInfoSizeA(program, &handle);
  if (bytes == 0) return -1;
  char* data = new (std::nothrow) char[bytes];
  if (!data) return -1;
  int version = -1;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoBytes = 0;
  if (GetFileVersionInfoA(program, 0, bytes, data) &&
      VerQueryValueA(data, "\\", reinterpret_cast<void**>(&info), &infoBytes) && info &&
      infoBytes >= sizeof(VS_FIXEDFILEINFO)) {
    version = static_cast<int>(HIWORD(info->dwFileVersionMS)) * 10000 +
              static_cast<int>(LOWORD(info->dwFileVersionMS)) * 100 +
              static_cast<int>(HIWORD(info->dwFileVersionLS));
  }
  delete[] data;
  return version;
}
