// pwlinkex.log beside this program: the two line formats, the detail switch read once,
// and lines lost silently when the file cannot be opened.
#include "activity_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "settings.h"
#include "test_support.h"

namespace {

const char kStamp[] = R"(\[\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\])";

class ActivityLog : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = pwtest::ProgramDir() + kActivityLogFileName;
    RemoveLog();
    ResetDetailLogSwitch();
  }
  void TearDown() override {
    RemoveLog();
    ResetDetailLogSwitch();
  }
  void RemoveLog() const {
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
  }
  std::string Log() const { return pwtest::ReadFileText(path_); }

  pwtest::ProgramSettingsFile settings_;
  std::string path_;
};

TEST_F(ActivityLog, ActivityLinesAppendWithCrLf) {
  WriteActivityLine("Pairwell Ex Tasks Started.");
  WriteActivityLine("OK Pairwell Ex Tasks.\r\n");
  WriteActivityLine(nullptr);
  std::string expected = std::string("^") + kStamp + " - Pairwell Ex Tasks Started\\.\r\n" +
                         kStamp + " - OK Pairwell Ex Tasks\\.\r\n\r\n" + kStamp + " - \r\n$";
  EXPECT_TRUE(std::regex_match(Log(), std::regex(expected))) << Log();
}

TEST_F(ActivityLog, StampIsTheLocalTime) {
  SYSTEMTIME before;
  GetLocalTime(&before);
  WriteActivityLine("x");
  char year[8];
  snprintf(year, sizeof year, "%04d", before.wYear);
  std::string log = Log();
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(year, log.substr(7, 4));
  EXPECT_EQ(before.wMonth, std::stoi(log.substr(1, 2)));
}

TEST_F(ActivityLog, DetailLinesOnlyWhenSwitchedOn) {
  WriteDetailLine("hidden");  // no settings file: off
  EXPECT_EQ("", Log());

  ResetDetailLogSwitch();
  settings_.Set(kOptionSection, "EnableDetailLog", "2");  // any non-zero value
  WriteDetailLine("Synchronize Palm Desktop Tasks with Conduit \"C:\\P\\SgTasksCn.dll\" (1).");
  std::string expected = std::string("^  ") + kStamp +
                         R"( - Synchronize Palm Desktop Tasks with Conduit "C:\\P\\SgTasksCn\.dll" \(1\)\.)" +
                         "\r\n$";
  EXPECT_TRUE(std::regex_match(Log(), std::regex(expected))) << Log();
}

TEST_F(ActivityLog, SwitchIsReadOncePerLoad) {
  settings_.Set(kOptionSection, "EnableDetailLog", "1");
  WriteDetailLine("one");
  settings_.Set(kOptionSection, "EnableDetailLog", "0");  // seen at the next load only
  WriteDetailLine("two");
  std::string log = Log();
  EXPECT_NE(std::string::npos, log.find("one"));
  EXPECT_NE(std::string::npos, log.find("two"));

  RemoveLog();
  ResetDetailLogSwitch();
  WriteDetailLine("three");
  settings_.Set(kOptionSection, "EnableDetailLog", "1");
  WriteDetailLine("four");
  EXPECT_EQ("", Log());
}

TEST_F(ActivityLog, UnopenableFileLosesTheLineSilently) {
  // A folder in the log's place cannot be opened for appending (a read-only file can be,
  // by the superuser that runs these tests).
  ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr));
  WriteActivityLine("lost");
  settings_.Set(kOptionSection, "EnableDetailLog", "1");
  WriteDetailLine("lost too");
  RemoveDirectoryA(path_.c_str());
  WriteActivityLine("kept");
  std::string expected = std::string("^") + kStamp + " - kept\r\n$";
  EXPECT_TRUE(std::regex_match(Log(), std::regex(expected))) << Log();
}

// Within a session the file stays open, yet every line is in it as soon as it is written;
// a reader is not locked out, and the file is closed again at the session's end.
TEST_F(ActivityLog, SessionLinesAreInTheFileAtOnce) {
  {
    ActivityLogSession session;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path_.c_str()));  // nothing written yet
    WriteActivityLine("one");
    std::string expected = std::string("^") + kStamp + " - one\r\n$";
    EXPECT_TRUE(std::regex_match(Log(), std::regex(expected))) << Log();
    {
      ActivityLogSession nested;  // the outer session keeps the file
      WriteActivityLine("two");
    }
    WriteActivityLine("three");
    expected = std::string("^") + kStamp + " - one\r\n" + kStamp + " - two\r\n" + kStamp +
               " - three\r\n$";
    EXPECT_TRUE(std::regex_match(Log(), std::regex(expected))) << Log();
  }
  // Closed: the file can be removed and a line outside any session makes it anew.
  ASSERT_TRUE(DeleteFileA(path_.c_str()));
  WriteActivityLine("after");
  EXPECT_TRUE(std::regex_match(Log(), std::regex(std::string("^") + kStamp + " - after\r\n$")))
      << Log();
}

TEST_F(ActivityLog, SessionRetriesAnUnopenableFileAtEachLine) {
  ActivityLogSession session;
  ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr));
  WriteActivityLine("lost");
  RemoveDirectoryA(path_.c_str());
  WriteActivityLine("kept");
  EXPECT_TRUE(std::regex_match(Log(), std::regex(std::string("^") + kStamp + " - kept\r\n$")))
      << Log();
}

TEST_F(ActivityLog, OverlongMessageIsCutButEndsItsLine) {
  WriteActivityLine(std::string(3000, 'm').c_str());
  WriteActivityLine("next");
  std::string log = Log();
  size_t end = log.find("\r\n");
  ASSERT_NE(std::string::npos, end);
  EXPECT_EQ('m', log[end - 1]);
  EXPECT_TRUE(std::regex_match(log.substr(end + 2), std::regex(std::string("^") + kStamp + " - next\r\n$")))
      << log;
}

}  // namespace
