// Tests of the UserData.dll stand-in: users from users.ini, the size rule, the count fault,
// and loads without end.
#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

#include <string>

#include "simulated_pc.h"
#include "standin_abi.h"

namespace {

using testbed::SimulatedPc;

template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Bytes in use in the C runtime's heap, which every library of the process shares.
long HeapInUse() {
  _HEAPINFO entry = {};
  long used = 0;
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += static_cast<long>(entry._size);
  }
  return used;
}

class UserDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc_.InstallPalmDesktop();
    pc_.AddUser(1001, "Demo User");
    // An ID above the signed 32-bit range shows that IDs are handled as unsigned throughout.
    pc_.AddUser(0xFFFFFFF0ul, "Second", "SecondJ");
  }
  void TearDown() override {
    // TearDown runs before pc_ is destroyed; a DLL still loaded would keep its file, and so the
    // folder, from being deleted. The function pointers are dead from here on.
    if (module_) FreeLibrary(module_);  // before the folder goes
  }
  // Each test calls this itself, after SetUp has added the users. A failed ASSERT ends only Load,
  // not the test.
  void Load() {
    module_ = LoadLibraryA((pc_.PalmDir() + "\\UserData.dll").c_str());
    ASSERT_NE(module_, nullptr);
    count = Resolve<testbed::UserCountCall>(module_, "UmGetUserCount");
    getId = Resolve<testbed::UserIdCall>(module_, "UmGetUserID");
    getName = Resolve<testbed::UserTextCall>(module_, "UmGetUserName");
    getDirectory = Resolve<testbed::UserTextCall>(module_, "UmGetUserDirectory");
    ASSERT_TRUE(count && getId && getName && getDirectory);
  }

  SimulatedPc pc_{"userdata_test"};
  HMODULE module_ = nullptr;
  testbed::UserCountCall count = nullptr;
  testbed::UserIdCall getId = nullptr;
  testbed::UserTextCall getName = nullptr;
  testbed::UserTextCall getDirectory = nullptr;
};

TEST_F(UserDataTest, ListsTheUsersByIndexAndId) {
  Load();
  EXPECT_EQ(count(), 2);
  unsigned long id = 0;
  ASSERT_EQ(getId(1, &id), 0);
  EXPECT_EQ(id, 0xFFFFFFF0ul);
  ASSERT_EQ(getId(0, &id), 0);
  EXPECT_EQ(id, 1001ul);
  // With two users the valid indexes are 0 and 1; both sides of that range give -1.
  EXPECT_EQ(getId(2, &id), -1);
  EXPECT_EQ(getId(-1, &id), -1);

  char text[256];
  long size = sizeof(text);
  EXPECT_EQ(getName(0xFFFFFFF0ul, text, &size), 0);
  EXPECT_STREQ(text, "Second");
  // The size goes in as capacity and comes back as the length with terminator: "Second" is 6 + 1 =
  // 7.
  EXPECT_EQ(size, 7);
  // Must be reset before each call: the 7 left over would cut "SecondJ", which needs 8.
  size = sizeof(text);
  EXPECT_EQ(getDirectory(0xFFFFFFF0ul, text, &size), 0);
  EXPECT_STREQ(text, "SecondJ");
  size = sizeof(text);
  EXPECT_EQ(getDirectory(1001, text, &size), 0);
  EXPECT_STREQ(text, "Demo User");  // the folder defaults to the name
  size = sizeof(text);
  EXPECT_EQ(getName(4242, text, &size), -1);
  EXPECT_TRUE(testbed::FileExists(pc_.UserDataFile("SecondJ", "todo\\todo.dat")));
}

TEST_F(UserDataTest, CutsNamesToTheCallersBuffer) {
  Load();
  struct Case {
    long capacity;
    long result;
    long size;
    const char* text;
  };
  // "Demo User" needs 9 + 1 = 10 bytes. With 9 the text is cut to 8 characters plus the terminator
  // and the result is -2; with 1 only the terminator fits.
  static const Case kCases[] = {
      {10, 0, 10, "Demo User"},
      {9, -2, 9, "Demo Use"},
      {1, -2, 1, ""},
  };
  for (const Case& c : kCases) {
    char buffer[16];
    long size = c.capacity;
    EXPECT_EQ(getName(1001, buffer, &size), c.result) << c.capacity;
    EXPECT_EQ(size, c.size) << c.capacity;
    EXPECT_STREQ(buffer, c.text) << c.capacity;
  }
}

TEST_F(UserDataTest, InjectedCountIsReturnedAsIs) {
  Load();
  // The fault is injected after loading, so the DLL must notice it at the call. Two users exist,
  // yet the injected number wins.
  pc_.InjectUserCount(-5);
  EXPECT_EQ(count(), -5);
  pc_.InjectUserCount(0);
  EXPECT_EQ(count(), 0);
}

// HotSync Manager loads the library at every synchronisation, for months. More cycles than a
// process has TLS slots (1,088): a library that kept one per load would end the process
// before the last; one that kept memory per load would show it in the C heap.
TEST_F(UserDataTest, LoadsAndUnloadsWithoutKeepingAnything) {
  const int kCycles = 1200;
  const long kHeapGrowthLimit = 64 * 1024;
  long heapAfterWarmUp = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    Load();
    ASSERT_EQ(count(), 2) << "cycle " << cycle;
    char text[256];
    long size = sizeof(text);
    ASSERT_EQ(getName(1001, text, &size), 0) << "cycle " << cycle;
    ASSERT_STREQ(text, "Demo User");
    FreeLibrary(module_);
    module_ = nullptr;
    if (cycle == 99) heapAfterWarmUp = HeapInUse();
  }
  EXPECT_LT(HeapInUse() - heapAfterWarmUp, kHeapGrowthLimit);
}

}  // namespace
