// PWXMLUtil's read path, linked without the XML writer as the dispatchers link it.
#include <gtest/gtest.h>

#include <string>

#include "pwxml_util.h"
#include "vx_lw_xml_util.h"
#include "xml_test_support.h"

namespace {

// Checks what PWXMLUtil returns for the fixture modes.xml, for damaged or absent files and for a
// document built in memory. A table of cases drives GetSyncPair, one test per row; the other tests
// cover the mode names and the element lookups directly. Nothing here saves a document, so the
// fixture can be opened in place. The file name is appended as it is, so PW_PREFS_TEST_DATA has to
// end with its separator.
std::string Fixture(const char* name) { return std::string(PW_PREFS_TEST_DATA) + name; }

// One lookup in modes.xml and the pair it must give. `what` also becomes the test's name, so it
// must stay unique once its punctuation is replaced.
struct PairCase {
  const char* what;
  int32_t user;
  const char* creator;
  const char* target;
  int32_t temporary;
  int32_t permanent;
};

// Rows that match no entry expect the default (1, 1). The ones close to a stored key, such as
// "outlookduo", show that a near match is not accepted.
const PairCase kPairCases[] = {
    {"both halves stored", 7, "PTod", "PalmDesktopDuo", 0, 0},
    {"halves differ", 7, "PTod", "OutlookDuo", 1, 3},
    {"lower-case name reads as fast, missing temp stays full", 7, "PDat", "PalmDesktopDuo", 1, 0},
    {"empty text reads as fast", 7, "PDat", "OutlookDuo", 0, 2},
    {"sync without product is never matched", 7, "PMem", "OutlookDuo", 1, 1},
    {"attribute order does not matter", 7, "PAdd", "OutlookDuo", 2, 3},
    {"mode text cut to 20 bytes; trimmed text", 7, "PAdd", "PalmDesktopDuo", 0, 1},
    {"user id with the high bit set", -2147483000, "PAdd", "OutlookDuo", 6, 6},
    {"first of two users with one id", 9, "PTod", "OutlookDuo", 2, 2},
    {"only the first root element counts", 11, "PTod", "OutlookDuo", 1, 1},
    {"unknown user", 8, "PTod", "OutlookDuo", 1, 1},
    {"unknown creator", 7, "PXyz", "OutlookDuo", 1, 1},
    {"target key compared exactly", 7, "PTod", "outlookduo", 1, 1},
};

class GetSyncPairTest : public testing::TestWithParam<PairCase> {};

TEST_P(GetSyncPairTest, ReadsTheStoredPair) {
  const PairCase& c = GetParam();
  PWXMLUtil prefs(Fixture("modes.xml").c_str());
  // -5 is no sync type, so a half that GetSyncPair failed to write would show.
  SyncPair pair = {-5, -5};
  EXPECT_TRUE(prefs.GetSyncPair(c.user, c.creator, c.target, &pair));
  EXPECT_EQ(pair.temporary, c.temporary);
  EXPECT_EQ(pair.permanent, c.permanent);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetSyncPairTest, testing::ValuesIn(kPairCases),
                         [](const testing::TestParamInfo<PairCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here: "halves
                           // differ" becomes "halves_differ".
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(PrefsReadTest, BadArgumentsLeaveThePairUntouched) {
  PWXMLUtil prefs(Fixture("modes.xml").c_str());
  SyncPair pair = {-5, -5};
  EXPECT_FALSE(prefs.GetSyncPair(7, "", "OutlookDuo", &pair));
  EXPECT_FALSE(prefs.GetSyncPair(7, nullptr, "OutlookDuo", &pair));
  EXPECT_FALSE(prefs.GetSyncPair(7, "PTod", "", &pair));
  EXPECT_FALSE(prefs.GetSyncPair(7, "PTod", nullptr, &pair));
  // Checked after the four refused calls, since any one of them could have written the defaults.
  EXPECT_EQ(pair.temporary, -5);
  EXPECT_EQ(pair.permanent, -5);
  EXPECT_FALSE(prefs.GetSyncPair(7, "PTod", "OutlookDuo", nullptr));
}

// Missing, malformed and truncated files all read as defaults.
TEST(PrefsReadTest, UnreadableFilesGiveDefaults) {
  xmltest::ScratchDir dir("prefs-read");
  ASSERT_TRUE(xmltest::WriteFile(dir.Path("syntax.xml"), "<?xml version=\"1.0\"?><root/>"));
  // The cut comes after a complete perm of FastSync. Expecting 1 below proves that the part parsed
  // before the error is dropped; a kept partial tree would give 0.
  ASSERT_TRUE(xmltest::WriteFile(dir.Path("truncated.xml"),
                                 "<root><alluser><user id=\"7\"><sync creator=\"PTod\" "
                                 "product=\"OutlookDuo\"><perm>FastSync</perm></sync>"));
  for (const char* name : {"absent.xml", "syntax.xml", "truncated.xml"}) {
    SCOPED_TRACE(name);
    PWXMLUtil prefs(dir.Path(name).c_str());
    // Starts at 0 so that the expected 1s must come from the call.
    SyncPair pair = {0, 0};
    EXPECT_TRUE(prefs.GetSyncPair(7, "PTod", "OutlookDuo", &pair));
    EXPECT_EQ(pair.temporary, 1);
    EXPECT_EQ(pair.permanent, 1);
  }
  // A null path still gives a usable object that answers with defaults.
  PWXMLUtil noPath(nullptr);
  SyncPair pair = {0, 0};
  EXPECT_TRUE(noPath.GetSyncPair(7, "PTod", "OutlookDuo", &pair));
  EXPECT_EQ(pair.permanent, 1);
}

struct ModeName {
  const char* name;
  int32_t mode;
};

// Repeats the table of the code under test, so a changed name or number there fails here.
const ModeName kModeNames[] = {
    {"FastSync", 0}, {"Synchronize", 1}, {"HHToPC", 2}, {"PCToHH", 3}, {"DoNothing", 6},
};

TEST(ModeNameTest, NamesAndNumbers) {
  for (const ModeName& m : kModeNames) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(PWXMLUtil::ModeFromName(m.name), m.mode);
    char buffer[32];
    PWXMLUtil::NameFromMode(m.mode, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, m.name);
  }
  // Names match whole and by case: a trailing space, a prefix or one different letter falls back
  // to 0.
  for (const char* other : {"", "synchronize", "Synchronize ", "Fast", "PCtoHH"})
    EXPECT_EQ(PWXMLUtil::ModeFromName(other), 0) << other;
  EXPECT_EQ(PWXMLUtil::ModeFromName(nullptr), 0);
}

TEST(ModeNameTest, UnknownNumbersGiveAnEmptyTextAndNamesAreCut) {
  for (int32_t mode : {4, 5, 7, -1, 1000}) {
    char buffer[16];
    // The fill shows that an unknown number really clears the buffer instead of leaving it alone.
    memset(buffer, 'x', sizeof buffer);
    PWXMLUtil::NameFromMode(mode, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "") << mode;
  }
  // Five bytes hold four characters and the terminator, so "Synchronize" is cut to "Sync".
  char small[5];
  PWXMLUtil::NameFromMode(1, small, sizeof small);
  EXPECT_STREQ(small, "Sync");
  PWXMLUtil::NameFromMode(1, nullptr, 8);  // nothing to write into
}

TEST(LookupTest, FindWithoutCreateChangesNothing) {
  PWXMLUtil prefs(Fixture("modes.xml").c_str());
  EXPECT_NE(prefs.FindRootElement(false), nullptr);
  EXPECT_EQ(prefs.FindSyncElement(8, "PTod", "OutlookDuo", false), nullptr);
  // Even with `create`, a null parent or an empty name gives null: there is nowhere to append, or
  // nothing to call the element.
  EXPECT_EQ(prefs.FindChildElement(nullptr, "user", nullptr, nullptr, true), nullptr);
  VxLwXMLElement* root = prefs.FindRootElement(false);
  EXPECT_EQ(prefs.FindChildElement(root, "", nullptr, nullptr, true), nullptr);
  VxLwXMLElement* alluser = prefs.FindChildElement(root, "alluser", nullptr, nullptr, false);
  ASSERT_NE(alluser, nullptr);
  // Counted before the failed lookup, to show that it appended no user.
  int32_t users = alluser->ChildCount();
  EXPECT_EQ(prefs.FindChildElement(alluser, "user", "id", "8", false), nullptr);
  EXPECT_EQ(alluser->ChildCount(), users);
  // An attribute name without a value means: the first child of that name.
  VxLwXMLElement* first = prefs.FindChildElement(alluser, "user", "id", "", false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, alluser->FirstChildElement());
}

TEST(LookupTest, CreateAppendsAfterExistingSiblings) {
  xmltest::ScratchDir dir("prefs-read");
  PWXMLUtil prefs(dir.Path("pwxuser.xml").c_str());
  EXPECT_EQ(prefs.FindRootElement(false), nullptr);
  // The file does not exist, so this one call builds root, alluser, user and sync.
  VxLwXMLElement* sync = prefs.FindSyncElement(-1, "PMem", "PalmDesktopDuo", true);
  ASSERT_NE(sync, nullptr);
  // Asking again with `create` returns the same element and adds no duplicate.
  EXPECT_EQ(prefs.FindSyncElement(-1, "PMem", "PalmDesktopDuo", true), sync);
  VxLwXMLElement* other = prefs.FindSyncElement(-1, "PMem", "OutlookDuo", true);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(sync->NextSibling(), other);
  VxLwXMLElement* user = static_cast<VxLwXMLElement*>(sync->Parent());
  EXPECT_EQ(xmltest::Dump(user),
            "user[id=\"-1\"](sync[creator=\"PMem\" product=\"PalmDesktopDuo\"],"
            "sync[creator=\"PMem\" product=\"OutlookDuo\"])");
  // Two steps up from the user, past alluser, is the root that FindRootElement now finds.
  EXPECT_EQ(prefs.FindRootElement(false), user->Parent()->Parent());
}

}  // namespace
