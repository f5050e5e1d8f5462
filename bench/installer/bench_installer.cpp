// Times the installer and the uninstaller under Wine on a simulated PC with Palm Desktop
// 4.1.4 and its conduits registered: a silent install and a silent uninstall, each a median
// over repeated runs, and the installer's size.
#include <windows.h>
#include <shlwapi.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../testbed/scenario/simulated_pc.h"
#include "uninstaller_wait.h"

namespace {

const int kRuns = 5;
const char* const kCreators[] = {"PAdd", "PDat", "PTod", "PMem"};
const char* const kPalmConduits[] = {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll",
                                     "SgMemosCn.dll"};
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PairwellEx";

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double Now() {
  static LARGE_INTEGER frequency = {};
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string WindowsPath(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace

int main() {
  std::string installer = WindowsPath(PW_INSTALLER_PATH);
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExA(installer.c_str(), GetFileExInfoStandard, &attributes)) {
    fprintf(stderr, "no installer at %s\n", installer.c_str());
    return 1;
  }
  printf("installer size:            %lu bytes\n", attributes.nFileSizeLow);

  testbed::SimulatedPc pc("bench_installer");
  pc.InstallPalmDesktop("4.1.4");
  for (int i = 0; i < 4; ++i) {
    testbed::Registration r;
    r.creator = kCreators[i];
    r.library = pc.PalmDir() + "\\" + kPalmConduits[i];
    pc.Register(r);
  }
  std::vector<double> installs, uninstalls;
  for (int run = 0; run < kRuns; ++run) {
    double start = Now();
    if (pc.Run("\"" + installer + "\" /S /D=" + pc.InstallDir(), nullptr, 120000) != 0) return 1;
    installs.push_back(Now() - start);
    start = Now();
    pc.Run("\"" + pc.InstallDir() + "\\uninstall.exe\" /S", nullptr, 120000);
    WaitForUninstallerCopy(120000);
    uninstalls.push_back(Now() - start);
  }
  SHDeleteKeyA(HKEY_CURRENT_USER, kUninstallKey);
  printf("silent install (median):   %.0f ms over %d runs\n", Median(installs), kRuns);
  printf("silent uninstall (median): %.0f ms over %d runs\n", Median(uninstalls), kRuns);
  return 0;
}
