// Times the two builders of the frame's cut-out on the product's skin (bitmap 105 of the
// built configuration program, or of the program named as the argument): BuildSkinRegion,
// pixel by pixel, and BuildSkinRegionFromBits, one read of the bits; medians and ratio.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unix_path.h"
#include "ux_render.h"

namespace {

const int kRuns = 21;
enum { kSkinBitmapId = 105 };

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  static LARGE_INTEGER frequency = {};
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Runs the builder kRuns times; every region is deleted again.
std::vector<double> Time(HRGN (*build)(HWND, HBITMAP), HBITMAP skin) {
  std::vector<double> samples;
  for (int run = 0; run < kRuns; ++run) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    HRGN region = build(nullptr, skin);
    QueryPerformanceCounter(&end);
    if (region) DeleteObject(region);
    samples.push_back(Milliseconds(start, end));
  }
  return samples;
}

void Report(const char* what, const std::vector<double>& samples) {
  printf("%-26s median %8.3f ms   min %8.3f ms   max %8.3f ms   (%d runs)\n", what,
         Median(samples), *std::min_element(samples.begin(), samples.end()),
         *std::max_element(samples.begin(), samples.end()), static_cast<int>(samples.size()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = WindowsPathFromUnix(argc > 1 ? argv[1] : PW_CONFIG_PROGRAM_PATH);
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HBITMAP skin = module ? static_cast<HBITMAP>(LoadImageA(
                              module, MAKEINTRESOURCEA(kSkinBitmapId), IMAGE_BITMAP, 0, 0, 0))
                        : nullptr;
  BITMAP info = {};
  if (!skin || !GetObjectA(skin, sizeof(info), &info)) {
    printf("no skin bitmap %d in %s: nothing measured\n", kSkinBitmapId, program.c_str());
    if (module) FreeLibrary(module);
    return 1;
  }
  HRGN reference = BuildSkinRegion(nullptr, skin);
  HRGN fromBits = BuildSkinRegionFromBits(nullptr, skin);
  DWORD rects = reference ? GetRegionData(reference, 0, nullptr) : 0;
  rects = rects > sizeof(RGNDATAHEADER) ? (rects - sizeof(RGNDATAHEADER)) / sizeof(RECT) : 0;
  printf("skin %ld x %ld, region of %lu rectangles, same pixel set both ways: %s\n",
         info.bmWidth, info.bmHeight, static_cast<unsigned long>(rects),
         reference && fromBits && EqualRgn(reference, fromBits) ? "yes" : "NO");
  if (reference) DeleteObject(reference);
  if (fromBits) DeleteObject(fromBits);

  std::vector<double> pixelByPixel = Time(BuildSkinRegion, skin);
  std::vector<double> oneRead = Time(BuildSkinRegionFromBits, skin);
  Report("BuildSkinRegion", pixelByPixel);
  Report("BuildSkinRegionFromBits", oneRead);
  printf("ratio (pixel by pixel / one read): %.1f\n", Median(pixelByPixel) / Median(oneRead));
  DeleteObject(skin);
  FreeLibrary(module);
  return 0;
}
