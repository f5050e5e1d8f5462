// PWWOptionForm: the sequence list, the Palm Desktop path box, "Save Settings" and "Reload
// Settings", and the page's explanatory text.
#include "pww_option_form.h"

#include <string.h>

#include "page_host.h"
#include "program.h"
#include "settings.h"
#include "settings_messages.h"
#include "ux_colors.h"
#include "ux_fonts.h"
#include "ux_scale.h"

// Builds the options page and stores its two settings. OnCreate fills a drop-down list and an edit
// box from g_programSettings; OnCommand then either saves what they show or has the host detect
// the conduit states again. shownPath_ links creation and saving: it holds the path last put into
// the box or stored from it, so an unedited path is not written. Saving relies on OnCreate having
// run, because the control handles are null before that.
const char kOptionsPageTitle[] = "Set Pairwell Options";

namespace {

// The order is part of the stored meaning: entry 0 saves false and entry 1 saves true through the
// index > 0 test in SaveSettings.
const char* const kSequenceEntries[] = {"Palm Desktop First", "Microsoft Outlook First"};

const PageButton kButtons[2] = {
    {"Save Settings", kOptionSaveId, {20, 220, 180, 240}},
    {"Reload Settings", kOptionReloadId, {200, 220, 380, 240}},
};

struct TextRow {
  const char* text;
  RECT rect;
};

// The rectangles overlap on purpose of spacing: text is centred vertically, so the rows sit around
// y = 52, 73 and 94, 21 pixels apart.
const TextRow kExplanation[] = {
    {"Generally, Pairwell Ex can find Palm Desktop by itself. ", {10, 40, 400, 64}},
    {"However, sometimes they were not properly installed. ", {10, 58, 400, 88}},
    {" You may set the path information in this form.", {10, 76, 400, 112}},
};

const TextRow kLabels[] = {
    {"Sync. Sequence: ", {20, 130, 150, 150}},
    {"Palm Desktop Path: ", {20, 180, 150, 200}},
};

const char kSavedText[] = "Application options saved successfully.";
const char kSyncSequenceKey[] = "SyncSequence";
const char kPalmDesktopPathKey[] = "PDPath";

const UINT kTextFormat = DT_SINGLELINE | DT_LEFT | DT_VCENTER;

// The two controls' places; the sequence list's height includes the drop-down part.
const ControlPlace kSequenceListPlace = {160, 130, 200, 100};
const ControlPlace kPathBoxPlace = {160, 181, 200, 20};

bool IsExistingFolder(const char* path) {
  // The failure value has all bits set, so the directory bit alone would accept a missing path.
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

PWWOptionForm::PWWOptionForm(PageHost* host)
    : PWWForm(host), pathBox_(nullptr), sequenceList_(nullptr) {
  memset(buttons_, 0, sizeof(buttons_));
  shownPath_[0] = '\0';
}

LRESULT PWWOptionForm::OnCreate(WPARAM, LPARAM) {
  // The title names the window for accessibility tools (and for anyone driving the UI).
  SetWindowTextA(hwnd_, kOptionsPageTitle);

  sequenceList_ = CreatePageControl(hwnd_, 0, "COMBOBOX", "", WS_BORDER | CBS_DROPDOWNLIST,
                                    kOptionSequenceListId, kSequenceListPlace);
  for (const char* entry : kSequenceEntries) {
    SendMessageA(sequenceList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  SendMessageA(sequenceList_, CB_SETCURSEL, g_programSettings.syncSequence != 0 ? 1 : 0, 0);

  pathBox_ = CreatePageControl(hwnd_, 0, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL,
                               kOptionPathBoxId, kPathBoxPlace);
  // Paths live in 260-byte buffers: a longer text could only be stored cut.
  SendMessageA(pathBox_, EM_LIMITTEXT, kPathSize - 1, 0);
  CopyText(shownPath_, g_programSettings.palmDesktopPath);
  SetWindowTextA(pathBox_, shownPath_);

  AddButtons(kButtons, buttons_, 2);
  return 0;
}

void PWWOptionForm::OnScaleChanged() {
  PlaceControl(sequenceList_, kSequenceListPlace);
  PlaceControl(pathBox_, kPathBoxPlace);
}

LRESULT PWWOptionForm::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kOptionSaveId:
      SaveSettings();
      break;
    case kOptionReloadId:
      // Detection only: the page's own controls keep what the user picked.
      if (host_) host_->RefreshConduitStates();
      break;
    default:
      break;
  }
  return 0;
}

// The two settings are stored independently: a rejected path does not undo a sequence already
// written.
void PWWOptionForm::SaveSettings() {
  // No selection (CB_ERR) counts as Palm Desktop first.
  LRESULT index = SendMessageA(sequenceList_, CB_GETCURSEL, 0, 0);
  bool problem = false;
  if (!WriteSyncSequence(index > 0)) {
    ShowSettingWriteFailure(hwnd_, kSyncSequenceKey);
    problem = true;
  }
  if (!SavePalmDesktopPath()) problem = true;
  // The confirmation would claim what did not happen.
  if (!problem) MessageBoxA(hwnd_, kSavedText, kPageInformationCaption, MB_OK | MB_ICONINFORMATION);
}

// The comparison is case-sensitive, so changing only the case counts as an edit. Empty text skips
// the folder check and is stored as an empty override.
bool PWWOptionForm::SavePalmDesktopPath() {
  char text[kPathSize] = "";
  GetWindowTextA(pathBox_, text, kPathSize);
  if (strcmp(text, shownPath_) == 0) return true;
  if (text[0] && !IsExistingFolder(text)) {
    ShowNotAFolder(hwnd_, text);
    return false;
  }
  if (!WritePalmDesktopOverride(text)) {
    ShowSettingWriteFailure(hwnd_, kPalmDesktopPathKey);
    return false;
  }
  // Updated only after a successful write, so a failed one is tried again at the next save.
  CopyText(shownPath_, text);
  return true;
}

LRESULT PWWOptionForm::OnPaint(HDC hdc) {
  PagePainter painter(this, hdc, kOptionsPageTitle);
  HDC dc = painter.Dc();
  {
    SelectGuard font(dc, FontBody);
    SetTextColor(dc, kTextWhite);
    for (const TextRow& row : kExplanation) {
      RECT r = ScaleRect(row.rect);
      DrawTextA(dc, row.text, -1, &r, kTextFormat);
    }
  }
  DrawButtons(dc, buttons_, 2);
  {
    SelectGuard font(dc, FontBold);
    SetTextColor(dc, kHoverYellow);
    for (const TextRow& row : kLabels) {
      RECT r = ScaleRect(row.rect);
      DrawTextA(dc, row.text, -1, &r, kTextFormat);
    }
  }
  return 0;
}
