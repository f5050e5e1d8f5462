// The saved-registrations file: what is written reads back the same, and every kind of
// damage is refused with a reason.
#include <gtest/gtest.h>

#include <string>

#include "saved_registrations.h"

namespace {

SavedRegistrations Sample() {
  SavedRegistrations saved = SavedRegistrations();
  for (unsigned i = 0; i < kApplicationCount; ++i) {
    SavedRegistration& one = saved.applications[i];
    one.record = CondRecord();
    CopyText(one.record.creator, kApplications[i].creator);
  }
  // Index 2 is Tasks, the only application marked as registered, so one sample covers both states
  // and "Registered=1" occurs once in the text.
  SavedRegistration& tasks = saved.applications[2];
  tasks.registered = true;
  CopyText(tasks.record.library, "C:\\Program Files\\Palm\\SgTasksCn.dll");
  CopyText(tasks.record.directory, "todo");
  CopyText(tasks.record.file, "todo.dat");
  CopyText(tasks.record.remote, "ToDoDB");
  // The equals sign inside the title checks that a line is split at its first "=" only.
  CopyText(tasks.record.title, "Tasks = To Do");
  tasks.record.priority = 2;
  return saved;
}

TEST(SavedRegistrations, WhatIsWrittenReadsBack) {
  std::string text = FormatSavedRegistrations(Sample());
  SavedRegistrations read;
  std::string error;
  ASSERT_TRUE(ParseSavedRegistrations(text, &read, &error)) << error << "\n" << text;
  EXPECT_FALSE(read.applications[0].registered);
  const SavedRegistration& tasks = read.applications[2];
  EXPECT_TRUE(tasks.registered);
  EXPECT_STREQ("PTod", tasks.record.creator);
  EXPECT_STREQ("C:\\Program Files\\Palm\\SgTasksCn.dll", tasks.record.library);
  EXPECT_STREQ("todo.dat", tasks.record.file);
  EXPECT_STREQ("ToDoDB", tasks.record.remote);
  EXPECT_STREQ("Tasks = To Do", tasks.record.title);
  EXPECT_EQ(2, tasks.record.priority);
  // A person can read it: one section per application, named.
  EXPECT_NE(std::string::npos, text.find("[Tasks]\r\nCreator=PTod\r\nRegistered=1\r\n"));
}

// Changes the first occurrence only and returns the text unaltered when nothing matches. A damage
// case whose search text has gone stale therefore fails its test, because the undamaged text
// parses.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct DamageCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing; each gets the
  // good text and returns a damaged copy.
  std::string (*damage)(const std::string&);
  const char* reason;  // part of the error
};

// Each entry breaks one rule. "cut" keeps 9 characters from "[Notes]", the 7 of the header and its
// CR LF, so the section starts but has no keys. "twice" turns the Remote line into a second File
// line in the same section.
const DamageCase kDamage[] = {
    {"empty", [](const std::string&) { return std::string(); }, "[Pairwell Ex] is missing"},
    {"other_file", [](const std::string&) { return std::string("[boot loader]\r\ntimeout=3\r\n"); },
     "expected [Pairwell Ex]"},
    {"format", [](const std::string& t) { return Replace(t, "SavedRegistrations=1", "SavedRegistrations=2"); },
     "format"},
    {"cut", [](const std::string& t) { return t.substr(0, t.find("[Notes]") + 9); },
     "ends in the middle"},
    {"section_missing", [](const std::string& t) { return Replace(t, "[Calendar]", "[Kalender]"); },
     "expected [Calendar]"},
    {"wrong_creator", [](const std::string& t) { return Replace(t, "Creator=PTod", "Creator=PMem"); },
     "creator of Tasks"},
    {"unknown_key", [](const std::string& t) { return Replace(t, "Remote=ToDoDB", "Remotely=ToDoDB"); },
     "unknown key"},
    {"twice", [](const std::string& t) { return Replace(t, "Remote=ToDoDB", "File=x"); }, "twice"},
    {"not_key_value", [](const std::string& t) { return Replace(t, "Remote=ToDoDB", "Remote ToDoDB"); },
     "not a key=value"},
    {"registered_word", [](const std::string& t) { return Replace(t, "Registered=1", "Registered=yes"); },
     "Registered"},
    {"priority_negative", [](const std::string& t) { return Replace(t, "Priority=2", "Priority=-2"); },
     "Priority"},
    {"too_long", [](const std::string& t) { return Replace(t, "Directory=todo", "Directory=" + std::string(40, 'd')); },
     "Directory"},
    {"registered_without_library",
     [](const std::string& t) { return Replace(t, "Library=C:\\Program Files\\Palm\\SgTasksCn.dll", "Library="); },
     "without a library"},
    {"trailing", [](const std::string& t) { return t + "[More]\r\n"; }, "after the last section"},
};

TEST(SavedRegistrations, DamagedFilesAreRefusedWithAReason) {
  std::string good = FormatSavedRegistrations(Sample());
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    SavedRegistrations read;
    std::string error;
    EXPECT_FALSE(ParseSavedRegistrations(c.damage(good), &read, &error));
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    // Every refusal starts with a line number, even for the empty file.
    EXPECT_EQ(0u, error.find("line ")) << error;
  }
}

TEST(SavedRegistrations, CommentsBlankLinesAndUnixLineEndsAreRead) {
  std::string text = FormatSavedRegistrations(Sample());
  std::string unix;
  for (char c : text) {
    if (c != '\r') unix += c;
  }
  // Inserted after the carriage returns are gone, so the comment and the blank line also end in a
  // bare line feed. They stand between two sections, and Tasks must still be read after them.
  unix = Replace(unix, "[Tasks]", "; edited by hand\n\n[Tasks]");
  SavedRegistrations read;
  std::string error;
  EXPECT_TRUE(ParseSavedRegistrations(unix, &read, &error)) << error;
  EXPECT_TRUE(read.applications[2].registered);
}

}  // namespace
