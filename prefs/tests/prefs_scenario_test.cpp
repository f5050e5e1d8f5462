// End to end: hotsync.exe runs the Tasks dispatcher, which takes each target's mode from a
// pwxuser.xml that PWXMLUtil wrote; the recording conduits see the stored sync types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pwxml_util.h"
#include "simulated_pc.h"

namespace {

const char kTasksCreator[] = "PTod";

bool Store(const std::string& path, unsigned long user, const char* target, int32_t mode) {
  PWXMLUtil prefs(path.c_str());
  SyncPair pair = {mode, mode};
  return prefs.StoreSyncPair(static_cast<int32_t>(user), kTasksCreator, target, &pair);
}

// The journal lines without their host values.
std::vector<std::string> Ran(const testbed::SimulatedPc& pc) {
  std::vector<std::string> lines;
  for (const std::string& line : pc.Journal()) lines.push_back(line.substr(0, line.find(" host=")));
  return lines;
}

TEST(PrefsScenarioTest, TasksTargetsRunWithTheStoredModes) {
  testbed::SimulatedPc pc("prefs_scenario");
  pc.InstallPalmDesktop();
  const unsigned long kUser = 1001;
  const unsigned long kHighBitUser = 0x80000007ul;  // stored as a negative decimal id
  pc.AddUser(kUser, "Demo User");
  pc.AddUser(kHighBitUser, "Second User");
  pc.InstallProduct();
  testbed::Registration r;
  r.creator = kTasksCreator;
  r.library = pc.InstallDir() + "\\PWTodoEx.dll";
  r.directory = "Tasks";
  r.title = "Pairwell Ex Tasks";
  pc.Register(r);

  std::string prefs = pc.InstallDir() + "\\" + kPreferencesFileName;
  ASSERT_TRUE(Store(prefs, kUser, "PalmDesktopDuo", 0));  // FastSync
  ASSERT_TRUE(Store(prefs, kUser, "OutlookDuo", 3));      // PCToHH
  ASSERT_TRUE(Store(prefs, kHighBitUser, "PalmDesktopDuo", 2));  // HHToPC
  ASSERT_TRUE(Store(prefs, kHighBitUser, "OutlookDuo", 6));      // DoNothing
  ASSERT_NE(testbed::ReadWholeFile(prefs).find("<user id=\"-2147483641\">"), std::string::npos);

  std::string output;
  ASSERT_EQ(pc.RunHotSync("Demo User", kTasksCreator, &output), 0) << output;
  EXPECT_EQ(Ran(pc), (std::vector<std::string>{"SgTasksCn.dll sync=0 user=Demo User",
                                               "ocpTasksCn.dll sync=3 user=Demo User"}))
      << output;

  pc.ClearJournal();
  ASSERT_EQ(pc.RunHotSync("Second User", kTasksCreator, &output), 0) << output;
  EXPECT_EQ(Ran(pc), (std::vector<std::string>{"SgTasksCn.dll sync=2 user=Second User",
                                               "ocpTasksCn.dll sync=6 user=Second User"}))
      << output;
}

}  // namespace
