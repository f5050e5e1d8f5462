// pw_open_recorder: stands in for the programs the shell opens files and addresses with.
// Started as `pw_open_recorder <journal> <what to open>`, it appends one line with what it
// was asked to open to the journal and ends.
#include <windows.h>

#include <string>

namespace {

enum { kAttempts = 50, kRetryMs = 20 };

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string line;
  for (int i = 2; i < argc; ++i) line += std::string(i > 2 ? " " : "") + argv[i];
  line += "\r\n";
  // Appends only, in one write: several recorders started at once keep every line.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    HANDLE journal = CreateFileA(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (journal == INVALID_HANDLE_VALUE) {
      Sleep(kRetryMs);
      continue;
    }
    DWORD written = 0;
    BOOL ok = WriteFile(journal, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(journal);
    return ok && written == line.size() ? 0 : 1;
  }
  return 1;
}
