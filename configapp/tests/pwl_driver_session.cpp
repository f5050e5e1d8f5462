// The UI driver's view of the configuration program: reports, points, frame and page lookup.
#include "pwl_driver_session.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "foreign_window.h"

namespace {

// Finds the frame and the visible page of a program in another process, turns the point notations
// of the command line into frame client coordinates, and paces the driver after posted input.
// CurrentPage and ParsePoint work from session.frame, so the frame has to be found before a page
// can be seen or a page-relative point measured against it.
const char kFrameClass[] = "UxFrame_Class";
const char kFrameTitle[] = "Pairwell Ex";
const char kPageClass[] = "UxChild_Class";
const char kPagePrefix[] = "page:";
enum { kClassSize = 64, kNullReplyMs = 2000, kIdleMs = 2000, kRoundTripPauseMs = 20 };

bool ParseNumber(const std::string& text, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long number = strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it can't use, so anything left over refuses the word:
  // "12px" fails, "-5" passes.
  if (*end) return false;
  *value = number;
  return true;
}

bool ParsePair(const std::string& text, long* x, long* y) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  return ParseNumber(text.substr(0, comma), x) && ParseNumber(text.substr(comma + 1), y);
}

}  // namespace

std::string Hex(unsigned long value) {
  char text[16];
  snprintf(text, sizeof(text), "0x%08lX", value);
  return text;
}

HWND FindFrame(DWORD processId) {
  return FindTopLevelWindow(processId, kFrameClass, kFrameTitle);
}

HWND CurrentPage(const DriverSession& session) {
  if (!session.frame) return nullptr;
  // Siblings are walked from the top of the z-order, so with several visible pages the topmost
  // wins.
  for (HWND child = GetWindow(session.frame, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char className[kClassSize] = "";
    GetClassNameA(child, className, sizeof(className));
    if (lstrcmpA(className, kPageClass) == 0 && IsWindowVisible(child)) return child;
  }
  return nullptr;
}

bool ParsePoint(const DriverSession& session, const std::vector<std::string>& args, size_t* index,
                DriverPoint* point) {
  if (*index >= args.size()) return false;
  const std::string& first = args[*index];
  long x = 0;
  long y = 0;
  if (first.compare(0, strlen(kPagePrefix), kPagePrefix) == 0) {
    if (!ParsePair(first.substr(strlen(kPagePrefix)), &x, &y)) return false;
    POINT at = {x, y};
    HWND page = CurrentPage(session);
    if (page) {
      MapWindowPoints(page, session.frame, &at, 1);
    } else {  // no page shown: where the page area starts
      // Without a page, page:10,5 becomes 198,55 in the frame.
      at.x += 188;
      at.y += 50;
    }
    point->frame = at;
    point->text = first;
    *index += 1;
    return true;
  }
  if (ParsePair(first, &x, &y)) {
    point->text = first;
    *index += 1;
  } else {
    // Two-word form: "12" "40" has no comma in its first word, so both words are read and *index
    // moves by two.
    if (*index + 1 >= args.size() || !ParseNumber(first, &x) || !ParseNumber(args[*index + 1], &y)) {
      return false;
    }
    point->text = first + "," + args[*index + 1];
    *index += 2;
  }
  point->frame.x = x;
  point->frame.y = y;
  return true;
}

// Posted input is handled in the program's own time: give it a moment, make two round trips
// through its message queue and wait until it waits for input again.
void Settle(const DriverSession& session) {
  Sleep(session.settleMs);
  // Without a frame the round trips are skipped. With the default 150 ms pause, an unresponsive
  // program can hold this for about 6.2 seconds: 150 + 2 x 2020 + 2000.
  for (int i = 0; i < 2 && session.frame; ++i) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(session.frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kNullReplyMs, &answer);
    Sleep(kRoundTripPauseMs);
  }
  WaitForInputIdle(session.process, kIdleMs);
}
