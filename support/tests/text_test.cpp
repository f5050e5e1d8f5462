// Bounded copies into fixed buffers.
#include "text.h"

#include <gtest/gtest.h>

// Checks that the bounded text helpers cut at the buffer's capacity, terminate the result and
// report whether everything fit.
TEST(Text, CopyCutsAndTerminates) {
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(CopyText(small, "abcdef"));
  EXPECT_STREQ("abc", small);
  EXPECT_TRUE(CopyText(small, "ab"));
  EXPECT_STREQ("ab", small);
  EXPECT_TRUE(CopyText(small, nullptr));
  EXPECT_STREQ("", small);
}

TEST(Text, PrefixStopsAtTheLengthOrTheTerminator) {
  char buf[8];
  const char field[4] = {'a', 'b', 'c', 'd'};  // no terminator of its own
  EXPECT_TRUE(CopyTextPrefix(buf, sizeof buf, field, sizeof field));
  EXPECT_STREQ("abcd", buf);
  // The length of 6 reaches past the literal's end; copying has to stop at its terminator and
  // still count as a full fit.
  EXPECT_TRUE(CopyTextPrefix(buf, sizeof buf, "ab", 6));
  EXPECT_STREQ("ab", buf);
  EXPECT_FALSE(CopyTextPrefix(buf, 3, field, sizeof field));
  EXPECT_STREQ("ab", buf);
}

TEST(Text, AppendAndFormat) {
  char buf[8] = "ab";
  EXPECT_TRUE(AppendText(buf, "cd"));
  // Four of the eight bytes are used, so three characters of "efghij" fit before the terminator.
  EXPECT_FALSE(AppendText(buf, "efghij"));
  EXPECT_STREQ("abcdefg", buf);
  EXPECT_FALSE(FormatText(buf, sizeof buf, "%d", 123456789));
  EXPECT_STREQ("1234567", buf);
}

TEST(Text, FileTitle) {
  char t[16];
  FileTitleOf("C:\\dir.x\\AbMirrXT.dll", t, sizeof t);
  EXPECT_STREQ("AbMirrXT", t);
  FileTitleOf("plain", t, sizeof t);
  EXPECT_STREQ("plain", t);
  // A capacity of 5 leaves four characters and the terminator.
  FileTitleOf("C:\\LongerThanTheBuffer.dll", t, 5);
  EXPECT_STREQ("Long", t);
}
