// exploratory
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::PreparePc;
using configtest::RunProgram;
using testbed::SimulatedPc;

TEST(Explore, Keys) {
  SimulatedPc pc("Config.Keyboard.Explore");
  PreparePc(pc);
  pc.SetSetting("PWWOption", "FirstRun", "0");
  DriverReport report = RunProgram(
      pc, {},
      {"key", "down", "key", "return", "key", "tab", "focus", "key", "tab", "focus", "key", "tab", "focus", "key", "shift+tab", "focus", "key", "shift+tab", "focus",
       "key", "apps", "menu", "escape", "focus", "key", "shift+f10", "menu", "escape", "focus", "key", "escape"});
  std::cout << report.output << std::endl;
}

}  // namespace
