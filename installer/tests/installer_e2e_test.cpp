// The installer and the uninstaller end to end in simulated PCs with Palm Desktop 4.1.4 and
// its own conduits registered: silent and driven installs, what they leave in the registry,
// the folder and the Start menu, HotSyncs through the dispatchers, and an uninstall that puts
// HotSync back the way it was.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "installer_test_support.h"
#include "simulated_pc.h"

namespace {

using installtest::Describe;
using installtest::InInstallDir;
using installtest::kSavedFile;
const char* const kUser = installtest::kHotSyncUser;
using testbed::FileExists;
using testbed::Registration;
using testbed::SimulatedPc;

const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kDispatchers[] = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                    "PWMemoEx.dll"};

class Installer : public installtest::InstallerTest {
 protected:
  static void ExpectDispatchersRegistered(const SimulatedPc& pc) {
    std::vector<Registration> now = pc.Registrations();
    ASSERT_EQ(4u, now.size()) << Describe(now);
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(kCreators[i], now[i].creator);
      EXPECT_EQ(InInstallDir(pc, kDispatchers[i]), now[i].library) << Describe(now);
    }
  }
};

TEST_F(Installer, SilentInstallLeavesFilesStartMenuAndUninstallEntryAndChangesNoRegistration) {
  SimulatedPc pc("Installer.Silent");
  PreparePc(pc);
  std::string before = Describe(pc.Registrations());

  std::string output;
  ASSERT_EQ(0, installtest::InstallSilently(pc, &output)) << output;

  for (const char* name : installtest::kShippedFiles) {
    EXPECT_TRUE(FileExists(InInstallDir(pc, name))) << name;
  }
  EXPECT_TRUE(FileExists(InInstallDir(pc, "uninstall.exe")));
  std::string saved = testbed::ReadWholeFile(InInstallDir(pc, kSavedFile));
  EXPECT_NE(std::string::npos, saved.find("Library=" + pc.PalmDir() + "\\SgTasksCn.dll"))
      << saved;
  EXPECT_EQ(before, Describe(pc.Registrations()));
  EXPECT_TRUE(pc.HsApiCalls().empty());

  std::string menu = installtest::StartMenuFolder();
  EXPECT_TRUE(FileExists(menu + "\\Pairwell Ex.lnk")) << menu;
  EXPECT_TRUE(FileExists(menu + "\\Pairwell Ex Help.lnk"));
  EXPECT_TRUE(FileExists(menu + "\\Uninstall Pairwell Ex.lnk"));

  EXPECT_EQ("Pairwell Ex", installtest::UninstallValue("DisplayName"));
  EXPECT_EQ("1.0.0", installtest::UninstallValue("DisplayVersion"));
  EXPECT_EQ("Pairwell", installtest::UninstallValue("Publisher"));
  EXPECT_EQ(pc.InstallDir(), installtest::UninstallValue("InstallLocation"));
  EXPECT_EQ(InInstallDir(pc, "PWxSetup.exe") + ",0", installtest::UninstallValue("DisplayIcon"));
  EXPECT_EQ("\"" + InInstallDir(pc, "uninstall.exe") + "\"",
            installtest::UninstallValue("UninstallString"));
  EXPECT_EQ("\"" + InInstallDir(pc, "uninstall.exe") + "\" /S",
            installtest::UninstallValue("QuietUninstallString"));
  EXPECT_LT(1000, atoi(installtest::UninstallValue("EstimatedSize").c_str()));
}

// Without a chosen folder: the user's own local program folder, writable without rights.
TEST_F(Installer, InstallsIntoTheUsersLocalProgramsFolderByDefault) {
  SimulatedPc pc("Installer.Default");
  PreparePc(pc);
  char local[MAX_PATH] = "";
  ASSERT_EQ(S_OK, SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local));
  std::string folder = std::string(local) + "\\Programs\\Pairwell Ex";
  std::string output;
  ASSERT_EQ(0, pc.Run("\"" + installtest::InstallerPath() + "\" /S", &output, 120000)) << output;
  EXPECT_EQ(folder, installtest::UninstallValue("InstallLocation"));
  EXPECT_TRUE(FileExists(folder + "\\PWxSetup.exe"));
  EXPECT_TRUE(FileExists(folder + "\\PWTodoEx.dll"));
  ASSERT_EQ(0, installtest::UninstallSilently(pc));
  EXPECT_FALSE(FileExists(folder + "\\PWxSetup.exe"));
}

// The whole story: install with the setup dialog, HotSync through both targets, the user
// moves Calendar to Outlook himself, uninstall.
TEST_F(Installer, DrivenInstallRegistersTheDispatchersAndUninstallPutsPalmDesktopBack) {
  SimulatedPc pc("Installer.Story");
  PreparePc(pc);
  std::vector<Registration> palm = installtest::PalmDesktopConduits(pc);

  std::string report = installtest::InstallAsUser(pc);
  EXPECT_NE(std::string::npos, report.find("setup target: 2 Sync with both Palm Desktop and Outlook"))
      << report;
  EXPECT_NE(std::string::npos,
            report.find("text=\"The Palm HotSync settings were updated successfully.\""))
      << report;
  ExpectDispatchersRegistered(pc);
  EXPECT_NE(std::string::npos,
            testbed::ReadWholeFile(InInstallDir(pc, "corvane.ini")).find("FirstRun=0"));

  pc.ClearJournal();
  pc.RunHotSync(kUser);
  std::string journal;
  for (const std::string& line : pc.Journal()) journal += line + "\n";
  for (const char* conduit : {"SgTasksCn.dll", "ocpTasksCn.dll", "SgContactsCn.dll",
                              "ocpContactsCn.dll"}) {
    EXPECT_NE(std::string::npos, journal.find(conduit)) << journal;
  }

  // The user's own files and his own choice for Calendar.
  testbed::WriteWholeFile(InInstallDir(pc, "pwxuser.xml"), "<users/>\r\n");
  Registration outlook = palm[1];
  outlook.library = pc.PalmDir() + "\\ocpCalendarCn.dll";
  pc.Register(outlook);

  ASSERT_EQ(0, installtest::UninstallSilently(pc));
  std::vector<Registration> expected = palm;
  expected[1] = outlook;
  EXPECT_EQ(Describe(expected), Describe(pc.Registrations()));
  std::vector<std::string> calls = pc.HsApiCalls();
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "HsSetAppStatus(2, 0)"));

  for (const char* name : installtest::kShippedFiles) {
    EXPECT_FALSE(FileExists(InInstallDir(pc, name))) << name;
  }
  EXPECT_FALSE(FileExists(InInstallDir(pc, "uninstall.exe")));
  EXPECT_FALSE(FileExists(InInstallDir(pc, kSavedFile)));
  EXPECT_TRUE(FileExists(InInstallDir(pc, "pwxuser.xml")));
  EXPECT_TRUE(FileExists(InInstallDir(pc, "corvane.ini")));
  EXPECT_FALSE(FileExists(installtest::StartMenuFolder()));
  EXPECT_EQ("", installtest::UninstallValue("DisplayName"));

  pc.ClearJournal();
  pc.RunHotSync(kUser);
  journal.clear();
  for (const std::string& line : pc.Journal()) journal += line + "\n";
  EXPECT_NE(std::string::npos, journal.find("SgTasksCn.dll")) << journal;
  EXPECT_EQ(std::string::npos, journal.find("ocpTasksCn.dll")) << journal;
}

// HotSync's conduit registry refuses every change, in both its registries: the setup warns
// and each application keeps its conduit; the installer is done all the same, says so on its
// finish page and ends with the setup's exit code.
TEST_F(Installer, DrivenInstallWhoseSetupCannotSwitchSaysSoOnTheFinishPageAndExitsWithTwo) {
  SimulatedPc pc("Installer.SetupIncomplete");
  PreparePc(pc);
  const std::string userBefore = Describe(pc.Registrations(false));
  const std::string systemBefore = Describe(pc.Registrations(true));
  for (const char* function : {"CmRemoveConduitByCreatorID", "CmRemoveSystemConduitByCreatorID",
                               "CmInstallCreator", "CmInstallSystemCreator"}) {
    pc.InjectCondMgrFault(function, -1);
  }

  // Ticked by the installer, then cleared as a user may: the program would start and
  // change the registrations this test compares.
  const std::string report = installtest::InstallAsUser(pc, {"--uncheck", "Start Pairwell Ex now"});
  const size_t setupOk = report.find("setup press: OK");
  const size_t warning = report.find(
      "message box: caption=\"Pairwell Ex Setup\" text=\"Some HotSync settings could not be "
      "updated.");
  ASSERT_NE(std::string::npos, setupOk) << report;
  ASSERT_NE(std::string::npos, warning) << report;
  EXPECT_LT(setupOk, warning) << report;
  const std::string warningText = report.substr(warning, report.find('\n', warning) - warning);
  for (const char* application : {"Contacts", "Calendar", "Tasks", "Notes"}) {
    EXPECT_NE(std::string::npos,
              warningText.find(std::string(application) + " keeps its previous conduit."))
        << warningText;
  }
  EXPECT_EQ(std::string::npos, report.find("updated successfully")) << report;

  // The finish page says it, in place of its usual words.
  const size_t finish = report.find("button=\"&Finish\"");
  ASSERT_NE(std::string::npos, finish) << report;
  const std::string finishPage = report.substr(finish, report.find("press:", finish) - finish);
  EXPECT_NE(std::string::npos,
            finishPage.find("text: \"Pairwell Ex is installed, but HotSync's settings could not "
                            "all be updated. Open Pairwell Ex to review them.\""))
      << report;
  EXPECT_EQ(std::string::npos, finishPage.find("has been installed")) << report;
  // It asks the user to open the program: starting it is ticked.
  EXPECT_NE(std::string::npos, finishPage.find("check: \"Start Pairwell Ex now\" ticked"))
      << report;
  const size_t exit = report.find("exit code: ");
  ASSERT_NE(std::string::npos, exit) << report;
  EXPECT_EQ("2", report.substr(exit + 11, report.find_first_of("\r\n", exit) - exit - 11))
      << report;

  EXPECT_EQ(userBefore, Describe(pc.Registrations(false)));
  EXPECT_EQ(systemBefore, Describe(pc.Registrations(true)));
  EXPECT_TRUE(FileExists(InInstallDir(pc, "pwlinkex.exe")));
  EXPECT_TRUE(FileExists(InInstallDir(pc, kSavedFile)));
  EXPECT_EQ("Pairwell Ex", installtest::UninstallValue("DisplayName"));
}

TEST_F(Installer, ReinstallKeepsTheUsersFilesAndTheFirstSavedRegistrations) {
  SimulatedPc pc("Installer.Reinstall");
  PreparePc(pc);
  ASSERT_EQ(0, installtest::InstallSilently(pc));
  std::string firstSave = testbed::ReadWholeFile(InInstallDir(pc, kSavedFile));
  // Over an installation the setup dialog runs only when asked for on the update page.
  installtest::InstallAsUser(
      pc, {"--check", "&Run the setup again: choose one sync target for all four applications"});
  ExpectDispatchersRegistered(pc);
  testbed::WriteWholeFile(InInstallDir(pc, "pwxuser.xml"), "<users/>\r\n");
  pc.SetSetting("PWWOption", "SyncSequence", "1");

  ASSERT_EQ(0, installtest::InstallSilently(pc));
  EXPECT_EQ(firstSave, testbed::ReadWholeFile(InInstallDir(pc, kSavedFile)));
  EXPECT_EQ("<users/>\r\n", testbed::ReadWholeFile(InInstallDir(pc, "pwxuser.xml")));
  EXPECT_NE(std::string::npos,
            testbed::ReadWholeFile(InInstallDir(pc, "corvane.ini")).find("SyncSequence=1"));
  ExpectDispatchersRegistered(pc);

  // The saved registrations are those of the first installation: Palm Desktop's.
  ASSERT_EQ(0, installtest::UninstallSilently(pc));
  EXPECT_EQ(Describe(installtest::PalmDesktopConduits(pc)), Describe(pc.Registrations()));
}

// Without the saved file, and with a damaged one, every dispatcher gets Palm Desktop's own
// conduit: nothing stays pointing at a deleted file.
TEST_F(Installer, UninstallWithoutUsableSavedRegistrationsRegistersPalmDesktopsConduits) {
  static const char* const kCases[] = {"deleted", "damaged"};
  for (const char* c : kCases) {
    SCOPED_TRACE(c);
    SimulatedPc pc(std::string("Installer.NoSave.") + c);
    PreparePc(pc);
    installtest::InstallAsUser(pc);
    ExpectDispatchersRegistered(pc);
    if (std::string(c) == "deleted") {
      DeleteFileA(InInstallDir(pc, kSavedFile).c_str());
    } else {
      testbed::WriteWholeFile(InInstallDir(pc, kSavedFile), "[Pairwell Ex]\r\nnonsense\r\n");
    }
    ASSERT_EQ(0, installtest::UninstallSilently(pc));
    std::vector<Registration> now = pc.Registrations();
    ASSERT_EQ(4u, now.size()) << Describe(now);
    std::vector<Registration> palm = installtest::PalmDesktopConduits(pc);
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(palm[i].library, now[i].library);
    EXPECT_FALSE(FileExists(InInstallDir(pc, "PWTodoEx.dll")));
    installtest::DeleteUninstallEntry();
  }
}

// The configuration program's window, as the uninstaller looks for it.
class ConfigurationWindow {
 public:
  ConfigurationWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "UxFrame_Class";
    RegisterClassA(&wc);
    window_ = CreateWindowA("UxFrame_Class", "Pairwell Ex", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                            nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~ConfigurationWindow() { DestroyWindow(window_); }
  bool exists() const { return window_ != nullptr; }

 private:
  HWND window_;
};

TEST_F(Installer, UninstallRefusesWhileTheConfigurationProgramRuns) {
  SimulatedPc pc("Installer.ProgramRuns");
  PreparePc(pc);
  installtest::InstallAsUser(pc);
  {
    ConfigurationWindow window;
    ASSERT_TRUE(window.exists());
    installtest::UninstallSilently(pc);
    EXPECT_TRUE(FileExists(InInstallDir(pc, "PWTodoEx.dll")));
    EXPECT_EQ("Pairwell Ex", installtest::UninstallValue("DisplayName"));
    ExpectDispatchersRegistered(pc);
  }
  installtest::UninstallSilently(pc);
  EXPECT_FALSE(FileExists(InInstallDir(pc, "PWTodoEx.dll")));
}

// HotSync Manager holding a dispatcher: the registrations are put back at once, the file
// that is in use stays with the uninstaller and its entry, and a second run removes them.
TEST_F(Installer, UninstallWhileADispatcherIsLoadedLeavesItForASecondRun) {
  SimulatedPc pc("Installer.InUse");
  PreparePc(pc);
  installtest::InstallAsUser(pc);
  HMODULE loaded = LoadLibraryA(InInstallDir(pc, "PWTodoEx.dll").c_str());
  ASSERT_NE(nullptr, loaded);
  installtest::UninstallSilently(pc);
  bool inUse = FileExists(InInstallDir(pc, "PWTodoEx.dll"));
  EXPECT_EQ(Describe(installtest::PalmDesktopConduits(pc)), Describe(pc.Registrations()));
  EXPECT_FALSE(FileExists(InInstallDir(pc, "PWAddrEx.dll")));
  if (inUse) {
    EXPECT_TRUE(FileExists(InInstallDir(pc, "uninstall.exe")));
    EXPECT_EQ("Pairwell Ex", installtest::UninstallValue("DisplayName"));
  } else {
    std::printf("Wine let the loaded dispatcher be deleted: nothing was left in use\n");
  }
  FreeLibrary(loaded);
  if (inUse) {
    installtest::UninstallSilently(pc);
    EXPECT_FALSE(FileExists(InInstallDir(pc, "PWTodoEx.dll")));
    EXPECT_FALSE(FileExists(InInstallDir(pc, "uninstall.exe")));
    EXPECT_EQ("", installtest::UninstallValue("DisplayName"));
  }
}

// NSIS's own behaviour: a switch it does not know is passed over.
TEST_F(Installer, AnUnknownSwitchIsPassedOver) {
  SimulatedPc pc("Installer.UnknownSwitch");
  PreparePc(pc);
  std::string output;
  ASSERT_EQ(0, installtest::InstallSilentlyWith(installtest::InstallerPath(), pc, &output,
                                                "/NOSUCHSWITCH"))
      << output;
  EXPECT_TRUE(FileExists(InInstallDir(pc, "pwlinkex.exe")));
  EXPECT_EQ("Pairwell Ex", installtest::UninstallValue("DisplayName"));
}

TEST_F(Installer, WithoutPalmDesktopSilentInstallPutsTheFilesAndRegistersNothing) {
  SimulatedPc pc("Installer.NoPalm");
  std::string output;
  ASSERT_EQ(0, installtest::InstallSilently(pc, &output)) << output;
  EXPECT_TRUE(FileExists(InInstallDir(pc, "pwlinkex.exe")));
  EXPECT_FALSE(FileExists(InInstallDir(pc, kSavedFile)));
  EXPECT_TRUE(pc.Registrations().empty());
  ASSERT_EQ(0, installtest::UninstallSilently(pc));
  EXPECT_FALSE(FileExists(InInstallDir(pc, "pwlinkex.exe")));
}

TEST_F(Installer, DrivenInstallWithoutPalmDesktopSaysHotSyncWasNotFoundAndInstallsOnRequest) {
  static const struct { const char* answer; bool installed; } kAnswers[] = {
      {"yes", true}, {"no", false}};
  for (const auto& c : kAnswers) {
    SCOPED_TRACE(c.answer);
    SimulatedPc pc(std::string("Installer.NoPalmDriven.") + c.answer);
    std::string report = installtest::InstallAsUser(pc, {"--answer", c.answer});
    EXPECT_NE(std::string::npos, report.find("HotSync was not found")) << report;
    EXPECT_EQ(std::string::npos, report.find("setup dialog:")) << report;
    EXPECT_EQ(c.installed, FileExists(InInstallDir(pc, "pwlinkex.exe"))) << report;
    EXPECT_EQ(c.installed ? "Pairwell Ex" : "", installtest::UninstallValue("DisplayName"));
    installtest::DeleteUninstallEntry();
  }
}

// A folder the user cannot write: the installer says so and, when silent, ends with its own
// exit code, having installed nothing. (Running as root, Wine lets every folder be written:
// the installer's probe file is made impossible instead, by a folder of that name.)
TEST_F(Installer, AFolderThatCannotBeWrittenIsRefused) {
  SimulatedPc pc("Installer.Unwritable");
  PreparePc(pc);
  std::string probe = InInstallDir(pc, "pwx-write-test.tmp");
  ASSERT_EQ(0, SHCreateDirectoryExA(nullptr, probe.c_str(), nullptr));
  std::string output;
  EXPECT_EQ(3, installtest::InstallSilently(pc, &output)) << output;
  EXPECT_EQ("", installtest::UninstallValue("DisplayName"));
  EXPECT_FALSE(FileExists(InInstallDir(pc, "pwlinkex.exe")));

  // Driven: Install on the folder page says why and stays there, however often it is
  // pressed; the driver gives up after a while.
  std::string report = installtest::Drive(pc, installtest::InstallerPath(),
                                          {"/D=" + pc.InstallDir()}, {"--timeout", "15000"});
  EXPECT_NE(std::string::npos, report.find("text=\"You cannot write to the folder")) << report;
  EXPECT_EQ(std::string::npos, report.find("Installation Complete")) << report;
  EXPECT_FALSE(FileExists(InInstallDir(pc, "pwlinkex.exe")));
  EXPECT_EQ(Describe(installtest::PalmDesktopConduits(pc)), Describe(pc.Registrations()));
}

}  // namespace
