// Screenshots of the options page and the advanced options page as a person sees them,
// saved in the build tree (screenshots/options.png, advanced.png,
// advanced_checked.png), with chosen pixels checked: the page blue behind the
// transparent check boxes, the labels' colours; and the Restore Backup dialog with its
// list, its confirmation and its question about the handheld (restore_backup.png,
// restore_confirm.png, restore_question.png). Runs on a real display (Xvfb).
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "backup_files.h"
#include "options_e2e_support.h"
#include "screenshot_files.h"
#include "simulated_pc.h"

namespace {

using optionstest::DriverReport;

const char kPageBlue[] = "58,110,165";

void ExpectShot(const DriverReport& report, const std::string& path) {
  std::string shot;
  for (const std::string& value : report.Values("screenshot")) {
    if (value.find(path + " ") == 0) shot = value;
  }
  ASSERT_FALSE(shot.empty()) << report.output;
  size_t colours = shot.find("colours=");
  ASSERT_NE(std::string::npos, colours) << shot;
  EXPECT_GE(atoi(shot.c_str() + colours + 8), 8) << shot;
  std::string png = testbed::ReadWholeFile(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
}

TEST(OptionsScreenshot, BothPagesAndACheckedBox) {
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Options.Screenshot");
  optionstest::MakePc(pc);
  pc.InstallPocketMirror();
  pc.SetSetting("PWWOption", "BackupEnable", "1");
  const std::string folder = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  const std::string options = testbed::FreshScreenshot(folder, "options.png");
  const std::string advanced = testbed::FreshScreenshot(folder, "advanced.png");
  const std::string checked = testbed::FreshScreenshot(folder, "advanced_checked.png");

  DriverReport report = optionstest::RunProgram(
      pc, {},
      {"click", optionstest::kOptionItem, "sleep", "500", "screenshot", options,
       "pixel", "page:380,250", "pixel", "page:12,225",
       "click", optionstest::kAdvancedItem, "sleep", "500", "screenshot", advanced,
       "pixel", "page:246,108", "pixel", "page:12,78",
       "click", optionstest::kDisableBox, "sleep", "500", "screenshot", checked,
       "pixel", "page:246,108", "wmclose", "exit"},
      {"--desktop", "PWOptionsShot"});
  ExpectShot(report, options);
  ExpectShot(report, advanced);
  ExpectShot(report, checked);
  // The page blue far from any text, and behind a check box, checked or not.
  EXPECT_EQ(kPageBlue, report.Value("pixel page:380,250")) << report.output;
  std::vector<std::string> box = report.Values("pixel page:246,108");
  ASSERT_EQ(2u, box.size()) << report.output;
  EXPECT_EQ(kPageBlue, box[0]);
  EXPECT_EQ(kPageBlue, box[1]);
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

// Writes a file of `size` bytes and gives it a last write of `stamp`'s second.
void WriteBackup(const std::string& path, size_t size, const BackupStamp& stamp) {
  ASSERT_TRUE(testbed::WriteWholeFile(path, std::string(size, 'b')));
  FILETIME when;
  ASSERT_TRUE(FileTimeOfStamp(stamp, &when));
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  SetFileTime(file, nullptr, nullptr, &when);
  CloseHandle(file);
}

TEST(OptionsScreenshot, RestoreBackupDialogAndItsQuestions) {
  testbed::LetWineDrawFrames();
  testbed::SimulatedPc pc("Options.RestoreShot");
  optionstest::MakePc(pc);
  pc.SetSetting("PWWOption", "BackupEnable", "1");
  testbed::Registration r;  // Tasks through the dispatcher: the handheld question is asked
  r.creator = "PTod";
  r.library = pc.InstallDir() + "\\PWTodoEx.dll";
  r.directory = "todo";
  r.file = "todo.dat";
  r.title = "Pairwell Ex Tasks";
  pc.Register(r);
  const std::string data = pc.UserDataFile("Alice", "todo\\todo.dat");
  ASSERT_TRUE(testbed::WriteWholeFile(data, std::string(23040, 'd')));
  WriteBackup(pc.UserDataFile("Alice", "todo\\todo.sbk"), 24576, {2027, 1, 3, 18, 42, 7, 1});
  static const struct { const char* name; size_t size; } kGenerations[] = {
      {"todo.20270102-091530.sbk", 24320}, {"todo.20261231-174410.sbk", 22784},
      {"todo.20261229-081205.sbk", 22016}, {"todo.20261222-190033.sbk", 21504}};
  for (const auto& g : kGenerations) {
    ASSERT_TRUE(testbed::WriteWholeFile(pc.UserDataFile("Alice", std::string("todo\\") + g.name),
                                        std::string(g.size, 'g')));
  }
  const std::string folder = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  const std::string dialog = testbed::FreshScreenshot(folder, "restore_backup.png");
  const std::string confirm = testbed::FreshScreenshot(folder, "restore_confirm.png");
  const std::string question = testbed::FreshScreenshot(folder, "restore_question.png");

  DriverReport report = optionstest::RunProgram(
      pc, {},
      {"click", optionstest::kAdvancedItem, "button", "1456", "dialog", "Restore Backup",
       "select", "1461", "2", "select", "1462", "1", "sleep", "500", "screenshot-window", dialog,
       "button", "1464", "screenshot-box", confirm, "answer", "yes", "screenshot-box", question,
       "answer", "no", "button", "2", "wmclose", "exit"},
      {"--desktop", "PWRestoreShot"});
  EXPECT_EQ(0u, report.Value("screenshot-window").find(dialog + " ")) << report.output;
  std::vector<std::string> boxes = report.Values("screenshot-box");
  ASSERT_EQ(2u, boxes.size()) << report.output;
  EXPECT_EQ(0u, boxes[0].find(confirm + " "));
  EXPECT_EQ(0u, boxes[1].find(question + " "));
  for (const std::string& path : {dialog, confirm, question}) {
    std::string png = testbed::ReadWholeFile(path);
    ASSERT_GT(png.size(), 24u) << path;
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
  }
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

}  // namespace
