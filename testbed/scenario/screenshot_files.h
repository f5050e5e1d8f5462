// Where the screenshot tests and the demo put their pictures, and the display setting they
// need on a test display without a window manager.
#ifndef PW_TESTBED_SCENARIO_SCREENSHOT_FILES_H
#define PW_TESTBED_SCENARIO_SCREENSHOT_FILES_H

#include <string>

namespace testbed {

// The test display has no window manager: with the prefix's X11 driver "Managed"="N" Wine
// draws captions and frames itself, as Windows would, and popup menus stay open.
void LetWineDrawFrames();
// No font smoothing for the programs started from now on: text keeps its exact colour, so
// that a check can find it by colour.
void KeepTextColoursExact();

// The display scale of the programs started from now on, as the control panel sets it for
// the user: LogPixels (96 is 100 %, 144 is 150 %, ...) under HKCU\Control Panel\Desktop,
// which Wine reads at each program's start. False when it can't be written.
bool SetDisplayDpi(int dpi);

// The subfolder for the running Windows ("win32" or "win64") of the Unix path `unixFolder`,
// as Wine sees it (Z:\...\win64), created when missing.
std::string ScreenshotFolder(const std::string& unixFolder);

// `name` in `folder` (a Windows path), an earlier picture of that name removed so that a
// check can only see a new one.
std::string FreshScreenshot(const std::string& folder, const std::string& name);

}  // namespace testbed

#endif
