// Times the installer and the uninstaller under Wine on a simulated PC with Palm Desktop
// 4.1.4 and its conduits registered: a silent install and a silent uninstall, each a median
// over repeated runs, and the installer's size.
#include <windows.h>
#include <shlwapi.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "uninstaller_wait.h"
#include "unix_path.h"

namespace {

const int kRuns = 5;
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PairwellEx";

}  // namespace

int main() {
  std::string installer = WindowsPathFromUnix(PW_INSTALLER_PATH);
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExA(installer.c_str(), GetFileExInfoStandard, &attributes)) {
    fprintf(stderr, "no installer at %s\n", installer.c_str());
    return 1;
  }
  printf("installer size:            %lu bytes\n", attributes.nFileSizeLow);

  testbed::SimulatedPc pc("bench_installer");
  pc.InstallPalmDesktop("4.1.4");
  bench::RegisterPalmDesktopConduits(pc);
  std::vector<double> installs, uninstalls;
  for (int run = 0; run < kRuns; ++run) {
    double start = bench::NowMs();
    if (pc.Run("\"" + installer + "\" /S /D=" + pc.InstallDir(), nullptr, 120000) != 0) return 1;
    installs.push_back(bench::NowMs() - start);
    start = bench::NowMs();
    pc.Run("\"" + pc.InstallDir() + "\\uninstall.exe\" /S", nullptr, 120000);
    WaitForUninstallerCopy(120000);
    uninstalls.push_back(bench::NowMs() - start);
  }
  SHDeleteKeyA(HKEY_CURRENT_USER, kUninstallKey);
  printf("silent install (median):   %.0f ms over %d runs\n", bench::Median(installs), kRuns);
  printf("silent uninstall (median): %.0f ms over %d runs\n", bench::Median(uninstalls), kRuns);
  return 0;
}
