// Times the two builders of the frame's cut-out on the product's skin (bitmap 105 of the
// built configuration program, or of the program named as the argument): BuildSkinRegion,
// pixel by pixel, and BuildSkinRegionFromBits, one read of the bits; medians and ratio.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "unix_path.h"
#include "ux_render.h"

namespace {

const int kRuns = 21;
const int kLabelWidth = 26;
enum { kSkinBitmapId = 105 };

// Runs the builder kRuns times; every region is deleted again.
std::vector<double> Time(HRGN (*build)(HWND, HBITMAP), HBITMAP skin) {
  std::vector<double> samples;
  for (int run = 0; run < kRuns; ++run) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    HRGN region = build(nullptr, skin);
    QueryPerformanceCounter(&end);
    if (region) DeleteObject(region);
    samples.push_back(bench::Milliseconds(start, end));
  }
  return samples;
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
  bench::ReportTimes("BuildSkinRegion", pixelByPixel, kLabelWidth);
  bench::ReportTimes("BuildSkinRegionFromBits", oneRead, kLabelWidth);
  printf("ratio (pixel by pixel / one read): %.1f\n",
         bench::Median(pixelByPixel) / bench::Median(oneRead));
  DeleteObject(skin);
  FreeLibrary(module);
  return 0;
}
