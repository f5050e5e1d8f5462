// Copies what a window (another process's included) shows into an RGB pixel buffer.
#ifndef PW_TESTBED_UI_WINDOW_CAPTURE_H
#define PW_TESTBED_UI_WINDOW_CAPTURE_H

#include <windows.h>

#include <stdint.h>

#include <vector>

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, three bytes a pixel
};

// The whole window, caption and frame included. False when it could not be read.
bool CaptureWindow(HWND hwnd, Capture* capture);

// A rectangle of the screen (screen coordinates) as it shows now: every window in it, the
// desktop around a shaped one. False when it could not be read.
bool CaptureScreen(const RECT& area, Capture* capture);

// How many different colours the capture holds (a blank or unreadable window has one).
size_t CountColours(const Capture& capture);

#endif
