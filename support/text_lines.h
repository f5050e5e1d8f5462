// A text cut into its lines, as the tools and tests read their line-based files and reports.
#ifndef PW_SUPPORT_TEXT_LINES_H
#define PW_SUPPORT_TEXT_LINES_H

#include <string>
#include <vector>

// The lines of `text` without their line ends (LF or CR LF); a last line needs no line end,
// and an empty text has no lines.
std::vector<std::string> SplitLines(const std::string& text);

#endif
