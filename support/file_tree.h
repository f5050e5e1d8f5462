// Removing a folder with everything in it, for the testbed and the tests' temporary folders.
#ifndef PW_SUPPORT_FILE_TREE_H
#define PW_SUPPORT_FILE_TREE_H

#include <string>

// Deletes the folder and its contents, read-only files included; what can't go stays.
void DeleteTree(const std::string& path);

#endif
