// Builder of simulated PCs: lays out, where their installers put them, a Palm Desktop
// installation made of the testbed's stand-ins, HotSync users with their data folders,
// optional PocketMirror XT and CompanionLink installations, the registry values that the
// product's discovery reads, and the product's installation directory filled from
// build/dist/; the scenario's own files (the conduits' journal) go into a folder of its own.
// Tests and the demo use it; it runs inside Wine like the product, as a 32-bit program: on
// 64-bit Windows its programs land in "Program Files (x86)" and its HKLM values in the
// registry's 32-bit view, as 32-bit installers put them.
#ifndef PW_TESTBED_SIMULATED_PC_H
#define PW_TESTBED_SIMULATED_PC_H

#include <string>
#include <vector>

namespace testbed {

// How the Palm Desktop installation is registered for discovery.
enum class PalmRegistration {
  kUserDesktopPath,    // HKCU "Software\U.S. Robotics\Pilot Desktop\Core" DesktopPath
  kUserHotSyncPathOnly,// the same key holding only HotSyncPath (...\HotSync.exe)
  kMachinePalmSource,  // HKLM "Software\PalmSource\Desktop\Core" DesktopPath only
  kNone,               // nothing registered
};

// How PocketMirror XT is found.
enum class PocketMirrorRegistration {
  kMachineKey,     // HKLM "Software\Chapura\PocketMirror XT\PalmPilot\Outlook" Path
  kUserKey,        // the same path under HKCU
  kSettingsOverride,  // corvane.ini [Path] PMXTPath, no registry value
};

struct PalmUser {
  unsigned long id;
  std::string name;
  std::string folder;  // folder name under the Palm Desktop directory
};

// One conduit registration in the condmgr stand-in.
struct Registration {
  std::string creator;   // four characters
  std::string library;   // full path
  std::string directory;
  std::string file;
  std::string remote;
  std::string title;
  long priority = 2;
};

class SimulatedPc {
 public:
  // Makes an empty PC, its own files in a new folder named `name` under the process's
  // temporary folder (or under `base` when given), and clears every folder and registry key
  // the testbed and the product use, so each scenario starts from nothing. One PC at a time:
  // the installations live in the Windows folders that every PC of a prefix shares.
  explicit SimulatedPc(const std::string& name, const std::string& base = "");
  ~SimulatedPc();  // clears the registry keys again; removes the folders unless Keep()
  SimulatedPc(const SimulatedPc&) = delete;
  SimulatedPc& operator=(const SimulatedPc&) = delete;

  void Keep() { keep_ = true; }

  // Palm Desktop: stand-in libraries, HotSync.exe, palm.exe of the given version
  // ("4.1.1", "4.1.2", "4.1.4", "4.1.5", "6.0.0", or "none" for one without a version
  // resource), and recording conduits under every Palm Desktop and Palm Outlook name.
  void InstallPalmDesktop(const std::string& version = "4.1.4",
                          PalmRegistration how = PalmRegistration::kUserDesktopPath);
  // Adds a HotSync user and its data folders (address\address.dat, datebook\datebook.dat,
  // todo\todo.dat, memopad\memopad.dat).
  void AddUser(unsigned long id, const std::string& name, const std::string& folder = "");
  // PocketMirror XT's conduits (AbMirrXT.dll ...) in its own directory, CCmgr.exe there and
  // in ConduitManagerDir().
  void InstallPocketMirror(PocketMirrorRegistration how = PocketMirrorRegistration::kMachineKey);
  // CompanionLink's conduits (ClxAddr2.dll ...) in the Palm Desktop directory; without
  // the marker ClxAddr2.dll when withMarker is false.
  void InstallCompanionLink(bool withMarker = true);
  // The product: every file of build/dist/ copied into the installation directory.
  void InstallProduct();

  // corvane.ini in the installation directory.
  void SetSetting(const std::string& section, const std::string& key, const std::string& value);

  // Conduit registry of the condmgr stand-in (user's or system's).
  void Register(const Registration& r, bool system = false);
  std::vector<Registration> Registrations(bool system = false) const;
  // Makes the condmgr stand-in's function return `result` instead of working.
  void InjectCondMgrFault(const std::string& function, long result);
  // The same for `times` calls only (every call when negative), after `after` calls that
  // still work.
  void InjectCondMgrFault(const std::string& function, long result, long after, long times);
  // Makes every call of the condmgr stand-in wait `milliseconds` first (0: no delay).
  void InjectCondMgrDelay(unsigned long milliseconds);
  // Makes UserData.dll's UmGetUserCount return `count`.
  void InjectUserCount(short count);

  // Replaces a file with a recording-conduit variant: "fail" (OpenConduit returns 1),
  // "noopen" (no OpenConduit export), "noname" (no GetConduitName export), "crash"
  // (OpenConduit ends the whole process at once, exit code 99).
  void UseConduitVariant(const std::string& path, const std::string& variant);

  // Runs HotSync.exe of the Palm Desktop directory for the handheld user: every PIM
  // creator's registered conduit, or only `creator`'s. Returns its exit code; `output`
  // receives what it printed.
  int RunHotSync(const std::string& user, const std::string& creator = "",
                 std::string* output = nullptr);
  // Runs a command line with the scenario's environment, waits, returns the exit code.
  int Run(const std::string& commandLine, std::string* output = nullptr,
          unsigned long timeoutMs = 60000);

  // Lines of the recording conduits' journal, in order: each
  // "<conduit file name> sync=<type> user=<name> host=<host value in hex>".
  std::vector<std::string> Journal() const;
  void ClearJournal();
  // The calls HSAPI.DLL recorded, one "HsSetAppStatus(<status>, <flags>)" a line.
  std::vector<std::string> HsApiCalls() const;

  // The scenario's own folder.
  const std::string& Root() const { return root_; }
  // Program Files\Palm ("Program Files (x86)" on 64-bit Windows), no final backslash.
  std::string PalmDir() const;
  // The user's %LOCALAPPDATA%\Programs\Pairwell Ex, the installer's default folder.
  std::string InstallDir() const;
  // Program Files\Chapura\PocketMirror XT.
  std::string PocketMirrorDir() const;
  // Program Files\Chapura\Conduit Manager, beside it: PocketMirror XT's configuration tool
  // CCmgr.exe, which notes its runs in ccmgr-runs.txt and what it saw in ccmgr-seen.txt there.
  std::string ConduitManagerDir() const;
  std::string UserDataFile(const std::string& folder, const std::string& relative) const;

  // Folder of the testbed's binaries and of build/dist/, as Windows paths.
  static std::string TestbedBinDir();
  static std::string DistDir();

 private:
  void DeleteFolders() const;

  std::string root_;
  std::string programFiles_;  // as a 32-bit program sees it
  std::string localPrograms_;
  bool keep_ = false;
};

// Small file helpers for tests.
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);

}  // namespace testbed

#endif
