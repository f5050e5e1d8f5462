// The simulated PC: its folder, Palm Desktop with the stand-ins and users, PocketMirror XT,
// CompanionLink and the product's installation directory.
#include "simulated_pc.h"

#include <shlobj.h>
#include <stdio.h>

#include "conduit_files.h"
#include "scenario_internal.h"
#include "temp_folder.h"
#include "users_file.h"

namespace testbed {

namespace {

// Sets up a scenario on the real file system and registry and takes it down again. The constructor
// removes what an earlier run left, makes the scenario's folder and points the journal variable
// into it; the Install methods then copy built files into place and write the registry or settings
// values by which a program can be found. Users are appended to a profile file in the Palm
// directory, which holds their count. The destructor clears the registry and the variable, and
// deletes the folders unless they are to be kept.
const char kJournalVariable[] = "PW_TESTBED_JOURNAL";
const char kDesktopCoreKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kPalmSourceCoreKey[] = "Software\\PalmSource\\Desktop\\Core";
const char kPocketMirrorKey[] = "Software\\Chapura\\PocketMirror XT\\PalmPilot\\Outlook";

struct StandIn {
  const char* built;      // file in the testbed's bin folder
  const char* installed;  // name in the Palm Desktop directory
};

// palm.exe isn't in this table, because its source depends on the version asked for.
static const StandIn kPalmStandIns[] = {
    {"condmgr.dll", "condmgr.dll"},
    {"UserData.dll", "UserData.dll"},
    {"HSAPI.DLL", "HSAPI.DLL"},
    {"instaide.dll", "instaide.dll"},
    {"hotsync.exe", "HotSync.exe"},
};

struct DataFile {
  const char* folder;
  const char* file;
};

// A user's Palm Desktop data, one file per application.
static const DataFile kUserDataFiles[] = {
    {"address", "address.dat"},
    {"datebook", "datebook.dat"},
    {"todo", "todo.dat"},
    {"memopad", "memopad.dat"},
};

std::string Bin(const char* file) { return JoinPath(SimulatedPc::TestbedBinDir(), file); }

std::string RecordingConduit() { return Bin("recording_conduit.dll"); }

// Gives each conduit file name of one installation a copy of the same recording library. Several
// rows can share a home: kPalmDesktopHome matches three rows of four names, so 12 files are
// copied. `skip` leaves out one name, compared without regard to case.
void CopyConduits(ConduitHome home, const std::string& directory, const char* skip = nullptr) {
  for (size_t row = 0; row < kConduitFileRowCount; ++row) {
    if (kConduitFiles[row].home != home) continue;
    for (const char* file : kConduitFiles[row].files) {
      if (skip && lstrcmpiA(file, skip) == 0) continue;
      CopyFileReporting(RecordingConduit(), JoinPath(directory, file));
    }
  }
}

std::string ShellFolder(int csidl) {
  char path[MAX_PATH] = "";
  // Anything but S_OK is reported, S_FALSE for a folder that doesn't exist included.
  if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) {
    fprintf(stderr, "testbed: no shell folder %d\n", csidl);
  }
  return path;
}

}  // namespace

SimulatedPc::SimulatedPc(const std::string& name, const std::string& base)
    : root_(JoinPath(base.empty() ? TempFolder::SystemTemp() : base, name)),
      // The 32-bit installers' folder: "Program Files (x86)" for a 32-bit program on
      // 64-bit Windows.
      programFiles_(ShellFolder(CSIDL_PROGRAM_FILES)),
      // Where a per-user installer puts programs, and the product's installer by default.
      localPrograms_(JoinPath(ShellFolder(CSIDL_LOCAL_APPDATA), "Programs")) {
  // Must come before MakeDirectories, since it deletes root_ as well. A run that was killed or
  // kept its folders would otherwise leave its journal and users to this one.
  DeleteFolders();
  if (!MakeDirectories(root_)) fprintf(stderr, "testbed: can't make %s\n", root_.c_str());
  ClearScenarioRegistry();
  // Conduits run by this process or by its children journal into the scenario's folder.
  SetEnvironmentVariableA(kJournalVariable, JoinPath(root_, "journal.txt").c_str());
}

SimulatedPc::~SimulatedPc() {
  // Done even when the folders are kept: keep_ saves only files, so the registry is gone once the
  // object is.
  ClearScenarioRegistry();
  SetEnvironmentVariableA(kJournalVariable, nullptr);
  if (!keep_) DeleteFolders();
}

void SimulatedPc::InstallPalmDesktop(const std::string& version, PalmRegistration how) {
  std::string palm = PalmDir();
  MakeDirectories(palm);
  for (const StandIn& standIn : kPalmStandIns) {
    CopyFileReporting(Bin(standIn.built), JoinPath(palm, standIn.installed));
  }
  // The version names a folder of the build: "4.1" takes bin\palm\4.1\palm.exe.
  CopyFileReporting(JoinPath(JoinPath(Bin("palm"), version), "palm.exe"),
                    JoinPath(palm, "palm.exe"));
  CopyConduits(kPalmDesktopHome, palm);

  std::string users = JoinPath(palm, kUsersFileName);
  // An existing users file is left alone, so AddUser may come before this call, and installing
  // again keeps the users.
  if (!FileExists(users)) {
    WritePrivateProfileStringA(kUsersSection, kUserCountKey, "0", users.c_str());
  }

  std::string hotSync = JoinPath(palm, "HotSync.exe");
  // The cases differ in what leads to the folder: kUserHotSyncPathOnly leaves DesktopPath out, so
  // the folder has to be derived from the path of HotSync.exe, and kMachinePalmSource writes
  // nothing for the current user. kNone adds no value, but doesn't remove one that an earlier call
  // wrote.
  switch (how) {
    case PalmRegistration::kUserDesktopPath:
      WriteRegistryText(HKEY_CURRENT_USER, kDesktopCoreKey, "DesktopPath", palm);
      WriteRegistryText(HKEY_CURRENT_USER, kDesktopCoreKey, "HotSyncPath", hotSync);
      break;
    case PalmRegistration::kUserHotSyncPathOnly:
      WriteRegistryText(HKEY_CURRENT_USER, kDesktopCoreKey, "HotSyncPath", hotSync);
      break;
    case PalmRegistration::kMachinePalmSource:
      WriteRegistryText(HKEY_LOCAL_MACHINE, kPalmSourceCoreKey, "DesktopPath", palm);
      break;
    case PalmRegistration::kNone:
      break;
  }
}

void SimulatedPc::AddUser(unsigned long id, const std::string& name, const std::string& folder) {
  std::string palm = PalmDir();
  MakeDirectories(palm);
  // Without a folder of its own the user's data goes under the user name, which must then be valid
  // as a folder name.
  std::string directory = folder.empty() ? name : folder;
  for (const DataFile& data : kUserDataFiles) {
    std::string dataFolder = JoinPath(JoinPath(palm, directory), data.folder);
    MakeDirectories(dataFolder);
    WriteWholeFile(JoinPath(dataFolder, data.file),
                   std::string(data.file) + " of " + name + "\r\n");
  }

  std::string users = JoinPath(palm, kUsersFileName);
  // The count doubles as the index of the new section: with two users there, the third gets the
  // section for 2 and the count becomes 3. A missing file or key counts as 0.
  UINT count = GetPrivateProfileIntA(kUsersSection, kUserCountKey, 0, users.c_str());
  char section[32];
  UserSectionName(static_cast<long>(count), section, sizeof(section));
  WritePrivateProfileStringA(section, kUserIdKey, std::to_string(id).c_str(), users.c_str());
  WritePrivateProfileStringA(section, kUserNameKey, name.c_str(), users.c_str());
  WritePrivateProfileStringA(section, kUserDirectoryKey, directory.c_str(), users.c_str());
  // Written last, so that the count never covers a section that is still being filled.
  WritePrivateProfileStringA(kUsersSection, kUserCountKey, std::to_string(count + 1).c_str(),
                             users.c_str());
}

void SimulatedPc::InstallPocketMirror(PocketMirrorRegistration how) {
  std::string directory = PocketMirrorDir();
  MakeDirectories(directory);
  CopyConduits(kPocketMirrorHome, directory);
  CopyFileReporting(Bin("ccmgr.exe"), JoinPath(directory, "CCmgr.exe"));
  // Where PocketMirror XT's own tool lives: beside its folder, in "Conduit Manager".
  MakeDirectories(ConduitManagerDir());
  CopyFileReporting(Bin("ccmgr.exe"), JoinPath(ConduitManagerDir(), "CCmgr.exe"));
  // Only the first two cases touch the registry; kSettingsOverride puts the directory into the
  // product's settings file instead.
  switch (how) {
    case PocketMirrorRegistration::kMachineKey:
      WriteRegistryText(HKEY_LOCAL_MACHINE, kPocketMirrorKey, "Path", directory);
      break;
    case PocketMirrorRegistration::kUserKey:
      WriteRegistryText(HKEY_CURRENT_USER, kPocketMirrorKey, "Path", directory);
      break;
    case PocketMirrorRegistration::kSettingsOverride:
      SetSetting("Path", "PMXTPath", directory);
      break;
  }
}

void SimulatedPc::InstallCompanionLink(bool withMarker) {
  std::string palm = PalmDir();
  MakeDirectories(palm);
  // Without the marker the other three conduits are still copied, which gives a directory that
  // holds CompanionLink files but lacks the one it is recognised by.
  CopyConduits(kCompanionLinkHome, palm, withMarker ? nullptr : kCompanionLinkMarker);
}

void SimulatedPc::InstallProduct() {
  std::string install = InstallDir();
  MakeDirectories(install);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(JoinPath(DistDir(), "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "testbed: nothing to install in %s\n", DistDir().c_str());
    return;
  }
  do {
    // In a do-while loop `continue` goes on to the FindNextFileA condition, so the search still
    // advances. This also skips "." and ".."; subfolders aren't installed.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CopyFileReporting(JoinPath(DistDir(), found.cFileName), JoinPath(install, found.cFileName));
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void SimulatedPc::SetSetting(const std::string& section, const std::string& key,
                             const std::string& value) {
  // The profile call creates a missing file but not a missing folder. Making it here lets settings
  // be written before InstallProduct.
  MakeDirectories(InstallDir());
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                             JoinPath(InstallDir(), "corvane.ini").c_str());
}

// Overwrites the conduit at `path` with a variant build: "crash" copies
// recording_conduit_crash.dll there. Call it after the Install method that puts a conduit at that
// path, which would otherwise copy the plain one over it. An unknown name is reported and leaves
// the file as it was.
void SimulatedPc::UseConduitVariant(const std::string& path, const std::string& variant) {
  static const char* const kVariants[] = {"fail", "noopen", "noname", "crash"};
  for (const char* known : kVariants) {
    if (variant == known) {
      CopyFileReporting(Bin(("recording_conduit_" + variant + ".dll").c_str()), path);
      return;
    }
  }
  fprintf(stderr, "testbed: no conduit variant \"%s\"\n", variant.c_str());
}

}  // namespace testbed
