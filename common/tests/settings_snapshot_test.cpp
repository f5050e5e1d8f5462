// corvane.ini read once: every answer of the snapshot compared with the platform's own
// private-profile reading of the same file, over texts that trip parsers up.
#include "settings_snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "settings.h"
#include "test_support.h"

namespace {

// Most expectations here are not fixed values: the same file is read through the Windows profile
// functions and through a SettingsSnapshot, and the two answers must agree. A snapshot reads the
// file when it is constructed, so each test writes the file first and creates the snapshot after.
// While it lives, a snapshot is also in force for the readers of settings.h, and the last test
// follows that through nested scopes.
class SettingsSnapshotTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) const { ASSERT_TRUE(pwtest::WriteFileText(file_.Path(), text)); }

  // The snapshot's answer and the platform's for one key, with a default that no value in
  // the cases equals.
  void ExpectSameInteger(const SettingsSnapshot& snapshot, const char* section,
                         const char* key) const {
    const int kDefault = -7;
    // The platform returns an unsigned number; the cast brings negative ones back, so that
    // 4294967284 compares as -12.
    int platform = static_cast<int>(GetPrivateProfileIntA(section, key, kDefault, file_.Path().c_str()));
    EXPECT_EQ(platform, snapshot.Integer(section, key, kDefault)) << "[" << section << "] " << key;
  }
  void ExpectSameText(const SettingsSnapshot& snapshot, const char* section, const char* key,
                      size_t capacity = kPathSize) const {
    // The capacity passed in must not exceed kPathSize, the size of both buffers.
    char platform[kPathSize];
    GetPrivateProfileStringA(section, key, "", platform, static_cast<DWORD>(capacity),
                             file_.Path().c_str());
    char mine[kPathSize];
    // Both sides use an empty default, so a missing key and an empty value look alike in this
    // comparison.
    snapshot.Text(section, key, mine, capacity);
    EXPECT_STREQ(platform, mine) << "[" << section << "] " << key << " in " << capacity;
  }

  pwtest::ProgramSettingsFile file_;
};

// One file per case; every key below is asked for in both sections.
struct ProfileCase {
  const char* name;
  const char* text;
};

const char* const kKeys[] = {"SyncMode", "SyncSequence", "BackupEnable", "PDPath", "Other"};
// The third name repeats the first in lower case, so every file is also asked with a section name
// whose case differs.
const char* const kSections[] = {"PWWOption", "Path", "pwwoption"};

TEST_F(SettingsSnapshotTest, AnswersAsThePlatformDoesForTrickyTexts) {
  // No expected values are listed, since the platform supplies them. 4294967297 is 2^32 + 1, one
  // of two numbers beyond 32 bits. In the control character case the literal is split because a
  // hexadecimal escape takes every hex digit that follows: "\x015" would be a single character,
  // not the byte 1 and then a '5'.
  static const ProfileCase kCases[] = {
      {"plain", "[PWWOption]\r\nSyncMode=2\r\nSyncSequence=1\r\n[Path]\r\nPDPath=C:\\Palm\r\n"},
      {"blank before the value", "[PWWOption]\r\nSyncMode= 1\r\n"},
      {"plus sign", "[PWWOption]\r\nSyncMode=+1\r\n"},
      {"minus zero", "[PWWOption]\r\nSyncMode=-0\r\n"},
      {"negative", "[PWWOption]\r\nSyncMode=-12\r\n"},
      {"digits then a letter", "[PWWOption]\r\nSyncMode=1x\r\n"},
      {"no value", "[PWWOption]\r\nSyncMode=\r\n"},
      {"blanks only", "[PWWOption]\r\nSyncMode=   \r\n"},
      {"letters only", "[PWWOption]\r\nSyncMode=abc\r\n"},
      {"hexadecimal", "[PWWOption]\r\nSyncMode=0x10\r\nSyncSequence=0X10\r\n"},
      {"octal and binary prefixes", "[PWWOption]\r\nSyncMode=0o17\r\nSyncSequence=0b101\r\n"},
      {"leading zeros", "[PWWOption]\r\nSyncMode=007\r\n"},
      {"too large", "[PWWOption]\r\nSyncMode=99999999999\r\nSyncSequence=4294967297\r\n"},
      {"longer than the platform reads",
       "[PWWOption]\r\nSyncMode=1234567890123456789012345678901234567\r\n"},
      {"tab around the value", "[PWWOption]\r\nSyncMode=\t3\t\r\n"},
      {"tab inside", "[PWWOption]\r\nSyncMode=3\t4\r\n"},
      {"double quotes", "[PWWOption]\r\nSyncMode=\"2\"\r\n[Path]\r\nPDPath=\"C:\\Palm Desktop\"\r\n"},
      {"single quotes", "[PWWOption]\r\nSyncMode='3'\r\n[Path]\r\nPDPath='C:\\P'\r\n"},
      {"unpaired quote", "[PWWOption]\r\nSyncMode=\"2\r\n[Path]\r\nPDPath=\"C:\\P\r\n"},
      {"lone quote", "[PWWOption]\r\nSyncMode=\"\r\n[Path]\r\nPDPath='\r\n"},
      {"mixed quotes", "[PWWOption]\r\nSyncMode=\"2'\r\n[Path]\r\nPDPath='C:\\P\"\r\n"},
      {"key in another case", "[PWWOption]\r\nsyncmode=2\r\nSYNCSEQUENCE=1\r\n"},
      {"section in another case", "[pwwOPTION]\r\nSyncMode=2\r\n[PATH]\r\nPDPath=C:\\P\r\n"},
      {"key twice", "[PWWOption]\r\nSyncMode=2\r\nSyncMode=3\r\n"},
      {"blanks before =", "[PWWOption]\r\nSyncMode   =2\r\n  SyncSequence\t= 1\r\n"},
      {"blanks inside the key", "[PWWOption]\r\nSync Mode=2\r\n"},
      {"section twice, key in the second",
       "[PWWOption]\r\nSyncMode=2\r\n[Path]\r\nPDPath=C:\\A\r\n[PWWOption]\r\nSyncSequence=1\r\n"
       "[Path]\r\nPDPath=C:\\B\r\nOther=5\r\n"},
      {"line without =", "[PWWOption]\r\nSyncMode\r\nSyncSequence=1\r\n[Path]\r\nPDPath\r\n"},
      {"comment line", "[PWWOption]\r\n;SyncMode=2\r\nSyncSequence=1 ; note\r\n"},
      {"blanks around the section name", "[ PWWOption ]\r\nSyncMode=2\r\n[Path] tail\r\nPDPath=C:\\P\r\n"},
      {"unclosed section header", "[PWWOption\r\nSyncMode=2\r\n"},
      {"keys before any section", "SyncMode=2\r\n[PWWOption]\r\nSyncSequence=1\r\n"},
      {"bare line ends", "[PWWOption]\nSyncMode=2\rSyncSequence=1\n\n[Path]\rPDPath=C:\\P"},
      {"no line end at the end", "[PWWOption]\r\nSyncMode=3"},
      {"blank lines and indentation", "\r\n   [PWWOption]   \r\n\r\n\t SyncMode = 2 \r\n"},
      {"equals inside the value", "[PWWOption]\r\nSyncMode==2\r\n[Path]\r\nPDPath=a=b\r\n"},
      {"empty key", "[PWWOption]\r\n=2\r\nSyncMode=1\r\n"},
      {"end-of-file mark", "[PWWOption]\r\nSyncMode=2\x1a\r\n"},
      {"control character before digits", "[PWWOption]\r\nSyncMode=\x01" "5\r\n"},
      {"empty file", ""},
  };
  // Three section names times five keys give 15 questions per file, each asked as a number and as
  // text, including keys the file does not hold.
  for (const ProfileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Write(c.text);
    SettingsSnapshot snapshot;
    for (const char* section : kSections) {
      for (const char* key : kKeys) {
        ExpectSameInteger(snapshot, section, key);
        ExpectSameText(snapshot, section, key);
      }
    }
  }
}

TEST_F(SettingsSnapshotTest, TextIsCutAsThePlatformCutsIt) {
  Write("[Path]\r\nPDPath=" + std::string(300, 'p') + "\r\nPMXTPath=\"abcdef\"\r\n");
  SettingsSnapshot snapshot;
  // Capacity counts the terminator. The value inside the quotes has 6 characters, so 6 cuts it to
  // 5, 7 holds it exactly and 8 leaves a byte over; 1 has room for the terminator alone. The
  // 300-character PDPath is cut even at kPathSize.
  for (size_t capacity : {size_t{1}, size_t{2}, size_t{5}, size_t{6}, size_t{7}, size_t{8},
                          size_t{kPathSize}}) {
    ExpectSameText(snapshot, "Path", "PDPath", capacity);
    ExpectSameText(snapshot, "Path", "PMXTPath", capacity);
  }
}

TEST_F(SettingsSnapshotTest, FileWithAByteOrderMarkIsLeftToThePlatform) {
  Write("\xEF\xBB\xBF[PWWOption]\r\nSyncMode=2\r\n");
  // Only agreement is required here; whether the platform recognizes the section behind the mark
  // is left open.
  SettingsSnapshot utf8;
  ExpectSameInteger(utf8, "PWWOption", "SyncMode");

  // UTF-16 little-endian with its mark: "[PWWOption]\r\nSyncMode=3\r\n".
  std::string text = "\xFF\xFE";
  // For these ASCII characters the UTF-16 little-endian form is the character's byte followed by a
  // zero byte.
  for (char c : std::string("[PWWOption]\r\nSyncMode=3\r\n[Path]\r\nPDPath=C:\\U\r\n")) {
    text += c;
    text += '\0';
  }
  Write(text);
  SettingsSnapshot utf16;
  ExpectSameInteger(utf16, "PWWOption", "SyncMode");
  ExpectSameText(utf16, "Path", "PDPath");
  // Agreement alone would also hold if both sides returned the default. The fixed 3, against a
  // default of 1, shows that the file was really decoded.
  EXPECT_EQ(3, utf16.Integer("PWWOption", "SyncMode", 1));
}

TEST_F(SettingsSnapshotTest, MissingFileReadsAsDefaults) {
  DeleteFileA(file_.Path().c_str());
  SettingsSnapshot snapshot;
  EXPECT_EQ(4, snapshot.Integer("PWWOption", "SyncMode", 4));
  // Starts out non-empty, so the empty result below has to be written by Text.
  char text[8] = "x";
  snapshot.Text("Path", "PDPath", text, sizeof text);
  EXPECT_STREQ("", text);
}

// The readers of settings.h take their answers from the snapshot in force: the file is read
// once, and a change to it is seen by the next snapshot, not by this one.
TEST_F(SettingsSnapshotTest, ReadersAnswerFromTheSnapshotInForce) {
  file_.Set(kOptionSection, "SyncMode", "2");
  file_.Set(kOptionSection, "BackupEnable", "1");
  file_.Set(kPathSection, "PDPath", "C:\\First");
  {
    SettingsSnapshot snapshot;
    // Constructing the snapshot is enough to put it in force; there is no separate call.
    EXPECT_EQ(&snapshot, SettingsSnapshot::InForce());
    // These writes reach the file while the snapshot is alive, so the old values read below can
    // only come from its copy.
    file_.Set(kOptionSection, "SyncMode", "3");
    file_.Set(kPathSection, "PDPath", "C:\\Second");
    EXPECT_EQ(2, ReadSyncMode());
    EXPECT_TRUE(ReadBackupEnabled());
    char path[kPathSize];
    ReadSettingText(kPathSection, "PDPath", path);
    EXPECT_STREQ("C:\\First", path);
    {
      SettingsSnapshot inner;  // a second reading sees the change; the first comes back after
      EXPECT_EQ(3, ReadSyncMode());
    }
    // The end of the inner scope puts the outer snapshot back in force, with its old 2 although
    // the file says 3. This relies on snapshots ending in the reverse order of their creation, as
    // nested scopes ensure.
    EXPECT_EQ(2, ReadSyncMode());
  }
  EXPECT_EQ(nullptr, SettingsSnapshot::InForce());
  // With no snapshot in force the reader goes to the file itself and finds the 3.
  EXPECT_EQ(3, ReadSyncMode());
}

}  // namespace
