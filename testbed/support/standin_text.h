// Texts, creator IDs and files as the stand-in libraries hand them out and keep them.
#ifndef PW_TESTBED_STANDIN_TEXT_H
#define PW_TESTBED_STANDIN_TEXT_H

#include <windows.h>

#include <stddef.h>

namespace testbed {

enum StoreTextResult {
  kStoreOk = 0,
  kStoreTextCut = -2,        // the text did not fit and was cut to capacity - 1 characters
  kStoreBadArgument = -3,    // null buffer or size, or a capacity below 1
};

// The in/out size rule of Palm Desktop's libraries: *size is the capacity on entry and the
// bytes stored, terminator included, on return.
int StoreText(const char* text, char* buffer, long* size);

// "PAdd" <-> 0x50416464: four characters packed big-endian. Anything but exactly four
// characters is refused.
bool CreatorToNumber(const char* creator, unsigned long* value);
void NumberToCreator(unsigned long value, char creator[5]);

// The path of `fileName` in the directory of `module`'s file. False when it does not fit.
bool PathBesideModule(HMODULE module, const char* fileName, char* path, size_t capacity);

// Appends `line` and CRLF to the file, creating it. False when the file can't be written.
bool AppendLine(const char* path, const char* line);

}  // namespace testbed

#endif
