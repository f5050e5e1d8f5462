// Removing a folder with everything in it, for the testbed and the tests' temporary folders.
#ifndef PW_TESTBED_FILE_TREE_H
#define PW_TESTBED_FILE_TREE_H

#include <string>

namespace testbed {

// Deletes the folder and its contents, read-only files included; what can't go stays.
void DeleteTree(const std::string& path);

}  // namespace testbed

#endif
