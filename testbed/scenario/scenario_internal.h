// Helpers that the parts of the simulated-PC builder share: files, folders and registry values.
#ifndef PW_TESTBED_SCENARIO_INTERNAL_H
#define PW_TESTBED_SCENARIO_INTERNAL_H

#include <windows.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "file_tree.h"

namespace testbed {

// "a" + "\" + "b", without doubling a backslash that `a` already ends with.
std::string JoinPath(const std::string& a, const std::string& b);

// Creates the folder and every missing parent. False when it can't be made.
bool MakeDirectories(const std::string& path);
// Copies a file, overwriting; reports a failure on stderr (the scenario then fails later,
// in the test that relies on the file).
bool CopyFileReporting(const std::string& from, const std::string& to);

// Deletes every registry key that the testbed and the product write.
void ClearScenarioRegistry();

bool WriteRegistryText(HKEY root, const char* key, const char* name, const std::string& value);

// Lines of a text file, CRLF or LF separated; a missing file has none.
std::vector<std::string> ReadLines(const std::string& path);


}  // namespace testbed

#endif
