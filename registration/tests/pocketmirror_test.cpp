// PocketMirror's application entries: the search, the file-name match and the two values
// written without terminating zeros.
#include <string>

#include "pocketmirror_bridge.h"
#include "registration_fixture.h"

namespace {

using regtest::ApplicationKey;
using regtest::ReadUserValueBytes;
using regtest::WriteApplicationEntry;

// The creator's four letters as one number, first letter in the highest byte: P is 0x50, A is 0x41
// and d is 0x64.
const long kCreatorPAdd = 0x50416464;

class PocketMirrorBridgeTest : public regtest::RegistrationTest {
 protected:
  void SetUp() override {
    RegistrationTest::SetUp();
    MakePc("4.1.4");  // clears every application entry
  }
  static CondRecord Record(const char* creator, const char* library) {
    CondRecord record = CondRecord();
    CopyText(record.creator, creator);
    CopyText(record.library, library);
    return record;
  }
  static std::string Found(const CondRecord& record) {
    char key[kPathSize] = "";
    return FindPilotApplicationKey(&record, key) ? std::string(key) : std::string("<none>");
  }
};

TEST_F(PocketMirrorBridgeTest, SearchStopsAtTheFirstMissingNumber) {
  CondRecord record = Record("PAdd", "C:\\PocketMirror XT\\AbMirrXT.dll");
  WriteApplicationEntry(0, "C:\\Palm\\AddrCond.dll", kCreatorPAdd);
  WriteApplicationEntry(1, "C:\\Palm\\DateCond.dll", kCreatorPAdd);
  // Number 2 is left out, so the search counts 0, 1 and ends there without seeing this match.
  // Filling the gap, even with an entry that does not match, lets it go on to 3.
  WriteApplicationEntry(3, "C:\\PocketMirror XT\\AbMirrXT.dll", kCreatorPAdd);
  EXPECT_EQ("<none>", Found(record));
  WriteApplicationEntry(2, "C:\\Palm\\TodoCond.dll", kCreatorPAdd);
  EXPECT_EQ(ApplicationKey(3), Found(record));
}

TEST_F(PocketMirrorBridgeTest, EntriesWithoutConduitOrWithCreatorZeroAreSkipped) {
  CondRecord record = Record("PAdd", "C:\\PocketMirror XT\\AbMirrXT.dll");
  // A null path leaves out the Conduit value. Unlike a missing number, an unusable entry does not
  // end the search: 0 to 2 are passed over and 3 is still found.
  WriteApplicationEntry(0, nullptr, kCreatorPAdd);
  WriteApplicationEntry(1, "C:\\PocketMirror XT\\AbMirrXT.dll", 0);
  WriteApplicationEntry(2, "C:\\PocketMirror XT\\AbMirrXT.dll", -1);  // no Creator value
  EXPECT_EQ("<none>", Found(record));
  // Any creator number other than 0 will do: it is not compared.
  WriteApplicationEntry(3, "C:\\PocketMirror XT\\AbMirrXT.dll", 0x64617465);
  EXPECT_EQ(ApplicationKey(3), Found(record));
}

TEST_F(PocketMirrorBridgeTest, FileNameMatchesInAnyLetterCaseAndDirectory) {
  WriteApplicationEntry(0, "D:\\Other\\ABMIRRXT.DLL", kCreatorPAdd);
  EXPECT_EQ(ApplicationKey(0), Found(Record("PAdd", "C:\\PocketMirror XT\\AbMirrXT.dll")));
  // The whole file name has to agree: neither a longer name with the same beginning nor one
  // differing in a single letter matches.
  EXPECT_EQ("<none>", Found(Record("PAdd", "C:\\PocketMirror XT\\AbMirrXT2.dll")));
  EXPECT_EQ("<none>", Found(Record("PAdd", "C:\\PocketMirror XT\\DbMirrXT.dll")));
  char key[kPathSize];
  EXPECT_EQ(0, FindPilotApplicationKey(nullptr, key));
  CondRecord record = Record("PAdd", "AbMirrXT.dll");
  EXPECT_EQ(0, FindPilotApplicationKey(&record, nullptr));
}

TEST_F(PocketMirrorBridgeTest, ValuesAreWrittenWithoutTerminatingZeros) {
  WriteApplicationEntry(0, "C:\\PocketMirror XT\\AbMirrXT.dll", kCreatorPAdd);
  WriteApplicationEntry(1, "C:\\PocketMirror XT\\DbMirrXT.dll", 0x64617465);
  // The directory differs from the one in entry 0, so the entry to update is chosen by file name
  // alone.
  CondRecord contacts = Record("PAdd", "E:\\PM\\AbMirrXT.dll");
  UpdatePocketMirrorSettings(&contacts);
  std::string module = ReadUserValueBytes(ApplicationKey(0), "UiModule");
  EXPECT_EQ(std::string("MirrXTUI.dll"), module);
  // The sizes prove that no zero was stored: with one, the values would be 13 and 11 bytes long.
  // The entry name is the first two letters of the library's file name followed by "Settings", so
  // 2 + 8 = 10.
  EXPECT_EQ(12u, module.size());
  std::string entry = ReadUserValueBytes(ApplicationKey(0), "UiEntry");
  EXPECT_EQ(std::string("AbSettings"), entry);
  EXPECT_EQ(10u, entry.size());
  // Nothing else in the entry changes; other entries are untouched.
  EXPECT_EQ(std::string("C:\\PocketMirror XT\\AbMirrXT.dll") + '\0',
            ReadUserValueBytes(ApplicationKey(0), "Conduit"));
  EXPECT_EQ("<absent>", ReadUserValueBytes(ApplicationKey(1), "UiModule"));

  // An older creator gets the older module.
  CondRecord calendar = Record("date", "DbMirrXT.dll");
  UpdatePocketMirrorSettings(&calendar);
  EXPECT_EQ("MirrorUI.dll", ReadUserValueBytes(ApplicationKey(1), "UiModule"));
  EXPECT_EQ("DbSettings", ReadUserValueBytes(ApplicationKey(1), "UiEntry"));
}

// The name before the dot is only "X", one letter short of two, so a blank goes in front and the
// value keeps its 10 characters.
TEST_F(PocketMirrorBridgeTest, OneLetterNameIsPaddedOnTheLeft) {
  WriteApplicationEntry(0, "C:\\X.dll", kCreatorPAdd);
  CondRecord record = Record("PAdd", "C:\\Mirror\\X.dll");
  UpdatePocketMirrorSettings(&record);
  EXPECT_EQ(" XSettings", ReadUserValueBytes(ApplicationKey(0), "UiEntry"));
}

TEST_F(PocketMirrorBridgeTest, NoMatchingEntryWritesNothing) {
  WriteApplicationEntry(0, "C:\\Palm\\AddrCond.dll", kCreatorPAdd);
  CondRecord record = Record("PAdd", "C:\\PocketMirror XT\\AbMirrXT.dll");
  UpdatePocketMirrorSettings(&record);
  // A null record is accepted and, like a record without a match, must leave the registry
  // unchanged; the checks below cover both calls.
  UpdatePocketMirrorSettings(nullptr);
  EXPECT_EQ("<absent>", ReadUserValueBytes(ApplicationKey(0), "UiModule"));
  EXPECT_EQ("<absent>", ReadUserValueBytes(ApplicationKey(0), "UiEntry"));
}

}  // namespace
