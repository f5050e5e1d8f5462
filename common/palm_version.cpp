// Palm Desktop's version, from palm.exe's version resource. A file of its own: only the
// programs ask, not the dispatchers, which HotSync Manager loads for every synchronisation.
// The version library is not imported: it is not one of Windows' known libraries, so an
// import would be looked for in the program's folder first.
#include "environment.h"

#include <new>

#include "library_loading.h"

namespace {

const char kPalmProgram[] = "\\palm.exe";
const char kVersionLibrary[] = "version.dll";

typedef DWORD(WINAPI* GetFileVersionInfoSizeFn)(LPCSTR, LPDWORD);
typedef BOOL(WINAPI* GetFileVersionInfoFn)(LPCSTR, DWORD, DWORD, LPVOID);
typedef BOOL(WINAPI* VerQueryValueFn)(LPCVOID, LPCSTR, LPVOID*, PUINT);

int ReadVersion(HMODULE library, const char* program) {
  GetFileVersionInfoSizeFn getSize =
      LibraryFunction<GetFileVersionInfoSizeFn>(library, "GetFileVersionInfoSizeA");
  GetFileVersionInfoFn getInfo = LibraryFunction<GetFileVersionInfoFn>(library, "GetFileVersionInfoA");
  VerQueryValueFn query = LibraryFunction<VerQueryValueFn>(library, "VerQueryValueA");
  if (!getSize || !getInfo || !query) return -1;

  DWORD handle = 0;
  DWORD bytes = getSize(program, &handle);
  if (bytes == 0) return -1;
  char* data = new (std::nothrow) char[bytes];
  if (!data) return -1;
  int version = -1;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoBytes = 0;
  if (getInfo(program, 0, bytes, data) &&
      query(data, "\\", reinterpret_cast<void**>(&info), &infoBytes) && info &&
      infoBytes >= sizeof(VS_FIXEDFILEINFO)) {
    version = static_cast<int>(HIWORD(info->dwFileVersionMS)) * 10000 +
              static_cast<int>(LOWORD(info->dwFileVersionMS)) * 100 +
              static_cast<int>(HIWORD(info->dwFileVersionLS));
  }
  delete[] data;
  return version;
}

}  // namespace

int GetPalmDesktopVersion() {
  char program[kPathSize];
  if (FindPalmDesktopDir(program, kPathSize) != kPwOk) return -1;
  if (!AppendText(program, kPalmProgram)) return -1;

  HMODULE library = LoadSystemLibrary(kVersionLibrary);
  if (!library) return -1;
  int version = ReadVersion(library, program);
  FreeLibrary(library);
  return version;
}
