// PWxReg.exe end to end in simulated PCs: saving the registrations, putting them back where
// they point at this installation's dispatchers, and refusing, with nothing changed, when it
// cannot do its work.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup_test_support.h"
#include "simulated_pc.h"

namespace {

using testbed::Registration;
using testbed::SimulatedPc;

// Each test builds a simulated PC, registers conduits in it, runs PWxReg.exe through the fixture
// and compares the registrations before and after, together with the exit code and the printed
// text. The arrays here run in parallel: one index stands for one application, in the order
// Contacts, Calendar, Tasks, Notes, and the local Describe sorts its lines the same way so that
// they can be indexed too. Restore tests depend on their order of calls: save first, then register
// the dispatchers over the saved state, then restore.
const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kPalmFiles[] = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                  "SgMemosCn.dll"};
const char* const kDispatchers[] = {"PWAddrEx.dll", "PWDateEx.dll", "PWTodoEx.dll",
                                    "PWMemoEx.dll"};

// In application order: HotSync's registry keeps them in the order they were made.
std::vector<std::string> Describe(const std::vector<Registration>& registrations) {
  std::vector<std::string> lines = setuptest::Describe(registrations);
  // The sort key is the place where a line's first four letters occur in this text: PAdd gives 0,
  // PDat 5, PTod 10 and PMem 15. Both strstr results point into the same array, so comparing them
  // compares those offsets. That holds only for creators listed here; another one would give null.
  // The array is static, so the lambda can use it without a capture.
  static const char kOrder[] = "PAdd PDat PTod PMem";
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return strstr(kOrder, a.substr(0, 4).c_str()) < strstr(kOrder, b.substr(0, 4).c_str());
  });
  return lines;
}

// Everything but creator, library and title is fixed, so registrations made here differ only in
// what a test is about.
Registration Make(const char* creator, const std::string& library, const char* title) {
  Registration r;
  r.creator = creator;
  r.library = library;
  r.directory = "dir";
  r.file = "file.dat";
  r.remote = "Remote";
  r.title = title;
  r.priority = 3;
  return r;
}

class RegTool : public ::testing::Test {
 protected:
  // The program's path is quoted here because it may hold spaces; the arguments go through as they
  // are, so callers quote their own file names. The result is the exit code the tests compare.
  int Run(SimulatedPc& pc, const std::string& arguments, std::string* output) {
    return pc.Run("\"" + pc.InstallDir() + "\\PWxReg.exe\" " + arguments, output);
  }
  std::string SavedPath(const SimulatedPc& pc) { return pc.InstallDir() + "\\saved.txt"; }

  void PrepareInstalledPc(SimulatedPc& pc) {
    pc.InstallPalmDesktop("4.1.4");
    pc.InstallProduct();
    for (int i = 0; i < 4; ++i) {
      pc.Register(Make(kCreators[i], pc.PalmDir() + "\\" + kPalmFiles[i], "Palm's"));
    }
  }
  // Uses the same four creators as PrepareInstalledPc, so each dispatcher takes the place of the
  // conduit registered before it and the list stays at four entries.
  void RegisterDispatchers(SimulatedPc& pc) {
    for (int i = 0; i < 4; ++i) {
      pc.Register(Make(kCreators[i], pc.InstallDir() + "\\" + kDispatchers[i], "Pairwell"));
    }
  }
  bool AskedForRestart(const SimulatedPc& pc) {
    std::vector<std::string> calls = pc.HsApiCalls();
    return std::find(calls.begin(), calls.end(), "HsSetAppStatus(2, 0)") != calls.end();
  }
};

TEST_F(RegTool, RestorePutsBackTheSavedRegistrationsOfTheDispatchersOnly) {
  SimulatedPc pc("RegTool.Restore");
  PrepareInstalledPc(pc);
  // Taken before the save, so the final comparison also proves that the file held the full
  // registrations.
  std::vector<std::string> before = Describe(pc.Registrations());
  std::string output;
  ASSERT_EQ(0, Run(pc, "save \"" + SavedPath(pc) + "\"", &output)) << output;

  RegisterDispatchers(pc);
  // Notes moved to an Outlook conduit by the user: not ours, left alone.
  Registration notes = Make("PMem", pc.PalmDir() + "\\ocpNotesCn.dll", "Outlook");
  pc.Register(notes);
  ASSERT_EQ(0, Run(pc, "restore \"" + SavedPath(pc) + "\"", &output)) << output;

  std::vector<std::string> expected = before;
  // Index 3 is PMem after sorting. The first three lines must be back as saved, while Notes must
  // keep the Outlook conduit and not return to the saved SgMemosCn.dll.
  expected[3] = setuptest::Describe(notes);
  EXPECT_EQ(expected, Describe(pc.Registrations())) << output;
  EXPECT_NE(std::string::npos, output.find("Notes: left as it is")) << output;
  EXPECT_TRUE(AskedForRestart(pc));
}

// An earlier installation's dispatchers saved as "before": Palm Desktop's own conduit.
TEST_F(RegTool, SavedDispatchersAndNothingSavedGivePalmDesktopsOwnConduit) {
  SimulatedPc pc("RegTool.SavedOurs");
  PrepareInstalledPc(pc);
  // Registered before the save, so the file itself names the dispatchers as the state to return
  // to.
  RegisterDispatchers(pc);
  std::string output;
  ASSERT_EQ(0, Run(pc, "save \"" + SavedPath(pc) + "\"", &output)) << output;
  ASSERT_EQ(0, Run(pc, "restore \"" + SavedPath(pc) + "\"", &output)) << output;
  std::vector<std::string> now = Describe(pc.Registrations());
  ASSERT_EQ(4u, now.size());
  for (int i = 0; i < 4; ++i) {
    // Only the start of the line, creator and library, is compared: the conduit put back does not
    // come from Make, so its other fields need not carry Make's values.
    EXPECT_EQ(0u, now[i].find(std::string(kCreators[i]) + " library=" + pc.PalmDir() + "\\" +
                              kPalmFiles[i]))
        << now[i];
  }

  // The second half starts from dispatchers again and gives the tool no file at all.
  RegisterDispatchers(pc);
  ASSERT_EQ(0, Run(pc, "restore-palm-desktop", &output)) << output;
  now = Describe(pc.Registrations());
  ASSERT_EQ(4u, now.size());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(0u, now[i].find(std::string(kCreators[i]) + " library=" + pc.PalmDir() + "\\" +
                              kPalmFiles[i]))
        << now[i];
  }
}

TEST_F(RegTool, AFileThatCannotBeUsedChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
    int exitCode;
    const char* message;
  };
  static const Case kCases[] = {
      {"missing", nullptr, 3, "can't be read; nothing was changed"},
      {"damaged", "[Pairwell Ex]\r\nSavedRegistrations=1\r\n[Contacts]\r\nCreator=PAdd\r\n", 4,
       "is damaged (line 4: the file ends in the middle of a section); nothing was changed"},
      {"foreign", "MZ\x90\x00", 4, "is damaged"},
  };
  SimulatedPc pc("RegTool.Damaged");
  PrepareInstalledPc(pc);
  RegisterDispatchers(pc);
  // One snapshot serves every case, since none may change anything; a change made by one case
  // would show in the later ones too.
  std::vector<std::string> before = Describe(pc.Registrations());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's file, so that a case without content really runs with no file.
    DeleteFileA(SavedPath(pc).c_str());
    if (c.content) testbed::WriteWholeFile(SavedPath(pc), c.content);
    std::string output;
    EXPECT_EQ(c.exitCode, Run(pc, "restore \"" + SavedPath(pc) + "\"", &output));
    EXPECT_NE(std::string::npos, output.find(c.message)) << output;
    EXPECT_EQ(before, Describe(pc.Registrations()));
    EXPECT_FALSE(AskedForRestart(pc));
  }
}

TEST_F(RegTool, WithoutPalmDesktopNothingIsChanged) {
  SimulatedPc pc("RegTool.NoPalm");
  pc.InstallProduct();
  std::string output;
  EXPECT_EQ(2, Run(pc, "check", &output));
  EXPECT_EQ(2, Run(pc, "save \"" + SavedPath(pc) + "\"", &output));
  EXPECT_NE(std::string::npos, output.find("HotSync was not found")) << output;
  EXPECT_FALSE(testbed::FileExists(SavedPath(pc)));
  // The missing file name is reported ahead of the missing HotSync: the result is 1 with the usage
  // text, not the 2 of the runs above.
  EXPECT_EQ(1, Run(pc, "restore", &output));
  EXPECT_NE(std::string::npos, output.find("usage: PWxReg")) << output;
}

// A put-back that HotSync refuses for Calendar (its entry can't be made, once) leaves
// Calendar on its dispatcher, whole, so that a second run can finish; the others are back.
TEST_F(RegTool, ARefusedPutBackLeavesTheDispatcherForASecondRun) {
  SimulatedPc pc("RegTool.Refused");
  PrepareInstalledPc(pc);
  std::vector<std::string> saved = Describe(pc.Registrations());
  std::string output;
  ASSERT_EQ(0, Run(pc, "save \"" + SavedPath(pc) + "\"", &output)) << output;
  RegisterDispatchers(pc);
  std::vector<std::string> dispatchers = Describe(pc.Registrations());
  // Contacts' put-back makes one entry, Calendar's is refused once.
  pc.InjectCondMgrFault("CmInstallCreator", -1, 1, 1);

  EXPECT_EQ(6, Run(pc, "restore \"" + SavedPath(pc) + "\"", &output)) << output;
  EXPECT_NE(std::string::npos,
            output.find("NOT put back: Calendar: its previous conduit could not be put back "
                        "(code -1); Calendar is now registered to " +
                        pc.InstallDir() + "\\PWDateEx.dll."))
      << output;
  // The run goes on after the refusal: Tasks and Notes come after Calendar and are still put back,
  // so exit code 6 does not mean that nothing changed.
  std::vector<std::string> now = Describe(pc.Registrations());
  ASSERT_EQ(4u, now.size());
  EXPECT_EQ(saved[0], now[0]);
  EXPECT_EQ(dispatchers[1], now[1]);
  EXPECT_EQ(saved[2], now[2]);

  // The fault was set for one call and is used up, so the same command now succeeds. Calendar
  // still points at its dispatcher, which is what lets the tool recognise it as one to put back.
  ASSERT_EQ(0, Run(pc, "restore \"" + SavedPath(pc) + "\"", &output)) << output;
  EXPECT_EQ(saved, Describe(pc.Registrations()));
}

}  // namespace
