// Conduit detection: the library names, the three detectors, the rating against the
// conduit manager's snapshot, and the loading of an application's three sets.
#include <string.h>

#include <string>

#include "cond_data_mgr.h"
#include "cond_mgr.h"
#include "detection.h"
#include "registration_fixture.h"

namespace {

using testbed::Registration;

// A null name means the detector has to return null. A syncMode other than 0 is handed to
// OutlookConduitName unchanged, so the same number selects the vendor there.
struct NameCase {
  const char* creator;
  int syncMode;  // 0: the Palm Desktop detector
  int version;
  const char* name;
};

// Several rows sit on either side of a version limit: PAdd in mode 0 changes library between 40104
// and 40105, PTod in mode 1 between 59999 and 60000. Version -1 gives the older desktop's name. In
// mode 2 the new desktop changes nothing: PMem at 60000 still gets MpMirrXT.dll. The last two rows
// show that a creator must match exactly, since neither a lower-case "padd" nor a trailing blank
// is accepted.
const NameCase kNameCases[] = {
    {"PAdd", 0, 40104, "SgContactsCn.dll"},
    {"PAdd", 0, 40105, "AddrCond.dll"},
    {"addr", 0, 40104, "SgContactsCn.dll"},
    {"PMem", 0, -1, "SgMemosCn.dll"},
    {"memo", 0, 60000, "MemoCond.dll"},
    {"PTod", 1, 59999, "ocpTasksCn.dll"},
    {"PTod", 1, 60000, "AddrCond.dll"},  // one library for all four on the new desktop
    {"todo", 7, 60000, "AddrCond.dll"},
    {"PDat", 1, -1, "ocpCalendarCn.dll"},
    {"PMem", 2, 60000, "MpMirrXT.dll"},
    {"date", 2, 40104, "DbMirrXT.dll"},
    {"PMem", 3, 40104, "ClxMemo2.dll"},
    {"padd", 0, 40104, nullptr},
    {"PAdd ", 1, 40104, nullptr},
};

TEST(ConduitNames, ByDetectorVersionVendorAndCreator) {
  for (const NameCase& c : kNameCases) {
    const char* name = c.syncMode == 0 ? PalmDesktopConduitName(c.creator, c.version)
                                       : OutlookConduitName(c.creator, c.syncMode, c.version);
    // The null case compares the pointer itself, so an empty string returned for an unknown
    // creator would fail as well.
    if (c.name) {
      EXPECT_STREQ(c.name, name) << c.creator << " " << c.syncMode << " " << c.version;
    } else {
      EXPECT_EQ(nullptr, name) << c.creator;
    }
  }
  // The dispatcher's name depends on the creator alone, with no version or sync mode, and letter
  // case counts here too.
  EXPECT_STREQ("PWTodoEx.dll", DispatcherConduitName("todo"));
  EXPECT_EQ(nullptr, DispatcherConduitName("Todo"));
}

// Only the two inputs are filled in. The library field is the detector's output, and the tests
// below read it after each call.
DetectionRequest Request(const char* creator, const char* setKey) {
  DetectionRequest request = DetectionRequest();
  CopyText(request.creator, creator);
  CopyText(request.setKey, setKey);
  return request;
}

class DetectorTest : public regtest::RegistrationTest {};

TEST_F(DetectorTest, PalmDesktopDetector) {
  MakePc("4.1.4");
  DetectionRequest request = Request("PAdd", "PalmDesktopDuo");
  EXPECT_EQ(kDetectOk, DetectPalmDesktopConduit(&request, 0));
  EXPECT_EQ(Pc().PalmDir() + "\\SgContactsCn.dll", request.library);

  // Each refused call is given a fresh request, so the empty library checked afterwards shows that
  // the detector wrote no partial path. A null request returns the same code as a wrong set key.
  request = Request("PAdd", "OutlookDuo");
  EXPECT_EQ(kDetectWrongSet, DetectPalmDesktopConduit(&request, 0));
  EXPECT_STREQ("", request.library);
  EXPECT_EQ(kDetectWrongSet, DetectPalmDesktopConduit(nullptr, 0));
  request = Request("PADD", "PalmDesktopDuo");
  EXPECT_EQ(kDetectUnknownCreator, DetectPalmDesktopConduit(&request, 0));
  EXPECT_STREQ("", request.library);

  MakePc("4.1.5");
  request = Request("todo", "PalmDesktopDuo");
  EXPECT_EQ(kDetectOk, DetectPalmDesktopConduit(&request, 0));
  EXPECT_EQ(Pc().PalmDir() + "\\TodoCond.dll", request.library);
}

TEST_F(DetectorTest, OutlookDetectorFollowsTheVendor) {
  MakePc("4.1.4");
  DetectionRequest request = Request("PTod", "OutlookDuo");
  EXPECT_EQ(kDetectOk, DetectOutlookConduit(&request, 0));
  EXPECT_EQ(Pc().PalmDir() + "\\ocpTasksCn.dll", request.library);

  SetSyncMode(2);  // PocketMirror XT, not installed
  request = Request("PTod", "OutlookDuo");
  EXPECT_EQ(kDetectNoDirectory, DetectOutlookConduit(&request, 0));
  EXPECT_STREQ("", request.library);
  Pc().InstallPocketMirror();
  // The same request is used again after the failure above: a failed detection leaves the creator
  // and set key usable, and only the missing directory stood in the way.
  EXPECT_EQ(kDetectOk, DetectOutlookConduit(&request, 0));
  EXPECT_EQ(Pc().PocketMirrorDir() + "\\TdMirrXT.dll", request.library);
  // An unknown creator has its own result code here, different from the one the Palm Desktop
  // detector returns.
  request = Request("Todo", "OutlookDuo");
  EXPECT_EQ(kDetectOutlookUnknownCreator, DetectOutlookConduit(&request, 0));
  EXPECT_STREQ("", request.library);

  SetSyncMode(3);  // CompanionLink, found only through its marker
  request = Request("PTod", "OutlookDuo");
  // The library would lie in Palm Desktop's own directory, which already exists. Detection still
  // fails until CompanionLink is installed, so that directory alone is not enough.
  EXPECT_EQ(kDetectNoDirectory, DetectOutlookConduit(&request, 0));
  Pc().InstallCompanionLink();
  EXPECT_EQ(kDetectOk, DetectOutlookConduit(&request, 0));
  EXPECT_EQ(Pc().PalmDir() + "\\ClxTodo2.dll", request.library);

  request = Request("PTod", "PalmDesktopDuo");
  EXPECT_EQ(kDetectWrongSet, DetectOutlookConduit(&request, 0));
  EXPECT_EQ(kDetectWrongSet, DetectOutlookConduit(nullptr, 0));
}

// The sync mode is left at the fixture's default, the one that gave ocpTasksCn.dll under 4.1.4.
// Only the desktop version differs, and it turns the same request into AddrCond.dll.
TEST_F(DetectorTest, OutlookDetectorOnTheNewDesktop) {
  MakePc("6.0.0");
  DetectionRequest request = Request("PTod", "OutlookDuo");
  EXPECT_EQ(kDetectOk, DetectOutlookConduit(&request, 0));
  EXPECT_EQ(Pc().PalmDir() + "\\AddrCond.dll", request.library);
}

// The two detectors treat the missing desktop differently: Palm Desktop's reports success with a
// path that has no directory, Outlook's returns kDetectNoDirectory. kDetectOk therefore does not
// prove that the file exists; that is left to the rating.
TEST_F(DetectorTest, WithoutPalmDesktop) {
  MakePc("4.1.4", testbed::PalmRegistration::kNone);
  // An empty directory still makes a path, one that does not load.
  DetectionRequest request = Request("PAdd", "PalmDesktopDuo");
  EXPECT_EQ(kDetectOk, DetectPalmDesktopConduit(&request, 0));
  EXPECT_STREQ("\\SgContactsCn.dll", request.library);
  request = Request("PAdd", "OutlookDuo");
  EXPECT_EQ(kDetectNoDirectory, DetectOutlookConduit(&request, 0));
  EXPECT_STREQ("", request.library);
}

// ProgramDir() already ends in a backslash, unlike PalmDir(), so the name is appended directly. An
// unknown creator is no error for this detector, while a set key in the wrong letter case is.
TEST_F(DetectorTest, DispatcherLiesBesideTheRunningProgram) {
  MakePc("4.1.4");
  DetectionRequest request = Request("PTod", "PairwellDuo");
  EXPECT_EQ(kDetectOk, DetectDispatcherConduit(&request, 0));
  EXPECT_EQ(regtest::ProgramDir() + "PWTodoEx.dll", request.library);
  request = Request("memo", "PairwellDuo");
  EXPECT_EQ(kDetectOk, DetectDispatcherConduit(&request, 0));
  EXPECT_EQ(regtest::ProgramDir() + "PWMemoEx.dll", request.library);
  // Outside the eight: the bare directory.
  request = Request("ABCD", "PairwellDuo");
  EXPECT_EQ(kDetectOk, DetectDispatcherConduit(&request, 0));
  EXPECT_EQ(regtest::ProgramDir(), request.library);
  request = Request("PTod", "pairwellduo");
  EXPECT_EQ(kDetectWrongSet, DetectDispatcherConduit(&request, 0));
  EXPECT_EQ(kDetectWrongSet, DetectDispatcherConduit(nullptr, 0));
}

class RateConduitTest : public regtest::RegistrationTest {
 protected:
  // The library starts with a recognisable text, so a test can tell whether RateConduit replaced
  // it or left it alone.
  CondRecord Record(const char* creator) {
    CondRecord record = CondRecord();
    CopyText(record.creator, creator);
    CopyText(record.library, "placeholder");
    return record;
  }
  // Every call rates a new record, so no status carries over from an earlier one. The path must
  // end up in the record whatever the rating is, even when the file is missing.
  int Rate(const char* creator, const std::string& library) {
    CondRecord record = Record(creator);
    EXPECT_TRUE(RateConduit(&record, library.c_str()));
    EXPECT_EQ(library, record.library);
    return record.status;
  }
  // The order matters: rating reads the conduit manager's snapshot, so a registration counts only
  // once Refresh has run after it.
  void RegisterAndRefresh(const std::string& creator, const std::string& library) {
    Registration r;
    r.creator = creator;
    r.library = library;
    Pc().Register(r);
    GetConduitManager()->Refresh(kRefreshStandard);
  }
};

TEST_F(RateConduitTest, NothingToRate) {
  MakePc("4.1.4");
  CondRecord record = Record("PAdd");
  // 7 serves as a mark: a refused call must return false and leave both the status and the library
  // as they were.
  record.status = 7;
  EXPECT_FALSE(RateConduit(nullptr, "x.dll"));
  EXPECT_FALSE(RateConduit(&record, nullptr));
  EXPECT_FALSE(RateConduit(&record, ""));
  EXPECT_STREQ("placeholder", record.library);
  EXPECT_EQ(7, record.status);
}

TEST_F(RateConduitTest, NotInstalledInstalledRegistered) {
  MakePc("4.1.4");
  const std::string library = PalmFile("SgContactsCn.dll");
  EXPECT_EQ(kStatusNotInstalled, Rate("PAdd", PalmFile("Missing.dll")));
  EXPECT_EQ(kStatusInstalled, Rate("PAdd", library));
  RegisterAndRefresh("PAdd", library);
  EXPECT_EQ(kStatusRegistered, Rate("PAdd", library));
  // Registered for another creator only.
  EXPECT_EQ(kStatusInstalled, Rate("PDat", library));
  // The snapshot, not the registry, decides: a registration made since the last refresh
  // is not seen.
  Registration r;
  // Refresh is left out on purpose here; calling RegisterAndRefresh instead would make the library
  // rate as registered.
  r.creator = "PDat";
  r.library = library;
  Pc().Register(r);
  EXPECT_EQ(kStatusInstalled, Rate("PDat", library));
}

TEST_F(RateConduitTest, FileNameComparedWithLetterCaseWithoutDirectory) {
  MakePc("4.1.4");
  const std::string library = PalmFile("SgContactsCn.dll");
  RegisterAndRefresh("PAdd", PalmFile("SGCONTACTSCN.DLL"));
  // This proves that the registration did reach the snapshot. The lower rating on the next line
  // can then only come from the file name differing in letter case.
  ASSERT_NE(nullptr, GetConduitManager()->FindByCreator("PAdd", true));
  EXPECT_EQ(kStatusInstalled, Rate("PAdd", library));

  // The same file name in another directory counts as registered.
  const std::string other = Pc().Root() + "\\Other";
  ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
  // The copy has to exist on disk, because a registration whose file is missing is not listed in
  // the snapshot and could not match.
  ASSERT_TRUE(regtest::CopyFileTo(library, other + "\\SgContactsCn.dll"));
  RegisterAndRefresh("PAdd", other + "\\SgContactsCn.dll");
  EXPECT_EQ(kStatusRegistered, Rate("PAdd", library));
}

TEST_F(RateConduitTest, RegisteredLibraryWhoseFileIsGoneIsNotListed) {
  MakePc("4.1.4");
  const std::string gone = PalmFile("Gone.dll");
  ASSERT_TRUE(regtest::CopyFileTo(PalmFile("SgContactsCn.dll"), gone));
  Registration r;
  r.creator = "PAdd";
  r.library = gone;
  Pc().Register(r);
  // The file is there while the conduit is registered and disappears before the refresh, so it is
  // Refresh that drops the entry.
  ASSERT_TRUE(DeleteFileA(gone.c_str()));
  GetConduitManager()->Refresh(kRefreshStandard);
  EXPECT_EQ(nullptr, GetConduitManager()->FindByCreator("PAdd", false));
  ASSERT_TRUE(regtest::CopyFileTo(PalmFile("SgContactsCn.dll"), PalmFile("Elsewhere.dll")));
  EXPECT_EQ(kStatusInstalled, Rate("PAdd", PalmFile("Elsewhere.dll")));
}

class LoadSetsTest : public regtest::RegistrationTest {};

TEST_F(LoadSetsTest, NewDesktopWithPalmsOutlookConduitRatesBothRecordsRegistered) {
  MakePc("6.0.0");
  Registration r;
  // On this desktop both the Palm Desktop and the Outlook detector arrive at AddrCond.dll, so this
  // single registration is enough to rate two records as registered.
  r.creator = "PAdd";
  r.library = PalmFile("AddrCond.dll");
  Pc().Register(r, true);  // Palm Desktop 6 reads the system registry
  GetConduitManager()->Refresh(kRefreshStandard);

  PWDuoCondDataMgr manager("PAdd");
  ASSERT_EQ(1, manager.ReloadSets());
  const CondRecord* palm = manager.FindBySetKey("PalmDesktopDuo");
  const CondRecord* outlook = manager.FindBySetKey("OutlookDuo");
  const CondRecord* both = manager.FindBySetKey("PairwellDuo");
  ASSERT_TRUE(palm && outlook && both);
  EXPECT_EQ(PalmFile("AddrCond.dll"), palm->library);
  EXPECT_EQ(kStatusRegistered, palm->status);
  EXPECT_EQ(PalmFile("AddrCond.dll"), outlook->library);
  EXPECT_EQ(kStatusRegistered, outlook->status);
  EXPECT_STREQ("Address.mdb", outlook->file);  // the same template as Palm Desktop's
  // No dispatcher beside this program.
  EXPECT_EQ(regtest::ProgramDir() + "PWAddrEx.dll", both->library);
  EXPECT_EQ(kStatusNotInstalled, both->status);
}

TEST_F(LoadSetsTest, FailedDetectionKeepsThePlaceholder) {
  MakePc("4.1.4");
  SetSyncMode(2);  // PocketMirror XT is not installed
  PWDuoCondDataMgr manager("PAdd");
  ASSERT_EQ(1, manager.ReloadSets());
  const CondRecord* outlook = manager.FindBySetKey("OutlookDuo");
  ASSERT_NE(nullptr, outlook);
  // Detection ends with kDetectNoDirectory, so no path replaces the descriptive text the record
  // started with. The Palm Desktop record is detected and rated independently of that failure.
  EXPECT_STREQ("Outlook Contacts XT", outlook->library);
  EXPECT_EQ(kStatusNotInstalled, outlook->status);
  EXPECT_EQ(kStatusInstalled, manager.FindBySetKey("PalmDesktopDuo")->status);
}

TEST_F(LoadSetsTest, ThreeRecordsEvenWithoutPalmDesktop) {
  MakePc("4.1.4", testbed::PalmRegistration::kNone);
  PWDuoCondDataMgr manager("PMem");
  ASSERT_EQ(1, manager.ReloadSets());
  ASSERT_EQ(3, manager.Count());
  // Records 0 and 1 reach the same status by different routes. The first was detected, but its
  // path leads to no file; the second failed detection and kept its text. ReloadSets returns 1 all
  // the same.
  EXPECT_STREQ("\\SgMemosCn.dll", manager.RecordAt(0)->library);
  EXPECT_EQ(kStatusNotInstalled, manager.RecordAt(0)->status);
  EXPECT_STREQ("Notes(Outlook)", manager.RecordAt(1)->library);
  EXPECT_EQ(kStatusNotInstalled, manager.RecordAt(1)->status);
}

TEST_F(LoadSetsTest, DispatcherBesideTheProgramIsInstalled) {
  MakePc("4.1.4");
  const std::string dispatcher = regtest::ProgramDir() + "PWTodoEx.dll";
  // Any existing file under the dispatcher's name will do, since the rating asks only whether the
  // path exists and is registered.
  ASSERT_TRUE(regtest::CopyFileTo(PalmFile("TodoCond.dll"), dispatcher));
  PWDuoCondDataMgr manager("PTod");
  EXPECT_TRUE(manager.LoadSet("PairwellDuo"));
  // Deleting comes before the ASSERT lines, because a failed ASSERT leaves the test at once and
  // would strand the file beside the program, where another test expects none. The status is
  // already stored in the record, so the checks below still hold.
  DeleteFileA(dispatcher.c_str());
  ASSERT_EQ(1, manager.Count());
  EXPECT_EQ(dispatcher, manager.RecordAt(0)->library);
  EXPECT_EQ(kStatusInstalled, manager.RecordAt(0)->status);
  EXPECT_STREQ("Tasks-PTod", manager.RecordAt(0)->remote);
}

}  // namespace
