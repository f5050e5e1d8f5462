// The configuration program's start-up end to end in simulated PCs, driven from outside:
// the Palm Desktop version check, a single instance, the first page chosen by the command
// line, the first-run switch to the dispatchers, the progress window of a slow conduit
// registry, and start-up without Palm's libraries.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::PreparePc;
using configtest::RunProgram;
using testbed::Registration;
using testbed::SimulatedPc;

// Quoted like the titles in the report, so that PageTitle's result can be compared directly.
const char kStartTitle[] = "\"Welcome to Pairwell Ex\"";
const char kSyncModeTitle[] = "\"Configure User Settings:\"";
const char kRefusal[] =
    "Incompatible Palm Desktop version. Pairwell Ex requires Palm Desktop 4.1.2 or higher.";

// The program's code is compared as text, which lets the refused start be written as "-1".
void ExpectExit(const DriverReport& report, const std::string& code) {
  EXPECT_EQ(0, report.driverExit) << report.output;
  EXPECT_EQ(code, report.Value("exit code")) << report.output;
}

// The page line without its rectangle and handle.
std::string PageTitle(const std::string& pageLine) {
  // Without " rect=" in the line, find returns npos and the line is returned whole.
  return pageLine.substr(0, pageLine.find(" rect="));
}

// Gives one library for each creator, in the order of kCreators. A creator without a registration
// gives an empty string, so the positions still match the lists of Dispatchers and PalmConduits;
// with several registrations the last one read counts.
std::vector<std::string> Libraries(const SimulatedPc& pc) {
  std::vector<std::string> libraries;
  for (const char* creator : configtest::kCreators) {
    std::string library;
    for (const Registration& r : pc.Registrations()) {
      if (r.creator == creator) library = r.library;
    }
    libraries.push_back(library);
  }
  return libraries;
}

// The expected value for Libraries after the switch. It relies on kDispatcherFiles being in the
// same application order as kCreators.
std::vector<std::string> Dispatchers(const SimulatedPc& pc) {
  std::vector<std::string> libraries;
  for (const char* file : configtest::kDispatcherFiles) libraries.push_back(pc.InstallDir() + "\\" + file);
  return libraries;
}

// The dispatchers' registrations as the first run makes them, in application order.
std::vector<std::string> DispatcherRegistrations(const SimulatedPc& pc) {
  // Directory, file, remote and priority, spaced just as RegistrationLines joins them; the creator
  // and the library's path are put in front below.
  static const char* const kValues[] = {"address address.dat Contacts-PAdd 2",
                                        "datebook datebook.dat Calendar-PDat 2",
                                        "todo todo.dat Tasks-PTod 2",
                                        "memopad memopad.dat Memos-PMem 2"};
  std::vector<std::string> lines;
  for (int i = 0; i < 4; ++i) {
    lines.push_back(std::string(configtest::kCreators[i]) + " " + pc.InstallDir() + "\\" +
                    configtest::kDispatcherFiles[i] + " " + kValues[i]);
  }
  return lines;
}

// Unlike Libraries, keeps every registration of a creator, so a dispatcher registered twice shows
// as an extra line. The outer loop over the creators gives application order whatever order the
// registrations are stored in.
std::vector<std::string> RegistrationLines(const SimulatedPc& pc) {
  std::vector<std::string> lines;
  for (const char* creator : configtest::kCreators) {
    for (const Registration& r : pc.Registrations()) {
      if (r.creator != creator) continue;
      lines.push_back(r.creator + " " + r.library + " " + r.directory + " " + r.file + " " +
                      r.remote + " " + std::to_string(r.priority));
    }
  }
  return lines;
}

// The expected value for Libraries while Palm's own conduits are registered, before the switch or
// after the user's return to them.
std::vector<std::string> PalmConduits(const SimulatedPc& pc) {
  std::vector<std::string> libraries;
  for (const char* file : configtest::kPalmConduitFiles) libraries.push_back(pc.PalmDir() + "\\" + file);
  return libraries;
}

// What a user's later choice of Palm Desktop for every application leaves registered.
void RegisterPalmConduitsAgain(SimulatedPc& pc) {
  static const char* const kFolders[] = {"address", "datebook", "todo", "memopad"};
  for (int i = 0; i < 4; ++i) {
    // Only four fields are set, and the others keep the defaults of Registration. That is enough
    // because the tests read the result back through Libraries, which looks at the library alone.
    Registration r;
    r.creator = configtest::kCreators[i];
    r.library = pc.PalmDir() + "\\" + configtest::kPalmConduitFiles[i];
    r.directory = kFolders[i];
    r.file = std::string(kFolders[i]) + ".dat";
    pc.Register(r);
  }
}

// --- the Palm Desktop version ----------------------------------------------------------

struct VersionCase {
  const char* version;
  bool accepted;
};

const VersionCase kVersions[] = {
    {"4.1.1", false},
    {"4.1.2", true},
    {"none", true},  // no version resource: the version can't be told, which passes
};

TEST(ConfigStartup, PalmDesktopOlderThan412IsRefusedWithTheMessage) {
  for (const VersionCase& c : kVersions) {
    SCOPED_TRACE(c.version);
    SimulatedPc pc(std::string("Config.Version.") + c.version);
    PreparePc(pc, c.version);
    // Both outcomes run the same script. An accepted version must show a page and no message box;
    // a refused one must show the box in place of the frame.
    DriverReport report = RunProgram(pc, {}, {"messagebox", "page", "key", "escape"},
                                     {"--timeout", "5000"});
    if (c.accepted) {
      EXPECT_EQ("none", report.Value("message box")) << report.output;
      EXPECT_EQ(kStartTitle, PageTitle(report.Value("page"))) << report.output;
      ExpectExit(report, "0");
    } else {
      EXPECT_EQ("none, a dialog is shown", report.Value("frame")) << report.output;
      EXPECT_EQ(std::string("caption=\"Error\" text=\"") + kRefusal + "\"",
                report.Value("message box"))
          << report.output;
      ExpectExit(report, "-1");
    }
  }
}

// --- one instance ------------------------------------------------------------------------

TEST(ConfigStartup, ASecondStartBringsTheFirstForwardAndEndsWithoutAWindow) {
  SimulatedPc pc("Config.SingleInstance");
  PreparePc(pc);
  // The program is started twice more while the first is running, once plainly and once with the
  // argument "1", so each "second" value appears twice.
  DriverReport report =
      RunProgram(pc, {}, {"second", "second-arg", "1", "windows", "page", "key", "escape"});
  std::vector<std::string> windows = report.Values("second windows");
  std::vector<std::string> codes = report.Values("second exit code");
  // Both lists must hold two values before the loop indexes them.
  ASSERT_EQ(2u, windows.size()) << report.output;
  ASSERT_EQ(2u, codes.size()) << report.output;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ("0", windows[i]) << report.output;
    EXPECT_EQ("0", codes[i]) << report.output;
  }
  EXPECT_EQ("frame", report.Value("foreground")) << report.output;
  EXPECT_EQ("1", report.Value("windows")) << report.output;  // the first one's frame only
  // Still the start page: the argument "1" of the later start does not change the page of the
  // running program.
  EXPECT_EQ(kStartTitle, PageTitle(report.Value("page"))) << report.output;
  ExpectExit(report, "0");
}

// --- the first page ------------------------------------------------------------------------

struct FirstPageCase {
  std::vector<std::string> arguments;
  const char* title;
};

TEST(ConfigStartup, AnyArgumentOpensTheSyncModePage) {
  // The text of the argument does not matter, only that there is one: "1" and "anything else" lead
  // to the same page.
  const FirstPageCase kCases[] = {
      {{}, kStartTitle},
      {{"1"}, kSyncModeTitle},
      {{"anything else"}, kSyncModeTitle},
  };
  // One PC serves all the cases, so only the first run can meet the first-run switch; the page
  // must not depend on it.
  SimulatedPc pc("Config.FirstPage");
  PreparePc(pc);
  for (const FirstPageCase& c : kCases) {
    SCOPED_TRACE(c.arguments.empty() ? "no argument" : c.arguments[0]);
    DriverReport report = RunProgram(pc, c.arguments, {"page", "key", "escape"});
    EXPECT_EQ(c.title, PageTitle(report.Value("page"))) << report.output;
    ExpectExit(report, "0");
  }
}

// --- the first-run switch ------------------------------------------------------------------

TEST(ConfigStartup, FirstRunSwitchesToTheDispatchersOnce) {
  SimulatedPc pc("Config.FirstRun");
  PreparePc(pc);
  // Checks the starting point, Palm's conduits registered and no FirstRun stored. Otherwise the
  // checks after the run could pass without any switch.
  ASSERT_EQ(PalmConduits(pc), Libraries(pc));
  ASSERT_EQ("", configtest::Setting(pc, "PWWOption", "FirstRun"));

  DriverReport first = RunProgram(pc, {}, {"page", "key", "escape"});
  ExpectExit(first, "0");
  EXPECT_EQ(DispatcherRegistrations(pc), RegistrationLines(pc));
  // Exactly one call is expected, although four conduits are registered.
  EXPECT_EQ(std::vector<std::string>{"HsSetAppStatus(2, 0)"}, pc.HsApiCalls());
  EXPECT_EQ("0", configtest::Setting(pc, "PWWOption", "FirstRun"));

  // The user's later choice stays: the switch does not come back.
  RegisterPalmConduitsAgain(pc);
  DriverReport second = RunProgram(pc, {}, {"page", "key", "escape"});
  ExpectExit(second, "0");
  EXPECT_EQ(PalmConduits(pc), Libraries(pc));
  // The recorded calls add up over the runs, so a count still at 1 means that the second run made
  // none.
  EXPECT_EQ(1u, pc.HsApiCalls().size());
  EXPECT_EQ("0", configtest::Setting(pc, "PWWOption", "FirstRun"));
}

TEST(ConfigStartup, FirstRunWithSettingsThatCannotBeWrittenRunsAgainNextTime) {
  SimulatedPc pc("Config.FirstRunUnwritable");
  PreparePc(pc);
  const std::string ini = pc.InstallDir() + "\\corvane.ini";
  // A folder of that name keeps a file from being created there, so the program cannot store that
  // its first run is done.
  ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));  // a folder where the file would be

  DriverReport first = RunProgram(pc, {}, {"page", "key", "escape"});
  EXPECT_EQ(kStartTitle, PageTitle(first.Value("page"))) << first.output;
  ExpectExit(first, "0");
  // The switch itself must go through even though its mark cannot be stored.
  EXPECT_EQ(Dispatchers(pc), Libraries(pc));
  EXPECT_EQ(1u, pc.HsApiCalls().size());

  RegisterPalmConduitsAgain(pc);
  DriverReport second = RunProgram(pc, {}, {"page", "key", "escape"});
  ExpectExit(second, "0");
  EXPECT_EQ(Dispatchers(pc), Libraries(pc));  // switched again: nothing was stored
  // One call from each run, which confirms that the second run made the whole switch again.
  EXPECT_EQ(2u, pc.HsApiCalls().size());
  RemoveDirectoryA(ini.c_str());
}

// --- without Palm's libraries ----------------------------------------------------------------

TEST(ConfigStartup, MissingPalmLibrariesLetTheFrameShow) {
  SimulatedPc pc("Config.NoPalmLibraries");
  PreparePc(pc);
  // Both must really be gone, or the program could still register its conduits and the message
  // expected below would not come.
  for (const char* library : {"condmgr.dll", "UserData.dll"}) {
    ASSERT_TRUE(DeleteFileA((pc.PalmDir() + "\\" + library).c_str())) << library;
  }
  // The first-run switch could register nothing: said once the frame shows, and left to
  // the next start.
  DriverReport report =
      RunProgram(pc, {}, {"frame", "messagebox", "sleep", "500", "page", "key", "escape"});
  // Guards the next line, as front() on an empty list is undefined.
  ASSERT_TRUE(report.Has("frame"));
  EXPECT_EQ(0u, report.Values("frame").front().find("found after")) << report.output;
  // Only the beginning is compared, up to the first application named. The doubled backslash
  // matches a line break that the report writes as the two characters \n.
  EXPECT_EQ(0u, report.Value("message box")
                    .find("caption=\"Pairwell Ex\" text=\"Some HotSync settings could not be "
                          "updated.\\nContacts: "))
      << report.output;
  EXPECT_EQ(kStartTitle, PageTitle(report.Value("page"))) << report.output;
  ExpectExit(report, "0");
  // The setting must not read "0", since that value would keep the next start from trying the
  // switch again.
  EXPECT_NE("0", configtest::Setting(pc, "PWWOption", "FirstRun"));
}

// --- the progress window -------------------------------------------------------------------

TEST(ConfigStartup, ASlowConduitRegistryKeepsTheProgressWindowCentredUntilTheFrameShows) {
  SimulatedPc pc("Config.Progress");
  PreparePc(pc);
  pc.InjectCondMgrDelay(100);
  // The progress window and the frame share one window class, so the script first waits for any
  // window of that class and later for the frame. The windows are counted at both moments, and the
  // pause lets the progress window go before the second count.
  DriverReport report = RunProgram(
      pc, {}, {"wait-window", "UxFrame_Class", "windows", "wait-frame", "sleep", "300", "windows",
               "key", "escape"},
      {"--no-wait", "--timeout", "60000"});
  // 1024 x 768 desktop: (1024 - 400) / 2, (768 - 180) / 2.
  EXPECT_EQ("class=UxFrame_Class title=\"\" rect=312,294,712,474 size=400x180 style=0x94000000 "
            "exstyle=0x00000080",
            report.Value("wait-window"))
      << report.output;
  std::vector<std::string> counts = report.Values("windows");
  ASSERT_EQ(2u, counts.size()) << report.output;
  EXPECT_EQ("1", counts[0]) << report.output;  // the progress window alone
  EXPECT_EQ("1", counts[1]) << report.output;  // then the frame alone
  // The class alone could not tell the two windows apart; the title does, as the progress window's
  // is empty.
  EXPECT_EQ(0u, report.Value("window").find("class=UxFrame_Class title=\"Pairwell Ex\""))
      << report.output;
  ExpectExit(report, "0");
}

}  // namespace
