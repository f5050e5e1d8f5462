// The options page in process: its controls, "Save Settings" with the sequence and the
// Palm Desktop path, a settings file that cannot be written, and "Reload Settings".
#include <windows.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "page_test_support.h"
#include "program.h"
#include "pww_option_form.h"
#include "settings.h"

namespace {

using pagetest::ComboEntries;
using pagetest::Describe;
using pagetest::MessageBoxWatcher;
using pagetest::RectInParent;
using pagetest::SeenBox;

const char kSaved[] = "Application options saved successfully.";

class OptionPage : public ::testing::Test {
 protected:
  void TearDown() override { delete page_; }

  // The page as the frame makes it, from the settings record read at start-up.
  void Make(int syncSequence, const std::string& palmDir) {
    g_programSettings = ProgramSettings();
    g_programSettings.syncSequence = syncSequence;
    strcpy(g_programSettings.palmDesktopPath, palmDir.c_str());
    page_ = new PWWOptionForm(nullptr);
    RECT rect = {0, 0, 387, 260};
    ASSERT_EQ(1, page_->Create(parent_.get(), &rect, WS_VISIBLE, 0));
  }
  HWND Control(int id) const { return GetDlgItem(page_->Handle(), id); }
  HWND List() const { return Control(kOptionSequenceListId); }
  HWND PathBox() const { return Control(kOptionPathBoxId); }

  // "Save Settings" as the page's text button posts it; the boxes it showed.
  std::vector<SeenBox> Save() {
    MessageBoxWatcher watcher(page_->Handle());
    SendMessageA(page_->Handle(), WM_COMMAND, kOptionSaveId, 0);
    return watcher.Boxes();
  }
  void ExpectConfirmation(const std::vector<SeenBox>& boxes) {
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Information", boxes[0].caption);
    EXPECT_EQ(kSaved, boxes[0].text);
    EXPECT_TRUE(boxes[0].ownedByPage);
  }

  pagetest::SettingsFile settings_;
  pagetest::PageParent parent_;
  PWWOptionForm* page_ = nullptr;
};

TEST_F(OptionPage, ControlsAndTextButtonsAreWhereTheyBelong) {
  pagetest::CreationRecorder recorder;
  Make(0, "C:\\Palm");
  // As asked for at creation, in creation order.
  std::vector<pagetest::CreatedWindow> made = recorder.ChildrenOf(page_->Handle());
  ASSERT_EQ(2u, made.size());
  static const struct { const char* className; int id; DWORD style; int x, y, w, h; } kMade[] = {
      // Tab stops, both: the keyboard reaches them.
      {"COMBOBOX", kOptionSequenceListId,
       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | CBS_DROPDOWNLIST, 160, 130, 200, 100},
      {"EDIT", kOptionPathBoxId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
       160, 181, 200, 20},
  };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kMade[i].className);
    EXPECT_EQ(kMade[i].className, made[i].className);
    EXPECT_EQ(kMade[i].id, made[i].id);
    EXPECT_EQ(kMade[i].style, made[i].style);
    EXPECT_EQ(0u, made[i].exStyle);
    EXPECT_EQ(kMade[i].x, made[i].x);
    EXPECT_EQ(kMade[i].y, made[i].y);
    EXPECT_EQ(kMade[i].w, made[i].width);
    EXPECT_EQ(kMade[i].h, made[i].height);
  }
  EXPECT_EQ("Set Pairwell Options", pagetest::TextOf(page_->Handle()));

  // Creation order: the list first, then the path box.
  HWND first = GetWindow(page_->Handle(), GW_CHILD);
  ASSERT_EQ(List(), first);
  EXPECT_EQ(PathBox(), GetWindow(first, GW_HWNDNEXT));

  EXPECT_EQ("ComboBox", pagetest::ClassOf(List()));
  // A closed drop-down list is shorter than its 100 pixels.
  RECT listRect = RectInParent(List());
  EXPECT_EQ("160,130,360", Describe(listRect).substr(0, 11));
  LONG listStyle = GetWindowLongA(List(), GWL_STYLE);
  EXPECT_EQ(static_cast<LONG>(CBS_DROPDOWNLIST), listStyle & 3);
  EXPECT_TRUE(listStyle & WS_VISIBLE);
  EXPECT_EQ("Palm Desktop First|Microsoft Outlook First", ComboEntries(List()));

  EXPECT_EQ("Edit", pagetest::ClassOf(PathBox()));
  EXPECT_EQ("160,181,360,201", Describe(RectInParent(PathBox())));
  EXPECT_TRUE(GetWindowLongA(PathBox(), GWL_STYLE) & ES_AUTOHSCROLL);
  EXPECT_EQ("C:\\Palm", pagetest::TextOf(PathBox()));

  static const struct { int id; const char* label; const char* rect; } kButtons[] = {
      {kOptionSaveId, "Save Settings", "20,220,180,240"},
      {kOptionReloadId, "Reload Settings", "200,220,380,240"},
  };
  for (int i = 0; i < 2; ++i) {
    int position = -1;
    HotItem* item = nullptr;
    ASSERT_TRUE(page_->FindHotItem(kButtons[i].id, &position, &item));
    EXPECT_EQ(i, position);
    EXPECT_STREQ(kButtons[i].label, item->label);
    EXPECT_EQ(kButtons[i].rect, Describe(item->rect));
    EXPECT_EQ(1, item->enabled);
    EXPECT_EQ(0, item->reserved);
  }
}

// The record's SyncSequence picks the entry; Save writes the entry's value, "0" or "1".
TEST_F(OptionPage, SequenceShownAndSavedAsZeroOrOne) {
  static const struct { int stored; int shown; const char* saved; } kCases[] = {
      {0, 0, "0"}, {1, 1, "1"}, {5, 1, "1"}, {-2, 1, "1"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    Make(c.stored, "");
    EXPECT_EQ(c.shown, SendMessageA(List(), CB_GETCURSEL, 0, 0));
    ExpectConfirmation(Save());
    EXPECT_EQ(c.saved, settings_.Get(kOptionSection, "SyncSequence"));
    delete page_;
    page_ = nullptr;
  }
}

TEST_F(OptionPage, SavedChoiceIsTheListsAndNoSelectionCountsAsPalmDesktopFirst) {
  Make(0, "");
  SendMessageA(List(), CB_SETCURSEL, 1, 0);
  ExpectConfirmation(Save());
  EXPECT_EQ("1", settings_.Get(kOptionSection, "SyncSequence"));
  SendMessageA(List(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ExpectConfirmation(Save());
  EXPECT_EQ("0", settings_.Get(kOptionSection, "SyncSequence"));
  // The record in memory stays as read at start-up.
  EXPECT_EQ(0, g_programSettings.syncSequence);
}

TEST_F(OptionPage, ReloadLeavesTheUnsavedChoiceAndTheFileAlone) {
  Make(0, "C:\\Palm");
  SendMessageA(List(), CB_SETCURSEL, 1, 0);
  SetWindowTextA(PathBox(), "C:\\Elsewhere");
  MessageBoxWatcher watcher(page_->Handle());
  SendMessageA(page_->Handle(), WM_COMMAND, kOptionReloadId, 0);
  EXPECT_TRUE(watcher.Boxes().empty());
  EXPECT_EQ(1, SendMessageA(List(), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("C:\\Elsewhere", pagetest::TextOf(PathBox()));
  EXPECT_EQ("<absent>", settings_.Get(kOptionSection, "SyncSequence"));
}

// The path box: an edited existing folder becomes the override, an emptied box removes it,
// other text is refused with a message, an unchanged box writes nothing.
TEST_F(OptionPage, PathBoxStoresAnEditedFolderOnly) {
  std::string folder = pagetest::ProgramDir() + "Palm Elsewhere";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string file = pagetest::ProgramDir() + "not a folder.txt";
  HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(h);
  Make(0, "C:\\Palm");

  // Unchanged: only the sequence.
  ExpectConfirmation(Save());
  EXPECT_EQ("<absent>", settings_.Get(kPathSection, "PDPath"));
  EXPECT_EQ("0", settings_.Get(kOptionSection, "SyncSequence"));

  SetWindowTextA(PathBox(), folder.c_str());
  ExpectConfirmation(Save());
  EXPECT_EQ(folder, settings_.Get(kPathSection, "PDPath"));
  EXPECT_EQ("<absent>", settings_.Get(kOptionSection, "PDPath"));

  static const char* const kRefused[] = {"C:\\No Such Folder Here", "not a folder.txt",
                                         "   "};
  std::string refused[] = {kRefused[0], file, kRefused[2]};
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    SendMessageA(List(), CB_SETCURSEL, 1, 0);
    SetWindowTextA(PathBox(), text.c_str());
    std::vector<SeenBox> boxes = Save();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error", boxes[0].caption);
    EXPECT_EQ("\"" + text + "\" is not a folder. The Palm Desktop path was not saved.",
              boxes[0].text);
    EXPECT_TRUE(boxes[0].ownedByPage);
    EXPECT_EQ(folder, settings_.Get(kPathSection, "PDPath"));
    EXPECT_EQ("1", settings_.Get(kOptionSection, "SyncSequence"));  // written in every case
    SendMessageA(List(), CB_SETCURSEL, 0, 0);
    ExpectConfirmation([&] {
      SetWindowTextA(PathBox(), folder.c_str());  // stored already: unchanged now
      return Save();
    }());
  }

  SetWindowTextA(PathBox(), "");
  ExpectConfirmation(Save());
  EXPECT_EQ("<absent>", settings_.Get(kPathSection, "PDPath"));
  DeleteFileA(file.c_str());
  RemoveDirectoryA(folder.c_str());
}

// Typing stops where a path buffer ends.
TEST_F(OptionPage, PathBoxHoldsNoMoreThanAPath) {
  Make(0, "");
  EXPECT_EQ(259, SendMessageA(PathBox(), EM_GETLIMITTEXT, 0, 0));
}

// A folder where corvane.ini should be: nothing can be stored, and the page says so in
// place of the confirmation, naming the file and the setting.
TEST_F(OptionPage, FailedWriteIsReportedInPlaceOfTheConfirmation) {
  std::string folder = pagetest::ProgramDir() + "Palm Two";
  CreateDirectoryA(folder.c_str(), nullptr);
  settings_.MakeUnwritable();
  Make(1, "C:\\Palm");
  std::vector<SeenBox> boxes = Save();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Error", boxes[0].caption);
  EXPECT_EQ("Could not save the setting SyncSequence to " + settings_.Path() + ".",
            boxes[0].text);
  EXPECT_TRUE(boxes[0].ownedByPage);

  SetWindowTextA(PathBox(), folder.c_str());
  boxes = Save();
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ("Could not save the setting PDPath to " + settings_.Path() + ".", boxes[1].text);
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
