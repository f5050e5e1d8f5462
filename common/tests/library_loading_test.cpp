// Library loading: a library by its full path with its dependency beside it, relative paths,
// Windows' own libraries from the system folder only, and the older Windows that refuses the
// search flags.
#include "library_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"
#include "test_support.h"

namespace {

typedef int(__cdecl* AnswerFn)();

const char kDependent[] = "dependent_fixture.dll";
const char kDependency[] = "dependency_fixture.dll";

std::string FixturePath(const char* file) { return pwtest::ProgramDir() + "fixtures\\" + file; }

std::string ModulePath(HMODULE module) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(module, path, sizeof path);
  return path;
}

std::string SystemFolder() {
  char path[MAX_PATH] = "";
  GetSystemDirectoryA(path, sizeof path);
  return path;
}

class LibraryLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {kDependent, kDependency}) {
      ASSERT_TRUE(CopyFileA(FixturePath(file).c_str(), dir_.File(file).c_str(), FALSE)) << file;
    }
  }
  void TearDown() override { g_loadLibraryExW = nullptr; }

  // Loads, checks that the dependency was found beside it, and frees.
  void ExpectLoadsWithItsDependency(const char* path) {
    HMODULE module = LoadLibraryFromPath(path);
    ASSERT_NE(nullptr, module) << path;
    EXPECT_EQ(dir_.File(kDependent), ModulePath(module));
    AnswerFn answer = LibraryFunction<AnswerFn>(module, "DependentAnswer");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(42, answer());
    FreeLibrary(module);
  }

  TempFolder dir_;
};

TEST_F(LibraryLoading, FullPathFindsTheDependencyBesideTheLibrary) {
  // Loaded the plain way, the dependency is looked for beside the program, not the library.
  HMODULE plain = LoadLibraryA(dir_.File(kDependent).c_str());
  EXPECT_EQ(nullptr, plain);
  if (plain) FreeLibrary(plain);

  ExpectLoadsWithItsDependency(dir_.File(kDependent).c_str());
  // Also once the process looks in the system folder only.
  RestrictLibrarySearch();
  ExpectLoadsWithItsDependency(dir_.File(kDependent).c_str());
}

TEST_F(LibraryLoading, RelativePathIsTakenFromTheCurrentFolder) {
  char previous[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(dir_.Path().c_str()));
  ExpectLoadsWithItsDependency(kDependent);
  ExpectLoadsWithItsDependency((std::string(".\\") + kDependent).c_str());
  SetCurrentDirectoryA(previous);
}

TEST_F(LibraryLoading, NothingToLoadGivesNull) {
  EXPECT_EQ(nullptr, LoadLibraryFromPath(nullptr));
  EXPECT_EQ(nullptr, LoadLibraryFromPath(""));
  EXPECT_EQ(nullptr, LoadLibraryFromPath(dir_.File("missing.dll").c_str()));
  EXPECT_EQ(nullptr, LoadLibraryFromPath(std::string(300, 'a').c_str()));
}

TEST_F(LibraryLoading, SystemLibraryComesFromTheSystemFolderOnly) {
  HMODULE version = LoadSystemLibrary("version.dll");
  ASSERT_NE(nullptr, version);
  EXPECT_EQ(0, lstrcmpiA((SystemFolder() + "\\version.dll").c_str(), ModulePath(version).c_str()))
      << ModulePath(version);
  EXPECT_NE(nullptr, LibraryFunction<FARPROC>(version, "GetFileVersionInfoA"));
  FreeLibrary(version);

  // A name found beside the program and in the current folder, but not in the system folder.
  char previous[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(dir_.Path().c_str()));
  ASSERT_TRUE(CopyFileA(FixturePath(kDependency).c_str(),
                        (pwtest::ProgramDir() + kDependency).c_str(), FALSE));
  EXPECT_EQ(nullptr, LoadSystemLibrary(kDependency));
  DeleteFileA((pwtest::ProgramDir() + kDependency).c_str());
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(nullptr, LoadSystemLibrary(nullptr));
}

// A Windows without update KB2533623: the search flags are refused, every call is seen.
struct OlderWindows {
  static std::vector<std::wstring> files;
  static std::vector<DWORD> flags;
  static HMODULE WINAPI Load(LPCWSTR file, HANDLE, DWORD flag) {
    files.push_back(file);
    flags.push_back(flag);
    if (flag & (LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    return LoadLibraryExW(file, nullptr, flag);
  }
};
std::vector<std::wstring> OlderWindows::files;
std::vector<DWORD> OlderWindows::flags;

TEST_F(LibraryLoading, WithoutTheSearchFlagsTheOlderWayLoadsTheSame) {
  g_loadLibraryExW = OlderWindows::Load;
  OlderWindows::files.clear();
  OlderWindows::flags.clear();
  ExpectLoadsWithItsDependency(dir_.File(kDependent).c_str());
  EXPECT_EQ((std::vector<DWORD>{LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32,
                                LOAD_WITH_ALTERED_SEARCH_PATH}),
            OlderWindows::flags);

  // By the system folder's full path; this test program names no side-by-side copy of it.
  OlderWindows::files.clear();
  OlderWindows::flags.clear();
  HMODULE version = LoadSystemLibrary("version.dll");
  ASSERT_NE(nullptr, version);
  FreeLibrary(version);
  ASSERT_EQ(2u, OlderWindows::files.size());
  EXPECT_EQ(L"version.dll", OlderWindows::files[0]);
  wchar_t system[MAX_PATH] = L"";
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(std::wstring(system) + L"\\version.dll", OlderWindows::files[1]);
  EXPECT_EQ(static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH), OlderWindows::flags[1]);
}

}  // namespace
