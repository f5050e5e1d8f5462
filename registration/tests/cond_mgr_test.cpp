// The pointer list's cursor walk, the conduit object and the conduit manager's two
// listings of HotSync's registry.
#include <string.h>

#include <string>

#include "cond_mgr.h"
#include "cond_obj.h"
#include "palm_libs.h"
#include "ptr_list.h"
#include "registration_fixture.h"
#include "results.h"

namespace {

using testbed::Registration;

// Checks the listing of conduits from the bottom up: first the pointer list and its cursor, then
// the object that loads a conduit library, then the manager that fills its list from condmgr.dll.
// The manager tests set up a simulated PC, register conduits on it, call Refresh and look the
// records up again. Where the simulated PC cannot produce a case, a test puts its own functions
// into g_condMgr's slots; it then destroys the manager before it puts the saved slots back, so
// that no listing made from the doubles lives on.
TEST(PtrList, EmptyList) {
  PtrList list;
  EXPECT_EQ(nullptr, list.First());
  EXPECT_EQ(nullptr, list.Next());
  EXPECT_EQ(nullptr, list.GetAt(0));
  EXPECT_FALSE(list.Append(nullptr));
  EXPECT_EQ(0, list.Count());
}

// Append, GetAt, First and Next share one cursor, so the order of the calls below is part of the
// test: each Next depends on the call before it.
TEST(PtrList, CursorWalksBothWays) {
  int a = 1, b = 2, c = 3;
  PtrList list;
  ASSERT_TRUE(list.Append(&a));
  ASSERT_TRUE(list.Append(&b));
  ASSERT_TRUE(list.Append(&c));
  EXPECT_EQ(3, list.Count());
  // The last append is the cursor: nothing after it.
  EXPECT_EQ(nullptr, list.Next());
  // Asking for the last index parks the cursor on the tail, so Next again finds nothing.
  EXPECT_EQ(&c, list.GetAt(2));
  EXPECT_EQ(nullptr, list.Next());
  EXPECT_EQ(&a, list.GetAt(0));  // backwards from the tail
  EXPECT_EQ(&b, list.Next());
  // GetAt(1) is asked for while the cursor already stands on b and must neither move it nor skip
  // ahead.
  EXPECT_EQ(&b, list.GetAt(1));
  EXPECT_EQ(nullptr, list.GetAt(3));
  EXPECT_EQ(nullptr, list.GetAt(-1));
  EXPECT_EQ(&c, list.Next());  // a refused index leaves the cursor where it was

  EXPECT_EQ(&a, list.First());
  EXPECT_EQ(&b, list.Next());
  EXPECT_EQ(&c, list.Next());
  EXPECT_EQ(nullptr, list.Next());

  // Clear has to reset the cursor and its index along with the nodes, or the lookups after it
  // would start from an entry that is gone.
  list.Clear();
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ(nullptr, list.First());
  EXPECT_EQ(nullptr, list.GetAt(0));
  ASSERT_TRUE(list.Append(&b));
  EXPECT_EQ(&b, list.GetAt(0));  // indexes start again at 0
}

// Version 4.1.4 is only a means here: MakePc supplies the conduit libraries that PalmFile names.
class CondObjTest : public regtest::RegistrationTest {
 protected:
  void SetUp() override {
    RegistrationTest::SetUp();
    MakePc("4.1.4");
  }
};

// Follows one object through a good load, two ignored loads and a failed one. The steps build on
// each other: the handle held from the first load shows that a null or empty path is refused
// before the old library is let go.
TEST_F(CondObjTest, LoadsTheLibraryAndAsksItsName) {
  CCondObj conduit(PalmFile("TodoCond.dll").c_str());
  ASSERT_NE(nullptr, conduit.Module());
  EXPECT_TRUE(conduit.HasOpenConduit());
  char name[64] = "";
  EXPECT_EQ(0, conduit.GetName(name, sizeof name));
  EXPECT_STRNE("", name);

  // A null or empty path leaves the object as it was.
  HMODULE held = conduit.Module();
  EXPECT_EQ(0, conduit.Load(nullptr));
  EXPECT_EQ(0, conduit.Load(""));
  EXPECT_EQ(held, conduit.Module());
  // A failed load leaves nothing loaded.
  EXPECT_EQ(0, conduit.Load(PalmFile("Missing.dll").c_str()));
  // A missing file differs from an empty path: the earlier library is given up before the new one
  // fails, so the object ends empty and GetName has no function to call.
  EXPECT_EQ(nullptr, conduit.Module());
  EXPECT_FALSE(conduit.HasOpenConduit());
  EXPECT_EQ(kPwBadArgument, conduit.GetName(name, sizeof name));
}

// The library loads, but lacks the function that tells its name. GetName must report
// kPwBadArgument and leave the caller's buffer alone, which is what lets the manager keep a title
// it already has.
TEST_F(CondObjTest, LibraryWithoutGetConduitName) {
  Pc().UseConduitVariant(PalmFile("MemoCond.dll"), "noname");
  CCondObj conduit(PalmFile("MemoCond.dll").c_str());
  ASSERT_NE(nullptr, conduit.Module());
  char name[64] = "unchanged";
  EXPECT_EQ(kPwBadArgument, conduit.GetName(name, sizeof name));
  EXPECT_STREQ("unchanged", name);
  conduit.Unload();
  EXPECT_EQ(nullptr, conduit.Module());
}

class CondMgrTest : public regtest::RegistrationTest {
 protected:
  // Directory, file and remote are built from the creator, so a value that lands in the wrong
  // field or comes from another creator's entry shows at once. Priority 3 differs from the default
  // of 2, so a default filled in by mistake shows too.
  void Register(const std::string& creator, const std::string& library, bool system = false,
                const std::string& title = "") {
    Registration r;
    r.creator = creator;
    r.library = library;
    r.directory = "dir-" + creator;
    r.file = "file-" + creator;
    r.remote = "remote-" + creator;
    r.title = title;
    r.priority = 3;
    Pc().Register(r, system);
  }
  CCondMgr* Manager() { return GetConduitManager(); }
};

// Destroying first makes sure that the next call really creates the manager; the second call must
// then return the same object. A new manager knows the desktop version but lists nothing until
// Refresh is called.
TEST_F(CondMgrTest, CreatedOnFirstUse) {
  MakePc("4.1.4");
  DestroyConduitManager();
  EXPECT_EQ(nullptr, g_conduitManager);
  CCondMgr* manager = GetConduitManager();
  ASSERT_NE(nullptr, manager);
  EXPECT_EQ(manager, g_conduitManager);
  EXPECT_EQ(manager, GetConduitManager());
  // The version is packed as major times 10000, minor times 100, plus the last part: 4.1.4 gives
  // 40000 + 100 + 4 = 40104.
  EXPECT_EQ(40104, manager->PalmDesktopVersion());
  EXPECT_EQ(0, manager->Entries()->Count());
}

// Below version 60000 the user's registry is listed. Of the five entries only PAdd and memo pass:
// the others fail on the creator, on the missing library file and on the registry they are in, one
// reason each.
TEST_F(CondMgrTest, UsersListingBelowTheNewDesktop) {
  MakePc("4.1.4");
  Register("PAdd", PalmFile("SgContactsCn.dll"), false, "HotSync title");
  Register("memo", PalmFile("MemoCond.dll"));
  Register("ABCD", PalmFile("TodoCond.dll"));     // not a PIM creator
  Register("PDat", PalmFile("Missing.dll"));      // its file is gone
  Register("PTod", PalmFile("SgTasksCn.dll"), true);  // the system's registry
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));

  CondRecord* contacts = Manager()->FindByCreator("PAdd", true);
  ASSERT_NE(nullptr, contacts);
  // The creator's four characters, first one highest: P, A, d, d are 0x50, 0x41, 0x64, 0x64.
  EXPECT_EQ(0x50416464u, contacts->creatorValue);
  EXPECT_EQ(PalmFile("SgContactsCn.dll"), contacts->library);
  EXPECT_STREQ("dir-PAdd", contacts->directory);
  EXPECT_STREQ("file-PAdd", contacts->file);
  EXPECT_STREQ("remote-PAdd", contacts->remote);
  EXPECT_EQ(3, contacts->priority);
  EXPECT_EQ(kStatusRegistered, contacts->status);
  EXPECT_STREQ("", contacts->setKey);
  ASSERT_NE(nullptr, contacts->conduit);
  EXPECT_NE(nullptr, contacts->conduit->Module());
  // The conduit's own name replaces HotSync's title.
  char name[64] = "";
  contacts->conduit->GetName(name, sizeof name);
  EXPECT_STREQ(name, contacts->title);

  EXPECT_NE(nullptr, Manager()->FindByCreator("memo", true));
  EXPECT_EQ(nullptr, Manager()->FindByCreator("ABCD", false));
  EXPECT_EQ(nullptr, Manager()->FindByCreator("PDat", false));
  EXPECT_EQ(nullptr, Manager()->FindByCreator("PTod", false));
  // The count guards against extra entries that the lookups by creator above would not notice.
  EXPECT_EQ(2, Manager()->Entries()->Count());

  // Exact creators for FindByCreator, any letter case for IsListed.
  EXPECT_EQ(nullptr, Manager()->FindByCreator("padd", false));
  EXPECT_EQ(nullptr, Manager()->FindByCreator("", false));
  EXPECT_EQ(nullptr, Manager()->FindByCreator(nullptr, false));
  EXPECT_TRUE(Manager()->IsListed("padd", PalmFile("sgcontactscn.DLL").c_str()));
  // Creator and path must belong to the same entry: this path is listed, but for PAdd. The next
  // line swaps the case, with a listed creator and another library.
  EXPECT_FALSE(Manager()->IsListed("PDat", PalmFile("SgContactsCn.dll").c_str()));
  EXPECT_FALSE(Manager()->IsListed("PAdd", PalmFile("AddrCond.dll").c_str()));
  EXPECT_FALSE(Manager()->IsListed("PAdd", ""));
  EXPECT_FALSE(Manager()->IsListed(nullptr, PalmFile("SgContactsCn.dll").c_str()));
}

// With kRefreshList alone the creator filter is off, so ABCD is listed although it is not a PIM
// creator.
TEST_F(CondMgrTest, FlagsSelectWhatIsListed) {
  MakePc("4.1.4");
  Register("PAdd", PalmFile("SgContactsCn.dll"));
  Register("ABCD", PalmFile("TodoCond.dll"));
  ASSERT_EQ(1, Manager()->Refresh(kRefreshList));
  EXPECT_NE(nullptr, Manager()->FindByCreator("ABCD", true));
  EXPECT_EQ(2, Manager()->Entries()->Count());
  // The previous two entries must go even though nothing is read in their place, and the call
  // still returns 1.
  ASSERT_EQ(1, Manager()->Refresh(kRefreshPimOnly));  // without flag 1: cleared only
  EXPECT_EQ(0, Manager()->Entries()->Count());
}

// From version 60000 on, the manager reads the system's registry and ignores the user's, so the
// PDat entry stays out although its creator passes the filter. The fields come through the system
// description here, a different path from the per-creator getters, hence the same checks again.
TEST_F(CondMgrTest, NewDesktopListsOnlyTheSystemRegistry) {
  MakePc("6.0.0");
  Register("PAdd", PalmFile("AddrCond.dll"), true, "System title");
  Register("PDat", PalmFile("DateCond.dll"), false);
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));
  EXPECT_EQ(nullptr, Manager()->FindByCreator("PDat", false));
  CondRecord* contacts = Manager()->FindByCreator("PAdd", true);
  ASSERT_NE(nullptr, contacts);
  EXPECT_EQ(0x50416464u, contacts->creatorValue);
  EXPECT_EQ(PalmFile("AddrCond.dll"), contacts->library);
  EXPECT_STREQ("dir-PAdd", contacts->directory);
  EXPECT_STREQ("file-PAdd", contacts->file);
  EXPECT_STREQ("remote-PAdd", contacts->remote);
  EXPECT_EQ(3, contacts->priority);
}

// Counterpart to the standard listing, where the conduit's own name replaces the title: when
// GetName fails, the title read from HotSync must survive.
TEST_F(CondMgrTest, LibraryWithoutGetConduitNameKeepsHotSyncsTitle) {
  MakePc("4.1.4");
  Pc().UseConduitVariant(PalmFile("MemoCond.dll"), "noname");
  Register("PMem", PalmFile("MemoCond.dll"), false, "HotSync title");
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));
  CondRecord* notes = Manager()->FindByCreator("PMem", true);
  ASSERT_NE(nullptr, notes);
  EXPECT_STREQ("HotSync title", notes->title);
}

// The file exists, so the entry passes the check that drops missing libraries, but it can't be
// loaded. The record must still be listed, with a conduit object whose module is null; code that
// uses a record has to test Module() and not just the conduit pointer.
TEST_F(CondMgrTest, LibraryThatDoesNotLoadIsListedWithoutHandle) {
  MakePc("4.1.4");
  const std::string notALibrary = PalmFile("Broken.dll");
  ASSERT_TRUE(testbed::WriteWholeFile(notALibrary, "not a library"));
  Register("PMem", notALibrary, false, "HotSync title");
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));
  CondRecord* notes = Manager()->FindByCreator("PMem", true);
  ASSERT_NE(nullptr, notes);
  ASSERT_NE(nullptr, notes->conduit);
  EXPECT_EQ(nullptr, notes->conduit->Module());
  EXPECT_STREQ("HotSync title", notes->title);
}

// A condmgr.dll without the count function is no failure: Refresh returns 1 with an empty list,
// though a conduit is registered.
TEST_F(CondMgrTest, MissingCountFunctionListsNothing) {
  MakePc("4.1.4");
  Register("PAdd", PalmFile("SgContactsCn.dll"));
  UseCondMgrVariant("condmgr-empty");
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));
  EXPECT_EQ(0, Manager()->Entries()->Count());
}

TEST_F(CondMgrTest, IsListedByLongOrShortPath) {
  MakePc("4.1.4");
  const std::string library = PalmFile("SgContactsCn.dll");
  char shortPath[MAX_PATH];
  ASSERT_NE(0u, GetShortPathNameA(library.c_str(), shortPath, sizeof shortPath));
  // The test proves nothing if both paths are the same, so it stops here on a volume that keeps no
  // short names.
  ASSERT_NE(library, shortPath);  // the long file name has an 8.3 form of its own
  Register("PAdd", library);
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));
  EXPECT_TRUE(Manager()->IsListed("PAdd", library.c_str()));
  EXPECT_TRUE(Manager()->IsListed("PAdd", shortPath));

  // Registering PAdd again replaces its entry, so now the short path is stored and the long one is
  // asked for.
  Register("PAdd", shortPath);
  ASSERT_EQ(1, Manager()->Refresh(kRefreshStandard));
  EXPECT_TRUE(Manager()->IsListed("PAdd", library.c_str()));
}

// HotSync listing one conduit twice, under its long and its short path: the stand-in
// keeps one entry per creator, so a double lists the two.
struct TwiceListed {
  // The members are static because the slots take plain function pointers, which carry no object
  // with them.
  static std::string paths[2];
  static long Count() { return 2; }
  static long CreatorId(long, char* creator, long size) {
    CopyText(creator, static_cast<size_t>(size), "PAdd");
    return 0;
  }
  static int next;
  // Each call hands out the other path, so the double relies on one Name call per listed entry.
  // The first call after next is set to 0 gives paths[0], the second paths[1].
  static long Name(const char*, char* buffer, long* size) {
    CopyText(buffer, static_cast<size_t>(*size), paths[next++ % 2].c_str());
    return 0;
  }
};
std::string TwiceListed::paths[2];
int TwiceListed::next = 0;

// Both entries name the same file, so the second must be recognised as a double and dropped. The
// short path is compared as a file and not as text.
TEST_F(CondMgrTest, OneEntryForALibraryListedUnderLongAndShortPath) {
  MakePc("4.1.4");
  const std::string library = PalmFile("SgContactsCn.dll");
  char shortPath[MAX_PATH];
  ASSERT_NE(0u, GetShortPathNameA(library.c_str(), shortPath, sizeof shortPath));
  CondMgrFunctions saved = g_condMgr;
  g_condMgr.CmGetConduitCount = &TwiceListed::Count;
  g_condMgr.CmGetConduitCreatorID = &TwiceListed::CreatorId;
  g_condMgr.CmGetCreatorName = &TwiceListed::Name;

  // Either order: long then short, short then long.
  const std::string orders[2][2] = {{library, shortPath}, {shortPath, library}};
  for (const auto& order : orders) {
    TwiceListed::paths[0] = order[0];
    TwiceListed::paths[1] = order[1];
    // Starts the alternation again at paths[0]; otherwise the order under test would depend on how
    // many calls the previous round made.
    TwiceListed::next = 0;
    Manager()->Refresh(kRefreshStandard);
    EXPECT_EQ(1, Manager()->Entries()->Count()) << order[0];
    ASSERT_NE(nullptr, Manager()->FindByCreator("PAdd", true));
    // The path that HotSync listed first is the one kept, whether long or short.
    EXPECT_EQ(order[0], Manager()->FindByCreator("PAdd", true)->library);
  }
  DestroyConduitManager();
  g_condMgr = saved;
}

// A getter that ignores the size it is given must not overrun the entry's fields.
long OverlongText(const char*, char* buffer, long* size) {
  memset(buffer, 'x', static_cast<size_t>(*size));  // fills the field, no terminator
  return 0;
}

// The getters fill the whole buffer without a terminator, so a record field can end properly only
// if the reader ends it. One short and one long field are covered: each must hold its size less
// one character.
TEST_F(CondMgrTest, TextsFromCondMgrAreCutToTheirFields) {
  MakePc("4.1.4");
  Register("PAdd", PalmFile("SgContactsCn.dll"));
  CondMgrFunctions saved = g_condMgr;
  g_condMgr.CmGetCreatorFile = &OverlongText;
  g_condMgr.CmGetCreatorInfo = &OverlongText;
  Manager()->Refresh(kRefreshStandard);
  CondRecord* contacts = Manager()->FindByCreator("PAdd", true);
  ASSERT_NE(nullptr, contacts);
  EXPECT_EQ(std::string(kShortFieldSize - 1, 'x'), contacts->file);
  EXPECT_EQ(std::string(kLongFieldSize - 1, 'x'), contacts->info);
  // An ordinary text beside the overlong ones must come through unharmed.
  EXPECT_STREQ("dir-PAdd", contacts->directory);
  DestroyConduitManager();
  g_condMgr = saved;
}

// The system conduit description's 255-byte texts, filled to the end without terminators.
struct OverlongSystemConduit {
  // The library stays a real path, because an entry whose file does not exist would be dropped
  // before its texts could be checked.
  static std::string library;
  static long Count() { return 1; }
  static long ByIndex(long, CmSystemConduit* description) {
    // PAdd as a number, the form in which a system description carries its creator.
    description->creatorId = 0x50416464;
    description->priority = 2;
    CopyText(description->library, library.c_str());
    memset(description->directory, 'd', sizeof description->directory);
    memset(description->file, 'f', sizeof description->file);
    memset(description->remote, 'r', sizeof description->remote);
    memset(description->title, 't', sizeof description->title);
    return 0;
  }
};
std::string OverlongSystemConduit::library;

// The same cut as above, but from the fixed arrays of a system description, which are wider than
// the record's short fields and here have no terminator to stop a plain string copy.
TEST_F(CondMgrTest, SystemDescriptionTextsAreCutToTheirFields) {
  MakePc("6.0.0");
  Pc().UseConduitVariant(PalmFile("AddrCond.dll"), "noname");  // keeps the description's title
  OverlongSystemConduit::library = PalmFile("AddrCond.dll");
  CondMgrFunctions saved = g_condMgr;
  g_condMgr.CmGetSystemConduitCount = &OverlongSystemConduit::Count;
  g_condMgr.CmGetSystemConduitByIndex = &OverlongSystemConduit::ByIndex;
  Manager()->Refresh(kRefreshStandard);
  CondRecord* contacts = Manager()->FindByCreator("PAdd", true);
  ASSERT_NE(nullptr, contacts);
  EXPECT_EQ(PalmFile("AddrCond.dll"), contacts->library);
  EXPECT_EQ(std::string(kShortFieldSize - 1, 'd'), contacts->directory);
  EXPECT_EQ(std::string(kShortFieldSize - 1, 'f'), contacts->file);
  EXPECT_EQ(std::string(kShortFieldSize - 1, 'r'), contacts->remote);
  EXPECT_EQ(std::string(kLongFieldSize - 1, 't'), contacts->title);
  DestroyConduitManager();
  g_condMgr = saved;
}

}  // namespace
