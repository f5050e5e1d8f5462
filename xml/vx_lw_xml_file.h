// File operations the writer needs beyond the C library: durable flush and atomic replace.
#ifndef PW_XML_VX_LW_XML_FILE_H
#define PW_XML_VX_LW_XML_FILE_H

#include <stdint.h>
#include <stdio.h>

// Flushes an open file's data to the disk; false on failure.
bool VxLwXMLCommitFile(FILE* file);
// Replaces `to` (which may exist) by `from` in one step: a reader of `to` sees either the
// old or the new file, never a part of one. While another program holds `to` open without
// letting it be replaced (a virus scanner, a backup tool), the replace is tried again for
// about two seconds. false on failure, `to` then unchanged.
bool VxLwXMLReplaceFile(const char* from, const char* to);
// The system's code for why the last file operation of this thread failed (GetLastError on
// Windows, errno elsewhere).
uint32_t VxLwXMLLastFileError();

#endif
