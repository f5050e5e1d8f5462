// The four dispatcher libraries loaded in this process: name, version and information
// answers at their boundaries, the configuration program start, and OpenConduit's
// guards when there is nothing to synchronise.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

#include "conduit_abi.h"
#include "instance_table.h"
#include "temp_folder.h"
#include "unix_path.h"

namespace {

// The build's dist folder as a Windows path.
std::string DistDir() { return WindowsPathFromUnix(PW_TEST_DIST_DIR); }

// A missing export comes back as null, so the tests assert on the result before calling it. The
// step through void* keeps compilers from warning about a cast between unrelated function types.
template <typename T>
T Export(HMODULE module, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// One dispatcher library, loaded from a folder of its own for the test.
class Dispatcher : public ::testing::TestWithParam<int> {
 protected:
  // The library is copied because it looks for pwlinkex.exe in its own directory: a test can then
  // add that program, or look for a log, without touching the dist folder. A failed ASSERT leaves
  // SetUp early, and the test body is then skipped.
  void SetUp() override {
    const DispatcherInstance& row = Instance();
    folder_.reset(new TempFolder("Pairwell Ex " + std::string(row.module)));
    dir_ = folder_->Path();
    path_ = folder_->File(std::string(row.module) + ".dll");
    ASSERT_TRUE(CopyFileA((DistDir() + "\\" + row.module + ".dll").c_str(), path_.c_str(), FALSE));
    module_ = LoadLibraryA(path_.c_str());
    ASSERT_NE(nullptr, module_);
    name_ = Export<GetConduitNameFn>(module_, "GetConduitName");
    info_ = Export<GetConduitInfoFn>(module_, "GetConduitInfo");
    ASSERT_NE(nullptr, name_);
    ASSERT_NE(nullptr, info_);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when module_ may still be null.
    if (module_) FreeLibrary(module_);
    folder_.reset();  // after the library is unloaded: a loaded file can't be deleted
  }
  // The table linked into this test supplies the expected names, so the row number must match the
  // index each library was built with.
  const DispatcherInstance& Instance() const { return kDispatcherInstances[GetParam()]; }

  std::unique_ptr<TempFolder> folder_;
  std::string dir_, path_;
  HMODULE module_ = nullptr;
  GetConduitNameFn name_ = nullptr;
  GetConduitInfoFn info_ = nullptr;
};

TEST_P(Dispatcher, Version) {
  auto version = Export<GetConduitVersionFn>(module_, "GetConduitVersion");
  ASSERT_NE(nullptr, version);
  EXPECT_EQ(0x50000, version());
}

TEST_P(Dispatcher, ConduitNameIsCutToTheLength) {
  const char* name = Instance().conduitName;
  const size_t length = strlen(name);
  char buffer[64];

  EXPECT_EQ(-1, name_(nullptr, 64));

  // The '#' fill is made anew before each call, so a surviving '#' proves that the byte was not
  // written.
  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(0, name_(buffer, 5));
  // A count of 5 leaves room for 4 characters and the terminator: "Pair", with buffer[4] zero and
  // buffer[5] untouched.
  EXPECT_EQ(std::string(name, 4), buffer);
  EXPECT_EQ('#', buffer[5]);

  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(0, name_(buffer, 60));  // zero-filled up to the name's end, nothing beyond
  EXPECT_STREQ(name, buffer);
  // "Pairwell Ex Tasks" has 17 characters, so 18 bytes are written and buffer[18] keeps its '#',
  // although the count allowed 60.
  EXPECT_EQ('#', buffer[length + 1]);

  memset(buffer, '#', sizeof buffer);
  // A count equal to the name's length is one short, because the terminator takes the last place:
  // 17 gives "Pairwell Ex Task".
  EXPECT_EQ(0, name_(buffer, static_cast<unsigned short>(length)));
  EXPECT_EQ(std::string(name, length - 1), buffer);

  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(0, name_(buffer, static_cast<unsigned short>(length + 1)));
  EXPECT_STREQ(name, buffer);

  memset(buffer, '#', sizeof buffer);
  // ConduitName returns before its n - 1 copy, which would wrap around for a count of zero.
  EXPECT_EQ(0, name_(buffer, 0));  // writes nothing
  EXPECT_EQ('#', buffer[0]);
}

TEST_P(Dispatcher, InfoGuardsComeFirst) {
  unsigned long size = 4;
  uint32_t value = 0;
  // With both pointers null the buffer error wins, since the buffer is tested before the count.
  EXPECT_EQ(kConduitErrNoBuffer, info_(kConduitInfoName, nullptr, nullptr, nullptr));
  EXPECT_EQ(kConduitErrNoBuffer, info_(kConduitInfoValue1, nullptr, nullptr, &size));
  EXPECT_EQ(kConduitErrNoSize, info_(kConduitInfoValue1, nullptr, &value, nullptr));
  // Both pointers are valid here, so the call gets past the guards and the unknown kind itself
  // decides the answer.
  EXPECT_EQ(-1, info_(3, nullptr, &value, &size));
  EXPECT_EQ(-1, info_(-1, nullptr, &value, &size));
}

// Unlike GetConduitName, this query never cuts the name: it is written whole or not at all, and on
// success the count becomes the number of bytes used, terminator included.
TEST_P(Dispatcher, InfoNameNeedsRoomForTheWholeName) {
  const char* name = Instance().conduitName;
  const unsigned long needed = static_cast<unsigned long>(strlen(name) + 1);
  char buffer[64];

  memset(buffer, '#', sizeof buffer);
  unsigned long size = sizeof buffer;
  EXPECT_EQ(0, info_(kConduitInfoName, nullptr, buffer, &size));
  EXPECT_STREQ(name, buffer);
  // For Tasks the count goes in as 64 and comes back as 18.
  EXPECT_EQ(needed, size);
  EXPECT_EQ('#', buffer[needed]);

  // An exact fit is the smallest count that succeeds.
  size = needed;
  EXPECT_EQ(0, info_(kConduitInfoName, nullptr, buffer, &size));
  EXPECT_EQ(needed, size);

  memset(buffer, '#', sizeof buffer);
  size = needed - 1;  // one byte short: nothing written, count unchanged
  EXPECT_EQ(kConduitErrBadSize, info_(kConduitInfoName, nullptr, buffer, &size));
  EXPECT_EQ(needed - 1, size);
  EXPECT_EQ('#', buffer[0]);

  size = 0;
  EXPECT_EQ(kConduitErrBadSize, info_(kConduitInfoName, nullptr, buffer, &size));
}

// The count must equal the size of the value; a larger buffer is refused just like a smaller one.
TEST_P(Dispatcher, InfoValuesNeedACountOfFour) {
  static const struct { long kind; uint32_t answer; } kValues[] = {
      {kConduitInfoValue1, 0x10000000u}, {kConduitInfoValue2, 0u}};
  for (const auto& v : kValues) {
    SCOPED_TRACE(v.kind);
    // The second element stands guard: it would change if more than four bytes were written.
    uint32_t value[2] = {0xdeadbeefu, 0xdeadbeefu};
    unsigned long size = 4;
    EXPECT_EQ(0, info_(v.kind, nullptr, value, &size));
    EXPECT_EQ(v.answer, value[0]);
    EXPECT_EQ(0xdeadbeefu, value[1]);
    EXPECT_EQ(4u, size);

    value[0] = 0xdeadbeefu;
    // 8 is the true size of the array and is still refused, with the value left as it was.
    for (unsigned long wrong : {0ul, 3ul, 5ul, 8ul}) {
      size = wrong;
      EXPECT_EQ(kConduitErrBadSize, info_(v.kind, nullptr, value, &size));
      EXPECT_EQ(0xdeadbeefu, value[0]);
    }
  }
}

TEST_P(Dispatcher, OpenConduitWithNothingToDoReturnsZero) {
  auto open = Export<OpenConduitFn>(module_, "OpenConduit");
  ASSERT_NE(nullptr, open);
  // A null record returns before the settings are read or Palm Desktop is looked up.
  EXPECT_EQ(0, open(nullptr, nullptr));  // no record
  // No Palm Desktop in this process's registry: no user, nothing logged.
  char record[kSyncPropertiesSize] = {};
  strcpy(record + kSyncUserNameOffset, "Demo");
  // The dispatcher only hands the host value on to a target, and none is reached here, so a
  // made-up pointer will do.
  EXPECT_EQ(0, open(reinterpret_cast<void*>(0x1234), record));
  // The log session opens only after a user has been matched, so no log file may appear beside the
  // library.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "\\pwlinkex.log").c_str()));
  // A name that fills its whole field, unterminated, is read only within the field.
  memset(record + kSyncUserNameOffset, 'n', kSyncUserNameSize);
  EXPECT_EQ(0, open(nullptr, record));
}

TEST_P(Dispatcher, CfgConduitStartsTheConfigurationProgram) {
  auto cfg = Export<CfgConduitFn>(module_, "CfgConduit");
  auto configure = Export<CfgConduitFn>(module_, "ConfigureConduit");
  ASSERT_NE(nullptr, cfg);
  // Equal addresses show that the second name is an alias and not a separate function.
  EXPECT_EQ(reinterpret_cast<void*>(cfg), reinterpret_cast<void*>(configure));  // one entry

  // CfgConduit returns 0 whether or not the program starts, so the return value proves nothing and
  // the test has to look for the probe's output.
  EXPECT_EQ(0, cfg());  // no pwlinkex.exe yet: nothing starts, still 0

  std::string probe = dir_ + "\\pwlinkex.exe";
  std::string output = dir_ + "\\cfg_probe.txt";
  char self[MAX_PATH];  // the probe is built beside this test program
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string selfDir(self);
  selfDir = selfDir.substr(0, selfDir.find_last_of('\\'));
  // The probe takes the name pwlinkex.exe because the dispatcher starts that file from its own
  // directory.
  ASSERT_TRUE(CopyFileA((selfDir + "\\config_probe.exe").c_str(), probe.c_str(), FALSE));

  EXPECT_EQ(0, cfg());
  // CfgConduit does not wait for the program it starts, so the test polls for the file, for about
  // 10 seconds at most (200 times 50 ms).
  for (int i = 0; i < 200 && GetFileAttributesA(output.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
    Sleep(50);
  }
  Sleep(100);  // let the probe close its file
  FILE* file = fopen(output.c_str(), "rb");
  ASSERT_NE(nullptr, file);
  // The zero fill and the read of one byte less than the buffer keep the text terminated.
  char line[1024] = {};
  fread(line, 1, sizeof line - 1, file);
  fclose(file);
  // This is the whole command line the dispatcher builds: the quotes hold a path with spaces
  // together as one argument, and 1 follows as the next.
  EXPECT_EQ("\"" + probe + "\" 1", std::string(line));
}

// Range leaves out its end, so the parameters are 0 to 3, one for each row of the table.
INSTANTIATE_TEST_SUITE_P(AllInstances, Dispatcher, ::testing::Range(0, static_cast<int>(kDispatcherInstanceCount)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, which the module names satisfy; a failure then names its
                           // library, such as PWTodoEx, instead of a number.
                           return std::string(kDispatcherInstances[info.param].module);
                         });

}  // namespace
