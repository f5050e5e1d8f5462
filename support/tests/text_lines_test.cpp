// Lines of a text: both line ends, a last line without one, blank lines kept.
#include "text_lines.h"

#include <gtest/gtest.h>

TEST(TextLines, Split) {
  static const struct {
    const char* text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\r\n", {""}},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.lines, SplitLines(c.text)) << c.text;
}
