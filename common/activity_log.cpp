// pwlinkex.log beside this module: one append per line, the file closed after each.
#include "activity_log.h"

#include <windows.h>

#include <stdio.h>

#include "environment.h"
#include "module.h"
#include "settings.h"
#include "text.h"

const char kActivityLogFileName[] = "pwlinkex.log";

namespace {

// -1: not read yet in this load of the module; then 0 or 1.
int g_detailSwitch = -1;

void WriteLine(const char* indent, const char* message) {
  char path[kPathSize];
  if (!GetModuleDirectory(ThisModule(), path) || !AppendText(path, kActivityLogFileName)) return;
  // Binary append: the CR LF of the line go out as they are.
  FILE* file = fopen(path, "ab");
  if (!file) return;  // the line is lost, nothing else changes
  SYSTEMTIME now;
  GetLocalTime(&now);
  fprintf(file, "%s[%02d/%02d/%04d %02d:%02d:%02d] - %s\r\n", indent, now.wMonth, now.wDay,
          now.wYear, now.wHour, now.wMinute, now.wSecond, message ? message : "");
  fclose(file);
}

}  // namespace

void WriteActivityLine(const char* message) { WriteLine("", message); }

void WriteDetailLine(const char* message) {
  if (g_detailSwitch < 0) g_detailSwitch = ReadDetailLogEnabled() ? 1 : 0;
  if (!g_detailSwitch) return;
  WriteLine("  ", message);
}

void ResetDetailLogSwitch() { g_detailSwitch = -1; }
