// pwlinkex.exe: start-up, single instance, the frame centred on the desktop, message loop.
#include <windows.h>

#include "config_resources.h"
#include "program.h"
#include "pww_wizard_frame.h"
#include "ux_scale.h"

namespace {

int CentredOffset(int available, int size) {
  int offset = (available - size) / 2;
  return offset < 0 ? 0 : offset;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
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
  // Its size at the display scale the program starts at.
  const int width = Scale(kFrameWidth), height = Scale(kFrameHeight);
  int x = CentredOffset(desktop.right - desktop.left, width);
  int y = CentredOffset(desktop.bottom - desktop.top, height);
  RECT rect = {x, y, x + width, y + height};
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
