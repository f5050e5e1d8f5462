// Installing one version over another, end to end in simulated PCs: this build's installer
// and a test-only newer one that differs from it only in its version. A newer version
// replaces the programs and keeps what the user has; an older one asks first; files that
// HotSync Manager holds stop the installation before anything is replaced.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "installer_test_support.h"
#include "simulated_pc.h"
#include "unix_path.h"

namespace {

using installtest::Describe;
using installtest::InInstallDir;
using installtest::kSavedFile;
const char* const kUser = installtest::kHotSyncUser;
using testbed::FileExists;
using testbed::ReadWholeFile;
using testbed::Registration;
using testbed::SimulatedPc;

const char kRunSetupAgain[] =
    "&Run the setup again: choose one sync target for all four applications";
// What an earlier build left in place of a shipped file: every replaced file loses it.
const char kEarlierBuild[] = "an earlier build's file\r\n";

std::string NewerInstaller() { return WindowsPathFromUnix(PW_NEWER_INSTALLER_PATH); }

class Upgrade : public installtest::InstallerTest {
 protected:
  // Marks the installed files as an earlier build's, all but `keep`.
  static void MarkAsEarlierBuild(const SimulatedPc& pc, const std::string& keep = "") {
    for (const char* name : installtest::kShippedFiles) {
      if (name != keep) testbed::WriteWholeFile(InInstallDir(pc, name), kEarlierBuild);
    }
  }

  // The shipped files that are not this build's, one per line ("" when all are).
  static std::string FilesNotReplaced(const SimulatedPc& pc) {
    std::string stale;
    for (const char* name : installtest::kShippedFiles) {
      std::string shipped =
          ReadWholeFile(WindowsPathFromUnix(std::string(PW_DIST_PATH) + "/" + name));
      if (shipped.empty() || ReadWholeFile(InInstallDir(pc, name)) != shipped) {
        stale += name + std::string("\n");
      }
    }
    return stale;
  }

  static std::string AllShippedFiles() {
    std::string all;
    for (const char* name : installtest::kShippedFiles) all += name + std::string("\n");
    return all;
  }
};

// The user's state after some use of the older version: his own choice for Calendar, his
// sync modes, settings and log.
struct UserState {
  std::string registrations, saved, settings, modes, log;

  static UserState Read(const SimulatedPc& pc) {
    UserState s;
    s.registrations = Describe(pc.Registrations());
    s.saved = ReadWholeFile(pc.InstallDir() + "\\" + kSavedFile);
    s.settings = ReadWholeFile(pc.InstallDir() + "\\corvane.ini");
    s.modes = ReadWholeFile(pc.InstallDir() + "\\pwxuser.xml");
    s.log = ReadWholeFile(pc.InstallDir() + "\\pwlinkex.log");
    return s;
  }
};

void ExpectSameUserState(const UserState& before, const UserState& after) {
  EXPECT_EQ(before.registrations, after.registrations);
  EXPECT_EQ(before.saved, after.saved);
  EXPECT_EQ(before.settings, after.settings);
  EXPECT_EQ(before.modes, after.modes);
  EXPECT_EQ(before.log, after.log);
}

TEST_F(Upgrade, NewerOverOlderReplacesTheProgramsAndKeepsWhatTheUserHas) {
  SimulatedPc pc("Upgrade.Newer");
  PreparePc(pc);
  installtest::InstallAsUser(pc);
  Registration outlook = installtest::PalmDesktopConduits(pc)[1];
  outlook.library = pc.PalmDir() + "\\ocpCalendarCn.dll";
  pc.Register(outlook);
  pc.SetSetting("PWWOption", "SyncSequence", "1");
  testbed::WriteWholeFile(InInstallDir(pc, "pwxuser.xml"), "<users/>\r\n");
  testbed::WriteWholeFile(InInstallDir(pc, "pwlinkex.log"), "OK Pairwell Ex Tasks.\r\n");
  UserState before = UserState::Read(pc);
  ASSERT_NE(std::string::npos, before.saved.find("SgCalendarCn.dll")) << before.saved;
  MarkAsEarlierBuild(pc);

  // Driven: the update page says what is kept, and the setup dialog does not come.
  std::string report = installtest::InstallAsUserWith(NewerInstaller(), pc);
  EXPECT_NE(std::string::npos, report.find("header=\"Update Pairwell Ex\"")) << report;
  EXPECT_EQ(std::string::npos, report.find("setup dialog:")) << report;
  EXPECT_NE(std::string::npos, report.find("Installation Complete")) << report;
  EXPECT_EQ("", FilesNotReplaced(pc));
  ExpectSameUserState(before, UserState::Read(pc));
  EXPECT_EQ(PW_NEWER_VERSION, installtest::UninstallValue("DisplayVersion"));
  EXPECT_EQ("\"" + InInstallDir(pc, "uninstall.exe") + "\" /S",
            installtest::UninstallValue("QuietUninstallString"));
}

// Silently, and again with the same version: the same keeping. Asked for on the update
// page, the setup dialog runs and registers the chosen target.
TEST_F(Upgrade, SilentUpgradeKeepsAllAndTheSetupRunsOnlyWhenAskedFor) {
  SimulatedPc pc("Upgrade.Silent");
  PreparePc(pc);
  ASSERT_EQ(0, installtest::InstallSilently(pc));
  UserState before = UserState::Read(pc);
  MarkAsEarlierBuild(pc);
  std::string output;
  ASSERT_EQ(0, installtest::InstallSilentlyWith(NewerInstaller(), pc, &output)) << output;
  EXPECT_EQ("", FilesNotReplaced(pc));
  ExpectSameUserState(before, UserState::Read(pc));
  EXPECT_EQ(PW_NEWER_VERSION, installtest::UninstallValue("DisplayVersion"));

  std::string report =
      installtest::InstallAsUserWith(NewerInstaller(), pc, {"--check", kRunSetupAgain});
  EXPECT_NE(std::string::npos, report.find("ticked")) << report;
  EXPECT_NE(std::string::npos, report.find("setup target: 2")) << report;
  std::vector<Registration> now = pc.Registrations();
  ASSERT_EQ(4u, now.size()) << Describe(now);
  EXPECT_EQ(InInstallDir(pc, "PWTodoEx.dll"), now[2].library) << Describe(now);
  EXPECT_EQ(before.saved, ReadWholeFile(InInstallDir(pc, kSavedFile)));
}

TEST_F(Upgrade, OlderOverNewerAsksFirstAndSilentlyRefusesWithNothingChanged) {
  SimulatedPc pc("Upgrade.Older");
  PreparePc(pc);
  ASSERT_EQ(0, installtest::InstallSilentlyWith(NewerInstaller(), pc));
  MarkAsEarlierBuild(pc);

  std::string output;
  EXPECT_EQ(2, installtest::InstallSilently(pc, &output)) << output;
  EXPECT_EQ(AllShippedFiles(), FilesNotReplaced(pc));
  EXPECT_EQ(PW_NEWER_VERSION, installtest::UninstallValue("DisplayVersion"));

  static const struct { const char* answer; bool installed; } kAnswers[] = {
      {"no", false}, {"yes", true}};
  for (const auto& c : kAnswers) {
    SCOPED_TRACE(c.answer);
    std::string report = installtest::InstallAsUser(pc, {"--answer", c.answer});
    EXPECT_NE(std::string::npos, report.find("is installed, a newer version than this one"))
        << report;
    EXPECT_EQ(c.installed ? "" : AllShippedFiles(), FilesNotReplaced(pc));
    EXPECT_EQ(c.installed ? PW_VERSION_TEXT : PW_NEWER_VERSION,
              installtest::UninstallValue("DisplayVersion"));
    EXPECT_EQ(std::string::npos, report.find("setup dialog:")) << report;
  }
}

// A message box of the installer whose text holds `part`, on the screen now.
struct MessageBoxSearch {
  const char* part;
  bool found;
};

BOOL CALLBACK LookAtMessageBox(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<MessageBoxSearch*>(parameter);
  HWND text = GetDlgItem(window, 0xFFFF);
  char buffer[1024] = "";
  if (IsWindowVisible(window) && text) GetWindowTextA(text, buffer, sizeof buffer);
  search->found = strstr(buffer, search->part) != nullptr;
  return !search->found;
}

bool MessageBoxShown(const char* part) {
  MessageBoxSearch search = {part, false};
  EnumWindows(LookAtMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// HotSync Manager holding a dispatcher (here this process): silent, nothing is replaced;
// driven, the user is asked, closes it (the library is freed) and Retry goes on.
TEST_F(Upgrade, ADispatcherInUseStopsTheInstallationBeforeAnythingIsReplaced) {
  SimulatedPc pc("Upgrade.InUse");
  PreparePc(pc);
  ASSERT_EQ(0, installtest::InstallSilently(pc));
  HMODULE loaded = LoadLibraryA(InInstallDir(pc, "PWTodoEx.dll").c_str());
  ASSERT_NE(nullptr, loaded);
  MarkAsEarlierBuild(pc, "PWTodoEx.dll");
  std::string notReplaced = FilesNotReplaced(pc);

  std::string output;
  EXPECT_EQ(2, installtest::InstallSilentlyWith(NewerInstaller(), pc, &output)) << output;
  EXPECT_EQ(notReplaced, FilesNotReplaced(pc));
  EXPECT_EQ(PW_VERSION_TEXT, installtest::UninstallValue("DisplayVersion"));

  std::atomic<bool> freed(false);
  std::thread hotSync([&] {
    for (int i = 0; i < 600 && !MessageBoxShown("These files are in use"); ++i) Sleep(100);
    FreeLibrary(loaded);
    freed = true;
  });
  std::string report =
      installtest::InstallAsUserWith(NewerInstaller(), pc, {"--answer", "retry"});
  hotSync.join();
  ASSERT_TRUE(freed);
  EXPECT_NE(std::string::npos, report.find("PWTodoEx.dll")) << report;
  EXPECT_NE(std::string::npos, report.find("Installation Complete")) << report;
  EXPECT_EQ("", FilesNotReplaced(pc));
  EXPECT_EQ(PW_NEWER_VERSION, installtest::UninstallValue("DisplayVersion"));
}

}  // namespace
