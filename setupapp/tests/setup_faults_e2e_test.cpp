// The setup program when HotSync's conduit registry fails, end to end in simulated PCs and
// driven from outside: each application switches whole or keeps exactly what it had, the
// warning names the applications that did not switch and why, and the exit code says so.
// Also the targets that are not installed.
#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_test_support.h"
#include "simulated_pc.h"

namespace {

using setuptest::Describe;
using setuptest::DriverReport;
using setuptest::RunSetup;
using testbed::Registration;
using testbed::SimulatedPc;

const char* const kCreators[4] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kNames[4] = {"Contacts", "Calendar", "Tasks", "Notes"};
const char* const kPalmFiles[4] = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                   "SgMemosCn.dll"};
const char* const kOutlookFiles[4] = {"ocpContactsCn.dll", "ocpCalendarCn.dll",
                                      "ocpTasksCn.dll", "ocpNotesCn.dll"};
const char kUser[] = "Demo User";
const char kWarningHeading[] = "Some HotSync settings could not be updated.";

// Palm Desktop's own conduits, with values of their own so that "as before" shows.
std::vector<Registration> Previous(const SimulatedPc& pc) {
  std::vector<Registration> all;
  for (int a = 0; a < 4; ++a) {
    Registration r;
    r.creator = kCreators[a];
    r.library = pc.PalmDir() + "\\" + kPalmFiles[a];
    r.directory = "earlier";
    r.file = "earlier.dat";
    r.title = "Palm Desktop's own";
    r.priority = 3;
    all.push_back(r);
  }
  return all;
}

const Registration* Find(const std::vector<Registration>& all, const std::string& creator) {
  for (const Registration& r : all) {
    if (r.creator == creator) return &r;
  }
  return nullptr;
}

void ClearFaults() { SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Pairwell Testbed\\condmgr"); }

struct Fault {
  const char* function;
  long result;
  long after;
  long times;  // -1: every call
};

struct FaultCase {
  const char* name;
  bool previousInSystem;  // the earlier registrations in the system registry
  std::vector<Fault> faults;
  const char* contactsReason;  // what the warning says of Contacts, the one that fails
};

const char kRefused[] = "HotSync's conduit registry refused the change to the Pairwell Ex "
                        "conduit (code -1); Contacts keeps its previous conduit.";

std::vector<FaultCase> FaultCases() {
  std::vector<FaultCase> cases = {
      {"install_refused_in_both", false,
       {{"CmInstallCreator", -1, 0, 1}, {"CmInstallSystemCreator", -1, 0, 1}}, kRefused},
      {"read_back_getter_fails", false, {{"CmGetCreatorRemote", -7, 1, 1}},
       "HotSync's conduit registry refused the change to the Pairwell Ex conduit (code -7); "
       "Contacts keeps its previous conduit."},
  };
  static const char* const kSetters[] = {"Name", "Directory", "File", "Priority", "Remote",
                                         "Title"};
  static std::vector<std::string> names;  // the functions' names outlive the cases
  names.clear();
  names.reserve(12);
  for (const char* setter : kSetters) {
    names.push_back(std::string("CmSetCreator") + setter);
    cases.push_back({nullptr, false, {{names.back().c_str(), -1, 0, 1}}, kRefused});
    names.push_back(std::string("CmSetSystemCreator") + setter);
    // The user's registry refuses every entry: the setup writes the system's.
    cases.push_back({nullptr, true,
                     {{"CmInstallCreator", -1, 0, -1}, {names.back().c_str(), -1, 0, 1}},
                     kRefused});
  }
  return cases;
}

std::string CaseName(const FaultCase& c) {
  if (c.name) return c.name;
  return std::string(c.previousInSystem ? "system_" : "user_") + c.faults.back().function;
}

TEST(SetupFaults, EachApplicationSwitchesWholeOrKeepsExactlyWhatItHad) {
  for (const FaultCase& c : FaultCases()) {
    const std::string name = CaseName(c);
    SCOPED_TRACE(name);
    SimulatedPc pc("SetupFaults." + name);
    pc.InstallPalmDesktop("4.1.4");
    pc.AddUser(1001, kUser);
    pc.InstallProduct();
    std::vector<Registration> previous = Previous(pc);
    for (const Registration& r : previous) pc.Register(r, c.previousInSystem);
    const std::vector<Registration> userBefore = pc.Registrations(false);
    const std::vector<Registration> systemBefore = pc.Registrations(true);
    for (const Fault& f : c.faults) pc.InjectCondMgrFault(f.function, f.result, f.after, f.times);

    DriverReport report = RunSetup(pc, {"--target", "2", "--ok"});
    EXPECT_EQ(std::string("caption=\"Pairwell Ex Setup\" text=\"") + kWarningHeading +
                  "\\nContacts: " + c.contactsReason + "\"",
              report.Value("message box"))
        << report.output;
    EXPECT_EQ("2", report.Value("exit code")) << report.output;
    ClearFaults();

    // Contacts as before, entry by entry and in its own registry; the others whole.
    const std::vector<Registration> user = pc.Registrations(false);
    const std::vector<Registration> system = pc.Registrations(true);
    const auto& before = c.previousInSystem ? systemBefore : userBefore;
    const auto& after = c.previousInSystem ? system : user;
    const auto& other = c.previousInSystem ? user : system;
    ASSERT_NE(nullptr, Find(after, "PAdd"));
    EXPECT_EQ(Describe(*Find(before, "PAdd")), Describe(*Find(after, "PAdd")));
    EXPECT_EQ(nullptr, Find(other, "PAdd"));
    std::vector<Registration> expected = setuptest::ExpectedRegistrations(pc, "4.1.4", 2, 1);
    for (int a = 1; a < 4; ++a) {
      const Registration* now = Find(after, kCreators[a]);
      ASSERT_NE(nullptr, now) << kCreators[a];
      EXPECT_EQ(Describe(expected[a]), Describe(*now));
    }

    // HotSync runs Palm Desktop's conduit alone for Contacts, both targets for the others.
    pc.ClearJournal();
    pc.RunHotSync(kUser);
    std::string journal;
    for (const std::string& line : pc.Journal()) journal += line + "\n";
    EXPECT_NE(std::string::npos, journal.find(kPalmFiles[0])) << journal;
    EXPECT_EQ(std::string::npos, journal.find(kOutlookFiles[0])) << journal;
    for (int a = 1; a < 4; ++a) {
      EXPECT_NE(std::string::npos, journal.find(kOutlookFiles[a])) << journal;
    }
  }
}

// Even the put-back fails: the one state in which the registry differs from before; the
// warning says what is left for each application.
TEST(SetupFaults, APutBackThatFailsNamesWhatIsLeft) {
  SimulatedPc pc("SetupFaults.PutBack");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallProduct();
  for (const Registration& r : Previous(pc)) pc.Register(r);
  pc.InjectCondMgrFault("CmSetCreatorFile", -1);

  DriverReport report = RunSetup(pc, {"--target", "2", "--ok"});
  std::string text = report.Value("message box");
  EXPECT_EQ(0u, text.find(std::string("caption=\"Pairwell Ex Setup\" text=\"") + kWarningHeading))
      << report.output;
  for (int a = 0; a < 4; ++a) {
    std::string line = std::string("\\n") + kNames[a] +
                       ": HotSync's conduit registry refused the change to the Pairwell Ex "
                       "conduit (code -1), and the previous conduit could not be put back "
                       "(code -1); " + kNames[a] + " is now registered to " + pc.PalmDir() +
                       "\\" + kPalmFiles[a] + ".";
    EXPECT_NE(std::string::npos, text.find(line)) << text;
  }
  EXPECT_EQ("2", report.Value("exit code")) << report.output;
}

// HotSync's registries refuse every name: each entry the switch and its put-back create holds
// no library, and is removed again, so that the warning's "nothing is registered" is true
// and HotSync holds no entry it cannot load.
TEST(SetupFaults, ANameSetterThatRefusesEveryWriteLeavesNoEntryWithoutALibrary) {
  SimulatedPc pc("SetupFaults.NoName");
  pc.InstallPalmDesktop("4.1.4");
  pc.AddUser(1001, kUser);
  pc.InstallProduct();
  for (const Registration& r : Previous(pc)) pc.Register(r);
  pc.InjectCondMgrFault("CmSetCreatorName", -1);
  pc.InjectCondMgrFault("CmSetSystemCreatorName", -1);

  DriverReport report = RunSetup(pc, {"--target", "2", "--ok"});
  const std::string text = report.Value("message box");
  for (int a = 0; a < 4; ++a) {
    EXPECT_NE(std::string::npos,
              text.find(std::string("; nothing is registered for ") + kNames[a] + " now."))
        << text;
  }
  EXPECT_EQ("2", report.Value("exit code")) << report.output;
  ClearFaults();
  for (bool system : {false, true}) {
    for (const Registration& r : pc.Registrations(system)) {
      EXPECT_NE("", r.library) << r.creator << (system ? " in the system registry" : "");
    }
  }
  pc.ClearJournal();
  EXPECT_EQ(0, pc.RunHotSync(kUser));
}

TEST(SetupFaults, WithoutFaultsTheSuccessMessageAndExitCodeZero) {
  SimulatedPc pc("SetupFaults.None");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallProduct();
  for (const Registration& r : Previous(pc)) pc.Register(r);
  DriverReport report = RunSetup(pc, {"--target", "2", "--ok"});
  EXPECT_EQ(std::string("caption=\"") + setuptest::kSuccessCaption + "\" text=\"" +
                setuptest::kSuccessText + "\"",
            report.Value("message box"))
      << report.output;
  EXPECT_EQ("0", report.Value("exit code"));
}

// PocketMirror XT chosen but not installed (only CompanionLink is), and Palm Desktop's
// conduit files missing: those targets are named and nothing is registered.
TEST(SetupFaults, TargetsNotInstalledAreNamedAndNeverRegistered) {
  SimulatedPc pc("SetupFaults.NotInstalled");
  pc.InstallPalmDesktop("4.1.4");
  pc.InstallCompanionLink(true);  // a vendor to choose, but not PocketMirror XT
  pc.InstallProduct();
  for (const Registration& r : Previous(pc)) pc.Register(r);
  const std::vector<std::string> before = Describe(pc.Registrations());

  DriverReport report = RunSetup(pc, {"--vendor", "1", "--target", "1", "--ok"});
  std::string expected = std::string("caption=\"Pairwell Ex Setup\" text=\"") + kWarningHeading;
  for (const char* name : kNames) {
    expected += std::string("\\n") + name +
                ": Outlook conduit not installed (Chapura PocketMirror XT); " + name +
                " keeps its previous conduit.";
  }
  EXPECT_EQ(expected + "\"", report.Value("message box")) << report.output;
  EXPECT_EQ("2", report.Value("exit code"));
  EXPECT_EQ(before, Describe(pc.Registrations()));
  EXPECT_TRUE(pc.Registrations(true).empty());

  for (const char* file : kPalmFiles) DeleteFileA((pc.PalmDir() + "\\" + file).c_str());
  report = RunSetup(pc, {"--target", "0", "--ok"});
  EXPECT_NE(std::string::npos,
            report.Value("message box")
                .find("\\nTasks: Palm Desktop conduit not installed (SgTasksCn.dll); Tasks keeps "
                      "its previous conduit."))
      << report.output;
  EXPECT_EQ("2", report.Value("exit code"));
  EXPECT_EQ(before, Describe(pc.Registrations()));
}

}  // namespace
