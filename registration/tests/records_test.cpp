// Definition records: the template table, the selection rule, the per-application
// manager and the lookup by application and target.
#include <string.h>

#include <string>

#include "cond_data_mgr.h"
#include "cond_templates.h"
#include "registration_fixture.h"
#include "template_selection.h"

namespace {

// Checks how a definition record is chosen, stored and found again. The first tests pass literal
// versions and vendors to SelectTemplateRow and compare row numbers, then read kConduitTemplates
// at such numbers, so the order of that table is part of what they fix. The fixture tests set up a
// simulated PC and a SyncMode instead, from which SelectTemplate takes version and vendor, and
// compare the filled record. The last group loads records through PWDuoCondDataMgr and looks them
// up by application and target, which needs the global managers created and then loaded.
struct SelectionCase {
  const char* creator;
  const char* setKey;
  int version;
  int syncMode;
  int row;
};

// An expected row is the start of a group plus the creator's position in it. "memo" is at position
// 7, so the new desktop group, which starts at 32, gives 39; "date" is at position 5, so the old
// desktop group, which starts at 40, gives 45.
const SelectionCase kSelectionCases[] = {
    // Palm Desktop target: the new desktop from 60000 on; -1 (no version) counts as old.
    {"PAdd", "PalmDesktopDuo", 60000, 1, 32},
    {"PAdd", "PalmDesktopDuo", 59999, 1, 40},
    {"PAdd", "PalmDesktopDuo", -1, 1, 40},
    {"memo", "PalmDesktopDuo", 60000, 1, 39},
    {"date", "PalmDesktopDuo", 40104, 3, 45},
    // Outlook target: the vendor decides before the version.
    {"PDat", "OutlookDuo", 40104, 3, 25},
    {"PDat", "OutlookDuo", 60000, 3, 25},
    {"PTod", "OutlookDuo", 40104, 2, 18},
    {"addr", "OutlookDuo", 40104, 2, 20},
    {"PTod", "OutlookDuo", 59999, 1, 10},
    {"PTod", "OutlookDuo", 60000, 1, 34},
    {"PTod", "OutlookDuo", -1, 1, 10},
    {"todo", "OutlookDuo", 40104, 1, 14},
    // Any vendor other than 2 and 3 is Palm's own.
    {"PMem", "OutlookDuo", 40104, 0, 11},
    {"PMem", "OutlookDuo", 40104, 4, 11},
    {"PMem", "OutlookDuo", 40104, 7, 11},
    {"PMem", "OutlookDuo", 60000, 7, 35},
    // The dispatcher whatever the version and vendor.
    {"PAdd", "PairwellDuo", 60000, 2, 0},
    {"memo", "PairwellDuo", -1, 3, 7},
    // Exact, case-sensitive, whole texts.
    {"padd", "PalmDesktopDuo", 40104, 1, kNoTemplate},
    {"PAddX", "PalmDesktopDuo", 40104, 1, kNoTemplate},
    {"PAd", "PalmDesktopDuo", 40104, 1, kNoTemplate},
    {"ABCD", "PairwellDuo", 40104, 1, kNoTemplate},
    {"PAdd", "outlookduo", 40104, 1, kNoTemplate},
    {"PAdd", "OutlookDuo ", 40104, 1, kNoTemplate},
    {"PAdd", "Other", 40104, 1, kNoTemplate},
    {"PAdd", "", 40104, 1, kNoTemplate},
    {nullptr, "PairwellDuo", 40104, 1, kNoTemplate},
    {"PAdd", nullptr, 40104, 1, kNoTemplate},
};

TEST(TemplateSelection, RowForCreatorSetKeyVersionAndVendor) {
  for (const SelectionCase& c : kSelectionCases) {
    EXPECT_EQ(c.row, SelectTemplateRow(c.creator, c.setKey, c.version, c.syncMode))
        << (c.creator ? c.creator : "(null)") << " " << (c.setKey ? c.setKey : "(null)") << " "
        << c.version << " " << c.syncMode;
  }
}

TEST(TemplateSelection, EveryVendorAndVersionLineCoversAllEightCreators) {
  static const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem",
                                          "addr", "date", "todo", "memo"};
  // The bound is kCreatorCount and not the size of kCreators, so the two must change together or
  // the loop reads past the array.
  for (int i = 0; i < kCreatorCount; ++i) {
    const char* creator = kCreators[i];
    EXPECT_EQ(kGroupNewDesktop + i, SelectTemplateRow(creator, "PalmDesktopDuo", 60000, 1));
    EXPECT_EQ(kGroupOldDesktop + i, SelectTemplateRow(creator, "PalmDesktopDuo", 59999, 1));
    EXPECT_EQ(kGroupCompanionLink + i, SelectTemplateRow(creator, "OutlookDuo", 40104, 3));
    EXPECT_EQ(kGroupPocketMirror + i, SelectTemplateRow(creator, "OutlookDuo", 40104, 2));
    // From version 60000 on, the Outlook target with vendor 1 shares the new desktop group with
    // the Palm Desktop target, so "PTod" gives 32 + 2 = 34 for both.
    EXPECT_EQ(kGroupNewDesktop + i, SelectTemplateRow(creator, "OutlookDuo", 60000, 1));
    EXPECT_EQ(kGroupPalmOutlook + i, SelectTemplateRow(creator, "OutlookDuo", 59999, 1));
    EXPECT_EQ(kGroupDispatcher + i, SelectTemplateRow(creator, "PairwellDuo", 40104, 1));
  }
}

// The remainder is the position inside a group: with eight rows to a group, row 45 is at position
// 5 and must be "date". A row inserted into the middle of the table would shift this for the rows
// after it.
TEST(ConduitTemplates, GroupsFollowTheCreatorOrder) {
  for (int row = 0; row < kTemplateCount; ++row) {
    EXPECT_STREQ(kPimCreators[row % kTemplateGroupSize], kConduitTemplates[row].creator) << row;
    EXPECT_NE('\0', kConduitTemplates[row].library[0]) << row;
    int priority = kConduitTemplates[row].priority;
    // Both values lie within the range of 1 to 5 that InstallConduit registers unchanged.
    EXPECT_TRUE(priority == 1 || priority == 2) << row;
  }
}

TEST(ConduitTemplates, RowsThatDifferFromTheirGroup) {
  // Tasks with Palm's Outlook conduit has priority 1, the rest of its group 2.
  EXPECT_EQ(2, kConduitTemplates[8].priority);
  // Rows 8 to 11 are the first half of the group for Palm's own Outlook conduits; row 10 is 8 + 2,
  // "PTod".
  EXPECT_EQ(2, kConduitTemplates[9].priority);
  EXPECT_EQ(1, kConduitTemplates[10].priority);
  EXPECT_EQ(2, kConduitTemplates[11].priority);
  EXPECT_STREQ("Tasks(Outlook).", kConduitTemplates[10].info);
  // Letter case is part of the data.
  EXPECT_STREQ("Address.mdb", kConduitTemplates[32].file);
  EXPECT_STREQ("Todolist.mdb", kConduitTemplates[34].file);
  EXPECT_STREQ("address.db", kConduitTemplates[36].file);
  EXPECT_STREQ("DateBook", kConduitTemplates[33].directory);
  // The older Calendar rows that carry a remote database in otherwise empty groups.
  EXPECT_STREQ("DatebookDB", kConduitTemplates[21].remote);
  // Rows 21, 29 and 45 are all at position 5, "date", of the groups starting at 16, 24 and 40. Row
  // 20, the "addr" row just before 21, has no remote database.
  EXPECT_STREQ("DatebookDB", kConduitTemplates[29].remote);
  EXPECT_STREQ("DatebookDB", kConduitTemplates[45].remote);
  EXPECT_STREQ("", kConduitTemplates[20].remote);
  // "Datebook" library but "Date Book(Desktop)" info in the old desktop group.
  EXPECT_STREQ("Datebook", kConduitTemplates[45].library);
  EXPECT_STREQ("Date Book(Desktop)", kConduitTemplates[45].info);
  EXPECT_STREQ("Pairwell Ex Tasks", kConduitTemplates[2].library);
  EXPECT_STREQ("Tasks-PTod", kConduitTemplates[2].remote);
}

class SelectTemplateTest : public regtest::RegistrationTest {};

// Looks at every byte, also those behind a text's terminator, which a comparison with "" would
// miss.
bool IsZero(const void* data, size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i]) return false;
  }
  return true;
}

// Version 6.0.0 with "PAdd" leads to row 32, whose texts are compared here field by field.
TEST_F(SelectTemplateTest, ReadsThePalmDesktopVersionOfThePc) {
  MakePc("6.0.0");
  PWDuoCondDataMgr manager("PAdd");
  CondRecord record = CondRecord();
  SelectTemplate(manager.Creator(), "PalmDesktopDuo", &record);
  EXPECT_STREQ("PAdd", record.creator);
  EXPECT_STREQ("Contacts", record.library);
  EXPECT_STREQ("Address", record.directory);
  EXPECT_STREQ("Address.mdb", record.file);
  EXPECT_STREQ("Contacts-PAdd", record.remote);
  EXPECT_EQ(2, record.priority);
  EXPECT_STREQ("Contacts(Desktop)", record.info);
  EXPECT_STREQ("", record.title);
  EXPECT_STREQ("PalmDesktopDuo", record.setKey);
  // The record was zeroed before the call, so these checks show that selection puts nothing into
  // the fields, not that it would reset older values.
  EXPECT_EQ(0u, record.creatorValue);
  EXPECT_EQ(0, record.integrate);
  EXPECT_EQ(nullptr, record.conduit);
  EXPECT_EQ(kStatusNotInstalled, record.status);

  // The manager is a local object and survives the change of PC, which deletes only the global
  // ones. The same record is filled again: its file and priority must change with the new version,
  // with nothing kept from the first selection.
  MakePc("4.1.5");
  SelectTemplate(manager.Creator(), "PalmDesktopDuo", &record);
  EXPECT_STREQ("address.dat", record.file);
  EXPECT_EQ(1, record.priority);
}

// A version that can't be read takes the same path as -1 in the case table. SetUp has deleted the
// settings file, so no vendor is set either and the Outlook target ends at Palm's own row 10, with
// priority 1.
TEST_F(SelectTemplateTest, UnreadableVersionCountsAsOldDesktop) {
  MakePc("none");
  PWDuoCondDataMgr manager("PTod");
  CondRecord record = CondRecord();
  SelectTemplate(manager.Creator(), "PalmDesktopDuo", &record);
  EXPECT_STREQ("todo.dat", record.file);
  SelectTemplate(manager.Creator(), "OutlookDuo", &record);
  EXPECT_STREQ("Tasks(Outlook)", record.library);
  EXPECT_EQ(1, record.priority);
}

// The manager and the record stay the same while only SyncMode changes, so a vendor remembered
// from an earlier call would fail here. "addr" is at position 4, and with the old version the
// vendors 2, 3 and 7 lead to rows 20, 28 and 12.
TEST_F(SelectTemplateTest, ReadsTheVendorAfreshAtEachSelection) {
  MakePc("4.1.4");
  PWDuoCondDataMgr manager("addr");
  CondRecord record = CondRecord();
  SetSyncMode(2);
  SelectTemplate(manager.Creator(), "OutlookDuo", &record);
  EXPECT_STREQ("Address Book XT", record.library);
  SetSyncMode(3);
  SelectTemplate(manager.Creator(), "OutlookDuo", &record);
  EXPECT_STREQ("CompanionLink Address", record.library);
  SetSyncMode(7);
  SelectTemplate(manager.Creator(), "OutlookDuo", &record);
  EXPECT_STREQ("Address Book(Outlook)", record.library);
}

TEST_F(SelectTemplateTest, UnknownCreatorOrSetKeyStampsOnlyCreatorAndSetKey) {
  MakePc("4.1.4");
  PWDuoCondDataMgr lower("padd");
  CondRecord record = CondRecord();
  SelectTemplate(lower.Creator(), "PalmDesktopDuo", &record);
  EXPECT_STREQ("padd", record.creator);
  EXPECT_STREQ("PalmDesktopDuo", record.setKey);
  // The expected record is zero except for the two stamped arrays. They are copied whole, so that
  // bytes behind their terminators can't cause a difference, and memcmp then covers all other
  // fields at once.
  CondRecord expected = CondRecord();
  memcpy(expected.creator, record.creator, sizeof record.creator);
  memcpy(expected.setKey, record.setKey, sizeof record.setKey);
  EXPECT_EQ(0, memcmp(&expected, &record, sizeof record));

  PWDuoCondDataMgr manager("PAdd");
  CondRecord other = CondRecord();
  SelectTemplate(manager.Creator(), "outlookduo", &other);
  EXPECT_STREQ("PAdd", other.creator);
  EXPECT_STREQ("outlookduo", other.setKey);
  EXPECT_TRUE(IsZero(other.library, sizeof other.library));
  EXPECT_EQ(0, other.priority);
}

// The fill is not zero, so that clearing the record would show as well as stamping it. This is
// stricter than for an unknown set key, where creator and set key are still written.
TEST_F(SelectTemplateTest, NullOrEmptySetKeyOrRecordChangesNothing) {
  MakePc("4.1.4");
  PWDuoCondDataMgr manager("PAdd");
  CondRecord record;
  memset(&record, 0x5a, sizeof record);
  CondRecord before = record;
  SelectTemplate(manager.Creator(), nullptr, &record);
  SelectTemplate(manager.Creator(), "", &record);
  SelectTemplate(manager.Creator(), "PalmDesktopDuo", nullptr);
  EXPECT_EQ(0, memcmp(&before, &record, sizeof record));
}

// The manager cuts a longer creator to four characters before any selection, so "PAddress" works
// as "PAdd", while SelectTemplateRow itself refuses "PAddX". A shorter one is kept as it is,
// without padding. No PC is needed because nothing is loaded.
TEST(CondDataMgr, KeepsTheFirstFourCharactersOfTheCreator) {
  PWDuoCondDataMgr longer("PAddress");
  EXPECT_STREQ("PAdd", longer.Creator());
  PWDuoCondDataMgr shorter("PA");
  EXPECT_STREQ("PA", shorter.Creator());
  EXPECT_EQ(0, longer.Count());
  EXPECT_EQ(nullptr, longer.FindBySetKey("PalmDesktopDuo"));
  EXPECT_EQ(nullptr, longer.FindBySetKey(nullptr));
  EXPECT_EQ(nullptr, longer.FindBySetKey(""));
}

class CondDataMgrTest : public regtest::RegistrationTest {};

TEST_F(CondDataMgrTest, ReloadStoresTheThreeTargetsInOrder) {
  MakePc("4.1.4");
  PWDuoCondDataMgr manager("PTod");
  ASSERT_EQ(1, manager.ReloadSets());
  ASSERT_EQ(3, manager.Count());
  EXPECT_STREQ("PalmDesktopDuo", manager.RecordAt(0)->setKey);
  EXPECT_STREQ("OutlookDuo", manager.RecordAt(1)->setKey);
  EXPECT_STREQ("PairwellDuo", manager.RecordAt(2)->setKey);
  // Compares addresses: the lookup hands out the stored record itself, so a change made through it
  // is seen by later lookups.
  EXPECT_EQ(manager.RecordAt(1), manager.FindBySetKey("OutlookDuo"));
  EXPECT_EQ(nullptr, manager.FindBySetKey("outlookduo"));

  // A reload replaces the records; loading one set again overwrites its slot.
  ASSERT_EQ(1, manager.ReloadSets());
  EXPECT_EQ(3, manager.Count());
  // The set key identifies the slot. Loading "OutlookDuo" again finds it at index 1 and neither
  // appends a fourth record nor moves it.
  EXPECT_TRUE(manager.LoadSet("OutlookDuo"));
  EXPECT_EQ(3, manager.Count());
  EXPECT_STREQ("OutlookDuo", manager.RecordAt(1)->setKey);

  // A key that names no target is refused before anything is stored, so the count stays at 3.
  EXPECT_FALSE(manager.LoadSet("Other"));
  EXPECT_FALSE(manager.LoadSet(""));
  EXPECT_FALSE(manager.LoadSet(nullptr));
  EXPECT_EQ(3, manager.Count());

  manager.ClearRecords();
  EXPECT_EQ(0, manager.Count());
  EXPECT_EQ(nullptr, manager.FindBySetKey("PairwellDuo"));
}

// Index 0 is the Palm Desktop target only after ReloadSets on its own; sets loaded one by one lie
// in the order of the calls. Code that needs a certain target should look it up by set key.
TEST_F(CondDataMgrTest, LoadSetAppendsInTheOrderOfLoading) {
  MakePc("4.1.4");
  PWDuoCondDataMgr manager("PMem");
  EXPECT_TRUE(manager.LoadSet("PairwellDuo"));
  EXPECT_TRUE(manager.LoadSet("PalmDesktopDuo"));
  ASSERT_EQ(2, manager.Count());
  EXPECT_STREQ("PairwellDuo", manager.RecordAt(0)->setKey);
  EXPECT_STREQ("Pairwell Notes Conduit.", manager.RecordAt(0)->info);
  EXPECT_STREQ("PalmDesktopDuo", manager.RecordAt(1)->setKey);
}

// Walks through the states a lookup can meet: no managers, managers without records, and one
// application loaded. Application 2 is "PTod"; targets 0 and 2 are "PalmDesktopDuo" and
// "PairwellDuo", as in the order of ReloadSets.
TEST_F(CondDataMgrTest, FindConduitRecordByApplicationAndTarget) {
  MakePc("4.1.4");
  EXPECT_EQ(nullptr, FindConduitRecord(2, 2));  // no managers yet
  CreateConduitDataManagers();
  for (int i = 0; i < kApplicationCount; ++i) {
    ASSERT_NE(nullptr, g_condDataMgrs[i]);
    EXPECT_STREQ(kApplications[i].creator, g_condDataMgrs[i]->Creator());
  }
  EXPECT_EQ(nullptr, FindConduitRecord(2, 2));  // not loaded yet
  ASSERT_EQ(1, g_condDataMgrs[2]->ReloadSets());
  CondRecord* tasks = FindConduitRecord(2, 2);
  ASSERT_NE(nullptr, tasks);
  EXPECT_STREQ("PTod", tasks->creator);
  EXPECT_STREQ("PairwellDuo", tasks->setKey);
  EXPECT_EQ(g_condDataMgrs[2]->FindBySetKey("PalmDesktopDuo"), FindConduitRecord(2, 0));
  EXPECT_EQ(nullptr, FindConduitRecord(4, 0));
  EXPECT_EQ(nullptr, FindConduitRecord(0, 3));
  // As an unsigned number -1 becomes the largest value, so it is refused as out of range like
  // application 4.
  EXPECT_EQ(nullptr, FindConduitRecord(static_cast<unsigned>(-1), 0));
  EXPECT_EQ(nullptr, FindConduitRecord(0, 0));  // Contacts not loaded
  // TearDown deletes the managers once more, so deleting must leave null pointers behind and do no
  // harm when repeated.
  DeleteConduitDataManagers();
  EXPECT_EQ(nullptr, g_condDataMgrs[0]);
}

}  // namespace
