// pwlinkex.exe: start-up, single instance, the frame centred on the desktop, message loop.
#include <windows.h>

#include "config_resources.h"
#include "library_loading.h"
#include "program.h"
#include "pww_wizard_frame.h"

namespace {

int CentredOffset(int available, int size) {
  int offset = (available - size) / 2;
  return offset < 0 ? 0 : offset;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Before anything loads: the program's folder is one its user can write to.
  RestrictLibrarySearch();
  if (!InitializeProgram(instance)) return kProgramExitFailed;

  HWND running = FindWindowA(kFrameClassName, kFrameTitle);
  if (running) {
    SetForegroundWindow(running);
    ExitProcess(kProgramExitOk);
  }

  HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
  PWWizardFrame* frame = new PWWizardFrame();
  RECT desktop = {};
  GetClientRect(GetDesktopWindow(), &desktop);
  int x = CentredOffset(desktop.right - desktop.left, kFrameWidth);
  int y = CentredOffset(desktop.bottom - desktop.top, kFrameHeight);
  RECT rect = {x, y, x + kFrameWidth, y + kFrameHeight};
  if (!frame->Create(nullptr, WS_POPUP | WS_VISIBLE, &rect, kFrameTitle)) {
    delete frame;
    ShutdownProgram();
    return kProgramExitFailed;
  }

  MSG message;
  // Accelerators apply whichever window has the focus: Escape in an edit box exits too.
  while (GetMessageA(&message, nullptr, 0, 0)) {
    if (TranslateAcceleratorA(frame->Handle(), accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  ShutdownProgram();
  return kProgramExitOk;
}
