// Texts, creator IDs and files as the stand-in libraries hand them out and keep them.
#include "standin_text.h"

#include <string.h>

#include "text.h"

namespace testbed {

// Converts texts, creator IDs and paths in buffers the caller owns, and appends lines to files; no
// state is kept between calls. StoreText reports the bytes stored even after a cut: "Memos" with a
// capacity of 4 becomes "Mem", size 4, kStoreTextCut.
int StoreText(const char* text, char* buffer, long* size) {
  if (!buffer || !size || *size < 1) return kStoreBadArgument;
  bool fits = CopyText(buffer, static_cast<size_t>(*size), text);
  *size = static_cast<long>(strlen(buffer)) + 1;
  return fits ? kStoreOk : kStoreTextCut;
}

bool CreatorToNumber(const char* creator, unsigned long* value) {
  // Looking at five characters at most is enough to tell four from more, so a long text isn't read
  // to its end.
  if (!creator || !value || strnlen(creator, 5) != 4) return false;
  unsigned long number = 0;
  for (int i = 0; i < 4; ++i) number = (number << 8) | static_cast<unsigned char>(creator[i]);
  *value = number;
  return true;
}

void NumberToCreator(unsigned long value, char creator[5]) {
  // Shifts by 24, 16, 8 and 0 bits, the first character coming from the highest byte.
  for (int i = 0; i < 4; ++i) creator[i] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
  creator[4] = '\0';
}

bool PathBesideModule(HMODULE module, const char* fileName, char* path, size_t capacity) {
  char own[MAX_PATH];
  DWORD length = GetModuleFileNameA(module, own, sizeof(own));
  // A path that doesn't fit is reported as the full buffer size, so a length equal to it means a
  // cut path.
  if (length == 0 || length >= sizeof(own)) return false;
  char* slash = strrchr(own, '\\');
  if (slash) slash[1] = '\0';
  return FormatText(path, capacity, "%s%s", own, fileName);
}

bool AppendLine(const char* path, const char* line) {
  // Append access without general write access puts each write at the file's current end, and the
  // sharing flags let other processes append meanwhile.
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  DWORD length = static_cast<DWORD>(strlen(line));
  bool ok = WriteFile(file, line, length, &written, nullptr) && written == length &&
            WriteFile(file, "\r\n", 2, &written, nullptr) && written == 2;
  CloseHandle(file);
  return ok;
}

}  // namespace testbed
