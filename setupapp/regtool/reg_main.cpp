// PWxReg.exe: saves the four applications' HotSync conduit registrations to a file, and
// puts them back where they point at this installation's dispatchers.
//   PWxReg save FILE | restore FILE | restore-palm-desktop | check
// (check: whether HotSync's condmgr.dll is there, without changing anything).
// Prints what it did; on failure exits non-zero with a message on standard error.
#include <stdio.h>
#include <string.h>

#include <string>

#include "library_loading.h"
#include "registration_backup.h"

namespace {

const char kUsage[] =
    "usage: PWxReg save FILE\n"
    "       PWxReg restore FILE\n"
    "       PWxReg restore-palm-desktop\n"
    "       PWxReg check\n";

int Fail(BackupResult result, const std::string& error) {
  fprintf(stderr, "PWxReg: %s\n", error.c_str());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything loads: the installer runs this program from its temporary folder.
  RestrictLibrarySearch();
  std::string command = argc >= 2 ? argv[1] : "";
  bool withFile = command == "save" || command == "restore";
  bool alone = command == "restore-palm-desktop" || command == "check";
  if ((withFile && argc != 3) || (!withFile && (!alone || argc != 2))) {
    fputs(kUsage, stderr);
    return kBackupUsage;
  }
  std::string error;
  if (!OpenPalmLibraries(&error)) return Fail(kBackupNoCondMgr, error + "; nothing was changed");
  if (command == "check") {
    printf("HotSync was found\n");
    ClosePalmLibraries();
    return kBackupDone;
  }
  std::string report;
  BackupResult result = command == "save"
                            ? SaveRegistrations(argv[2], &report, &error)
                            : RestoreRegistrations(withFile ? argv[2] : "", &report, &error);
  fputs(report.c_str(), stdout);
  ClosePalmLibraries();
  if (result != kBackupDone) return Fail(result, error);
  return kBackupDone;
}
