// Shared fixture of the registration tests: a simulated PC with Palm Desktop whose
// libraries are loaded into this process, and this program's own corvane.ini.
#ifndef PW_REGISTRATION_TESTS_REGISTRATION_FIXTURE_H
#define PW_REGISTRATION_TESTS_REGISTRATION_FIXTURE_H

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../testbed/scenario/simulated_pc.h"

namespace regtest {

// The directory of this test program, with its final backslash.
std::string ProgramDir();

// The Application<n> key path of the conduit registries and PocketMirror's entries.
std::string ApplicationKey(int n);
// Writes an application entry under HKEY_CURRENT_USER; a null conduit or a negative
// creator leaves that value out.
void WriteApplicationEntry(int n, const char* conduit, long creator);
// The raw bytes of a value under HKEY_CURRENT_USER, or "<absent>".
std::string ReadUserValueBytes(const std::string& key, const char* name);

// Copies a file; false when it failed.
bool CopyFileTo(const std::string& from, const std::string& to);

class RegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new simulated PC with Palm Desktop of this version, its libraries loaded.
  void MakePc(const std::string& version = "4.1.4",
              testbed::PalmRegistration how = testbed::PalmRegistration::kUserDesktopPath);
  // Releases everything loaded from the current PC: the conduit manager's libraries, the
  // records and the Palm libraries.
  void ReleaseLoaded();

  // Loads one of the testbed's build variants of condmgr.dll in place of the PC's
  // ("condmgr-sysonly", "condmgr-nofile", "condmgr-empty").
  void UseCondMgrVariant(const std::string& variant);

  // corvane.ini beside this program: SyncMode.
  void SetSyncMode(int vendor);

  testbed::SimulatedPc& Pc() { return *pc_; }
  std::string PalmFile(const std::string& name) const { return pc_->PalmDir() + "\\" + name; }

  std::unique_ptr<testbed::SimulatedPc> pc_;
};

}  // namespace regtest

#endif
