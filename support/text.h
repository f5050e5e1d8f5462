// Bounded text helpers: the one place that writes texts into fixed buffers.
#ifndef PW_SUPPORT_TEXT_H
#define PW_SUPPORT_TEXT_H

#include <stddef.h>

enum { kPathSize = 260 };  // paths and names live in buffers of this many bytes

// Copies src into dst (capacity bytes, terminator included), cutting it to capacity - 1
// characters. Returns true when the whole text fit. A null src copies an empty text;
// a null dst or zero capacity writes nothing and returns false.
bool CopyText(char* dst, size_t capacity, const char* src);

// Copies at most the first `length` characters of src (fewer when src ends sooner, so src
// need not be terminated within them), with the same cutting rule. True when all of them fit.
bool CopyTextPrefix(char* dst, size_t capacity, const char* src, size_t length);

// Appends src to the text already in dst, with the same cutting rule.
bool AppendText(char* dst, size_t capacity, const char* src);

// Formats into dst like snprintf, always terminated; false when the result was cut.
bool FormatText(char* dst, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

template <size_t N>
inline bool CopyText(char (&dst)[N], const char* src) { return CopyText(dst, N, src); }
template <size_t N>
inline bool AppendText(char (&dst)[N], const char* src) { return AppendText(dst, N, src); }

// The file name of a path without directory and extension ("C:\a\AbMirrXT.dll" -> "AbMirrXT").
void FileTitleOf(const char* path, char* dst, size_t capacity);

#endif
