// The sync mode page's words for one-time actions: the cell's mark, the question, the hint
// line and the warning, and that the cell texts and hint lines fit their places whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "pww_config_table.h"
#include "sync_mode_texts.h"

namespace {

// These are sync types, not places in the mode menu: place 0 there is Full Sync, whose type is 1,
// and place 1 is Fast Sync, type 0.
enum { kFast = 0, kFull = 1, kHandheldToPc = 2, kPcToHandheld = 3, kDoNothing = 6 };
enum { kCells = kGridRowCount * kSyncModeColumnCount };

TEST(SyncModeTexts, APendingCellSaysOnceAfterItsOneTimeMode) {
  const char* const kOnce[kModeCount] = {"Full Sync (once)", "Fast Sync (once)",
                                          "PC to Handheld (once)", "Handheld to PC (once)",
                                          "Do Nothing (once)"};
  for (int index = 0; index < kModeCount; ++index) {
    EXPECT_STREQ(ModeText(index), SyncCellText(index, false));
    EXPECT_STREQ(kOnce[index], SyncCellText(index, true));
  }
  // An index past either end gives an empty text, not null.
  EXPECT_STREQ("", SyncCellText(5, true));
  EXPECT_STREQ("", SyncCellText(-1, false));
  EXPECT_TRUE(AsksBeforeStoring(kPcToHandheld));
  EXPECT_TRUE(AsksBeforeStoring(kHandheldToPc));
  // Only the two modes that replace one side's entries ask first. 4 is a type that none of the
  // modes above has.
  for (int type : {int(kFast), int(kFull), int(kDoNothing), 4}) EXPECT_FALSE(AsksBeforeStoring(type)) << type;
}

TEST(SyncModeTexts, TheQuestionNamesTheApplicationTheSideWhatIsReplacedAndTheWayBack) {
  char text[512];
  // Row, column, the type picked and the type to go back to: row 2 is Tasks, column 1 Outlook.
  OnceQuestionText(2, 1, kPcToHandheld, kFull, text, sizeof text);
  EXPECT_STREQ(
      "PC to Handheld replaces the Tasks entries on the handheld with Outlook's at the next "
      "HotSync.\n\nUse it for the next HotSync only, then go back to Full Synchronize?\n\n"
      "Choose No to use it for every HotSync.",
      text);
  OnceQuestionText(0, 0, kHandheldToPc, kDoNothing, text, sizeof text);
  EXPECT_EQ(0, strncmp(text, "Handheld to PC replaces Palm Desktop's Contacts entries with the "
                             "handheld's at the next HotSync.\n\nUse it for the next HotSync "
                             "only, then go back to Do Nothing?", 150))
      << text;
}

TEST(SyncModeTexts, TheHintLineNamesOnePendingActionOrCountsThem) {
  // A type of 0 is kFast, so only the pending flag can tell that a cell has a one-time action.
  bool pending[kCells] = {};
  int32_t types[kCells] = {};
  char line[128];
  EXPECT_FALSE(OnceHintText(pending, types, line, sizeof line));
  EXPECT_STREQ("", line);
  // Cells count row by row, two to a row: 5 is row 2, Tasks, and column 1, Outlook.
  pending[5] = true;
  types[5] = kPcToHandheld;
  ASSERT_TRUE(OnceHintText(pending, types, line, sizeof line));
  EXPECT_STREQ("Next HotSync only: Tasks, PC to Handheld on Outlook", line);
  pending[0] = true;
  types[0] = kHandheldToPc;
  ASSERT_TRUE(OnceHintText(pending, types, line, sizeof line));
  EXPECT_STREQ("Next HotSync only: the 2 cells marked (once)", line);
}

TEST(SyncModeTexts, TheWarningGivesTheSystemsWordsOnOneLine) {
  char text[512];
  // The system's words depend on the Windows language, so the checks pin only the text before and
  // after them.
  StoreFailureText(2, 1, ERROR_ACCESS_DENIED, "Full Synchronize", text, sizeof text);
  std::string warning = text;
  EXPECT_EQ(0u, warning.find("The sync mode could not be saved: ")) << warning;
  // The position found must equal the length less this sentence, so the sentence ends the warning.
  EXPECT_EQ(warning.size() - strlen(" Tasks on Outlook keeps Full Synchronize."),
            warning.find(" Tasks on Outlook keeps Full Synchronize."))
      << warning;
  // System messages usually end in a line break, which has to be gone before the last sentence is
  // added.
  EXPECT_EQ(std::string::npos, warning.find_first_of("\r\n")) << warning;
  // Longer than the frame with nothing in it, so some system text was put in.
  EXPECT_GT(warning.size(), strlen("The sync mode could not be saved: . Tasks on Outlook keeps "
                                   "Full Synchronize."));
}

// In the program's body font: a cell of the page's grid is 132 pixels wide (367 less the
// label column, in two, less the outline), and the hint runs from 20 to the grid's right
// edge at 377.
TEST(SyncModeTexts, CellTextsAndHintLinesFitTheirPlacesInTheBodyFont) {
  // A negative height asks for characters 11 pixels high, not for a line cell of that height.
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Verdana");
  ASSERT_NE(nullptr, font);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  auto width = [dc](const char* text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    return size.cx;
  };
  for (int index = 0; index < kModeCount; ++index) {
    // Leaves 4 of the cell's 132 pixels free.
    EXPECT_LE(width(SyncCellText(index, true)), 132 - 4)
        << SyncCellText(index, true) << " " << width(SyncCellText(index, true));
  }
  const int32_t kTypes[] = {kFast, kFull, kHandheldToPc, kPcToHandheld, kDoNothing};
  for (int cell = 0; cell < kCells; ++cell) {
    for (int32_t type : kTypes) {
      // Fresh arrays for each round keep exactly one cell pending, so the line takes its longer
      // form with application, mode and side.
      bool pending[kCells] = {};
      int32_t types[kCells] = {};
      pending[cell] = true;
      types[cell] = type;
      char line[128];
      ASSERT_TRUE(OnceHintText(pending, types, line, sizeof line));
      EXPECT_LE(20 + width(line), 377) << line << " " << width(line);
    }
  }
  // All cells pending gives the counting form with its highest number.
  bool all[kCells];
  int32_t types[kCells] = {};
  for (bool& p : all) p = true;
  char line[128];
  ASSERT_TRUE(OnceHintText(all, types, line, sizeof line));
  EXPECT_LE(20 + width(line), 377) << line;
  // The font must be out of the device context before it is deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(font);
}

}  // namespace
