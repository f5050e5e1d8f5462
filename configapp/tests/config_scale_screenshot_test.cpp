// The configuration program at the display scales PCs ship with (125, 150 and 200 %, the
// prefix's LogPixels 120, 144 and 192; and 112 %, between them), against the same program
// at 100 %: screenshots of the start, sync target, sync mode, options and advanced pages
// (screenshots/start_150.png, sync_target_150.png, sync_mode_150.png, options_150.png,
// advanced_150.png, ...), the frame's size, glyphs that grow with the scale, a cut-out that
// follows the skin drawn for the scale, and navigation items that answer a click at their
// scaled place. Runs on a real display (Xvfb) large enough for the frame at 200 %.
#include <windows.h>

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config_test_support.h"
#include "screenshot_files.h"
#include "simulated_pc.h"

namespace {

using configtest::DriverReport;
using configtest::RunProgram;

int Scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

std::string Point(int x, int y, int dpi) {
  return std::to_string(Scaled(x, dpi)) + "," + std::to_string(Scaled(y, dpi));
}

std::string Area(int left, int top, int right, int bottom, int dpi) {
  return Point(left, top, dpi) + "," + Point(right, bottom, dpi);
}

// "L,T,R,B" of a colour-extent answer; false for none.
bool ParseExtent(const std::string& text, RECT* r) {
  return sscanf(text.c_str(), "%ld,%ld,%ld,%ld", &r->left, &r->top, &r->right, &r->bottom) == 4;
}

// The outline of a region-rows answer: the first row, then each row's left and right edge.
struct Outline {
  long top = 0;
  std::vector<long> left, right;
};

bool ParseOutline(const std::string& text, Outline* outline) {
  std::istringstream in(text);
  if (!(in >> outline->top)) return false;
  std::string pair;
  while (in >> pair) {
    long l = 0, r = 0;
    if (sscanf(pair.c_str(), "%ld,%ld", &l, &r) != 2) return false;
    outline->left.push_back(l);
    outline->right.push_back(r);
  }
  return !outline->left.empty();
}

// How many different left edges the outline has in its first `rows` rows: the rounded
// corner's steps.
size_t CornerSteps(const Outline& outline, size_t rows) {
  std::set<long> edges;
  for (size_t i = 0; i < rows && i < outline.left.size(); ++i) edges.insert(outline.left[i]);
  return edges.size();
}

// Navigation items at 96 DPI: the centre of each, the page it opens and the picture taken
// of that page (none for the start page, photographed first).
struct NavigationCase {
  int x, y;
  const char* page;
  const char* picture;
};
const NavigationCase kNavigation[] = {
    {97, 100, "Configure Sync Mode:", "sync_target"},
    {97, 126, "Configure User Settings:", "sync_mode"},
    {97, 152, "Set Pairwell Options", "options"},
    {97, 178, "Set Advanced Options", "advanced"},
    {97, 74, "Welcome to Pairwell Ex", nullptr},
};

// What one run at a display scale showed.
struct ScaleRun {
  int dpi = 96;
  DriverReport report;
  RECT title = {};       // the start page's title, yellow
  RECT startLabel = {};  // "Start", navy on the selected item's grey
  Outline outline;
};

class ConfigScaleScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    testbed::LetWineDrawFrames();
    testbed::KeepTextColoursExact();
    configtest::PreparePc(pc_);
    pc_.SetSetting("PWWOption", "FirstRun", "0");
    folder_ = testbed::ScreenshotFolder(PW_SCREENSHOT_DIR);
  }

  void TearDown() override { testbed::SetDisplayDpi(96); }

  // Starts the program at `dpi`, photographs five pages (not at 96, whose pictures the
  // other screenshot tests make) and clicks every navigation item at its scaled centre.
  ScaleRun Run(int dpi) {
    ScaleRun run;
    run.dpi = dpi;
    EXPECT_TRUE(testbed::SetDisplayDpi(dpi));
    const std::string suffix = "_" + std::to_string(dpi * 100 / 96) + ".png";
    auto shot = [&](const char* page) {
      return dpi == 96 ? std::string("none")
                       : testbed::FreshScreenshot(folder_, std::string(page) + suffix);
    };
    const std::string title = Area(188, 50, 575, 90, dpi);
    const std::string startItem = Area(35, 65, 160, 83, dpi);
    std::vector<std::string> steps = {
        "frame", "region-rows", "colour-extent", "255,228,0", title, "colour-extent",
        "0,0,128", startItem};
    if (dpi != 96) steps.insert(steps.end(), {"screenshot", shot("start")});
    for (const NavigationCase& item : kNavigation) {
      steps.insert(steps.end(), {"click", Point(item.x, item.y, dpi), "page"});
      if (dpi != 96 && item.picture) steps.insert(steps.end(), {"screenshot", shot(item.picture)});
    }
    steps.insert(steps.end(), {"key", "escape"});
    run.report = RunProgram(pc_, {}, steps, {"--desktop", "PWScale" + std::to_string(dpi)});
    const DriverReport& r = run.report;
    EXPECT_TRUE(ParseExtent(r.Value("colour-extent 255,228,0 " + title), &run.title)) << r.output;
    EXPECT_TRUE(ParseExtent(r.Value("colour-extent 0,0,128 " + startItem), &run.startLabel))
        << r.output;
    EXPECT_TRUE(ParseOutline(r.Value("region-rows"), &run.outline)) << r.output;
    return run;
  }

  testbed::SimulatedPc pc_{"Config.Scale"};
  std::string folder_;
};

TEST_F(ConfigScaleScreenshot, EveryScaleIsDrawnAtItsSizeFromTheLayout) {
  const ScaleRun base = Run(96);
  const int baseTitle = base.title.bottom - base.title.top;
  const int baseLabel = base.startLabel.bottom - base.startLabel.top;
  ASSERT_GT(baseTitle, 5) << base.report.output;
  int previousTitle = baseTitle;
  // 108 (112 %) lies between the scales the pictures are drawn for: the 125 % skin brought
  // down to its size.
  for (int dpi : {108, 120, 144, 192}) {
    SCOPED_TRACE("LogPixels " + std::to_string(dpi));
    const ScaleRun run = Run(dpi);
    const DriverReport& r = run.report;
    const double scale = dpi / 96.0;
    const std::string size =
        std::to_string(Scaled(636, dpi)) + "x" + std::to_string(Scaled(358, dpi));

    // The frame and its pictures at the scaled size.
    EXPECT_NE(std::string::npos, r.Value("frame").find(size)) << r.output;
    for (const char* page : {"start", "sync_target", "sync_mode", "options", "advanced"}) {
      const std::string name = std::string(page) + "_" + std::to_string(dpi * 100 / 96) + ".png";
      bool found = false;
      for (const std::string& shot : r.Values("screenshot")) {
        if (shot.find(name) != std::string::npos) {
          found = true;
          EXPECT_NE(std::string::npos, shot.find(" " + size + " ")) << shot;
        }
      }
      EXPECT_TRUE(found) << name << "\n" << r.output;
    }

    // Glyphs grow with the scale, as far as the font's hinting lets a pixel height follow.
    const int title = run.title.bottom - run.title.top;
    const int label = run.startLabel.bottom - run.startLabel.top;
    EXPECT_GT(title, previousTitle);
    EXPECT_NEAR(baseTitle * scale, title, 2.0 + scale);
    EXPECT_NEAR(baseLabel * scale, label, 2.0 + scale);
    // ... and start where the scaled layout puts them.
    EXPECT_NEAR(base.title.left * scale, run.title.left, 2.0 + scale);
    previousTitle = title;

    // The cut-out follows the skin drawn for the scale: each row's edges lie within one
    // scaled pixel of the 100 % outline scaled up (of its row or a neighbour, where the
    // edge runs nearly level and one row of 100 % spans several) ...
    const Outline& outline = run.outline;
    EXPECT_NEAR(base.outline.top * scale, outline.top, scale);
    EXPECT_NEAR(base.outline.left.size() * scale, outline.left.size(), 2 * scale);
    const double tolerance = ceil(scale) + 1;
    auto within = [&](long edge, const std::vector<long>& edges, long row) {
      double low = 1e9, high = -1e9;
      for (long r = row - 1; r <= row + 1; ++r) {
        if (r < 0 || r >= static_cast<long>(edges.size())) continue;
        low = fmin(low, edges[r] * scale);
        high = fmax(high, edges[r] * scale);
      }
      return edge >= low - tolerance && edge <= high + tolerance;
    };
    int strays = 0;
    for (size_t i = 0; i < outline.left.size(); ++i) {
      long row = static_cast<long>((outline.top + i + 0.5) / scale) - base.outline.top;
      // The first and last rows at 100 % have no neighbour: the top and bottom of the
      // device, where the edge is level and a scaled row may end anywhere along it.
      if (row < 1 || row + 1 >= static_cast<long>(base.outline.left.size())) continue;
      if ((!within(outline.left[i], base.outline.left, row) ||
           !within(outline.right[i], base.outline.right, row)) &&
          strays++ < 5) {
        ADD_FAILURE() << "row " << outline.top + i << ": " << outline.left[i] << ","
                      << outline.right[i] << " against " << base.outline.left[row] << ","
                      << base.outline.right[row] << " at 100 %";
      }
    }
    // ... with the finer steps of its own pixels: a 100 % region stretched would keep the
    // corner's steps, each a scaled pixel wide and high.
    const size_t cornerRows = static_cast<size_t>(Scaled(30, dpi));
    EXPECT_GE(CornerSteps(outline, cornerRows), CornerSteps(base.outline, 30) * scale * 0.8);

    // A click at the scaled centre of each navigation item opens its page.
    std::vector<std::string> pages = r.Values("page");
    ASSERT_EQ(sizeof(kNavigation) / sizeof(kNavigation[0]), pages.size()) << r.output;
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(0u, pages[i].find(std::string("\"") + kNavigation[i].page + "\"")) << pages[i];
    }
    EXPECT_EQ("0", r.Value("exit code")) << r.output;
  }
  // At 100 % too, the same clicks open the same pages.
  std::vector<std::string> pages = base.report.Values("page");
  ASSERT_EQ(sizeof(kNavigation) / sizeof(kNavigation[0]), pages.size()) << base.report.output;
  EXPECT_EQ("0", base.report.Value("exit code")) << base.report.output;
}

// The start-up progress window at 150 % (progress_150.png): its size and the logo drawn
// for the scale.
TEST_F(ConfigScaleScreenshot, TheProgressWindowAt150Percent) {
  pc_.InjectCondMgrDelay(100);
  ASSERT_TRUE(testbed::SetDisplayDpi(144));
  const std::string path = testbed::FreshScreenshot(folder_, "progress_150.png");
  DriverReport report = RunProgram(
      pc_, {}, {"wait-window", "UxFrame_Class", "sleep", "300", "screenshot-window", path,
                "wait-frame", "key", "escape"},
      {"--desktop", "PWScaleProgress", "--no-wait", "--timeout", "60000"});
  EXPECT_EQ(0u, report.Value("screenshot-window").find(path + " 600x270 ")) << report.output;
  EXPECT_EQ("0", report.Value("exit code")) << report.output;
}

}  // namespace
