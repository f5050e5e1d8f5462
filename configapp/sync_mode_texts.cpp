// The sync mode page's words for one-time actions and failed stores.
#include "sync_mode_texts.h"

#include <windows.h>

#include <string.h>

#include "cond_record.h"
#include "conduit_abi.h"
#include "pww_config_table.h"
#include "pwxml_util.h"
#include "text.h"

const char kSyncModeMessageCaption[] = "Pairwell Ex";

namespace {

// By mode index, as the grid's mode table orders them; a cell is 132 pixels wide on the
// page, and each text fits it whole in the body font: the two Synchronize modes are named
// short, as the note on Fast Synchronize names them.
const char* const kOnceTexts[] = {
    "Full Sync (once)", "Fast Sync (once)", "PC to Handheld (once)", "Handheld to PC (once)",
    "Do Nothing (once)",
};

// A mode in the hint line, which must fit the page in one line with the longest
// application and side names.
const char* HintModeLabel(int32_t syncType) {
  if (syncType == kSyncFull) return "Full Sync";
  if (syncType == kSyncFast) return "Fast Sync";
  return PWXMLUtil::LabelFromMode(syncType);
}
enum { kModeTextCount = sizeof kOnceTexts / sizeof kOnceTexts[0] };

const char* const kSideNames[kSyncModeColumnCount] = {"Palm Desktop", "Outlook"};

const char* SideName(int column) {
  return column >= 0 && column < kSyncModeColumnCount ? kSideNames[column] : "";
}

const char* ApplicationName(int row) {
  return row >= 0 && row < kGridRowCount ? kApplications[row].name : "";
}

// The system's text for `error` on one line, without its line end.
void SystemErrorText(unsigned long error, char* text, size_t size) {
  DWORD length = error == 0 ? 0
                            : FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM |
                                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                                             nullptr, error, 0, text, static_cast<DWORD>(size),
                                             nullptr);
  if (length == 0) {
    FormatText(text, size, error == 0 ? "the file could not be written." : "error %lu.",
               error);
    return;
  }
  for (char* c = text; *c; ++c) {
    if (*c == '\r' || *c == '\n') *c = ' ';
  }
  size_t end = strlen(text);
  while (end > 0 && text[end - 1] == ' ') text[--end] = '\0';
}

}  // namespace

const char* SyncCellText(int modeIndex, bool oncePending) {
  if (modeIndex < 0 || modeIndex >= kModeTextCount) return "";
  return oncePending ? kOnceTexts[modeIndex] : ModeText(modeIndex);
}

bool AsksBeforeStoring(int32_t syncType) {
  return syncType == kSyncPcToHandheld || syncType == kSyncHandheldToPc;
}

void OnceQuestionText(int row, int column, int32_t syncType, int32_t backType, char* text,
                      size_t size) {
  const char* application = ApplicationName(row);
  const char* side = SideName(column);
  char what[256];
  if (syncType == kSyncHandheldToPc) {
    FormatText(what, sizeof what, "Handheld to PC replaces %s's %s entries with the "
               "handheld's at the next HotSync.", side, application);
  } else {
    FormatText(what, sizeof what, "PC to Handheld replaces the %s entries on the handheld "
               "with %s's at the next HotSync.", application, side);
  }
  FormatText(text, size,
             "%s\n\nUse it for the next HotSync only, then go back to %s?\n\n"
             "Choose No to use it for every HotSync.",
             what, PWXMLUtil::LabelFromMode(backType));
}

bool OnceHintText(const bool (&pending)[kGridRowCount * kSyncModeColumnCount],
                  const int32_t (&onceType)[kGridRowCount * kSyncModeColumnCount], char* text,
                  size_t size) {
  int count = 0;
  int first = -1;
  for (int cell = 0; cell < kGridRowCount * kSyncModeColumnCount; ++cell) {
    if (!pending[cell]) continue;
    if (first < 0) first = cell;
    ++count;
  }
  if (count == 0) {
    if (size > 0) text[0] = '\0';
    return false;
  }
  if (count == 1) {
    // No final stop: with Contacts, Handheld to PC and Palm Desktop it would not fit.
    FormatText(text, size, "Next HotSync only: %s, %s on %s",
               ApplicationName(first / kSyncModeColumnCount), HintModeLabel(onceType[first]),
               SideName(first % kSyncModeColumnCount));
  } else {
    FormatText(text, size, "Next HotSync only: the %d cells marked (once)", count);
  }
  return true;
}

void StoreFailureText(int row, int column, unsigned long error, const char* keptText,
                      char* text, size_t size) {
  char reason[256];
  SystemErrorText(error, reason, sizeof reason);
  FormatText(text, size, "The sync mode could not be saved: %s %s on %s keeps %s.", reason,
             ApplicationName(row), SideName(column), keptText ? keptText : "");
}
