// The all-or-nothing switch against a recording conduit manager: a double in condmgr.dll's
// slots that keeps both registries in memory, records every change and fails calls on
// request. Each case reads the registries before and after, entry by entry.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "conduit_switch.h"
#include "palm_libs.h"
#include "registration_reading.h"
#include "switch_report.h"

namespace {

// One registration's six values, compared exactly, so a test that compares two entries notices a
// change in any one field. A default entry has empty texts and priority 0, which is what Install
// leaves until the setters have run.
struct Entry {
  std::string library, directory, file, remote, title;
  long priority = 0;
  bool operator==(const Entry& o) const {
    return library == o.library && directory == o.directory && file == o.file &&
           remote == o.remote && title == o.title && priority == o.priority;
  }
};

// A scripted failure, used up in two stages: `after` counts down the calls let through, then
// `times` the calls that fail. {-5, 1, 1} lets the first call work, answers -5 to the second and
// lets the third work again.
struct Fault {
  long result;
  int after;  // calls that still work first
  int times;  // calls that fail; -1: every one
};

// The recording conduit manager: one creator at most per registry, as HotSync keeps them.
struct Recorder {
  // Index 0 is the user's registry and 1 the system's. The map keeps creators sorted, so with both
  // present "PAdd" has index 0 and "PTod" index 1 in the functions that go by index.
  std::map<std::string, Entry> registry[2];  // by creator: user's, system's
  std::map<std::string, Fault> faults;
  // Filled by Remove and Install only: the setters alter an entry without a line here, and so does
  // a test that edits `registry` directly.
  std::vector<std::string> changes;
  bool systemTextUnended = false;  // the system description's title fills its field

  // Decides whether this call fails and uses up the fault as it goes, so it must run exactly once
  // per call. `result` is written only when the answer is true.
  bool Faulted(const char* function, long* result) {
    auto it = faults.find(function);
    if (it == faults.end()) return false;
    Fault& f = it->second;
    if (f.after > 0) {
      --f.after;
      return false;
    }
    if (f.times == 0) return false;
    // A negative count is never lowered, so it never reaches 0 and the fault lasts for the whole
    // test.
    if (f.times > 0) --f.times;
    *result = f.result;
    return true;
  }
};

// The slots hold plain function pointers with no context argument, so the functions below reach
// their recorder through this global. It is set only between SetUp and TearDown.
Recorder* g_recorder = nullptr;

const long kNotRegistered = -1002;

// Returns from the enclosing function, so it has to come first there, before anything is read or
// changed: a faulted call leaves the registries and the change list as they were.
#define FAULT(name)             \
  long faulted = 0;             \
  if (g_recorder->Faulted(name, &faulted)) return faulted

// Serves the five text getters, with the member pointer choosing the field. `size` carries the
// buffer's capacity in and, on success only, the length with its terminator out.
long GetText(int r, const char* creator, std::string Entry::*field, char* buffer, long* size) {
  auto it = g_recorder->registry[r].find(creator);
  if (it == g_recorder->registry[r].end()) return kNotRegistered;
  const std::string& text = it->second.*field;
  // Equal counts as too long because the terminator needs a place: 255 characters fit a buffer of
  // 256, 256 do not. The buffer is written in the failing case too, so its content means nothing
  // without the result.
  if (static_cast<long>(text.size()) >= *size) {
    CopyText(buffer, static_cast<size_t>(*size), text.c_str());
    return -2;
  }
  CopyText(buffer, static_cast<size_t>(*size), text.c_str());
  *size = static_cast<long>(text.size() + 1);
  return 0;
}

// A setter never creates an entry. Values stored before the install, or after it was refused, come
// back as kNotRegistered, which holds the code under test to install first and set afterwards.
long SetText(int r, const char* creator, std::string Entry::*field, const char* value) {
  auto it = g_recorder->registry[r].find(creator);
  if (it == g_recorder->registry[r].end()) return kNotRegistered;
  it->second.*field = value;
  return 0;
}

long __cdecl Count() { FAULT("CmGetConduitCount"); return static_cast<long>(g_recorder->registry[0].size()); }
long __cdecl SystemCount() { FAULT("CmGetSystemConduitCount"); return static_cast<long>(g_recorder->registry[1].size()); }
long __cdecl CreatorAt(long index, char* creator, long size) {
  FAULT("CmGetConduitCreatorID");
  for (const auto& e : g_recorder->registry[0]) {
    // The index is compared before it is lowered, so index 1 passes the first entry and stops at
    // the second. An index past the end falls through to kNotRegistered.
    if (index-- == 0) return CopyText(creator, static_cast<size_t>(size), e.first.c_str()) ? 0 : -2;
  }
  return kNotRegistered;
}
long __cdecl GetName(const char* c, char* b, long* s) { FAULT("CmGetCreatorName"); return GetText(0, c, &Entry::library, b, s); }
long __cdecl GetDirectory(const char* c, char* b, long* s) { FAULT("CmGetCreatorDirectory"); return GetText(0, c, &Entry::directory, b, s); }
long __cdecl GetFile(const char* c, char* b, long* s) { FAULT("CmGetCreatorFile"); return GetText(0, c, &Entry::file, b, s); }
long __cdecl GetRemote(const char* c, char* b, long* s) { FAULT("CmGetCreatorRemote"); return GetText(0, c, &Entry::remote, b, s); }
long __cdecl GetTitle(const char* c, char* b, long* s) { FAULT("CmGetCreatorTitle"); return GetText(0, c, &Entry::title, b, s); }
long __cdecl GetPriority(const char* c, long* p) {
  FAULT("CmGetCreatorPriority");
  auto it = g_recorder->registry[0].find(c);
  if (it == g_recorder->registry[0].end()) return kNotRegistered;
  *p = it->second.priority;
  return 0;
}
// The system's registry is read as one whole description by index, unlike the user's, which has a
// getter for each value.
long __cdecl SystemAt(long index, CmSystemConduit* d) {
  FAULT("CmGetSystemConduitByIndex");
  for (const auto& e : g_recorder->registry[1]) {
    if (index-- != 0) continue;
    const char* c = e.first.c_str();
    // Packs the four characters with the first one highest: "PTod" becomes 0x50546F64. The casts
    // to unsigned char keep a character above 127 from spreading its sign over the higher bytes.
    d->creatorId = (unsigned long)(unsigned char)c[0] << 24 | (unsigned char)c[1] << 16 |
                   (unsigned char)c[2] << 8 | (unsigned char)c[3];
    d->priority = e.second.priority;
    CopyText(d->library, sizeof d->library, e.second.library.c_str());
    CopyText(d->directory, sizeof d->directory, e.second.directory.c_str());
    CopyText(d->file, sizeof d->file, e.second.file.c_str());
    CopyText(d->remote, sizeof d->remote, e.second.remote.c_str());
    CopyText(d->title, sizeof d->title, e.second.title.c_str());
    // Overwrites the field to its last byte, terminator included, so a reader that looks for the
    // end of the text must stop at the field's size.
    if (g_recorder->systemTextUnended) memset(d->title, 'T', sizeof d->title);
    return 0;
  }
  return kNotRegistered;
}
// Answers 1 for removed and 0 for nothing there, the reverse of the installers and setters, where
// 0 means done. The line is recorded even when there was nothing to erase, so an empty change list
// shows that no removal got this far.
long Remove(int r, const char* c) {
  g_recorder->changes.push_back(std::string(r ? "system" : "user") + " remove " + c);
  return g_recorder->registry[r].erase(c) ? 1 : 0;
}
long __cdecl RemoveUser(const char* c) { FAULT("CmRemoveConduitByCreatorID"); return Remove(0, c); }
long __cdecl RemoveSystem(const char* c) { FAULT("CmRemoveSystemConduitByCreatorID"); return Remove(1, c); }
long Install(int r, const char* c) {
  // A creator that still has an entry is refused, so replacing a registration takes a removal
  // first. A refused install is not recorded as a change.
  if (g_recorder->registry[r].count(c)) return -1003;
  g_recorder->changes.push_back(std::string(r ? "system" : "user") + " install " + c);
  // From here until the name setter succeeds the entry holds no library. A failure in between
  // leaves the half-made entry that the last check of EndsWholeOrAsItWas looks for.
  g_recorder->registry[r][c] = Entry();
  return 0;
}
long __cdecl InstallUser(const char* c, long) { FAULT("CmInstallCreator"); return Install(0, c); }
long __cdecl InstallSystem(const char* c, long) { FAULT("CmInstallSystemCreator"); return Install(1, c); }

// `fn` names both the function and, through #fn, its key in `faults`, so the case table can name a
// setter just as the conduit manager does.
#define SETTER(fn, r, field)                                  \
  long __cdecl fn(const char* c, const char* v) {             \
    FAULT(#fn);                                               \
    return SetText(r, c, &Entry::field, v);                   \
  }
SETTER(CmSetCreatorName, 0, library)
SETTER(CmSetCreatorDirectory, 0, directory)
SETTER(CmSetCreatorFile, 0, file)
SETTER(CmSetCreatorRemote, 0, remote)
SETTER(CmSetCreatorTitle, 0, title)
SETTER(CmSetSystemCreatorName, 1, library)
SETTER(CmSetSystemCreatorDirectory, 1, directory)
SETTER(CmSetSystemCreatorFile, 1, file)
SETTER(CmSetSystemCreatorRemote, 1, remote)
SETTER(CmSetSystemCreatorTitle, 1, title)
long SetPriority(int r, const char* c, long p) {
  auto it = g_recorder->registry[r].find(c);
  if (it == g_recorder->registry[r].end()) return kNotRegistered;
  it->second.priority = p;
  return 0;
}
// The priority is a number, so these two are written out instead of coming from SETTER, whose
// functions take text.
long __cdecl CmSetCreatorPriority(const char* c, long p) { FAULT("CmSetCreatorPriority"); return SetPriority(0, c, p); }
long __cdecl CmSetSystemCreatorPriority(const char* c, long p) { FAULT("CmSetSystemCreatorPriority"); return SetPriority(1, c, p); }

CondMgrFunctions RecordingFunctions() {
  // Value-initialised, so a slot not assigned below is null and counts as a missing function
  // instead of pointing at random memory.
  CondMgrFunctions f = CondMgrFunctions();
  f.CmGetConduitCount = Count;
  f.CmGetSystemConduitCount = SystemCount;
  f.CmGetConduitCreatorID = CreatorAt;
  f.CmGetCreatorName = GetName;
  f.CmGetCreatorFile = GetFile;
  f.CmGetCreatorDirectory = GetDirectory;
  f.CmGetCreatorRemote = GetRemote;
  f.CmGetCreatorTitle = GetTitle;
  f.CmGetCreatorPriority = GetPriority;
  f.CmGetSystemConduitByIndex = SystemAt;
  f.CmRemoveConduitByCreatorID = RemoveUser;
  f.CmRemoveSystemConduitByCreatorID = RemoveSystem;
  f.CmInstallCreator = InstallUser;
  f.CmInstallSystemCreator = InstallSystem;
  f.CmSetCreatorName = CmSetCreatorName;
  f.CmSetCreatorDirectory = CmSetCreatorDirectory;
  f.CmSetCreatorFile = CmSetCreatorFile;
  f.CmSetCreatorPriority = CmSetCreatorPriority;
  f.CmSetCreatorRemote = CmSetCreatorRemote;
  f.CmSetCreatorTitle = CmSetCreatorTitle;
  f.CmSetSystemCreatorName = CmSetSystemCreatorName;
  f.CmSetSystemCreatorDirectory = CmSetSystemCreatorDirectory;
  f.CmSetSystemCreatorFile = CmSetSystemCreatorFile;
  f.CmSetSystemCreatorPriority = CmSetSystemCreatorPriority;
  f.CmSetSystemCreatorRemote = CmSetSystemCreatorRemote;
  f.CmSetSystemCreatorTitle = CmSetSystemCreatorTitle;
  return f;
}

// The running test program serves as the library to register: its path names a file that exists on
// whatever machine runs the tests.
std::string ThisProgram() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

// The previous registration: another installer's, with values of its own.
Entry Previous() {
  Entry e;
  // No test creates this file. What is put back is what was registered, whether or not its library
  // is there.
  e.library = "C:\\Elsewhere\\OtherTasks.dll";
  // A put-back made from a CondRecord would cut this text short, and the comparison with
  // Previous() would show it.
  e.directory = "a directory name longer than a record's field";
  e.file = "other.dat";
  e.title = "Other tasks";
  // Within 1 to 5, yet neither the default 2 nor the 1 that TasksRecord asks for, so a priority
  // taken from the wrong place shows. The remote name stays empty and has to come back empty.
  e.priority = 4;
  return e;
}

struct Case {
  const char* name;
  bool previousInSystem;   // else in the user's registry
  // Function name and fault. The test stores them in a map, so a name listed twice would keep its
  // last fault.
  std::vector<std::pair<std::string, Fault>> faults;
  int recordStatus;        // of the Tasks record asked for
  SwitchOutcomeKind outcome;
  long code;
  const char* line;        // the start of the message line; "" when switched
};

// Fails the change but not the put-back, which calls the same function a second time. With kAlways
// the put-back meets the same refusal.
const Fault kOnce = {-1, 0, 1};
const Fault kAlways = {-1, 0, -1};

// The setters run in a fixed order, name first, which decides what a failure leaves. With the file
// refused for good, the put-back has already stored the name, so the old library stays registered;
// with the name refused for good, nothing does. In system_file_refused the user's install always
// fails, which sends the registration to the system's registry. In read_back_fails the first
// reading uses up the one call let through, so the -5 falls on the reading after the install.
const Case kCases[] = {
    {"switched", false, {}, kStatusInstalled, kSwitchDone, 0, ""},
    {"switched_from_the_system_registry", true, {}, kStatusInstalled, kSwitchDone, 0, ""},
    {"not_installed", false, {}, kStatusNotInstalled, kSwitchNotInstalled, 0,
     "Tasks: Palm Desktop conduit not installed ("},
    {"install_refused_in_both", false,
     {{"CmInstallCreator", kOnce}, {"CmInstallSystemCreator", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's conduit registry refused the change to the"},
    {"name_refused", false, {{"CmSetCreatorName", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"directory_refused", false, {{"CmSetCreatorDirectory", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"file_refused", false, {{"CmSetCreatorFile", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"priority_refused", false, {{"CmSetCreatorPriority", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"remote_refused", false, {{"CmSetCreatorRemote", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"title_refused", false, {{"CmSetCreatorTitle", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"system_file_refused", true,
     {{"CmInstallCreator", kAlways}, {"CmSetSystemCreatorFile", kOnce}}, kStatusInstalled,
     kSwitchFailedPutBack, -1, "Tasks: HotSync's"},
    {"read_back_fails", false, {{"CmGetCreatorRemote", {-5, 1, 1}}}, kStatusInstalled,
     kSwitchFailedPutBack, -5, "Tasks: HotSync's"},
    {"put_back_fails", false, {{"CmSetCreatorFile", kAlways}}, kStatusInstalled,
     kSwitchFailedNotPutBack, -1,
     "Tasks: HotSync's conduit registry refused the change to the Palm Desktop conduit "
     "(code -1), and the previous conduit could not be put back (code -1); Tasks is now "
     "registered to C:\\Elsewhere\\OtherTasks.dll."},
    // The name refused for good: the entry the put-back created holds no library and goes.
    {"name_refused_always", false, {{"CmSetCreatorName", kAlways}}, kStatusInstalled,
     kSwitchFailedNotPutBack, -1,
     "Tasks: HotSync's conduit registry refused the change to the Palm Desktop conduit "
     "(code -1), and the previous conduit could not be put back (code -1); nothing is "
     "registered for Tasks now."},
    {"reading_refused", false, {{"CmGetCreatorTitle", kOnce}}, kStatusInstalled,
     kSwitchUnreadable, -1, "Tasks: its registration could not be read (code -1)"},
};

class ConduitSwitch : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // Saved before the slots are replaced, since g_condMgr is shared by the whole program and
    // later tests need it back.
    saved_ = g_condMgr;
    g_recorder = &recorder_;
    g_condMgr = RecordingFunctions();
  }
  void TearDown() override {
    // The slots go back before the recorder pointer is cleared, so no slot leads to a double
    // without a recorder.
    g_condMgr = saved_;
    g_recorder = nullptr;
  }
  // Asks for the Tasks application. Title and remote name stay empty from the
  // value-initialisation, and the expected entry in EndsWholeOrAsItWas relies on that.
  CondRecord TasksRecord(int status) {
    CondRecord record = CondRecord();
    CopyText(record.creator, "PTod");
    CopyText(record.setKey, kPalmDesktopSetKey);
    CopyText(record.library, ThisProgram().c_str());
    CopyText(record.directory, "todo");
    CopyText(record.file, "todo.dat");
    record.priority = 1;
    record.status = status;
    return record;
  }
  CondMgrFunctions saved_;
  Recorder recorder_;
};

TEST_P(ConduitSwitch, EndsWholeOrAsItWas) {
  const Case& c = GetParam();
  recorder_.registry[c.previousInSystem ? 1 : 0]["PTod"] = Previous();
  recorder_.registry[0]["PAdd"] = Previous();  // another application, never touched
  for (const auto& fault : c.faults) recorder_.faults[fault.first] = fault.second;
  // Copies, not references: the switch changes the recorder's maps in place.
  const auto before0 = recorder_.registry[0];
  const auto before1 = recorder_.registry[1];

  CondRecord record = TasksRecord(c.recordStatus);
  SwitchOutcome outcome = SwitchApplication(&record);
  EXPECT_EQ(c.outcome, outcome.kind);
  EXPECT_EQ(c.code, outcome.code);
  // Application 2 is Tasks. A result of 0 means that the line begins with the expected text; a
  // text found further on, or not at all, fails.
  EXPECT_EQ(0u, SwitchFailureLine(2, kTargetPalmDesktop, outcome).find(c.line))
      << SwitchFailureLine(2, kTargetPalmDesktop, outcome);

  // Were the entry gone, the index operator would add an empty one, which differs from Previous(),
  // so a removal fails here as well as a change.
  EXPECT_TRUE(recorder_.registry[0]["PAdd"] == Previous());
  if (c.outcome == kSwitchDone) {
    Entry whole;
    whole.library = ThisProgram();
    whole.directory = "todo";
    whole.file = "todo.dat";
    whole.priority = 1;
    // The user's registry also when the previous entry was the system's, because the install tries
    // the user's first.
    EXPECT_TRUE(recorder_.registry[0]["PTod"] == whole);
    EXPECT_EQ(kStatusRegistered, record.status);
  } else if (c.outcome != kSwitchFailedNotPutBack) {
    // Entry by entry as before, in the registry where it was and nowhere else.
    EXPECT_EQ(before0.size(), recorder_.registry[0].size());
    // The sizes are compared before the loop, whose index operator would add a missing creator and
    // hide the loss. Equal sizes and equal old entries together rule out an extra one.
    EXPECT_EQ(before1.size(), recorder_.registry[1].size());
    for (int r = 0; r < 2; ++r) {
      const auto& before = r ? before1 : before0;
      for (const auto& e : before) {
        EXPECT_TRUE(recorder_.registry[r][e.first] == e.second) << r << " " << e.first;
      }
    }
    EXPECT_EQ(c.recordStatus, record.status);
  }
  if (c.outcome == kSwitchNotInstalled || c.outcome == kSwitchUnreadable) {
    // Stricter than comparing the entries: a removal followed by an exact put-back would pass
    // above but leave its lines here.
    EXPECT_TRUE(recorder_.changes.empty());
  }
  // Whatever is left, no registry holds an entry without a library.
  for (int r = 0; r < 2; ++r) {
    // Looked up with find, because the index operator would itself create the entry without a
    // library that this check forbids.
    auto entry = recorder_.registry[r].find("PTod");
    if (entry != recorder_.registry[r].end()) {
      EXPECT_NE("", entry->second.library) << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ConduitSwitch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, which binds the `name` of each case.
                           return std::string(info.param.name);
                         });

// GoogleTest does not allow TEST_F and TEST_P in one suite, so the single tests get a suite of
// their own with the same set-up. They have no parameter and must not call GetParam.
class ConduitReading : public ConduitSwitch {};

// Registered exactly as asked: nothing is written at all.
TEST_F(ConduitReading, AlreadyRegisteredAsAskedChangesNothing) {
  CondRecord record = TasksRecord(kStatusInstalled);
  ASSERT_EQ(kSwitchDone, SwitchApplication(&record).kind);
  // Drops the lines of the first switch, so that what the list holds afterwards comes from the
  // second alone.
  recorder_.changes.clear();
  EXPECT_EQ(kSwitchAlreadyAsAsked, SwitchApplication(&record).kind);
  EXPECT_TRUE(recorder_.changes.empty());
}

// Bad input gives a clear outcome and leaves the registries alone.
TEST_F(ConduitReading, ValuesThatCannotBeReadWholeLeaveTheRegistrationAlone) {
  Entry longValue = Previous();
  // 300 characters against the 256 bytes of kEntryTextSize: the getter answers -2, and that code
  // has to reach the outcome.
  longValue.directory = std::string(300, 'd');  // longer than any field
  recorder_.registry[0]["PTod"] = longValue;
  CondRecord record = TasksRecord(kStatusInstalled);
  SwitchOutcome outcome = SwitchApplication(&record);
  EXPECT_EQ(kSwitchUnreadable, outcome.kind);
  EXPECT_EQ(-2, outcome.code);

  // The user's entry has to go, or its overlong directory would end the reading before the
  // system's description counts.
  recorder_.registry[0].clear();
  recorder_.registry[1]["PTod"] = Previous();
  recorder_.systemTextUnended = true;
  outcome = SwitchApplication(&record);
  EXPECT_EQ(kSwitchUnreadable, outcome.kind);
  EXPECT_EQ(-102, outcome.code);
  // The list was not cleared between the two attempts, so this covers both.
  EXPECT_TRUE(recorder_.changes.empty());
  EXPECT_TRUE(recorder_.registry[1]["PTod"] == Previous());
}

// A placeholder (no path) and a library that has gone since detection are never registered.
TEST_F(ConduitReading, PlaceholderAndVanishedLibraryAreNotInstalled) {
  CondRecord record = TasksRecord(kStatusInstalled);
  // The status still says installed, so the refusal has to come from the path itself.
  CopyText(record.library, "Tasks");
  EXPECT_EQ(kSwitchNotInstalled, SwitchApplication(&record).kind);
  CopyText(record.library, "C:\\gone\\TodoCond.dll");
  SwitchOutcome outcome = SwitchApplication(&record);
  EXPECT_EQ(kSwitchNotInstalled, outcome.kind);
  EXPECT_STREQ("TodoCond.dll", outcome.missing);
  EXPECT_TRUE(recorder_.changes.empty());
}

TEST_F(ConduitReading, PutBackRestoresBothRegistriesExactly) {
  recorder_.registry[0]["PTod"] = Previous();
  recorder_.registry[1]["PTod"] = Previous();
  RegistrationReading before;
  ASSERT_EQ(0, ReadRegistration("PTod", &before));
  EXPECT_EQ(std::string(Previous().directory), before.entries[0].directory);
  // Only one value differs, yet the entry is removed and registered anew as a whole; the system's,
  // now absent, needs an install alone.
  recorder_.registry[0]["PTod"].file = "changed";
  recorder_.registry[1].clear();
  recorder_.changes.clear();
  ASSERT_EQ(0, PutBackRegistration(before));
  EXPECT_TRUE(recorder_.registry[0]["PTod"] == Previous());
  EXPECT_TRUE(recorder_.registry[1]["PTod"] == Previous());
  // The system's entry was missing only: the user's was changed, so both were written.
  EXPECT_EQ((std::vector<std::string>{"user remove PTod", "user install PTod",
                                      "system install PTod"}),
            recorder_.changes);
}

TEST(SwitchReport, HeadingAndOneLinePerApplicationNotSwitched) {
  SwitchBatch batch;
  // Value-initialised, so the codes are 0 and the texts empty unless set below.
  SwitchOutcome done = SwitchOutcome();
  done.kind = kSwitchDone;
  SwitchOutcome missing = SwitchOutcome();
  missing.kind = kSwitchNotInstalled;
  CopyText(missing.missing, "Chapura PocketMirror XT");
  SwitchOutcome refused = SwitchOutcome();
  refused.kind = kSwitchFailedPutBack;
  refused.code = -1;
  batch.Add(0, kTargetOutlook, missing);
  batch.Add(1, kTargetOutlook, done);
  // Application 3 is never added and must not appear in the text, nor must Calendar, which was
  // switched.
  batch.Add(2, kTargetOutlook, refused);
  EXPECT_FALSE(batch.Complete());
  EXPECT_EQ(
      "Some HotSync settings could not be updated.\n"
      "Contacts: Outlook conduit not installed (Chapura PocketMirror XT); Contacts keeps its "
      "previous conduit.\n"
      "Tasks: HotSync's conduit registry refused the change to the Outlook conduit (code -1); "
      "Tasks keeps its previous conduit.",
      batch.FailureText());
  SwitchBatch fine;
  // One success among applications not attempted is enough for a complete batch.
  fine.Add(3, kTargetPairwell, done);
  EXPECT_TRUE(fine.Complete());
  EXPECT_EQ("", fine.FailureText());
}

}  // namespace
