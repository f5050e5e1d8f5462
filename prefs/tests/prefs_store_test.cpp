// PWXMLUtil's write path: storing pairs, the file it leaves, and failed or unreadable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pwxml_util.h"
#include "vx_lw_xml_util.h"
#include "xml_test_support.h"

namespace {

// Stores sync pairs through PWXMLUtil and checks the file left on disk, as raw bytes, as a dumped
// tree or by reading the pairs back. The fixture class gives each test a scratch folder with its
// own pwxuser.xml, absent until a test writes it, and its helpers open that file anew on each
// call. The later tests compare one batch save with eight single stores. Failure cases check that
// the old file survives and that an unreadable one is kept as ".bad".
std::string Fixture(const char* name) { return std::string(PW_PREFS_TEST_DATA) + name; }

// Get, Store and Tree each work on a fresh document, so a value passes from one step to the next
// only through the file.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // A failed ASSERT leaves only this helper; the calling test goes on.
  void CopyFixture(const char* name) {
    ASSERT_TRUE(xmltest::WriteFile(path_, xmltest::ReadFile(Fixture(name))));
  }
  SyncPair Get(int32_t user, const char* creator, const char* target) {
    PWXMLUtil prefs(path_.c_str());
    SyncPair pair = {-5, -5};
    EXPECT_TRUE(prefs.GetSyncPair(user, creator, target, &pair));
    return pair;
  }
  // `t` is the temporary type and `p` the permanent one.
  bool Store(int32_t user, const char* creator, const char* target, int32_t t, int32_t p) {
    PWXMLUtil prefs(path_.c_str());
    SyncPair pair = {t, p};
    return prefs.StoreSyncPair(user, creator, target, &pair);
  }
  // Loads with VxLwXMLUtil directly, so the check does not depend on PWXMLUtil's lookups and also
  // proves that the saved file parses.
  std::string Tree() {
    VxLwXMLUtil doc;
    EXPECT_EQ(doc.Load(path_.c_str()), kVxOk);
    return xmltest::DumpChildren(doc.Root());
  }

  // Must stay declared before path_, whose initialiser uses it.
  xmltest::ScratchDir dir_{"prefs-store"};
  std::string path_ = dir_.Path("pwxuser.xml");
};

TEST_F(StoreTest, FirstStoreCreatesTheFile) {
  EXPECT_TRUE(Store(7, "PTod", "OutlookDuo", 1, 1));  // the default: nothing to write
  EXPECT_FALSE(xmltest::Exists(path_));
  EXPECT_TRUE(Store(7, "PTod", "OutlookDuo", 0, 0));
  // Compared byte for byte: each element starts with CRLF and one tab per level, even the first,
  // and an element holding text stays on one line.
  EXPECT_EQ(xmltest::ReadFile(path_),
            "\r\n<root>"
            "\r\n\t<alluser>"
            "\r\n\t\t<user id=\"7\">"
            "\r\n\t\t\t<sync creator=\"PTod\" product=\"OutlookDuo\">"
            "\r\n\t\t\t\t<temp>FastSync</temp>"
            "\r\n\t\t\t\t<perm>FastSync</perm>"
            "\r\n\t\t\t</sync>"
            "\r\n\t\t</user>"
            "\r\n\t</alluser>"
            "\r\n</root>");
  SyncPair pair = Get(7, "PTod", "OutlookDuo");
  EXPECT_EQ(pair.temporary, 0);
  EXPECT_EQ(pair.permanent, 0);
}

TEST_F(StoreTest, EveryModeStoresAndReadsBack) {
  // 1 comes last so that it has an entry to remove, the one left by 6. In first place it would
  // find nothing to do.
  const int32_t modes[] = {0, 2, 3, 6, 1};
  for (int32_t m : modes) {
    ASSERT_TRUE(Store(3, "PMem", "PalmDesktopDuo", m, m));
    SyncPair pair = Get(3, "PMem", "PalmDesktopDuo");
    EXPECT_EQ(pair.temporary, m);
    EXPECT_EQ(pair.permanent, m);
  }
}

TEST_F(StoreTest, StoringAgainReplacesTheTexts) {
  CopyFixture("modes.xml");
  // The fixture holds (1, 3) for this entry, so both halves change.
  ASSERT_TRUE(Store(7, "PTod", "OutlookDuo", 2, 6));
  SyncPair pair = Get(7, "PTod", "OutlookDuo");
  EXPECT_EQ(pair.temporary, 2);
  EXPECT_EQ(pair.permanent, 6);
  EXPECT_NE(Tree().find("sync[creator=\"PTod\" product=\"OutlookDuo\"](temp{HHToPC},"
                        "perm{DoNothing})"),
            std::string::npos);
}

TEST_F(StoreTest, DefaultRemovesExactlyThatEntry) {
  CopyFixture("modes.xml");
  std::string before = Tree();
  ASSERT_TRUE(Store(7, "PTod", "PalmDesktopDuo", 1, 1));
  // The comma after the entry goes with it, because the dump separates siblings by commas; the
  // entry must therefore have a sibling behind it in the fixture.
  std::string removed = "sync[creator=\"PTod\" product=\"PalmDesktopDuo\"](temp{FastSync},"
                        "perm{FastSync}),";
  std::string expected = before;
  // If the fixture lost this entry, find would give npos and erase would throw, so the test cannot
  // pass by accident.
  expected.erase(expected.find(removed), removed.size());
  EXPECT_EQ(Tree(), expected);
}

TEST_F(StoreTest, EmptiedParentsStay) {
  ASSERT_TRUE(Store(7, "PTod", "OutlookDuo", 3, 3));
  ASSERT_TRUE(Store(7, "PTod", "OutlookDuo", 1, 1));
  // Only the sync element is deleted; its user and alluser remain although nothing is left in
  // them.
  EXPECT_EQ(Tree(), "root(alluser(user[id=\"7\"]))");
}

TEST_F(StoreTest, UnknownContentIsKept) {
  CopyFixture("modes.xml");
  ASSERT_TRUE(Store(11, "PTod", "OutlookDuo", 3, 3));  // only the first root counts
  std::string tree = Tree();
  // Position 0 shows that the comment and the foreign element ahead of the first root kept their
  // places.
  EXPECT_EQ(tree.find("<!--written by hand for the tests-->,other,root("), 0u);
  EXPECT_NE(tree.find("<!--a note-->,extra{kept}"), std::string::npos);
  // The new user is the last in the first root: the four closing brackets end sync, user, alluser
  // and root, and the second root follows.
  EXPECT_NE(tree.find("user[id=\"11\"](sync[creator=\"PTod\" product=\"OutlookDuo\"]"
                      "(temp{PCToHH},perm{PCToHH})))),root("),
            std::string::npos);
}

TEST_F(StoreTest, SyncWithoutProductGetsANewEntryBesideIt) {
  CopyFixture("modes.xml");
  ASSERT_TRUE(Store(7, "PMem", "OutlookDuo", 0, 0));
  // The entry without a product matches no target key, so it must come through with its DoNothing
  // texts.
  EXPECT_NE(Tree().find("sync[creator=\"PMem\"](temp{DoNothing},perm{DoNothing}),"),
            std::string::npos);
  // The new entry goes behind the user's last child, here the unknown element.
  EXPECT_NE(Tree().find("extra{kept},sync[creator=\"PMem\" product=\"OutlookDuo\"]"
                        "(temp{FastSync},perm{FastSync})"),
            std::string::npos);
  EXPECT_EQ(Get(7, "PMem", "OutlookDuo").permanent, 0);
}

TEST_F(StoreTest, OnlyTheFirstOfTwoUsersWithOneIdChanges) {
  CopyFixture("modes.xml");
  ASSERT_TRUE(Store(9, "PTod", "OutlookDuo", 3, 3));
  // Lookups stop at the first match, so the second user 9 keeps FastSync.
  EXPECT_NE(Tree().find("user[id=\"9\"](sync[creator=\"PTod\" product=\"OutlookDuo\"]"
                        "(temp{PCToHH},perm{PCToHH})),user[id=\"9\"](sync[creator=\"PTod\" "
                        "product=\"OutlookDuo\"](temp{FastSync},perm{FastSync}))"),
            std::string::npos);
}

TEST_F(StoreTest, HighBitUserIdsAreSignedDecimal) {
  // The smallest int32_t gives the longest ID text, 11 characters with its sign.
  const int32_t lowest = static_cast<int32_t>(0x80000000u);
  ASSERT_TRUE(Store(lowest, "PDat", "OutlookDuo", 2, 2));
  EXPECT_EQ(Tree().find("root(alluser(user[id=\"-2147483648\"]"), 0u);
  EXPECT_EQ(Get(lowest, "PDat", "OutlookDuo").permanent, 2);
  // Differs from the stored ID only in sign and value bits, and must still read as the default.
  EXPECT_EQ(Get(0x7FFFFFFF, "PDat", "OutlookDuo").permanent, 1);
}

TEST_F(StoreTest, UnknownModeStoresAnEmptyTextThatReadsAsFast) {
  ASSERT_TRUE(Store(7, "PTod", "OutlookDuo", 5, 5));
  // 5 has no name, so the element is written with an empty text and its end tag falls on a line of
  // its own. What is read back is no known name either, hence 0.
  EXPECT_NE(xmltest::ReadFile(path_).find("\r\n\t\t\t\t<perm>\r\n\t\t\t\t</perm>"),
            std::string::npos);
  SyncPair pair = Get(7, "PTod", "OutlookDuo");
  EXPECT_EQ(pair.temporary, 0);
  EXPECT_EQ(pair.permanent, 0);
}

TEST_F(StoreTest, BadArguments) {
  PWXMLUtil prefs(path_.c_str());
  SyncPair pair = {0, 0};
  EXPECT_FALSE(prefs.StoreSyncPair(7, "", "OutlookDuo", &pair));
  EXPECT_FALSE(prefs.StoreSyncPair(7, "PTod", nullptr, &pair));
  EXPECT_FALSE(prefs.StoreSyncPair(7, "PTod", "OutlookDuo", nullptr));
  // Refused arguments end the call before any save, so no file appears.
  EXPECT_FALSE(xmltest::Exists(path_));
}

TEST_F(StoreTest, DeletingWithoutStoringWritesNothing) {
  CopyFixture("modes.xml");
  std::string before = xmltest::ReadFile(path_);
  {
    // The inner block ends the object's life before the file is compared; user 40 and its entry
    // existed only in memory.
    PWXMLUtil prefs(path_.c_str());
    ASSERT_NE(prefs.FindSyncElement(40, "PTod", "OutlookDuo", true), nullptr);
  }
  EXPECT_EQ(xmltest::ReadFile(path_), before);
}

// A save that fails leaves the old file as it was and reports it.
TEST_F(StoreTest, FailedSaveKeepsTheOldFileAndReturnsFalse) {
  CopyFixture("modes.xml");
  std::string before = xmltest::ReadFile(path_);
  std::error_code ec;
  ASSERT_TRUE(std::filesystem::create_directory(path_ + ".tmp", ec));  // blocks the new file
  EXPECT_FALSE(Store(7, "PTod", "OutlookDuo", 6, 6));
  // This entry has to exist in the fixture: removing one that is absent changes nothing, skips the
  // save and returns true.
  EXPECT_FALSE(Store(7, "PTod", "PalmDesktopDuo", 1, 1));  // the removal saves too
  EXPECT_EQ(xmltest::ReadFile(path_), before);
}

TEST_F(StoreTest, FileInAMissingFolderCannotBeStored) {
  // The save does not create folders, so the store reports failure.
  path_ = dir_.Path("missing/pwxuser.xml");
  EXPECT_FALSE(Store(7, "PTod", "OutlookDuo", 0, 0));
}

// An unreadable file is kept as pwxuser.xml.bad before the first store replaces it.
TEST_F(StoreTest, UnreadableFileIsKeptAsBad) {
  const std::string damaged = "<root><alluser><user id=\"7\"><sync creator=\"PTod\"";
  ASSERT_TRUE(xmltest::WriteFile(path_, damaged));
  // An earlier ".bad" is put there to show when it is left alone and when it is overwritten.
  ASSERT_TRUE(xmltest::WriteFile(path_ + ".bad", "an older one"));

  // The unreadable file gave an empty document, so the default finds no entry, and neither the
  // save nor the copy before it runs.
  EXPECT_TRUE(Store(7, "PTod", "OutlookDuo", 1, 1));  // nothing to store: nothing touched
  EXPECT_EQ(xmltest::ReadFile(path_), damaged);
  EXPECT_EQ(xmltest::ReadFile(path_ + ".bad"), "an older one");

  {
    PWXMLUtil prefs(path_.c_str());
    SyncPair pair = {3, 3};
    EXPECT_TRUE(prefs.StoreSyncPair(7, "PTod", "OutlookDuo", &pair));
    EXPECT_EQ(xmltest::ReadFile(path_ + ".bad"), damaged);
    // Uses the same object on purpose: the first save cleared unreadable_. If it stayed set, this
    // store would copy the new, valid file over the damaged one in ".bad".
    EXPECT_TRUE(prefs.StoreSyncPair(7, "PDat", "OutlookDuo", &pair));  // kept only once
  }
  EXPECT_EQ(xmltest::ReadFile(path_ + ".bad"), damaged);
  EXPECT_EQ(Tree(),
            "root(alluser(user[id=\"7\"](sync[creator=\"PTod\" product=\"OutlookDuo\"]"
            "(temp{PCToHH},perm{PCToHH}),sync[creator=\"PDat\" product=\"OutlookDuo\"]"
            "(temp{PCToHH},perm{PCToHH}))))");
  EXPECT_TRUE(Store(7, "PMem", "OutlookDuo", 0, 0));  // the file reads now: .bad stays
  EXPECT_EQ(xmltest::ReadFile(path_ + ".bad"), damaged);
}

TEST_F(StoreTest, MissingFileLeavesNoBadCopy) {
  ASSERT_TRUE(Store(7, "PTod", "OutlookDuo", 0, 0));
  EXPECT_FALSE(xmltest::Exists(path_ + ".bad"));
}

// --- one save for a user's eight pairs ------------------------------------------------------

const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
// The order of both lists fixes the meaning of a cell: cell / 2 picks the creator and cell % 2 the
// target, so cell 5 is PTod with OutlookDuo.
const char* const kTargets[] = {"PalmDesktopDuo", "OutlookDuo"};

// The eight entries of one user in the sync mode page's order, the types given per cell.
std::vector<SyncPairEntry> EightEntries(const int32_t (&types)[8]) {
  std::vector<SyncPairEntry> entries;
  for (int cell = 0; cell < 8; ++cell) {
    // Both halves get the same type. The entries hold pointers to the literals above, which
    // outlive the returned vector.
    entries.push_back({kCreators[cell / 2], kTargets[cell % 2], {types[cell], types[cell]}});
  }
  return entries;
}

// One starting file and the eight types stored over it, in cell order. The types must be ones with
// a name, since the test reads them back and an unnamed one would return as 0.
struct BatchCase {
  const char* name;
  const char* fixture;  // "" no file; "!" a file that is not XML
  int32_t user;
  int32_t types[8];
};

// modes.xml has users 7 (with entries the page removes or replaces), a high-bit user, two
// users 9, comments and unknown elements.
const BatchCase kBatchCases[] = {
    {"user7_mixed", "modes.xml", 7, {1, 0, 3, 1, 1, 2, 6, 1}},
    {"user7_all_default", "modes.xml", 7, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"user9_first_of_two", "modes.xml", 9, {0, 1, 1, 1, 1, 3, 1, 1}},
    {"new_user", "modes.xml", 12, {2, 2, 1, 6, 0, 1, 3, 3}},
    {"high_bit_user", "modes.xml", -2147483000, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"no_file", "", 4, {1, 0, 1, 1, 1, 1, 1, 6}},
    {"no_file_all_default", "", 4, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"not_xml", "!", 4, {3, 1, 1, 1, 1, 1, 1, 1}},
    {"not_xml_all_default", "!", 4, {1, 1, 1, 1, 1, 1, 1, 1}},
};

// Cut inside a tag, so loading it is a syntax error and the first changing store has to keep it as
// ".bad".
const char kNotXml[] = "this is not <xml";

class StoreBatchTest : public StoreTest {
 protected:
  // Lays out the case's file at `path`.
  void Prepare(const BatchCase& c, const std::string& path) {
    // With an error code, removing a file that is not there does not throw. The ".bad" copy goes
    // too, or the one from the previous case would be compared again.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + ".bad", ec);
    if (std::string(c.fixture) == "!") {
      ASSERT_TRUE(xmltest::WriteFile(path, kNotXml));
    } else if (*c.fixture) {
      ASSERT_TRUE(xmltest::WriteFile(path, xmltest::ReadFile(Fixture(c.fixture))));
    }
  }
  std::string Contents(const std::string& path) {
    // The marker makes two absent files compare equal, yet keeps an absent file apart from an
    // empty one.
    return xmltest::Exists(path) ? xmltest::ReadFile(path) : std::string("(none)");
  }
};

TEST_F(StoreBatchTest, OneSaveLeavesTheFileThatEightStoresLeave) {
  const std::string single = dir_.Path("single.xml");
  const std::string batch = dir_.Path("batch.xml");
  for (const BatchCase& c : kBatchCases) {
    SCOPED_TRACE(c.name);
    Prepare(c, single);
    Prepare(c, batch);
    std::vector<SyncPairEntry> entries = EightEntries(c.types);
    {
      // One object does all eight stores, saving after each that changes something, while the
      // batch saves at most once. For "not_xml" only the first cell changes anything, so both ways
      // save once.
      PWXMLUtil prefs(single.c_str());
      for (const SyncPairEntry& e : entries)
        EXPECT_TRUE(prefs.StoreSyncPair(c.user, e.creator, e.targetKey, &e.pair));
    }
    {
      PWXMLUtil prefs(batch.c_str());
      EXPECT_TRUE(prefs.StoreSyncPairs(c.user, entries.data(), 8));
    }
    EXPECT_EQ(Contents(single), Contents(batch));
    // The damaged file must be kept in the same cases: "not_xml" leaves a copy both ways,
    // "not_xml_all_default" leaves none because nothing is saved.
    EXPECT_EQ(Contents(single + ".bad"), Contents(batch + ".bad"));
    // And the user reads back what was stored.
    PWXMLUtil prefs(batch.c_str());
    for (int cell = 0; cell < 8; ++cell) {
      SyncPair pair = {-5, -5};
      ASSERT_TRUE(prefs.GetSyncPair(c.user, kCreators[cell / 2], kTargets[cell % 2], &pair));
      EXPECT_EQ(c.types[cell], pair.permanent) << cell;
      EXPECT_EQ(c.types[cell], pair.temporary) << cell;
    }
  }
}

TEST_F(StoreBatchTest, FailedSaveKeepsTheOldFileAndReturnsFalse) {
  CopyFixture("modes.xml");
  std::string before = xmltest::ReadFile(path_);
  std::error_code ec;
  ASSERT_TRUE(std::filesystem::create_directory(path_ + ".tmp", ec));  // blocks the new file
  // A pair other than (1, 1) counts as a change even when the same texts are already stored, so
  // the batch is sure to try the save.
  const int32_t types[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<SyncPairEntry> entries = EightEntries(types);
  PWXMLUtil prefs(path_.c_str());
  EXPECT_FALSE(prefs.StoreSyncPairs(7, entries.data(), 8));
  EXPECT_EQ(xmltest::ReadFile(path_), before);
}

TEST_F(StoreBatchTest, AnEntryWithoutKeysFailsButTheOthersAreStored) {
  // The bad entry stands first, to show that the loop goes on past it.
  SyncPairEntry entries[] = {{"PTod", "", {0, 0}}, {"PMem", "OutlookDuo", {3, 3}}};
  {
    PWXMLUtil prefs(path_.c_str());
    // False reports the refused entry although the save itself worked.
    EXPECT_FALSE(prefs.StoreSyncPairs(7, entries, 2));
    EXPECT_FALSE(prefs.StoreSyncPairs(7, nullptr, 2));
  }
  // Read from the file, so the good entry was saved and not just applied in memory.
  EXPECT_EQ(Get(7, "PMem", "OutlookDuo").permanent, 3);
}

}  // namespace
