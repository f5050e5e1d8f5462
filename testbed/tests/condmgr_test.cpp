// Tests of the condmgr.dll stand-in: both registries, renumbering, sizes, faults, variants.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <set>
#include <string>

#include "condmgr_results.h"
#include "conduit_store.h"
#include "simulated_pc.h"
#include "standin_abi.h"

namespace {

using testbed::SimulatedPc;

template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// An empty variant name means the ordinary library; a variant lies in a folder of its own under
// the same file name.
std::string CondMgrPath(const std::string& variant = "") {
  if (variant.empty()) return SimulatedPc::TestbedBinDir() + "\\condmgr.dll";
  return SimulatedPc::TestbedBinDir() + "\\variants\\" + variant + "\\condmgr.dll";
}

// Entries are numbered from 0 by key name: index 0 is the subkey Application0, and so on without
// gaps.
std::string EntryKey(long index) {
  return std::string(testbed::kPilotDesktopKey) + "\\Application" + std::to_string(index);
}

// Reads a value of Application<index> straight from the registry, with its type.
bool RawValue(HKEY root, long index, const char* name, DWORD wantedType, void* data, DWORD size) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, EntryKey(index).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  // `size` is the capacity going in; data that doesn't fit makes the query fail, so a cut value is
  // reported as false. The type is compared after the key is closed.
  LONG status = RegQueryValueExA(key, name, nullptr, &type, static_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == wantedType;
}

bool RawText(HKEY root, long index, const char* name, std::string* text) {
  // Registry strings may be stored without a terminator. The buffer starts zeroed and its last
  // byte is withheld from the query, so the text ends in any case.
  char buffer[512] = "";
  if (!RawValue(root, index, name, REG_SZ, buffer, sizeof(buffer) - 1)) return false;
  *text = buffer;
  return true;
}

bool RawNumber(HKEY root, long index, const char* name, DWORD* value) {
  return RawValue(root, index, name, REG_DWORD, value, sizeof(*value));
}

// Asks for the key itself, whatever values it holds, so a leftover empty key after a removal is
// noticed too.
bool EntryExists(HKEY root, long index) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, EntryKey(index).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

// Each test gets a new fixture object: pc_ is built before SetUp and destroyed after TearDown, so
// the library is already released when the registry is cleared again. The pointers have no value
// until SetUp has run.
class CondMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(CondMgrPath().c_str());
    // A failed load ends SetUp here and the test body is skipped, so the pointers left unset
    // aren't called. TearDown still runs.
    ASSERT_NE(module_, nullptr) << CondMgrPath();
    // Resolve passes a missing export on as null without a check. That the ordinary library
    // exports all the names used here is checked by the first row of
    // VariantsLackTheirChosenExports.
    getCount = Resolve<testbed::ConduitCountCall>(module_, "CmGetConduitCount");
    getSystemCount = Resolve<testbed::ConduitCountCall>(module_, "CmGetSystemConduitCount");
    getCreatorId = Resolve<testbed::CreatorAtIndexCall>(module_, "CmGetConduitCreatorID");
    getName = Resolve<testbed::CreatorTextCall>(module_, "CmGetCreatorName");
    getFile = Resolve<testbed::CreatorTextCall>(module_, "CmGetCreatorFile");
    getTitle = Resolve<testbed::CreatorTextCall>(module_, "CmGetCreatorTitle");
    getPriority = Resolve<testbed::CreatorNumberCall>(module_, "CmGetCreatorPriority");
    toNumber = Resolve<testbed::StringToCreatorIdCall>(module_, "CmConvertStringToCreatorID");
    toText = Resolve<testbed::CreatorIdToStringCall>(module_, "CmConvertCreatorIDToString");
    getSystem = Resolve<testbed::SystemConduitCall>(module_, "CmGetSystemConduitByIndex");
    remove = Resolve<testbed::RemoveCreatorCall>(module_, "CmRemoveConduitByCreatorID");
    removeSystem = Resolve<testbed::RemoveCreatorCall>(module_, "CmRemoveSystemConduitByCreatorID");
    install = Resolve<testbed::InstallCreatorCall>(module_, "CmInstallCreator");
    installSystem = Resolve<testbed::InstallCreatorCall>(module_, "CmInstallSystemCreator");
    setName = Resolve<testbed::SetCreatorTextCall>(module_, "CmSetCreatorName");
    setFile = Resolve<testbed::SetCreatorTextCall>(module_, "CmSetCreatorFile");
    setTitle = Resolve<testbed::SetCreatorTextCall>(module_, "CmSetCreatorTitle");
    setPriority = Resolve<testbed::SetCreatorNumberCall>(module_, "CmSetCreatorPriority");
    setSystemName = Resolve<testbed::SetCreatorTextCall>(module_, "CmSetSystemCreatorName");
    setSystemFile = Resolve<testbed::SetCreatorTextCall>(module_, "CmSetSystemCreatorFile");
    setSystemTitle = Resolve<testbed::SetCreatorTextCall>(module_, "CmSetSystemCreatorTitle");
    setSystemPriority =
        Resolve<testbed::SetCreatorNumberCall>(module_, "CmSetSystemCreatorPriority");
  }
  void TearDown() override {
    // The module is null when loading failed or when a test has released it itself.
    if (module_) FreeLibrary(module_);
  }

  SimulatedPc pc_{"condmgr_test"};  // clears the registries before and after each test
  HMODULE module_ = nullptr;
  testbed::ConduitCountCall getCount, getSystemCount;
  testbed::CreatorAtIndexCall getCreatorId;
  testbed::CreatorTextCall getName, getFile, getTitle;
  testbed::CreatorNumberCall getPriority;
  testbed::StringToCreatorIdCall toNumber;
  testbed::CreatorIdToStringCall toText;
  testbed::SystemConduitCall getSystem;
  testbed::RemoveCreatorCall remove, removeSystem;
  testbed::InstallCreatorCall install, installSystem;
  testbed::SetCreatorTextCall setName, setFile, setTitle;
  testbed::SetCreatorTextCall setSystemName, setSystemFile, setSystemTitle;
  testbed::SetCreatorNumberCall setPriority, setSystemPriority;
};

TEST_F(CondMgrTest, UserEntryIsStoredWhereThePocketMirrorBridgeLooks) {
  ASSERT_EQ(install("PAdd", 1), 0);
  ASSERT_EQ(setName("PAdd", "C:\\Palm\\SgContactsCn.dll"), 0);
  ASSERT_EQ(setFile("PAdd", "address.dat"), 0);
  ASSERT_EQ(setPriority("PAdd", 3), 0);

  std::string conduit;
  DWORD creator = 0;
  // What CmSetCreatorName stores is held in the value "Conduit"; the name and the type, REG_SZ,
  // are part of what other readers of the registry rely on.
  ASSERT_TRUE(RawText(HKEY_CURRENT_USER, 0, "Conduit", &conduit));
  EXPECT_EQ(conduit, "C:\\Palm\\SgContactsCn.dll");
  ASSERT_TRUE(RawNumber(HKEY_CURRENT_USER, 0, "Creator", &creator));
  // The characters packed with the first one highest: 'P' 0x50, 'A' 0x41, 'd' 0x64, 'd' 0x64. The
  // number is stored as a REG_DWORD, not as text.
  EXPECT_EQ(creator, 0x50416464u);

  EXPECT_EQ(getCount(), 1);
  EXPECT_EQ(getSystemCount(), 0);
  char id[5] = "";
  EXPECT_EQ(getCreatorId(0, id, sizeof(id)), 0);
  EXPECT_STREQ(id, "PAdd");
  char text[260];
  long size = sizeof(text);
  EXPECT_EQ(getFile("PAdd", text, &size), 0);
  EXPECT_STREQ(text, "address.dat");
  long priority = 0;
  EXPECT_EQ(getPriority("PAdd", &priority), 0);
  EXPECT_EQ(priority, 3);
  // The size has to be set again, because getFile has replaced it with the bytes it stored: 12 for
  // "address.dat" and its terminator.
  size = sizeof(text);
  EXPECT_EQ(getTitle("PAdd", text, &size), 0);  // never set: empty
  EXPECT_STREQ(text, "");
}

TEST_F(CondMgrTest, RefusesASecondEntryAndSettersWithoutEntry) {
  ASSERT_EQ(install("PTod", 1), 0);
  // One creator has at most one entry in a registry; the second install is refused and leaves the
  // count at 1.
  EXPECT_NE(install("PTod", 1), 0);
  EXPECT_EQ(getCount(), 1);
  // Setters change an existing entry and don't create one, so install has to come first.
  EXPECT_NE(setName("PDat", "x.dll"), 0);
  EXPECT_NE(setSystemName("PTod", "x.dll"), 0);  // registered for the user only
  EXPECT_NE(setPriority("PMem", 2), 0);
  char text[32];
  long size = sizeof(text);
  EXPECT_NE(getName("PDat", text, &size), 0);
  EXPECT_NE(install("PTodo", 1), 0);  // not four characters
  EXPECT_NE(install("", 1), 0);
  // Still 1: neither the refused installs nor the refused setters have left an entry behind.
  EXPECT_EQ(getCount(), 1);
}

TEST_F(CondMgrTest, RemovalRenumbersTheLaterEntries) {
  // The entries get the indexes 0, 1 and 2 in the order of installing.
  for (const char* creator : {"PAdd", "PDat", "PTod"}) ASSERT_EQ(install(creator, 1), 0);
  ASSERT_EQ(setName("PTod", "C:\\Palm\\SgTasksCn.dll"), 0);
  // A value the stand-in doesn't know about travels with its entry.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, EntryKey(2).c_str(), 0, KEY_SET_VALUE, &key),
            ERROR_SUCCESS);
  // 13 bytes: the twelve characters and the terminator, which a REG_SZ value's size includes.
  RegSetValueExA(key, "UiModule", 0, REG_SZ, reinterpret_cast<const BYTE*>("MirrXTUI.dll"), 13);
  RegCloseKey(key);

  // Removal returns how many entries went, so 1 is success here and 0 means there was nothing to
  // remove. PDat moves from index 1 to 0 and PTod from 2 to 1.
  EXPECT_EQ(remove("PAdd"), 1);
  EXPECT_EQ(getCount(), 2);
  char id[5];
  EXPECT_EQ(getCreatorId(0, id, sizeof(id)), 0);
  EXPECT_STREQ(id, "PDat");
  EXPECT_EQ(getCreatorId(1, id, sizeof(id)), 0);
  EXPECT_STREQ(id, "PTod");
  // The key that the last entry moved out of must go as well, or PTod would be found at both 1 and
  // 2.
  EXPECT_FALSE(EntryExists(HKEY_CURRENT_USER, 2));
  std::string text;
  EXPECT_TRUE(RawText(HKEY_CURRENT_USER, 1, "UiModule", &text));
  EXPECT_EQ(text, "MirrXTUI.dll");
  EXPECT_TRUE(RawText(HKEY_CURRENT_USER, 1, "Conduit", &text));
  EXPECT_EQ(text, "C:\\Palm\\SgTasksCn.dll");

  EXPECT_EQ(remove("PAdd"), 0);  // nothing registered any more
  // With PTod last, no later entry has to move; PDat stays at 0.
  EXPECT_EQ(remove("PTod"), 1);  // the last entry
  EXPECT_EQ(getCount(), 1);
  // Index 1 was valid a moment ago and now lies just past the end.
  EXPECT_EQ(getCreatorId(1, id, sizeof(id)), kCmNotRegistered);
}

TEST_F(CondMgrTest, SystemRegistryIsKeptApartFromTheUsers) {
  // The same creator goes into both registries on purpose: a call that reached the wrong one would
  // show in the counts or the texts below.
  ASSERT_EQ(install("PMem", 1), 0);
  ASSERT_EQ(installSystem("PMem", 1), 0);
  ASSERT_EQ(setSystemName("PMem", "C:\\Palm\\MemoCond.dll"), 0);
  ASSERT_EQ(setSystemFile("PMem", "memopad.dat"), 0);
  ASSERT_EQ(setSystemTitle("PMem", "Memos"), 0);
  ASSERT_EQ(setSystemPriority("PMem", 4), 0);
  EXPECT_EQ(getSystemCount(), 1);

  testbed::SystemConduitDescription description;
  // Zeroed first, so that a field the library leaves alone reads as 0 or empty and not as stack
  // contents.
  memset(&description, 0, sizeof(description));
  ASSERT_EQ(getSystem(0, &description), 0);
  // "PMem" packed: 0x50, 0x4D, 0x65, 0x6D.
  EXPECT_EQ(description.creatorId, 0x504D656Du);
  EXPECT_EQ(description.priority, 4);
  EXPECT_STREQ(description.library, "C:\\Palm\\MemoCond.dll");
  EXPECT_STREQ(description.file, "memopad.dat");
  EXPECT_STREQ(description.title, "Memos");
  EXPECT_NE(getSystem(1, &description), 0);
  std::string conduit;
  // The system's entries are under HKEY_LOCAL_MACHINE, with the same subkey and value names as the
  // user's.
  EXPECT_TRUE(RawText(HKEY_LOCAL_MACHINE, 0, "Conduit", &conduit));

  char text[260];
  long size = sizeof(text);
  EXPECT_EQ(getName("PMem", text, &size), 0);  // the user's entry has no library
  EXPECT_STREQ(text, "");
  EXPECT_EQ(removeSystem("PMem"), 1);
  EXPECT_EQ(getSystemCount(), 0);
  // The user's entry for the same creator outlives the removal of the system's.
  EXPECT_EQ(getCount(), 1);
  EXPECT_EQ(removeSystem("PMem"), 0);
}

TEST_F(CondMgrTest, TextsFollowTheInOutSizeRule) {
  const char library[] = "C:\\Palm\\AddrCond.dll";  // 20 characters
  ASSERT_EQ(install("PAdd", 1), 0);
  ASSERT_EQ(setName("PAdd", library), 0);
  struct Case {
    long capacity;
    long result;
    long size;
    const char* text;
  };
  // The text needs 21 bytes with its terminator. A capacity of 21 just fits; 20 keeps 19
  // characters and reports size 20 with kCmTextCut; 1 leaves room for the terminator alone.
  static const Case kCases[] = {
      {64, 0, 21, library},
      {21, 0, 21, library},
      {20, kCmTextCut, 20, "C:\\Palm\\AddrCond.dl"},
      {1, kCmTextCut, 1, ""},
  };
  for (const Case& c : kCases) {
    char buffer[64];
    // Filled with 'x' so that a missing terminator shows as extra characters in the comparison,
    // which a zeroed buffer would hide.
    memset(buffer, 'x', sizeof(buffer));
    long size = c.capacity;
    EXPECT_EQ(getName("PAdd", buffer, &size), c.result) << c.capacity;
    EXPECT_EQ(size, c.size) << c.capacity;
    EXPECT_STREQ(buffer, c.text) << c.capacity;
  }
  // Without room for a terminator, or without a size at all, nothing can be stored; such calls
  // must give a negative result.
  long zero = 0;
  char buffer[8];
  EXPECT_LT(getName("PAdd", buffer, &zero), 0);
  EXPECT_LT(getName("PAdd", buffer, nullptr), 0);

  char id[5];
  // This call takes its capacity by value and so can't report a size; 4 bytes hold three
  // characters and the terminator.
  EXPECT_EQ(getCreatorId(0, id, 4), kCmTextCut);
  EXPECT_STREQ(id, "PAd");
  unsigned long number = 0;
  EXPECT_EQ(toNumber("PAdd", &number), 0);
  EXPECT_EQ(number, 0x50416464u);
  EXPECT_EQ(toText(0x50546F64, id, sizeof(id)), 0);
  EXPECT_STREQ(id, "PTod");
}

TEST_F(CondMgrTest, InjectedFaultsReplaceTheWork) {
  // A fault's value is handed back as it is, whether it looks like an error (-1, -5) or like a
  // plausible answer, such as the count 7 for an empty registry.
  pc_.InjectCondMgrFault("CmInstallCreator", -1);
  pc_.InjectCondMgrFault("CmGetConduitCount", 7);
  pc_.InjectCondMgrFault("CmSetCreatorFile", -5);
  EXPECT_EQ(install("PAdd", 1), -1);
  EXPECT_EQ(getCount(), 7);
  EXPECT_EQ(installSystem("PAdd", 1), 0);  // other functions work on
  EXPECT_EQ(setSystemFile("PAdd", "a.dat"), 0);
  EXPECT_EQ(setFile("PAdd", "a.dat"), -5);

  // Faults are read at each call: clearing one while loaded brings the work back.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Pairwell Testbed\\condmgr", 0,
                          KEY_SET_VALUE, &key),
            ERROR_SUCCESS);
  // The fault on CmSetCreatorFile is left in place, since the calls below don't use it.
  RegDeleteValueA(key, "CmInstallCreator");
  RegDeleteValueA(key, "CmGetConduitCount");
  RegCloseKey(key);
  // 0 and not 1: had the faulted install done its work before answering -1, its entry would be
  // counted now.
  EXPECT_EQ(getCount(), 0);  // the faulted install created nothing
  EXPECT_EQ(install("PAdd", 1), 0);
  EXPECT_EQ(getCount(), 1);
}

// The twelve setters share one table: each must answer to its own name.
TEST_F(CondMgrTest, EverySetterAnswersToItsOwnFault) {
  static const char* const kSetters[] = {
      "CmSetCreatorName",       "CmSetCreatorDirectory",       "CmSetCreatorFile",
      "CmSetCreatorPriority",   "CmSetCreatorRemote",          "CmSetCreatorTitle",
      "CmSetSystemCreatorName", "CmSetSystemCreatorDirectory", "CmSetSystemCreatorFile",
      "CmSetSystemCreatorPriority", "CmSetSystemCreatorRemote", "CmSetSystemCreatorTitle"};
  // The faults run from -20 down to -31, one value per setter, so an answer meant for a neighbour
  // in the table is recognised. All are set before the first call; otherwise a mix-up with a later
  // name could go unseen.
  long fault = -20;
  for (const char* name : kSetters) pc_.InjectCondMgrFault(name, fault--);
  // Starts over because the second loop must walk the names in the same order to expect the same
  // values.
  fault = -20;
  for (const char* name : kSetters) {
    // The priority setters take a number and the others a text, so the pointer type must suit the
    // name. "PAdd" isn't installed: the fault has to answer before the entry is looked for.
    long result = strstr(name, "Priority")
                      ? Resolve<testbed::SetCreatorNumberCall>(module_, name)("PAdd", 1)
                      : Resolve<testbed::SetCreatorTextCall>(module_, name)("PAdd", "x");
    EXPECT_EQ(result, fault--) << name;
  }
}

TEST_F(CondMgrTest, VariantsLackTheirChosenExports) {
  static const char* const kAll[] = {
      "CmGetConduitCount", "CmGetSystemConduitCount", "CmGetConduitCreatorID",
      "CmGetCreatorName", "CmGetCreatorFile", "CmGetCreatorDirectory", "CmGetCreatorRemote",
      "CmGetCreatorInfo", "CmGetCreatorTitle", "CmGetCreatorPriority", "CmGetCreatorIntegrate",
      "CmConvertStringToCreatorID", "CmConvertCreatorIDToString", "CmGetSystemConduitByIndex",
      "CmRemoveConduitByCreatorID", "CmRemoveSystemConduitByCreatorID", "CmInstallCreator",
      "CmInstallSystemCreator", "CmSetCreatorName", "CmSetCreatorDirectory", "CmSetCreatorFile",
      "CmSetCreatorPriority", "CmSetCreatorRemote", "CmSetCreatorTitle",
      "CmSetSystemCreatorName", "CmSetSystemCreatorDirectory", "CmSetSystemCreatorFile",
      "CmSetSystemCreatorPriority", "CmSetSystemCreatorRemote", "CmSetSystemCreatorTitle"};
  struct Variant {
    const char* name;
    std::set<std::string> missing;  // empty set with `all` true: every call missing
    bool all;
  };
  // The first row is the ordinary library, which must export every name in kAll. condmgr-sysonly
  // lacks the user's counting, installing, setting and removing calls but still has getters such
  // as CmGetCreatorName, so each name is checked and not just a group's first.
  const Variant kVariants[] = {
      {"", {}, false},
      {"condmgr-sysonly",
       {"CmGetConduitCount", "CmGetConduitCreatorID", "CmInstallCreator", "CmSetCreatorName",
        "CmSetCreatorDirectory", "CmSetCreatorFile", "CmSetCreatorPriority",
        "CmSetCreatorRemote", "CmSetCreatorTitle", "CmRemoveConduitByCreatorID"},
       false},
      {"condmgr-nofile", {"CmSetCreatorFile", "CmSetSystemCreatorFile"}, false},
      {"condmgr-empty", {}, true},
  };
  FreeLibrary(module_);  // the variants carry the same file name
  // Null tells TearDown that the module is already released, so it isn't freed a second time.
  module_ = nullptr;
  for (const Variant& variant : kVariants) {
    HMODULE module = LoadLibraryA(CondMgrPath(variant.name).c_str());
    ASSERT_NE(module, nullptr) << variant.name;
    for (const char* name : kAll) {
      // For condmgr-nofile, CmSetCreatorFile is in the set, so count is 1 and the export must be
      // absent, while CmSetCreatorName gives 0 and must be present. With `all` set, the names in
      // the set don't matter.
      bool expected = !variant.all && variant.missing.count(name) == 0;
      EXPECT_EQ(GetProcAddress(module, name) != nullptr, expected) << variant.name << " " << name;
    }
    // Released before the next round, so that two libraries of the same name aren't loaded
    // together.
    FreeLibrary(module);
  }
}

}  // namespace
