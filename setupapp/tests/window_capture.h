// Copies what a window (another process's included) shows into an RGB pixel buffer.
#ifndef PW_SETUPAPP_TESTS_WINDOW_CAPTURE_H
#define PW_SETUPAPP_TESTS_WINDOW_CAPTURE_H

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

// How many different colours the capture holds (a blank or unreadable window has one).
size_t CountColours(const Capture& capture);

#endif
