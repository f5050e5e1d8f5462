// Saving the four applications' HotSync conduit registrations before installation, and
// putting them back at uninstallation where the registration is one of this installation's
// dispatchers.
#ifndef PW_SETUPAPP_REGTOOL_REGISTRATION_BACKUP_H
#define PW_SETUPAPP_REGTOOL_REGISTRATION_BACKUP_H

#include <string>

#include "saved_registrations.h"

enum BackupResult {
  kBackupDone = 0,
  kBackupUsage = 1,
  kBackupNoCondMgr = 2,       // Palm Desktop's condmgr.dll did not load
  kBackupUnreadableFile = 3,  // the saved file is missing or can't be read
  kBackupDamagedFile = 4,     // the saved file is not a valid saved-registrations file
  kBackupWriteFailed = 5,     // the saved file can't be written
  kBackupIncomplete = 6,      // a registration could not be stored
};

// Loads condmgr.dll and HSAPI.DLL from the Palm Desktop directory; false without condmgr.
bool OpenPalmLibraries(std::string* error);
void ClosePalmLibraries();

// The four applications' registrations now, each from the registry HotSync reads first.
SavedRegistrations ReadCurrentRegistrations();

// Whether a library path is one of the dispatcher libraries beside this program.
bool IsOwnDispatcher(const char* library);

// Writes the current registrations to `path`.
BackupResult SaveRegistrations(const std::string& path, std::string* report,
                               std::string* error);

// Every application registered to one of our dispatchers gets its saved registration back,
// or Palm Desktop's own conduit when none was saved, the saved one was ours too or its
// library is gone. `path` empty: nothing saved, Palm Desktop's for all. The file is read
// and checked whole before anything changes. Asks HotSync Manager to restart when something
// changed.
BackupResult RestoreRegistrations(const std::string& path, std::string* report,
                                  std::string* error);

#endif
