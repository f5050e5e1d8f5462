// Libraries planted beside the three programs and in their current folder, under the names
// of the libraries they used to import by name (version.dll, comctl32.dll), with Wine told to
// prefer a library found there over its own, as Windows does for any library that is not
// one of its known ones: none of the programs loads a plant, and each still does its work.
//
// Wine's own user32.dll imports version.dll, so under that override every program with
// windows gets a version.dll from its own folder before its first instruction; on Windows
// user32 is a known library and its imports never come from there. Beside the two window
// programs only comctl32.dll is planted therefore; PWxReg, which has no windows, runs from
// a folder of its own, as from the installer's temporary folder, with both beside it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "setup_test_support.h"
#include "simulated_pc.h"
#include "text_lines.h"
#include "unix_path.h"

namespace {

using testbed::SimulatedPc;

const std::vector<const char*> kBoth = {"version.dll", "comctl32.dll"};
const std::vector<const char*> kBesideWindowPrograms = {"comctl32.dll"};
const char kJournalVariable[] = "PW_PLANT_JOURNAL";
const unsigned long kFrameWaitMs = 60000;

std::string Built(const char* file) { return WindowsPathFromUnix(PW_PLANT_DIR) + "\\" + file; }

// The journal the plants write to and the current folder the programs start with, for the
// test's length. Wine reads WINEDLLOVERRIDES when a process starts from the environment it
// was started with on the Unix side, not from a Windows parent's: ctest sets it for this test.
class PlantedEnvironment {
 public:
  PlantedEnvironment(const std::string& currentFolder, const std::string& journal) {
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof previous, previous);
    previousFolder_ = previous;
    SetEnvironmentVariableA(kJournalVariable, journal.c_str());
    SetCurrentDirectoryA(currentFolder.c_str());
  }
  ~PlantedEnvironment() {
    SetCurrentDirectoryA(previousFolder_.c_str());
    SetEnvironmentVariableA(kJournalVariable, nullptr);
  }
  PlantedEnvironment(const PlantedEnvironment&) = delete;
  PlantedEnvironment& operator=(const PlantedEnvironment&) = delete;

 private:
  std::string previousFolder_;
};

void Plant(const std::string& folder, const std::vector<const char*>& names) {
  for (const char* name : names) {
    std::string target = folder + "\\" + name;
    ASSERT_TRUE(CopyFileA(Built("planted_library.dll").c_str(), target.c_str(), FALSE))
        << target;
  }
}

struct FrameSearch {
  DWORD processId;
  HWND frame;
};

BOOL CALLBACK FindFrame(HWND window, LPARAM data) {
  FrameSearch* search = reinterpret_cast<FrameSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[64] = "";
  char title[64] = "";
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, title, sizeof title);
  // The start-up progress window comes first, of the same class.
  if (owner != search->processId || lstrcmpA(className, "UxFrame_Class") != 0 ||
      lstrcmpA(title, "Pairwell Ex") != 0) {
    return TRUE;
  }
  search->frame = window;
  return FALSE;
}

// Starts the configuration program, waits for its frame, closes it as its close box would
// and says how it ended: "exit code N", or what went wrong.
std::string RunConfigurationProgram(const SimulatedPc& pc) {
  std::string line = "\"" + pc.InstallDir() + "\\pwlinkex.exe\"";
  std::vector<char> command(line.begin(), line.end());
  command.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return "not started";
  }
  CloseHandle(process.hThread);
  FrameSearch search = {process.dwProcessId, nullptr};
  DWORD start = GetTickCount();
  while (!search.frame && GetTickCount() - start < kFrameWaitMs &&
         WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
    EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
  }
  std::string ended = search.frame ? "" : "no frame, ";
  if (search.frame) PostMessageA(search.frame, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, kFrameWaitMs) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    ended += "ended by the test";
  } else {
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    ended += "exit code " + std::to_string(static_cast<long>(exitCode));
  }
  CloseHandle(process.hProcess);
  return ended;
}

std::vector<std::string> JournalLines(const std::string& journal) {
  return SplitLines(testbed::ReadWholeFile(journal));
}

TEST(LibraryPlanting, NoProgramLoadsALibraryPlantedBesideItOrInItsCurrentFolder) {
  SimulatedPc pc("Planting");
  pc.InstallPalmDesktop("6.0.0");  // its conduit names depend on palm.exe's version
  pc.AddUser(1001, "Alice");
  pc.InstallProduct();
  pc.SetSetting("PWWOption", "FirstRun", "0");
  std::string current = pc.Root() + "\\current";
  std::string installerTemp = pc.Root() + "\\installer-temp";
  for (const std::string& folder : {current, installerTemp}) {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  }
  ASSERT_TRUE(CopyFileA((pc.InstallDir() + "\\PWxReg.exe").c_str(),
                        (installerTemp + "\\PWxReg.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(Built("plant_probe.exe").c_str(),
                        (installerTemp + "\\plant_probe.exe").c_str(), FALSE));
  Plant(current, kBoth);
  Plant(installerTemp, kBoth);
  Plant(pc.InstallDir(), kBesideWindowPrograms);
  std::string journal = pc.Root() + "\\plants.txt";
  PlantedEnvironment environment(current, journal);

  // A program that imports the two libraries by name does load the plants here.
  EXPECT_EQ(0, pc.Run("\"" + installerTemp + "\\plant_probe.exe\""));
  std::vector<std::string> probe = JournalLines(journal);
  ASSERT_EQ(2u, probe.size()) << "WINEDLLOVERRIDES must prefer version and comctl32 from "
                                 "a program's folder: version,comctl32=n,b";
  for (const std::string& line : probe) {
    EXPECT_NE(std::string::npos, line.find("plant_probe.exe loaded")) << line;
  }

  setuptest::DriverReport report = setuptest::RunSetup(pc, {"--vendor", "0", "--target", "0",
                                                            "--ok"});
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
  EXPECT_EQ(setuptest::Describe(setuptest::ExpectedRegistrations(pc, "6.0.0", 0, 1)),
            setuptest::Describe(pc.Registrations()));

  std::string output;
  std::string saved = pc.Root() + "\\saved.txt";
  EXPECT_EQ(0, pc.Run("\"" + installerTemp + "\\PWxReg.exe\" save \"" + saved + "\"", &output))
      << output;
  EXPECT_NE(std::string::npos, testbed::ReadWholeFile(saved).find("PTod")) << output;

  EXPECT_EQ("exit code 0", RunConfigurationProgram(pc));

  EXPECT_EQ(probe, JournalLines(journal)) << "a program loaded a planted library";
}

}  // namespace
