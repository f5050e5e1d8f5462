// The advanced options page in process: its controls and what they show of corvane.ini,
// the vendor list and the switches written at once, failed writes, "View Log" without a
// log, and the PocketMirror tool's path.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "log_viewer.h"
#include "page_test_support.h"
#include "pocketmirror_tool.h"
#include "pww_adv_option_form.h"
#include "settings.h"

namespace {

using pagetest::Describe;
using pagetest::MessageBoxWatcher;
using pagetest::RectInParent;
using pagetest::SeenBox;

// Drives a real page window inside a parent window and checks it from both sides: what its
// controls show and what reaches the settings file. A test stores keys through settings_, calls
// Make so that a new page reads them, sends the messages a user's click or pick would cause, and
// reads the file back with Option. A message box would hold up the sending call, so where one may
// appear a MessageBoxWatcher is set up before the click and asked for its boxes afterwards. The
// last test needs no window and checks path building alone.
class AdvancedPage : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the page goes while its parent window
  // still exists. A test that never called Make deletes null, which does nothing.
  void TearDown() override { delete page_; }
  void Make() {
    // Tests call Make again after changing a key, since a new page is what picks up the stored
    // values. The old one goes first, so GetDlgItem never searches two pages.
    delete page_;
    page_ = new PWWAdvOptionForm(nullptr);
    RECT rect = {0, 0, 387, 260};
    ASSERT_EQ(1, page_->Create(parent_.get(), &rect, WS_VISIBLE, 0));
  }
  HWND Control(int id) const { return GetDlgItem(page_->Handle(), id); }
  bool Checked(int id) const {
    return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // The selected entry, counted from 0, or CB_ERR (-1) when nothing is selected.
  LRESULT Vendor() const { return SendMessageA(Control(kAdvancedVendorListId), CB_GETCURSEL, 0, 0); }
  // A user's pick: the selection moves, then the list tells its parent.
  void PickVendor(int entry, WORD notification = CBN_SELCHANGE) {
    HWND list = Control(kAdvancedVendorListId);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // CB_SETCURSEL sends no notification of its own, so the page would not hear of the pick
    // without this message. SendMessageA returns after the page has handled it, and the file can
    // be read at once.
    SendMessageA(page_->Handle(), WM_COMMAND, MAKEWPARAM(kAdvancedVendorListId, notification),
                 reinterpret_cast<LPARAM>(list));
  }
  std::string Option(const char* key) const { return settings_.Get(kOptionSection, key); }

  pagetest::SettingsFile settings_;
  pagetest::PageParent parent_;
  // Owned; replaced by Make and freed in TearDown.
  PWWAdvOptionForm* page_ = nullptr;
};

// What the finished control must show. An exStyle of 0 is not checked, and rect is only the
// beginning of "left,top,right,bottom", so a case may leave the bottom out.
struct ControlCase {
  int id;
  const char* className;
  const char* caption;
  DWORD exStyle;
  DWORD style;
  const char* rect;
};

TEST_F(AdvancedPage, ControlsAreCreatedInOrderWithTheirLooks) {
  pagetest::CreationRecorder recorder;
  Make();
  // As asked for at creation (Wine drops WS_EX_CLIENTEDGE from a combo box afterwards).
  static const struct { const char* className; int id; const char* text; DWORD exStyle;
                        DWORD style; int x, y, w, h; } kMade[] = {
      {"COMBOBOX", kAdvancedVendorListId, "", WS_EX_CLIENTEDGE, CBS_DROPDOWNLIST, 140, 70, 180,
       100},
      {"BUTTON", kAdvancedDisableBoxId, "Disable Pairwell Synchronization", WS_EX_TRANSPARENT,
       WS_BORDER | BS_CHECKBOX, 10, 105, 240, 22},
      {"BUTTON", kAdvancedBackupBoxId, "Backup Palm Desktop Data Before Synchronization",
       WS_EX_TRANSPARENT, WS_BORDER | BS_CHECKBOX, 10, 200, 320, 22},
      {"BUTTON", kAdvancedDetailLogBoxId, "Enable detail HotSync log", WS_EX_TRANSPARENT,
       WS_BORDER | BS_CHECKBOX, 10, 140, 180, 22},
      {"BUTTON", kAdvancedViewLogId, "&View Log", 0, BS_FLAT, 200, 140, 80, 22},
      {"BUTTON", kAdvancedPocketMirrorId, "&Configure Chapura PocketMirror XT", 0, BS_FLAT, 10,
       170, 240, 22},
      {"BUTTON", kAdvancedRestoreId, "Restore Backup...", 0, BS_FLAT, 10, 232, 150, 22},
  };
  std::vector<pagetest::CreatedWindow> made = recorder.ChildrenOf(page_->Handle());
  ASSERT_EQ(7u, made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(kMade[i].id);
    EXPECT_EQ(kMade[i].className, made[i].className);
    EXPECT_EQ(kMade[i].id, made[i].id);
    EXPECT_EQ(kMade[i].text, made[i].text);
    EXPECT_EQ(kMade[i].exStyle, made[i].exStyle);
    EXPECT_EQ(kMade[i].style | WS_CHILD | WS_VISIBLE, made[i].style);
    EXPECT_EQ(kMade[i].x, made[i].x);
    EXPECT_EQ(kMade[i].y, made[i].y);
    EXPECT_EQ(kMade[i].w, made[i].width);
    EXPECT_EQ(kMade[i].h, made[i].height);
  }
  EXPECT_EQ("Set Advanced Options", pagetest::TextOf(page_->Handle()));
  static const ControlCase kControls[] = {
      {kAdvancedVendorListId, "ComboBox", "", 0, CBS_DROPDOWNLIST, "140,70,320"},
      {kAdvancedDisableBoxId, "Button", "Disable Pairwell Synchronization", WS_EX_TRANSPARENT,
       WS_BORDER | BS_CHECKBOX, "10,105,250,127"},
      {kAdvancedBackupBoxId, "Button", "Backup Palm Desktop Data Before Synchronization",
       WS_EX_TRANSPARENT, WS_BORDER | BS_CHECKBOX, "10,200,330,222"},
      {kAdvancedDetailLogBoxId, "Button", "Enable detail HotSync log", WS_EX_TRANSPARENT,
       WS_BORDER | BS_CHECKBOX, "10,140,190,162"},
      {kAdvancedViewLogId, "Button", "&View Log", 0, BS_FLAT, "200,140,280,162"},
      {kAdvancedPocketMirrorId, "Button", "&Configure Chapura PocketMirror XT", 0, BS_FLAT,
       "10,170,250,192"},
      {kAdvancedRestoreId, "Button", "Restore Backup...", 0, BS_FLAT, "10,232,160,254"},
  };
  HWND child = GetWindow(page_->Handle(), GW_CHILD);
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.caption);
    ASSERT_EQ(Control(c.id), child);
    EXPECT_EQ(c.className, pagetest::ClassOf(child));
    // A drop-down list's text is its selected entry.
    if (c.id != kAdvancedVendorListId) {
      EXPECT_EQ(c.caption, pagetest::TextOf(child));
    }
    LONG style = GetWindowLongA(child, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG>(c.style | WS_CHILD | WS_VISIBLE),
              style & static_cast<LONG>(c.style | WS_CHILD | WS_VISIBLE));
    if (c.exStyle) {
      EXPECT_TRUE(GetWindowLongA(child, GWL_EXSTYLE) & c.exStyle);
    }
    std::string rect = Describe(RectInParent(child));
    EXPECT_EQ(c.rect, rect.substr(0, strlen(c.rect)));
    child = GetWindow(child, GW_HWNDNEXT);
  }
  // Plain check boxes: the page, not the control, sets the check.
  LONG style = GetWindowLongA(Control(kAdvancedDisableBoxId), GWL_STYLE);
  EXPECT_EQ(static_cast<LONG>(BS_CHECKBOX), style & BS_TYPEMASK);
  EXPECT_EQ("Palm Outlook Conduit|Chapura PocketMirror|CompanionLink",
            pagetest::ComboEntries(Control(kAdvancedVendorListId)));
}

TEST_F(AdvancedPage, VendorListShowsTheStoredVendor) {
  // Stored 1 to 3 select entries 0 to 2, so "3" gives 2. Anything else falls back to entry 0.
  static const struct { const char* stored; LRESULT entry; } kCases[] = {
      {nullptr, 0}, {"0", 0}, {"1", 0}, {"2", 1}, {"3", 2}, {"4", 0}, {"-1", 0}, {"x", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    // The absent case writes nothing and so must stay first; after another case the file would
    // still hold that one's value.
    if (c.stored) settings_.Set(kOptionSection, "SyncMode", c.stored);
    Make();
    EXPECT_EQ(c.entry, Vendor());
  }
}

TEST_F(AdvancedPage, SwitchesShowTheirKeys) {
  // SyncDisable and EnableDetailLog count as on for 2 and 3 as well as 1, while BackupEnable does
  // not.
  static const struct { const char* key; const char* stored; int id; bool checked; } kCases[] = {
      {"SyncDisable", nullptr, kAdvancedDisableBoxId, false},
      {"SyncDisable", "1", kAdvancedDisableBoxId, true},
      {"SyncDisable", "2", kAdvancedDisableBoxId, true},
      {"SyncDisable", "0", kAdvancedDisableBoxId, false},
      {"BackupEnable", nullptr, kAdvancedBackupBoxId, false},
      {"BackupEnable", "1", kAdvancedBackupBoxId, true},
      {"BackupEnable", "2", kAdvancedBackupBoxId, false},  // exactly 1 backs up
      {"EnableDetailLog", nullptr, kAdvancedDetailLogBoxId, false},
      {"EnableDetailLog", "3", kAdvancedDetailLogBoxId, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + "=" + (c.stored ? c.stored : "absent"));
    settings_.Set(kOptionSection, c.key, c.stored ? c.stored : "");
    // A null value makes this call delete the key, so the case finds it absent even if an earlier
    // one stored it.
    if (!c.stored) WritePrivateProfileStringA(kOptionSection, c.key, nullptr, settings_.Path().c_str());
    Make();
    EXPECT_EQ(c.checked, Checked(c.id));
  }
}

TEST_F(AdvancedPage, VendorPickWritesOneTwoOrThree) {
  // Starting from a value outside 1 to 3 shows that a pick replaces it. The picks end on entry 0,
  // so the "1" left behind differs from what the ignored picks below would write.
  settings_.Set(kOptionSection, "SyncMode", "4");
  Make();
  static const struct { int entry; const char* stored; } kPicks[] = {
      {1, "2"}, {2, "3"}, {0, "1"}};
  for (const auto& p : kPicks) {
    PickVendor(p.entry);
    EXPECT_EQ(p.stored, Option("SyncMode"));
  }
  // Only a selection change counts; without a selection nothing is written.
  PickVendor(2, CBN_DROPDOWN);
  // Taken for a pick, entry 2 would have stored "3".
  EXPECT_EQ("1", Option("SyncMode"));
  // An entry of -1 clears the selection, and the page is still told of a change. Writing entry + 1
  // unchecked would store "0".
  PickVendor(-1);
  EXPECT_EQ("1", Option("SyncMode"));
}

// Each click turns the box over and writes it; two clicks leave the key as it was.
TEST_F(AdvancedPage, ClickTurnsTheSwitchAndWritesIt) {
  // A click writes the opposite of what the box shows, not of the stored text: BackupEnable=2
  // shows unchecked, so the clicks write "1" and then "0".
  static const struct { const char* key; const char* stored; int id; const char* first;
                        const char* second; } kCases[] = {
      {"SyncDisable", "1", kAdvancedDisableBoxId, "0", "1"},
      {"SyncDisable", nullptr, kAdvancedDisableBoxId, "1", "0"},
      {"BackupEnable", "2", kAdvancedBackupBoxId, "1", "0"},
      {"BackupEnable", "1", kAdvancedBackupBoxId, "0", "1"},
      {"EnableDetailLog", "0", kAdvancedDetailLogBoxId, "1", "0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + "=" + (c.stored ? c.stored : "absent"));
    WritePrivateProfileStringA(kOptionSection, c.key, c.stored, settings_.Path().c_str());
    Make();
    bool before = Checked(c.id);
    MessageBoxWatcher watcher(page_->Handle());
    SendMessageA(Control(c.id), BM_CLICK, 0, 0);
    EXPECT_EQ(c.first, Option(c.key));
    EXPECT_EQ(!before, Checked(c.id));
    SendMessageA(Control(c.id), BM_CLICK, 0, 0);
    EXPECT_EQ(c.second, Option(c.key));
    EXPECT_EQ(before, Checked(c.id));
    EXPECT_TRUE(watcher.Boxes().empty());
  }
}

TEST_F(AdvancedPage, FailedWritesAreReportedAndTheStoredStateShown) {
  Make();
  // Done after Make, so the page opens normally with every switch off, and each click below tries
  // to turn one on.
  settings_.MakeUnwritable();
  static const struct { int id; const char* key; } kSwitches[] = {
      {kAdvancedDisableBoxId, "SyncDisable"},
      {kAdvancedDetailLogBoxId, "EnableDetailLog"},
      {kAdvancedBackupBoxId, "BackupEnable"},
  };
  for (const auto& s : kSwitches) {
    SCOPED_TRACE(s.key);
    // A new watcher for each switch, so that one box per click can be counted.
    MessageBoxWatcher watcher(page_->Handle());
    SendMessageA(Control(s.id), BM_CLICK, 0, 0);
    std::vector<SeenBox> boxes = watcher.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error", boxes[0].caption);
    EXPECT_EQ(std::string("Could not save the setting ") + s.key + " to " + settings_.Path() +
                  ".",
              boxes[0].text);
    EXPECT_TRUE(boxes[0].ownedByPage);
    EXPECT_FALSE(Checked(s.id));  // the defaults are what the dispatcher reads
  }
  MessageBoxWatcher watcher(page_->Handle());
  PickVendor(2);
  std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Could not save the setting SyncMode to " + settings_.Path() + ".", boxes[0].text);
  // PickVendor had already moved the list to entry 2, so the page must put it back after the
  // failed write.
  EXPECT_EQ(0, Vendor());
}

TEST_F(AdvancedPage, PocketMirrorButtonNeedsPocketMirror) {
  Make();
  EXPECT_FALSE(IsWindowEnabled(Control(kAdvancedPocketMirrorId)));
  settings_.Set(kPathSection, "PMXTPath", "C:\\PocketMirror XT");
  Make();
  // The test creates no such folder; the stored path is enough to enable the button.
  EXPECT_TRUE(IsWindowEnabled(Control(kAdvancedPocketMirrorId)));
  EXPECT_TRUE(IsWindowEnabled(Control(kAdvancedViewLogId)));
}

// Found when the page was made, gone when the button is pressed: nothing is started and
// nothing waits.
TEST_F(AdvancedPage, PocketMirrorGoneByTheClickStartsNothing) {
  settings_.Set(kPathSection, "PMXTPath", pagetest::ProgramDir() + "PocketMirror XT");
  Make();
  ASSERT_TRUE(IsWindowEnabled(Control(kAdvancedPocketMirrorId)));
  // The button stays enabled because the page is not made again, so the click itself has to look
  // the path up anew.
  WritePrivateProfileStringA(kPathSection, "PMXTPath", nullptr, settings_.Path().c_str());
  MessageBoxWatcher watcher(page_->Handle());
  SendMessageA(Control(kAdvancedPocketMirrorId), BM_CLICK, 0, 0);
  EXPECT_TRUE(watcher.Boxes().empty());
  EXPECT_TRUE(IsWindow(page_->Handle()));
}

TEST_F(AdvancedPage, ViewLogWithoutALogOnlyShowsTheMessage) {
  std::string log = pagetest::ProgramDir() + "pwlinkex.log";
  // Clears a log left by an earlier run, which would be opened instead and would also block the
  // folder created below.
  DeleteFileA(log.c_str());
  Make();
  MessageBoxWatcher watcher(page_->Handle());
  SendMessageA(Control(kAdvancedViewLogId), BM_CLICK, 0, 0);
  std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Information", boxes[0].caption);
  EXPECT_EQ("No Pairwell Ex log found.", boxes[0].text);
  EXPECT_TRUE(boxes[0].ownedByPage);

  // A folder of that name is no log either.
  CreateDirectoryA(log.c_str(), nullptr);
  MessageBoxWatcher again(page_->Handle());
  SendMessageA(Control(kAdvancedViewLogId), BM_CLICK, 0, 0);
  // An EXPECT, so that a failure still reaches the folder's removal and later tests don't meet it.
  EXPECT_EQ(1u, again.Boxes().size());
  RemoveDirectoryA(log.c_str());
}

// The log was there when checked and is gone when the shell looks.
TEST_F(AdvancedPage, LogThatVanishedBeforeTheOpenGetsTheMessage) {
  Make();
  MessageBoxWatcher watcher(page_->Handle());
  // Called directly to pass over the button's own check. The folder in the path is missing too,
  // and that must give the same message as a missing file.
  OpenLogFile(page_->Handle(), (pagetest::ProgramDir() + "vanished\\pwlinkex.log").c_str());
  std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("No Pairwell Ex log found.", boxes[0].text);
}

TEST(PocketMirrorToolPath, QuotedFileAndWorkingDirectoryBesidePocketMirror) {
  char file[kPathSize];
  char directory[kPathSize];
  ASSERT_TRUE(BuildPocketMirrorToolPath("C:\\Chapura\\PocketMirror XT", file, directory));
  // The quotes keep the spaces in the path from splitting it when it is run; the directory below
  // goes without them. The ".." steps out of PocketMirror's folder to its neighbour.
  EXPECT_STREQ("\"C:\\Chapura\\PocketMirror XT\\..\\Conduit Manager\\CCmgr.exe\"", file);
  EXPECT_STREQ("C:\\Chapura\\PocketMirror XT\\..\\Conduit Manager\\", directory);

  // 259 characters fit a buffer; the tool's path beside them does not.
  std::string longDir = "C:\\" + std::string(230, 'd');
  // The folder has 3 + 230 = 233 characters. With 20 for the way to the tool's folder, 9 for its
  // name and 2 quotes the file needs 264.
  EXPECT_FALSE(BuildPocketMirrorToolPath(longDir.c_str(), file, directory));
  EXPECT_STREQ("", file);
  // The directory alone, 233 + 20 = 253 characters, would have fitted, yet a failure empties both
  // buffers, so no caller can use one without the other.
  EXPECT_STREQ("", directory);
  EXPECT_FALSE(BuildPocketMirrorToolPath(nullptr, file, directory));
}

}  // namespace
