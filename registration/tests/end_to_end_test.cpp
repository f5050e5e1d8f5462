// End to end: Tasks switched to its dispatcher record by a program in the installation
// directory, then HotSync runs the dispatcher from its registered path, which runs both
// of Tasks' conduits.
#include <string>
#include <vector>

#include "registration_fixture.h"

namespace {

using testbed::Registration;
using testbed::SimulatedPc;

TEST(EndToEnd, TasksSwitchedToPairwellRunsBothConduits) {
  SimulatedPc pc("EndToEnd.Tasks");
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1001, "Alice");
  pc.InstallProduct();
  Registration palm;
  palm.creator = "PTod";
  palm.library = pc.PalmDir() + "\\SgTasksCn.dll";
  pc.Register(palm);

  // The dispatcher detector looks beside the running program: the switching program runs
  // from the installation directory, like the configuration program.
  const std::string tool = pc.InstallDir() + "\\registration_switch_tool.exe";
  ASSERT_TRUE(regtest::CopyFileTo(regtest::ProgramDir() + "registration_switch_tool.exe", tool));
  std::string output;
  ASSERT_EQ(0, pc.Run("\"" + tool + "\" 2 2", &output)) << output;
  const std::string dispatcher = pc.InstallDir() + "\\PWTodoEx.dll";
  EXPECT_NE(std::string::npos, output.find("library=" + dispatcher + " status=1 redetected=1"))
      << output;

  const Registration* tasks = nullptr;
  std::vector<Registration> all = pc.Registrations();
  for (const Registration& r : all) {
    if (r.creator == "PTod") tasks = &r;
  }
  ASSERT_NE(nullptr, tasks);
  EXPECT_EQ(dispatcher, tasks->library);
  EXPECT_EQ("todo", tasks->directory);
  EXPECT_EQ("todo.dat", tasks->file);
  EXPECT_EQ("Tasks-PTod", tasks->remote);
  EXPECT_EQ(2, tasks->priority);
  std::vector<std::string> calls = pc.HsApiCalls();
  EXPECT_EQ(std::vector<std::string>{"HsSetAppStatus(2, 0)"}, calls);

  pc.ClearJournal();
  ASSERT_EQ(0, pc.RunHotSync("Alice", "PTod", &output)) << output;
  std::vector<std::string> journal = pc.Journal();
  ASSERT_EQ(2u, journal.size()) << output;
  // Palm Desktop first (SyncSequence 0), both with the default full sync.
  EXPECT_EQ(0u, journal[0].find("SgTasksCn.dll sync=1 user=Alice")) << journal[0];
  EXPECT_EQ(0u, journal[1].find("ocpTasksCn.dll sync=1 user=Alice")) << journal[1];
}

}  // namespace
