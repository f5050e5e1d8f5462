// Files and folders of the simulated PC, and the small file helpers for tests.
#include <stdio.h>

#include "scenario_internal.h"
#include "simulated_pc.h"
#include "text_lines.h"
#include "unix_path.h"

namespace testbed {

// Builds the simulated PC's paths from the root folders that the object keeps, and does the file
// work on them through Win32 calls. The directory methods all go through JoinPath, so installing,
// reading back and deleting agree on the locations. The journal and the HSAPI call log are read
// with ReadLines, which splits what ReadWholeFile returns, so a log that hasn't been written yet
// reads as empty and not as an error.
std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '\\') return a + b;
  return a + "\\" + b;
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesA(path.c_str());
  // An existing path ends the recursion: true for a folder, false for a file that has the name.
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // For C:\a\b the last backslash is at 4, so C:\a is made first; for C:\a it is at 2 and the
  // drive is left alone.
  size_t slash = path.find_last_of('\\');
  // "Z:" and "\\server\share" have no parent to make.
  if (slash != std::string::npos && slash > 2) MakeDirectories(path.substr(0, slash));
  // The parent's result isn't looked at, since this call fails too without a parent.
  // ERROR_ALREADY_EXISTS covers another process making the folder after the attribute check.
  return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool CopyFileReporting(const std::string& from, const std::string& to) {
  if (CopyFileA(from.c_str(), to.c_str(), FALSE)) return true;
  fprintf(stderr, "testbed: can't copy %s to %s (error %lu)\n", from.c_str(), to.c_str(),
          GetLastError());
  return false;
}

std::vector<std::string> ReadLines(const std::string& path) {
  return SplitLines(ReadWholeFile(path));
}

std::string ReadWholeFile(const std::string& path) {
  std::string content;
  // Sharing for writing lets a log be read while another process still has it open to append.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return content;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) content.append(chunk, got);
  CloseHandle(file);
  return content;
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as a failure, even when WriteFile itself succeeds.
  bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
            written == content.size();
  CloseHandle(file);
  return ok;
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> SimulatedPc::Journal() const {
  return ReadLines(JoinPath(root_, "journal.txt"));
}

void SimulatedPc::ClearJournal() { DeleteFileA(JoinPath(root_, "journal.txt").c_str()); }

std::vector<std::string> SimulatedPc::HsApiCalls() const {
  return ReadLines(JoinPath(PalmDir(), "hsapi-calls.txt"));
}

std::string SimulatedPc::PalmDir() const { return JoinPath(programFiles_, "Palm"); }
std::string SimulatedPc::InstallDir() const { return JoinPath(localPrograms_, "Pairwell Ex"); }
std::string SimulatedPc::PocketMirrorDir() const {
  return JoinPath(programFiles_, "Chapura\\PocketMirror XT");
}
std::string SimulatedPc::ConduitManagerDir() const {
  return JoinPath(programFiles_, "Chapura\\Conduit Manager");
}

void SimulatedPc::DeleteFolders() const {
  DeleteTree(root_);
  DeleteTree(PalmDir());
  // Takes PocketMirrorDir and ConduitManagerDir together, as both lie under this folder.
  DeleteTree(JoinPath(programFiles_, "Chapura"));
  DeleteTree(InstallDir());
}

std::string SimulatedPc::UserDataFile(const std::string& folder,
                                      const std::string& relative) const {
  return JoinPath(JoinPath(PalmDir(), folder), relative);
}

namespace {

// The build tree, compiled in as a Unix path.
std::string BuildDir() { return WindowsPathFromUnix(PW_TESTBED_BUILD_DIR); }

}  // namespace

std::string SimulatedPc::TestbedBinDir() { return BuildDir() + "\\testbed\\bin"; }
std::string SimulatedPc::DistDir() { return BuildDir() + "\\dist"; }

}  // namespace testbed
