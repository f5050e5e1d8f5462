// pwlinkex.log beside this module: one append per line, the file open for one line or for
// the lines of one session.
#include "activity_log.h"

#include <windows.h>

#include <string.h>

#include "environment.h"
#include "module.h"
#include "settings.h"
#include "text.h"

const char kActivityLogFileName[] = "pwlinkex.log";

namespace {

// Room for the longest message the dispatcher forms (1024 bytes) with indent and stamp.
enum { kLogLineSize = 1100 };
const char kLineEnd[] = "\r\n";

// -1: not read yet in this load of the module; then 0 or 1.
int g_detailSwitch = -1;
// Between the first line of a session and its end: the open log (owned by the session).
bool g_sessionActive = false;
HANDLE g_sessionFile = INVALID_HANDLE_VALUE;

HANDLE OpenLog() {
  char path[kPathSize];
  if (!GetModuleDirectory(ThisModule(), path) || !AppendText(path, kActivityLogFileName)) {
    return INVALID_HANDLE_VALUE;
  }
  // Append access only: every write lands at the end of the file, written as it is (the CR
  // LF of the line go out unchanged). Readers (the configuration program) are not locked out.
  return CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteLine(const char* indent, const char* message) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char line[kLogLineSize];
  if (!FormatText(line, sizeof line, "%s[%02d/%02d/%04d %02d:%02d:%02d] - %s%s", indent,
                  now.wMonth, now.wDay, now.wYear, now.wHour, now.wMinute, now.wSecond,
                  message ? message : "", kLineEnd)) {
    // A message too long for the line is cut; the line still ends where it should.
    memcpy(line + sizeof line - sizeof kLineEnd, kLineEnd, sizeof kLineEnd);
  }

  HANDLE file = g_sessionActive ? g_sessionFile : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) file = OpenLog();
  if (file == INVALID_HANDLE_VALUE) return;  // the line is lost, nothing else changes
  // One unbuffered write: the whole line is in the file before this returns, whatever
  // happens to the process next.
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
  if (g_sessionActive) {
    g_sessionFile = file;
  } else {
    CloseHandle(file);
  }
}

}  // namespace

void WriteActivityLine(const char* message) { WriteLine("", message); }

void WriteDetailLine(const char* message) {
  if (g_detailSwitch < 0) g_detailSwitch = ReadDetailLogEnabled() ? 1 : 0;
  if (!g_detailSwitch) return;
  WriteLine("  ", message);
}

void ResetDetailLogSwitch() { g_detailSwitch = -1; }

ActivityLogSession::ActivityLogSession() : outer_(g_sessionActive) { g_sessionActive = true; }

ActivityLogSession::~ActivityLogSession() {
  if (outer_) return;  // the outermost session closes the file
  if (g_sessionFile != INVALID_HANDLE_VALUE) CloseHandle(g_sessionFile);
  g_sessionFile = INVALID_HANDLE_VALUE;
  g_sessionActive = false;
}
