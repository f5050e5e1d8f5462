// Waiting for NSIS's uninstaller, which goes on in a copy of itself in the temporary folder
// (Un.exe; Au_.exe or Un_A.exe in older versions) while the one that was started ends at once.
#ifndef PW_INSTALLER_TESTS_UNINSTALLER_WAIT_H
#define PW_INSTALLER_TESTS_UNINSTALLER_WAIT_H

// Whether such a copy runs now.
bool UninstallerCopyRunning();
// Waits until none runs, at most `timeoutMs`; false on timeout.
bool WaitForUninstallerCopy(unsigned long timeoutMs);

#endif
