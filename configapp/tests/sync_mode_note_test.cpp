// The sync mode page's note: which picks, registrations and run orders call for it, and
// that each of its lines fits the hint's place.
#include <windows.h>

#include <gtest/gtest.h>

#include <string.h>

#include "sync_mode_note.h"

namespace {

// The numbers are the values the cells of NoteCase::modes hold; of the five, only kFast in the
// side that runs second calls for a note.
enum { kFull = 0, kFast = 1, kPcToHandheld = 2, kHandheldToPc = 3, kDoNothing = 4 };
// kPalm and kOutlook serve both as the column of a cell within its row and as the side whose note
// is expected, so they must stay 0 and 1.
enum { kPalm = 0, kOutlook = 1, kNone = kNoSecondSideNote };
enum { kPalmFirst = 0, kOutlookFirst = 1 };

// One call of SecondSideFastColumn with its expected result. Row r owns the cells 2r (Palm
// Desktop) and 2r + 1 (Outlook), and its single dispatcherRows flag covers both.
struct NoteCase {
  const char* what;
  int32_t modes[kConfigCellCount];  // Palm Desktop, Outlook for Contacts ... Notes
  bool dispatcherRows[kGridRowCount];
  int sequence;
  int note;
};

// Example: in "Outlook fast, runs second" kFast is at index 5, which is row 2, column 1. Row 2 is
// flagged and sequence 0 puts Outlook second, so kOutlook is expected. With Outlook first, the
// second side's cell is index 4, which is Full, and no note is due.
const NoteCase kCases[] = {
    {"all Full", {0, 0, 0, 0, 0, 0, 0, 0}, {true, true, true, true}, kPalmFirst, kNone},
    {"Outlook fast, runs second",
     {kFull, kFull, kFull, kFull, kFull, kFast, kFull, kFull}, {false, false, true, false},
     kPalmFirst, kOutlook},
    {"Outlook fast, runs first",
     {kFull, kFull, kFull, kFull, kFull, kFast, kFull, kFull}, {false, false, true, false},
     kOutlookFirst, kNone},
    {"Palm Desktop fast, runs first",
     {kFull, kFull, kFull, kFull, kFast, kFull, kFull, kFull}, {false, false, true, false},
     kPalmFirst, kNone},
    {"Palm Desktop fast, runs second",
     {kFull, kFull, kFull, kFull, kFast, kFull, kFull, kFull}, {false, false, true, false},
     kOutlookFirst, kPalm},
    {"any non-zero sequence runs Outlook first",
     {kFast, kFull, kFull, kFull, kFull, kFull, kFull, kFull}, {true, false, false, false}, 5,
     kPalm},
    {"a negative sequence too",
     {kFast, kFull, kFull, kFull, kFull, kFull, kFull, kFull}, {true, false, false, false}, -1,
     kPalm},
    {"fast on a row not registered to the dispatcher",
     {kFull, kFast, kFull, kFull, kFull, kFull, kFull, kFull}, {false, true, true, true},
     kPalmFirst, kNone},
    {"the last row counts",
     {kFull, kFull, kFull, kFull, kFull, kFull, kFull, kFast}, {false, false, false, true},
     kPalmFirst, kOutlook},
    {"both sides fast: the second one is named",
     {kFast, kFast, kFull, kFull, kFull, kFull, kFull, kFull}, {true, false, false, false},
     kOutlookFirst, kPalm},
    {"the other modes on the second side",
     {kFull, kPcToHandheld, kFull, kHandheldToPc, kFull, kDoNothing, kFull, kFull},
     {true, true, true, true}, kPalmFirst, kNone},
    {"nothing registered to the dispatcher",
     {kFast, kFast, kFast, kFast, kFast, kFast, kFast, kFast}, {false, false, false, false},
     kPalmFirst, kNone},
};

TEST(SyncModeNote, TheSideThatRunsSecondWithFastOnADispatcherRow) {
  for (const NoteCase& c : kCases) {
    EXPECT_EQ(c.note, SecondSideFastColumn(c.modes, c.dispatcherRows, c.sequence)) << c.what;
  }
}

TEST(SyncModeNote, EachSideHasItsLineAndOtherValuesNone) {
  EXPECT_NE(nullptr, strstr(SecondSideNoteText(kPalm), "Palm Desktop"));
  EXPECT_NE(nullptr, strstr(SecondSideNoteText(kOutlook), "Outlook"));
  // EXPECT_STREQ tells a null pointer from "", so a value without a note must still give a real,
  // empty string.
  EXPECT_STREQ("", SecondSideNoteText(kNone));
  EXPECT_STREQ("", SecondSideNoteText(2));
}

// In the program's body font from the hint's left edge (20) to the grid's right edge (377):
// past the page's 387 pixels a line is cut.
TEST(SyncModeNote, EachLineFitsThePageInTheBodyFont) {
  // A negative height asks for characters 11 pixels high, without the internal leading that a
  // positive cell height would include.
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Verdana");
  ASSERT_NE(nullptr, font);
  // A memory DC compatible with the screen measures text without a window.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  for (int side : {kPalm, kOutlook}) {
    const char* line = SecondSideNoteText(side);
    SIZE size = {};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, line, static_cast<int>(strlen(line)), &size));
    // A line may be at most 357 pixels wide: 20 + 357 = 377 still passes.
    EXPECT_LE(20 + size.cx, 377) << line;
  }
  // The font has to leave the DC before DeleteObject, since GDI does not delete a font that is
  // still selected.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(font);
}

}  // namespace
