// corvane.ini readers and writers against a real private-profile file beside this program.
#include "settings.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "settings_snapshot.h"
#include "test_support.h"

namespace {

// Readers are tested by planting raw text in corvane.ini and writers by looking at the raw text
// they leave, so the stored form is checked and not just a round trip. The tests pin down the
// defaults, the inverted SyncDisable key, the two separate PDPath entries, and what happens when
// the file cannot be written or a text is too long for its buffer.
class Settings : public ::testing::Test {
 protected:
  pwtest::ProgramSettingsFile file_;
};

TEST_F(Settings, PathIsBesideThisModule) {
  char path[kPathSize];
  ASSERT_TRUE(GetSettingsFilePath(path));
  EXPECT_EQ(pwtest::ProgramDir() + "corvane.ini", path);
  EXPECT_FALSE(GetSettingsFilePath(nullptr));
}

TEST_F(Settings, MissingFileReadsDefaults) {
  EXPECT_EQ(0, ReadSyncSequence());
  EXPECT_EQ(kVendorPalm, ReadSyncMode());
  EXPECT_TRUE(ReadSyncEnabled());
  EXPECT_FALSE(ReadBackupEnabled());
  EXPECT_FALSE(ReadDetailLogEnabled());

  ProgramSettings settings;
  // Filling the record with 'x' shows that every field checked below is set by the reader, even
  // without a file.
  memset(&settings, 'x', sizeof settings);
  // A missing file still counts as success; 0 is returned for a null record.
  EXPECT_EQ(1, ReadProgramSettings(&settings));
  EXPECT_STREQ("", settings.palmDesktopPath);
  EXPECT_STREQ("", settings.outlookConduitPath);
  EXPECT_EQ(0, settings.activeForm);
  EXPECT_EQ(0, settings.syncSequence);
  EXPECT_EQ(1, settings.firstRun);
  EXPECT_EQ(0, ReadProgramSettings(nullptr));
}

// Stored text and what each reader makes of it.
struct StoredValue {
  const char* key;
  const char* text;
  // What all five readers return while only this key is stored. A row therefore also shows that
  // the key leaves the others at their defaults: 0, 1, true, false, false.
  int syncSequence, syncMode;
  bool enabled, backup, detail;
};

TEST_F(Settings, ReadersInterpretStoredValues) {
  static const StoredValue kCases[] = {
      {"SyncMode", "7", 0, 7, true, false, false},  // kept as 7; users treat it as Palm's
      {"SyncMode", "3", 0, 3, true, false, false},
      {"SyncMode", "0", 0, 0, true, false, false},
      {"SyncSequence", "2", 2, 1, true, false, false},
      {"SyncDisable", "2", 0, 1, false, false, false},
      {"SyncDisable", "0", 0, 1, true, false, false},
      {"BackupEnable", "1", 0, 1, true, true, false},
      {"BackupEnable", "2", 0, 1, true, false, false},  // only exactly 1 backs up
      {"EnableDetailLog", "2", 0, 1, true, false, true},
      {"EnableDetailLog", "0", 0, 1, true, false, false},
  };
  for (const StoredValue& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    file_.Set(kOptionSection, c.key, c.text);
    EXPECT_EQ(c.syncSequence, ReadSyncSequence());
    EXPECT_EQ(c.syncMode, ReadSyncMode());
    EXPECT_EQ(c.enabled, ReadSyncEnabled());
    EXPECT_EQ(c.backup, ReadBackupEnabled());
    EXPECT_EQ(c.detail, ReadDetailLogEnabled());
    // A null text deletes the key; otherwise it would still be there for the next row and upset
    // its defaults.
    WritePrivateProfileStringA(kOptionSection, c.key, nullptr, file_.Path().c_str());
  }
}

// How many backups are kept: plain digits from 1 to 99, anything else 10; the same through
// the snapshot a HotSync reads the file with.
TEST_F(Settings, BackupKeepTakesOnlyOneToNinetyNine) {
  static const struct { const char* text; int kept; } kCases[] = {
      {nullptr, 10}, {"1", 1}, {"99", 99}, {"5", 5}, {" 7 ", 7}, {"07", 7}, {"0", 10},
      {"100", 10}, {"abc", 10}, {"5abc", 10}, {"-3", 10}, {"0x10", 10}, {"", 10},
      {"99999999999999999999", 10}, {"\"12\"", 12},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text ? c.text : "<absent>");
    WritePrivateProfileStringA(kOptionSection, "BackupKeep", c.text, file_.Path().c_str());
    EXPECT_EQ(c.kept, ReadBackupKeep());
    SettingsSnapshot snapshot;
    EXPECT_EQ(c.kept, ReadBackupKeep());
  }
}

TEST_F(Settings, WritersStoreTheirTexts) {
  WriteSyncSequence(true);
  EXPECT_EQ("1", file_.Get(kOptionSection, "SyncSequence"));
  WriteSyncSequence(false);  // back again: "0", the key stays
  EXPECT_EQ("0", file_.Get(kOptionSection, "SyncSequence"));

  // Just 2 and 3 are stored as they are, and any other vendor here becomes "1". The reader has no
  // such limit: a 7 already in the file is returned as 7.
  static const struct { int vendor; const char* text; } kVendors[] = {
      {2, "2"}, {3, "3"}, {1, "1"}, {0, "1"}, {7, "1"}, {-3, "1"}};
  for (const auto& v : kVendors) {
    WriteSyncMode(v.vendor);
    EXPECT_EQ(v.text, file_.Get(kOptionSection, "SyncMode")) << v.vendor;
  }

  WriteSyncEnabled(false);
  // The key has the opposite sense of the function: enabled false is stored as SyncDisable "1",
  // enabled true as "0".
  EXPECT_EQ("1", file_.Get(kOptionSection, "SyncDisable"));
  EXPECT_FALSE(ReadSyncEnabled());
  WriteSyncEnabled(true);
  EXPECT_EQ("0", file_.Get(kOptionSection, "SyncDisable"));

  WriteBackupEnabled(true);
  EXPECT_EQ("1", file_.Get(kOptionSection, "BackupEnable"));
  WriteBackupEnabled(false);
  EXPECT_EQ("0", file_.Get(kOptionSection, "BackupEnable"));

  WriteDetailLogEnabled(true);
  EXPECT_EQ("1", file_.Get(kOptionSection, "EnableDetailLog"));
  EXPECT_TRUE(ReadDetailLogEnabled());
}

// The override that discovery reads; removing it leaves discovery to Palm Desktop's own
// registration.
TEST_F(Settings, PalmDesktopOverrideIsStoredAndRemoved) {
  EXPECT_TRUE(WritePalmDesktopOverride("C:\\Palm Here"));
  EXPECT_EQ("C:\\Palm Here", file_.Get(kPathSection, "PDPath"));
  // The option section has a PDPath of its own, read by ReadProgramSettings; the override must not
  // land there.
  EXPECT_EQ("<absent>", file_.Get(kOptionSection, "PDPath"));
  EXPECT_TRUE(WritePalmDesktopOverride(""));
  EXPECT_EQ("<absent>", file_.Get(kPathSection, "PDPath"));
  EXPECT_TRUE(WritePalmDesktopOverride(nullptr));  // nothing to remove: still fine
  EXPECT_EQ("<absent>", file_.Get(kPathSection, "PDPath"));
}

// A folder where the file should be: nothing can be stored, and every writer says so.
TEST_F(Settings, WritersReportAFileThatCannotBeWritten) {
  DeleteFileA(file_.Path().c_str());
  // A folder under the file's name makes every write fail whatever rights the tests run with.
  ASSERT_TRUE(CreateDirectoryA(file_.Path().c_str(), nullptr));
  EXPECT_FALSE(WriteSyncSequence(true));
  EXPECT_FALSE(WriteSyncMode(2));
  EXPECT_FALSE(WriteSyncEnabled(false));
  EXPECT_FALSE(WriteBackupEnabled(true));
  EXPECT_FALSE(WriteDetailLogEnabled(true));
  EXPECT_FALSE(WritePalmDesktopOverride("C:\\Palm"));
  // Removing the override fails as well, although there is no entry to remove: success depends on
  // the file, not on the key.
  EXPECT_FALSE(WritePalmDesktopOverride(""));
  EXPECT_EQ(0, ReadSyncSequence());  // unreadable: the defaults
  EXPECT_EQ(kVendorPalm, ReadSyncMode());
  // DeleteFileA does not remove folders, so the test has to clear away the one it made.
  RemoveDirectoryA(file_.Path().c_str());
}

TEST_F(Settings, ProgramRecordReadsItsOwnSection) {
  file_.Set(kOptionSection, "PDPath", "C:\\Option\\Palm");
  file_.Set(kOptionSection, "PMPath", "C:\\Option\\PM");
  file_.Set(kOptionSection, "ActiveForm", "3");
  file_.Set(kOptionSection, "SyncSequence", "1");
  file_.Set(kOptionSection, "FirstRun", "0");
  // Differs from the PDPath in the option section, so a reader that took the wrong section would
  // be noticed.
  file_.Set(kPathSection, "PDPath", "C:\\Override");  // the other PDPath, not read here

  ProgramSettings settings;
  ASSERT_EQ(1, ReadProgramSettings(&settings));
  EXPECT_STREQ("C:\\Option\\Palm", settings.palmDesktopPath);
  EXPECT_STREQ("C:\\Option\\PM", settings.outlookConduitPath);
  EXPECT_EQ(3, settings.activeForm);
  EXPECT_EQ(1, settings.syncSequence);
  EXPECT_EQ(0, settings.firstRun);
}

TEST_F(Settings, LongTextIsCutToItsBuffer) {
  std::string longText(400, 'p');
  file_.Set(kPathSection, "PMXTPath", longText);
  // Eight bytes more than the reader may use, filled with 'z' to show any write beyond kPathSize.
  char value[kPathSize + 8];
  memset(value, 'z', sizeof value);
  ReadSettingText(kPathSection, "PMXTPath", value);
  // Of the 400 characters 259 remain, and the terminator takes the last of the 260 bytes.
  EXPECT_EQ(std::string(kPathSize - 1, 'p'), value);
  EXPECT_EQ('z', value[kPathSize]);  // nothing beyond the 260 bytes

  // The buffer still holds the long text, so the empty string shows that a missing key clears it.
  ReadSettingText(kPathSection, "Absent", value);
  EXPECT_STREQ("", value);
  ReadSettingText(kPathSection, "PMXTPath", nullptr);  // no buffer: nothing happens
}

}  // namespace
