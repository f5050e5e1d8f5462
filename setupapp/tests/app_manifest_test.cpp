// The application manifests of the shipped programs, read from the built files: they run as
// the user who starts them (no installer detection, which would ask for an administrator and
// register the conduits in another user's HotSync), name the Windows versions they support
// and ask for common controls 6; those with windows, the installer included, declare their
// display-scale awareness.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::string FromUnixPath(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string ManifestOf(const std::string& program) {
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return "";
  std::string text;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (loaded) {
    text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

TEST(AppManifest, EveryProgramRunsAsInvokerWithCommonControls6) {
  static const char* const kPrograms[] = {PW_SETUP_PROGRAM, PW_REG_PROGRAM, PW_CONFIG_PROGRAM};
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    std::string manifest = ManifestOf(FromUnixPath(program));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(std::string::npos, manifest.find("<requestedExecutionLevel level=\"asInvoker\""));
    EXPECT_NE(std::string::npos, manifest.find("name=\"Microsoft.Windows.Common-Controls\" "
                                               "version=\"6.0.0.0\""));
    // Windows 7 and Windows 10/11.
    EXPECT_NE(std::string::npos, manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"));
    EXPECT_NE(std::string::npos, manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"));
  }
}

// The programs with windows draw themselves at the display's scale: Windows must not stretch
// them. Per monitor (version 2, then 1) where Windows reads <dpiAwareness>, system-aware
// (true/pm) where it reads only <dpiAware>; the installer by NSIS's own switches.
TEST(AppManifest, TheProgramsWithWindowsDeclareDisplayScaleAwareness) {
  static const char* const kPrograms[] = {PW_SETUP_PROGRAM, PW_CONFIG_PROGRAM};
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    std::string manifest = ManifestOf(FromUnixPath(program));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(std::string::npos,
              manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true/pm</dpiAware>"));
    EXPECT_NE(std::string::npos,
              manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"));
  }
  // A console tool has no windows to scale.
  EXPECT_EQ(std::string::npos, ManifestOf(FromUnixPath(PW_REG_PROGRAM)).find("dpiAware"));
#ifdef PW_INSTALLER_PROGRAM
  std::string installer = ManifestOf(FromUnixPath(PW_INSTALLER_PROGRAM));
  ASSERT_FALSE(installer.empty());
  EXPECT_NE(std::string::npos, installer.find(">true</dpiAware>")) << installer;
  EXPECT_NE(std::string::npos, installer.find(">PerMonitorV2,System</dpiAwareness>"))
      << installer;
#endif
}

}  // namespace
