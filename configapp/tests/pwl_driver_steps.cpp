// The UI driver's steps over the configuration program's windows: what a user sees (frame,
// page, controls, pixels, screenshots, message boxes) and what a user does.
#include "pwl_driver_steps.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "command_line.h"
#include "foreign_window.h"
#include "program_launch.h"
#include "png_writer.h"
#include "pwl_driver_access.h"
#include "pwl_driver_input.h"
#include "window_capture.h"

// Turns the driver's argument list into actions on the program's windows and reports of what they
// show. RunSteps looks each word up in kSteps and calls its function, which takes its arguments by
// advancing the shared index and returns false only for arguments it can't use; a missing window
// or a refused action is a reported result, and the run goes on. The DriverSession carries state
// between steps: the frame, the dialog that control steps prefer to the page, and the window last
// waited for. Clicks, closes and selection notices are posted, so the driver stays free to read a
// message box they open.
const char kDriverUsage[] =
    "usage: pwl_uidriver --help\n"
    "       pwl_uidriver [--timeout MS] [--settle MS] [--real-input] [--no-wait]\n"
    "                    [--desktop NAME]\n"
    "                    <pwlinkex.exe> [program arguments...] [-- steps...]\n"
    "Starts the program, waits for its frame (not with --no-wait; a message box or the\n"
    "program's end also stops the wait), runs the steps in order, one \"key: value\" line\n"
    "per observation, and ends with \"exit code: N\" (waiting for the program to end).\n"
    "--real-input: the mouse through SetCursorPos and SendInput (needs a display).\n"
    "--desktop: the program on a new desktop of that name (a display's, under Xvfb).\n"
    "A point P is X,Y or X Y in the frame's client area, or page:X,Y in the current page's.\n"
    "Steps:\n"
    "  frame              class, title, style, ex-style, rectangle, desktop size, region\n"
    "  inregion P         whether the frame's window region holds P (yes without a region)\n"
    "  region-rows        the region's first row, then each row's leftmost and rightmost x\n"
    "                     (window coordinates; right excluded): \"T l,r l,r ...\"\n"
    "  page               the title (window text) of the page shown\n"
    "  hittest P          the window under P and its WM_NCHITTEST answer\n"
    "  move P | click P | rclick P | release P\n"
    "                     mouse input as the system routes it: WM_NCHITTEST first (HTCAPTION:\n"
    "                     a drag, no click), WM_SETCURSOR, then the mouse messages; reports\n"
    "                     the cursor shown: hand (the program's cursor 103; where cursors of\n"
    "                     another process can't be read: any but the arrow), arrow, other\n"
    "  cursor             the cursor the program shows\n"
    "  menu KEYS          in the open popup menu: comma-separated keys (up, down, return,\n"
    "                     escape, ...) or characters (mnemonics), e.g. menu down,return\n"
    "  key NAME           escape, f1, f10, return, tab, space, arrows, home, end, apps (the\n"
    "                     menu key) or one character, posted to the focus window of the\n"
    "                     program's thread; shift+NAME holds Shift meanwhile\n"
    "  keys NAME,NAME...  the same for each key in turn\n"
    "  focus              what has the keyboard focus, and its accessible item's name\n"
    "  acc TARGET         the accessible object of frame, page or grid (the current page's),\n"
    "                     read from this process: role, name, children with role, state,\n"
    "                     name and default action\n"
    "  acc-do TARGET N    the default action of child N of that object\n"
    "  close              the system's close (WM_SYSCOMMAND SC_CLOSE)\n"
    "  wmclose            WM_CLOSE posted to the frame\n"
    "  messagebox         waits for a dialog of the program, reports caption and text, OK\n"
    "  answer BUTTON      the same, reporting its buttons, default button and whether it\n"
    "                     shows an icon, pressing yes, no, ok or cancel\n"
    "  screenshot-box PATH\n"
    "                     waits for a message box as those do and saves it as PNG, unanswered\n"
    "  dialog TITLE       waits for the program's dialog window of that title and reports it;\n"
    "                     while it is shown, controls, select, check, button and settext work\n"
    "                     on its controls instead of the page's\n"
    "  run COMMAND        runs another program (a HotSync, a copy) to its end, reports its exit\n"
    "                     code; a ' in COMMAND stands for a double quote\n"
    "  hold PATH MS       opens the file PATH from the driver as a virus scanner does (reading\n"
    "                     shared, no delete sharing) and closes it MS milliseconds later\n"
    "  controls           every control of the page: class, id, text, style, ex-style,\n"
    "                     rectangle (page coordinates), enabled, visible, check, items\n"
    "  select ID INDEX    picks item INDEX of combo or list box ID (selection + notification)\n"
    "  check ID | button ID\n"
    "                     clicks check box or button ID (BM_CLICK)\n"
    "  settext ID TEXT    sets the text of control ID\n"
    "  screenshot PATH    the frame as the screen shows it (needs a display), as PNG\n"
    "  screenshot-window PATH\n"
    "                     the same of the window the last wait-window found\n"
    "  pixel P            the screen colour at P\n"
    "  find-colour R,G,B X1,Y1,X2,Y2\n"
    "                     how many pixels of that colour the screen shows in that rectangle\n"
    "                     of the frame's client area (right and bottom excluded)\n"
    "  colour-extent R,G,B X1,Y1,X2,Y2\n"
    "                     the smallest rectangle holding every such pixel there: \"L,T,R,B\"\n"
    "                     (right and bottom excluded), or none\n"
    "  wait-frame         waits for the frame\n"
    "  wait-window NAME   waits for a visible top-level window of the program whose title or\n"
    "                     class is NAME; reports it\n"
    "  windows            every visible top-level window of the program\n"
    "  second | second-arg TEXT\n"
    "                     starts the program once more (with one argument TEXT), reports\n"
    "                     the windows it showed, its exit code and the foreground window\n"
    "  sleep MS           waits\n"
    "  exit               waits for the program to end and reports its exit code\n";

namespace {

// kTextSize bounds the text of a control or list item, terminator included. kPollMs is the pause
// between looks; the waits for short-lived windows use a fifth of it, 10 ms.
enum { kClassSize = 64, kPollMs = 50, kPaintMs = 500, kTextSize = 512 };

// Takes a whole decimal number with nothing after it: "12" gives 12, while "12a" and "" fail and
// leave *value alone. A sign is accepted, so steps that need a non-negative number test for that
// themselves.
bool ParseLong(const std::string& text, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long number = strtol(text.c_str(), &end, 10);
  if (*end) return false;
  *value = number;
  return true;
}

std::string ClassOf(HWND hwnd) {
  char className[kClassSize] = "";
  GetClassNameA(hwnd, className, sizeof(className));
  return className;
}

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

// Reports the lack itself, so the step only has to return true. IsWindow catches a frame that was
// found earlier and has closed since. A step with arguments must still move the index past them,
// or RunSteps would take them for step names.
bool NeedFrame(const DriverSession& session, const char* step) {
  if (session.frame && IsWindow(session.frame)) return true;
  Say("%s: no frame", step);
  return false;
}

// Points of the frame's client area in window coordinates, where its region lives.
POINT ClientToWindow(HWND hwnd, POINT point) {
  RECT window = {};
  GetWindowRect(hwnd, &window);
  ClientToScreen(hwnd, &point);
  // With the window at 100,100 and its client area starting at 104,123, client point 10,10 is
  // screen point 114,133 and becomes window point 14,33.
  point.x -= window.left;
  point.y -= window.top;
  return point;
}

// Every visible one of the process, or those whose text or class is `name`.
std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& name) {
  std::vector<HWND> found;
  for (HWND hwnd : VisibleTopLevelWindows(processId)) {
    if (name.empty() || WindowText(hwnd) == name || ClassOf(hwnd) == name) found.push_back(hwnd);
  }
  return found;
}

void ReportWindow(const char* label, HWND hwnd) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  // The size is worked out from the rectangle: 10,20,110,70 reads size=100x50.
  Say("%s: class=%s title=\"%s\" rect=%s size=%ldx%ld style=%s exstyle=%s", label,
      ClassOf(hwnd).c_str(), WindowText(hwnd).c_str(), RectText(rect).c_str(),
      rect.right - rect.left, rect.bottom - rect.top,
      Hex(static_cast<unsigned long>(GetWindowLongA(hwnd, GWL_STYLE))).c_str(),
      Hex(static_cast<unsigned long>(GetWindowLongA(hwnd, GWL_EXSTYLE))).c_str());
}

// Passed through EnumChildWindows as its LPARAM: the id goes in and the window comes out, or null
// when no control has that id.
struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK FindControlById(HWND hwnd, LPARAM parameter) {
  ControlSearch* search = reinterpret_cast<ControlSearch*>(parameter);
  if (GetDlgCtrlID(hwnd) == search->id) {
    search->found = hwnd;
    // Ends the enumeration, so of several controls with the same id the first one enumerated is
    // taken.
    return FALSE;
  }
  return TRUE;
}

// What the control steps work on: the dialog while it is shown, else the page.
HWND ControlScope(const DriverSession& session) {
  // Once the dialog is closed or hidden the steps go back to the page by themselves;
  // session.dialog need not be reset.
  if (session.dialog && IsWindow(session.dialog) && IsWindowVisible(session.dialog)) {
    return session.dialog;
  }
  return CurrentPage(session);
}

// A control of the current page (or dialog), at any depth.
HWND FindControl(const DriverSession& session, const std::string& idText, const char* step) {
  long id = 0;
  HWND page = ControlScope(session);
  if (!ParseLong(idText, &id)) return nullptr;
  ControlSearch search = {static_cast<int>(id), nullptr};
  if (page) EnumChildWindows(page, FindControlById, reinterpret_cast<LPARAM>(&search));
  // A missing page ends here as well, since nothing was searched. The caller gets null after the
  // report and simply returns true.
  if (!search.found) Say("%s %s: no such control", step, idText.c_str());
  return search.found;
}

// Asks for the length first, because the list messages take no buffer size and a longer text would
// run past the array. An error answer (-1) and a text of 512 characters or more both give "?".
std::string WideText(HWND hwnd, UINT lengthMessage, UINT textMessage, int index) {
  LRESULT length = SendMessageW(hwnd, lengthMessage, index, 0);
  if (length < 0 || length >= kTextSize) return "?";
  // Asked in wide characters: Wine copies an item's text to another process only so.
  wchar_t wide[kTextSize] = L"";
  SendMessageW(hwnd, textMessage, index, reinterpret_cast<LPARAM>(wide));
  char text[kTextSize] = "";
  // The -1 has the terminator converted along with the text.
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
  return text;
}

// A control's own text (an edit box's content), asked with WM_GETTEXT: the window text the
// system keeps for another process's window is only what the control was created with.
std::string ControlText(HWND hwnd) {
  // Each question is limited to two seconds. A control that doesn't answer the first one, or whose
  // text wouldn't fit the buffer, is reported by its window text.
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length) ||
      length >= kTextSize) {
    return WindowText(hwnd);
  }
  // Starts empty, so that a second question that gets no answer yields an empty text.
  wchar_t wide[kTextSize] = L"";
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, kTextSize, reinterpret_cast<LPARAM>(wide),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  char text[kTextSize] = "";
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
  return text;
}

// Joins the items with a bar, as in One|Two|Three, and hands the current selection back through
// *selection, where -1 means none. A failed count is -1 too, so the loop doesn't run and the list
// is empty.
std::string ListItems(HWND hwnd, bool combo, int* selection) {
  UINT countMessage = combo ? CB_GETCOUNT : LB_GETCOUNT;
  int count = static_cast<int>(SendMessageA(hwnd, countMessage, 0, 0));
  *selection = static_cast<int>(SendMessageA(hwnd, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
  std::string items;
  for (int i = 0; i < count; ++i) {
    items += (i ? "|" : "") + (combo ? WideText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)
                                     : WideText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, i));
  }
  return items;
}

// Carries the page into ReportControl, which needs it to convert rectangles and to recognise the
// page's direct children.
struct ControlReport {
  HWND page;
};

BOOL CALLBACK ReportControl(HWND hwnd, LPARAM parameter) {
  HWND page = reinterpret_cast<ControlReport*>(parameter)->page;
  std::string className = ClassOf(hwnd);
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  // The RECT is mapped as its two corner points, from the screen (null) to the page.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
  LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  std::string extra;
  // The class decides which questions make sense, since these message numbers mean something only
  // to their own class. Push buttons and group boxes are of class Button too and report check=0.
  if (lstrcmpiA(className.c_str(), "Button") == 0) {
    extra = " check=" + std::to_string(SendMessageA(hwnd, BM_GETCHECK, 0, 0));
  } else if (lstrcmpiA(className.c_str(), "ComboBox") == 0 ||
             lstrcmpiA(className.c_str(), "ListBox") == 0) {
    int selection = -1;
    std::string items = ListItems(hwnd, lstrcmpiA(className.c_str(), "ComboBox") == 0, &selection);
    extra = " selected=" + std::to_string(selection) + " items=" + items;
  }
  // Controls at every depth are listed, so the parent's id tells a nested control from one placed
  // on the page itself.
  HWND parent = GetParent(hwnd);
  Say("control: class=%s id=%d parent=%s text=\"%s\" style=%s exstyle=%s rect=%s enabled=%d "
      "visible=%d%s",
      className.c_str(), GetDlgCtrlID(hwnd),
      parent == page ? "page" : std::to_string(GetDlgCtrlID(parent)).c_str(),
      ControlText(hwnd).c_str(), Hex(static_cast<unsigned long>(style)).c_str(),
      Hex(static_cast<unsigned long>(GetWindowLongA(hwnd, GWL_EXSTYLE))).c_str(),
      RectText(rect).c_str(), IsWindowEnabled(hwnd) ? 1 : 0, IsWindowVisible(hwnd) ? 1 : 0,
      extra.c_str());
  return TRUE;
}

// Reports every outcome itself, so the steps need no result from it. The number of colours helps
// to judge the picture without opening it: colours=1 is a blank area.
void SaveCapture(const char* step, const RECT& area, const std::string& path) {
  Capture capture;
  if (!CaptureScreen(area, &capture)) {
    Say("%s: failed, the screen can't be read (error %lu)", step, GetLastError());
  } else if (!WritePng(path, capture.width, capture.height, capture.rgb)) {
    Say("%s: failed, %s can't be written", step, path.c_str());
  } else {
    Say("%s: %s %dx%d colours=%u", step, path.c_str(), capture.width, capture.height,
        static_cast<unsigned>(CountColours(capture)));
  }
}

// --- the steps ---------------------------------------------------------------------------

using Args = std::vector<std::string>;

bool StepFrame(DriverSession& session, const Args&, size_t*) {
  if (!NeedFrame(session, "frame")) return true;
  ReportWindow("frame", session.frame);
  RECT desktop = {};
  GetClientRect(GetDesktopWindow(), &desktop);
  Say("desktop: %ldx%ld", desktop.right - desktop.left, desktop.bottom - desktop.top);
  // GetWindowRgn copies into a region that must already exist, so an empty one is made for it and
  // deleted at the end.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  int type = GetWindowRgn(session.frame, region);
  // ERROR is the answer for a window that has no region set.
  if (type == ERROR) {
    Say("region: none");
  } else {
    // Asked twice: without a buffer the call gives the number of bytes needed, and with one it
    // fills it.
    DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> data(size);
    RGNDATA* rgn = reinterpret_cast<RGNDATA*>(data.data());
    if (size && GetRegionData(region, size, rgn)) {
      Say("region: rectangles=%lu bounds=%s", rgn->rdh.nCount, RectText(rgn->rdh.rcBound).c_str());
    } else {
      Say("region: unreadable");
    }
  }
  DeleteObject(region);
  return true;
}

// The outline row by row, from the region's rectangles (y-x banded, as GetRegionData gives).
bool StepRegionRows(DriverSession& session, const Args&, size_t*) {
  if (!NeedFrame(session, "region-rows")) return true;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  std::vector<char> data;
  // data stays empty when there is no region and when it can't be read; both are reported as none.
  if (GetWindowRgn(session.frame, region) != ERROR) {
    DWORD size = GetRegionData(region, 0, nullptr);
    data.resize(size);
    if (!size || !GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data()))) {
      data.clear();
    }
  }
  DeleteObject(region);
  if (data.empty()) {
    Say("region-rows: none");
    return true;
  }
  const RGNDATA* rgn = reinterpret_cast<const RGNDATA*>(data.data());
  const RECT* rects = reinterpret_cast<const RECT*>(rgn->Buffer);
  const RECT& bound = rgn->rdh.rcBound;
  // Each row starts inside out, with left at the region's right edge and right at its left edge,
  // so the first rectangle that touches the row sets both.
  std::vector<long> left(bound.bottom - bound.top, bound.right), right(left.size(), bound.left);
  for (DWORD i = 0; i < rgn->rdh.nCount; ++i) {
    // Only the outer edges survive: rectangles 0 to 10 and 20 to 30 on one row give 0,30. Rows are
    // indexed from the region's top, so with a top of 5, row 7 is index 2.
    for (long y = rects[i].top; y < rects[i].bottom; ++y) {
      long& l = left[y - bound.top];
      long& r = right[y - bound.top];
      if (rects[i].left < l) l = rects[i].left;
      if (rects[i].right > r) r = rects[i].right;
    }
  }
  // The top row comes first, so the pairs after it need no row numbers: "5 3,97 2,98" describes
  // rows 5 and 6.
  std::string text = std::to_string(bound.top);
  for (size_t row = 0; row < left.size(); ++row) {
    text += " " + std::to_string(left[row]) + "," + std::to_string(right[row]);
  }
  Say("region-rows: %s", text.c_str());
  return true;
}

bool StepInRegion(DriverSession& session, const Args& args, size_t* index) {
  DriverPoint point;
  // Read before the frame is checked, so that the index has moved past the point in either case.
  if (!ParsePoint(session, args, index, &point)) return false;
  if (!NeedFrame(session, "inregion")) return true;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  POINT at = ClientToWindow(session.frame, point.frame);
  // Without a region the first test already gives yes, and PtInRegion isn't asked.
  bool inside = GetWindowRgn(session.frame, region) == ERROR || PtInRegion(region, at.x, at.y);
  DeleteObject(region);
  Say("inregion %s: %s", point.text.c_str(), inside ? "yes" : "no");
  return true;
}

bool StepPage(DriverSession& session, const Args&, size_t*) {
  if (!NeedFrame(session, "page")) return true;
  HWND page = CurrentPage(session);
  if (!page) {
    Say("page: none");
    return true;
  }
  RECT rect = {};
  GetWindowRect(page, &rect);
  // To the frame's client coordinates, the same ones points are written in.
  MapWindowPoints(nullptr, session.frame, reinterpret_cast<POINT*>(&rect), 2);
  Say("page: \"%s\" rect=%s window=%s", WindowText(page).c_str(), RectText(rect).c_str(),
      Hex(static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(page))).c_str());
  return true;
}

// Shared by the five mouse steps, which differ only in the action. A missing frame is reported
// under the one label "mouse", whichever step asked.
bool MouseStep(DriverSession& session, const Args& args, size_t* index, MouseAction action) {
  DriverPoint point;
  if (!ParsePoint(session, args, index, &point)) return false;
  if (NeedFrame(session, "mouse")) RunMouse(session, action, point);
  return true;
}

bool StepHitTest(DriverSession& s, const Args& a, size_t* i) {
  return MouseStep(s, a, i, MouseAction::kHitTest);
}
bool StepMove(DriverSession& s, const Args& a, size_t* i) {
  return MouseStep(s, a, i, MouseAction::kMove);
}
bool StepClick(DriverSession& s, const Args& a, size_t* i) {
  return MouseStep(s, a, i, MouseAction::kClick);
}
bool StepRightClick(DriverSession& s, const Args& a, size_t* i) {
  return MouseStep(s, a, i, MouseAction::kRightClick);
}
bool StepRelease(DriverSession& s, const Args& a, size_t* i) {
  return MouseStep(s, a, i, MouseAction::kRelease);
}

bool StepCursor(DriverSession& session, const Args&, size_t*) {
  ReportCursor(session, "cursor");
  return true;
}

bool StepMenu(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  // No frame is needed, because RunMenu looks for the menu by the program's process id.
  return RunMenu(session, args[(*index)++]);
}

bool StepKey(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  if (!NeedFrame(session, "key")) {
    // The key name must be passed over even without a frame, or it would be run as the next step.
    ++*index;
    return true;
  }
  return RunKey(session, args[(*index)++]);
}

bool StepKeys(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  const std::string keys = args[(*index)++];
  if (!NeedFrame(session, "keys")) return true;
  size_t start = 0;
  for (;;) {
    size_t comma = keys.find(',', start);
    // RunKey settles and reports each key before the next one is posted. A bad name therefore
    // stops the step after the earlier keys have gone out, unlike the menu step, which checks all
    // names first.
    if (!RunKey(session, keys.substr(start, comma == std::string::npos ? std::string::npos
                                                                       : comma - start))) {
      return false;
    }
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool StepFocus(DriverSession& session, const Args&, size_t*) {
  if (NeedFrame(session, "focus")) ReportFocus(session);
  return true;
}

bool StepAccessible(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  const std::string target = args[(*index)++];
  if (NeedFrame(session, "acc")) ReportAccessible(session, target);
  return true;
}

bool StepAccessibleAction(DriverSession& session, const Args& args, size_t* index) {
  long child = 0;
  // Two arguments are needed: with the index on the last word, *index + 1 equals args.size() and
  // the step fails before anything is read.
  if (*index + 1 >= args.size() || !ParseLong(args[*index + 1], &child)) return false;
  const std::string target = args[*index];
  *index += 2;
  if (NeedFrame(session, "acc-do")) DoAccessibleAction(session, target, child);
  return true;
}

bool StepClose(DriverSession& session, const Args&, size_t*) {
  if (!NeedFrame(session, "close")) return true;
  // The request a caption's close button or the system menu makes; default window handling turns
  // it into WM_CLOSE.
  PostMessageA(session.frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  Say("close: SC_CLOSE posted");
  return true;
}

bool StepWmClose(DriverSession& session, const Args&, size_t*) {
  if (!NeedFrame(session, "wmclose")) return true;
  // Goes past the system command, so it reaches only what the program does on WM_CLOSE itself.
  PostMessageA(session.frame, WM_CLOSE, 0, 0);
  Say("wmclose: posted");
  return true;
}

bool StepMessageBox(DriverSession& session, const Args&, size_t*) {
  // The working dialog is passed along only while it still exists, since its handle means nothing
  // once it has closed.
  HWND other = session.dialog && IsWindow(session.dialog) ? session.dialog : nullptr;
  AnswerMessageBoxOk(session.process, session.processId, other, session.timeoutMs,
                     session.settleMs);
  return true;
}

// Not the dialog the steps work on: the box it (or the page) opened.
HWND WaitForMessageBox(const DriverSession& session) {
  HWND other = session.dialog && IsWindow(session.dialog) ? session.dialog : nullptr;
  return WaitForDialog(session.process, session.processId, other, session.timeoutMs);
}

// A message box's button by the name a user reads on it.
struct AnswerButton {
  const char* name;
  int id;
};
// These are the standard ids a message box gives its buttons, so finding one doesn't depend on the
// language of its caption.
const AnswerButton kAnswerButtons[] = {
    {"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}, {"cancel", IDCANCEL}};

bool StepAnswer(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  const std::string name = args[(*index)++];
  const AnswerButton* button = nullptr;
  for (const AnswerButton& candidate : kAnswerButtons) {
    if (name == candidate.name) button = &candidate;
  }
  // Checked before the wait, so that a mistyped name fails at once and not after the timeout.
  if (!button) return false;
  HWND box = WaitForMessageBox(session);
  if (!box) {
    Say("message box: none");
    return true;
  }
  Sleep(session.settleMs);  // let it finish laying out its text
  ReportMessageBox(box);
  ReportMessageBoxButtons(box);
  // Null when the box has no such button, such as cancel on a yes/no box; the box then stays open
  // for a later step.
  HWND control = GetDlgItem(box, button->id);
  if (!control) {
    Say("message box answered: no %s button", name.c_str());
    return true;
  }
  // A sent click would not return until everything the answer sets off had finished, a further box
  // included.
  PostMessageA(control, BM_CLICK, 0, 0);
  Say("message box answered: %s", name.c_str());
  Settle(session);
  return true;
}

bool StepScreenshotBox(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  std::string path = args[(*index)++];
  HWND box = WaitForMessageBox(session);
  if (!box) {
    Say("screenshot-box: no message box");
    return true;
  }
  Sleep(kPaintMs);  // drawn by the program's thread
  RECT area = {};
  GetWindowRect(box, &area);
  // The box is left as it is, so a later answer or messagebox step can still deal with it.
  SaveCapture("screenshot-box", area, path);
  return true;
}

bool StepDialog(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  std::string title = args[(*index)++];
  DWORD start = GetTickCount();
  for (;;) {
    // "#32770" is the system's class for dialogs, message boxes included, so it is the title that
    // tells them apart.
    HWND found = FindTopLevelWindow(session.processId, "#32770", title.c_str());
    if (found && IsWindowVisible(found)) {
      // Both are set, so the control steps turn to the dialog and screenshot-window can take its
      // picture.
      session.dialog = session.lastWindow = found;
      Sleep(session.settleMs);  // let it fill its controls
      ReportWindow("dialog", found);
      return true;
    }
    // The look comes before this wait, so a dialog already shown is found even with a timeout of
    // 0. When the wait fails, an earlier session.dialog is kept.
    if (WaitForSingleObject(session.process, kPollMs / 5) == WAIT_OBJECT_0 ||
        GetTickCount() - start >= session.timeoutMs) {
      Say("dialog: none");
      return true;
    }
  }
}


// The handle is closed by a thread of its own, so the steps after it run meanwhile.
DWORD WINAPI CloseAfter(void* data) {
  HANDLE* held = static_cast<HANDLE*>(data);
  Sleep(static_cast<DWORD>(reinterpret_cast<uintptr_t>(held[1])));
  CloseHandle(held[0]);
  Say("hold: closed");
  delete[] held;
  return 0;
}

bool StepHold(DriverSession&, const Args& args, size_t* index) {
  long ms = 0;
  if (*index + 1 >= args.size() || !ParseLong(args[*index + 1], &ms) || ms < 0) return false;
  const std::string path = args[*index];
  *index += 2;
  // With only reading shared, other programs can read the file meanwhile, but opening it for
  // writing, renaming or deleting it fails with a sharing violation.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Say("hold: %s cannot be opened, error %lu", path.c_str(), GetLastError());
    return true;
  }
  HANDLE* held = new HANDLE[2]{file, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(ms))};
  HANDLE thread = CreateThread(nullptr, 0, CloseAfter, held, 0, nullptr);
  if (thread) {
    // Closing this handle doesn't stop the thread, which runs on and owns the array from here.
    CloseHandle(thread);
  } else {
    // No thread took over the file and the array, so both are released here.
    CloseHandle(file);
    delete[] held;
  }
  Say("hold: %s for %ld ms", path.c_str(), ms);
  return true;
}

bool StepRun(DriverSession&, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  std::string line = args[(*index)++];
  // For example, tool 'a b' is run as tool "a b".
  for (char& c : line) {
    if (c == '\'') c = '"';  // a quote inside one argument would not survive its command line
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The command line parameter is not const, so the string's own buffer is passed.
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    Say("run: failed, error %lu", GetLastError());
    return true;
  }
  // Waits without the session's timeout: the steps that follow can count on the command being
  // done.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  Say("run: exit code %lu", code);
  return true;
}

bool StepControls(DriverSession& session, const Args&, size_t*) {
  HWND page = ControlScope(session);
  if (!page) {
    Say("controls: no page");
    return true;
  }
  Say("controls of: \"%s\"", WindowText(page).c_str());
  ControlReport report = {page};
  EnumChildWindows(page, ReportControl, reinterpret_cast<LPARAM>(&report));
  // Marks where the list stops, as the number of control lines varies.
  Say("controls: end");
  return true;
}

// As a user's pick in the list: the selection changes and the parent hears of it.
bool StepSelect(DriverSession& session, const Args& args, size_t* index) {
  long item = 0;
  if (*index + 1 >= args.size() || !ParseLong(args[*index + 1], &item)) return false;
  std::string idText = args[*index];
  *index += 2;
  HWND control = FindControl(session, idText, "select");
  if (!control) return true;
  // A user can't pick from a disabled control, while the messages below would still reach it.
  if (!IsWindowEnabled(control)) {
    Say("select %s %ld: refused, the control is disabled", idText.c_str(), item);
    return true;
  }
  bool combo = lstrcmpiA(ClassOf(control).c_str(), "ComboBox") == 0;
  // These messages change the selection without telling the parent, which is why a notification
  // follows, made up as the control itself would send it.
  SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, item, 0);
  // Posted: the page's answer may be a message box that the driver must be free to read.
  PostMessageA(GetParent(control), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(control), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control));
  Settle(session);
  int selection = -1;
  // Read back rather than assumed: the index may not exist, and the page may have moved the
  // selection in its answer. Only the selection is used here, not the items.
  ListItems(control, combo, &selection);
  Say("select %s %ld: selected=%d", idText.c_str(), item, selection);
  return true;
}

bool ClickButton(DriverSession& session, const Args& args, size_t* index, const char* step) {
  if (*index >= args.size()) return false;
  std::string idText = args[(*index)++];
  long id = 0;
  // An id that is not a number is a bad argument and stops the run; a number that names no control
  // is only reported, by FindControl.
  if (!ParseLong(idText, &id)) return false;
  HWND control = FindControl(session, idText, step);
  if (!control) return true;
  if (!IsWindowEnabled(control)) {
    Say("%s %s: refused, the control is disabled", step, idText.c_str());
    return true;
  }
  PostMessageA(control, BM_CLICK, 0, 0);  // posted: it may open a message box
  Settle(session);
  // The click may have closed the dialog together with this button, and only a control that still
  // exists can be asked for its state.
  if (IsWindow(control)) {
    Say("%s %s: done check=%ld", step, idText.c_str(),
        static_cast<long>(SendMessageA(control, BM_GETCHECK, 0, 0)));
  } else {
    Say("%s %s: done", step, idText.c_str());
  }
  return true;
}

bool StepCheck(DriverSession& s, const Args& a, size_t* i) { return ClickButton(s, a, i, "check"); }
bool StepButton(DriverSession& s, const Args& a, size_t* i) {
  return ClickButton(s, a, i, "button");
}

bool StepSetText(DriverSession& session, const Args& args, size_t* index) {
  long id = 0;
  if (*index + 1 >= args.size() || !ParseLong(args[*index], &id)) return false;
  std::string idText = args[*index];
  std::string text = args[*index + 1];
  *index += 2;
  HWND control = FindControl(session, idText, "settext");
  if (!control) return true;
  // Bounded: the change notification may open a message box before the answer comes.
  DWORD_PTR answer = 0;
  // The limit is the settle time plus one second, 1150 ms with the default of 150.
  SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, session.settleMs + 1000, &answer);
  Settle(session);
  // Shows what the control holds now, which differs from the argument if the control cut or
  // refused the text.
  Say("settext %s: \"%s\"", idText.c_str(), ControlText(control).c_str());
  return true;
}

bool StepScreenshot(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  std::string path = args[(*index)++];
  if (!NeedFrame(session, "screenshot")) return true;
  // This only marks the frame and its children as needing a repaint. The program does the painting
  // when it gets to it, so the capture has to wait.
  RedrawWindow(session.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  Settle(session);
  Sleep(kPaintMs);  // the program paints on its own thread
  RECT area = {};
  GetWindowRect(session.frame, &area);
  SaveCapture("screenshot", area, path);
  return true;
}

// No repaint asked: the window may belong to a busy program (the progress window).
bool StepScreenshotWindow(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  std::string path = args[(*index)++];
  // Set by wait-window and by dialog; the window may have closed since.
  if (!session.lastWindow || !IsWindow(session.lastWindow)) {
    Say("screenshot-window: no window");
    return true;
  }
  RECT area = {};
  GetWindowRect(session.lastWindow, &area);
  SaveCapture("screenshot-window", area, path);
  return true;
}

bool StepPixel(DriverSession& session, const Args& args, size_t* index) {
  DriverPoint point;
  if (!ParsePoint(session, args, index, &point)) return false;
  if (!NeedFrame(session, "pixel")) return true;
  POINT screen = point.frame;
  ClientToScreen(session.frame, &screen);
  // Null means the whole screen, so the colour read is the one shown there, even if another window
  // covers the frame at that point.
  HDC dc = GetDC(nullptr);
  COLORREF colour = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  if (colour == CLR_INVALID) {
    Say("pixel %s: unreadable", point.text.c_str());
  } else {
    Say("pixel %s: %d,%d,%d", point.text.c_str(), GetRValue(colour), GetGValue(colour),
        GetBValue(colour));
  }
  return true;
}

// Takes exactly count numbers separated by commas: with a count of 3, "1,2,3" passes, while "1,2"
// and "1,2,3,4" fail.
bool ParseNumbers(const std::string& text, long* values, int count) {
  std::string rest = text;
  for (int i = 0; i < count; ++i) {
    size_t comma = rest.find(',');
    // Every number but the last must have a comma after it, and the last must have none. For "1,2"
    // with a count of 3, the second number has no comma and fails here.
    if ((comma == std::string::npos) != (i == count - 1)) return false;
    // For the last number comma is npos, and substr then takes all that is left.
    if (!ParseLong(rest.substr(0, comma), &values[i])) return false;
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
  }
  return true;
}

bool StepFindColour(DriverSession& session, const Args& args, size_t* index) {
  long colour[3] = {};
  long area[4] = {};
  // Tested from left to right, so neither argument is touched before both are known to be there.
  if (*index + 1 >= args.size() || !ParseNumbers(args[*index], colour, 3) ||
      !ParseNumbers(args[*index + 1], area, 4)) {
    return false;
  }
  // Put together before the index moves on, so every report line repeats the question as it was
  // asked.
  const std::string label = "find-colour " + args[*index] + " " + args[*index + 1];
  *index += 2;
  if (!NeedFrame(session, "find-colour")) return true;
  POINT topLeft = {area[0], area[1]};
  POINT bottomRight = {area[2], area[3]};
  ClientToScreen(session.frame, &topLeft);
  ClientToScreen(session.frame, &bottomRight);
  RECT screen = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  Capture capture;
  if (!CaptureScreen(screen, &capture)) {
    Say("%s: unreadable", label.c_str());
    return true;
  }
  size_t count = 0;
  // Three bytes for each pixel, in the order in which the colour was written: red, green, blue.
  for (size_t i = 0; i + 2 < capture.rgb.size(); i += 3) {
    if (capture.rgb[i] == colour[0] && capture.rgb[i + 1] == colour[1] &&
        capture.rgb[i + 2] == colour[2]) {
      ++count;
    }
  }
  Say("%s: %u", label.c_str(), static_cast<unsigned>(count));
  return true;
}

bool StepColourExtent(DriverSession& session, const Args& args, size_t* index) {
  long colour[3] = {};
  long area[4] = {};
  if (*index + 1 >= args.size() || !ParseNumbers(args[*index], colour, 3) ||
      !ParseNumbers(args[*index + 1], area, 4)) {
    return false;
  }
  const std::string label = "colour-extent " + args[*index] + " " + args[*index + 1];
  *index += 2;
  if (!NeedFrame(session, "colour-extent")) return true;
  POINT topLeft = {area[0], area[1]};
  POINT bottomRight = {area[2], area[3]};
  ClientToScreen(session.frame, &topLeft);
  ClientToScreen(session.frame, &bottomRight);
  RECT screen = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  Capture capture;
  if (!CaptureScreen(screen, &capture)) {
    Say("%s: unreadable", label.c_str());
    return true;
  }
  // Each edge starts beyond the far side, so the first matching pixel sets all four. If right is
  // still -1 at the end, nothing matched.
  long left = capture.width, top = capture.height, right = -1, bottom = -1;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      // Rows follow each other without padding: in a capture 100 wide, pixel 5,2 starts at byte (2
      // * 100 + 5) * 3 = 615.
      const uint8_t* p = &capture.rgb[(static_cast<size_t>(y) * capture.width + x) * 3];
      if (p[0] != colour[0] || p[1] != colour[1] || p[2] != colour[2]) continue;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      if (y > bottom) bottom = y;
    }
  }
  if (right < 0) {
    Say("%s: none", label.c_str());
  } else {
    // Adding the area's corner turns capture positions back into frame coordinates, and the 1
    // makes right and bottom excluded. With an area starting at 10,20 and matches from 3,4 to 7,4
    // the answer is 13,24,18,25.
    Say("%s: %ld,%ld,%ld,%ld", label.c_str(), area[0] + left, area[1] + top, area[0] + right + 1,
        area[1] + bottom + 1);
  }
  return true;
}

bool StepWaitFrame(DriverSession& session, const Args&, size_t*) {
  DWORD start = GetTickCount();
  // Every look overwrites session.frame, so after a failed wait it is null, even if a frame was
  // known before, and the frame steps then report that there is none.
  while (!(session.frame = FindFrame(session.processId))) {
    if (WaitForSingleObject(session.process, kPollMs) == WAIT_OBJECT_0 ||
        GetTickCount() - start >= session.timeoutMs) {
      Say("wait-frame: none");
      return true;
    }
  }
  Say("wait-frame: found after %lu ms", GetTickCount() - start);
  // Done as soon as the frame is known, so that later cursor reports have the arrow's handle to
  // compare with.
  LearnArrow(session);
  return true;
}

bool StepWaitWindow(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  std::string name = args[(*index)++];
  DWORD start = GetTickCount();
  for (;;) {
    std::vector<HWND> found = TopLevelWindows(session.processId, name);
    if (!found.empty()) {
      // With several matches the first in the list is kept. A wait that fails leaves the former
      // window in place.
      session.lastWindow = found.front();
      ReportWindow("wait-window", session.lastWindow);
      return true;
    }
    // Looks about every 10 ms, so that a window shown only briefly is less easily missed.
    if (WaitForSingleObject(session.process, kPollMs / 5) == WAIT_OBJECT_0 ||
        GetTickCount() - start >= session.timeoutMs) {
      Say("wait-window: none");
      return true;
    }
  }
}

bool StepWindows(DriverSession& session, const Args&, size_t*) {
  // An empty name takes every window.
  std::vector<HWND> found = TopLevelWindows(session.processId, "");
  Say("windows: %u", static_cast<unsigned>(found.size()));
  for (HWND hwnd : found) ReportWindow("window", hwnd);
  return true;
}

// Starts the program again beside the running one and follows it to its end. A null argument means
// that none is passed.
void StartSecond(DriverSession& session, const std::string* argument) {
  std::string line = testbed::QuoteArgument(session.program);
  if (argument) line += " " + testbed::QuoteArgument(*argument);
  PROCESS_INFORMATION started = {};
  if (!LaunchProgram(line, "", "", &started)) {
    Say("second: failed, error %lu", GetLastError());
    return;
  }
  size_t windowsSeen = 0;
  DWORD start = GetTickCount();
  bool ended = false;
  // The wait on the new process is also the pause between counts. The highest count is kept, so 0,
  // 2 and 1 windows in turn are reported as 2.
  while (!(ended = WaitForSingleObject(started.hProcess, kPollMs / 5) == WAIT_OBJECT_0)) {
    size_t now = TopLevelWindows(started.dwProcessId, "").size();
    if (now > windowsSeen) windowsSeen = now;
    if (GetTickCount() - start >= session.timeoutMs) break;
  }
  if (!ended) {
    // A second start that doesn't end in time is ended by force. TerminateProcess may return
    // before the process is gone, hence the wait after it.
    TerminateProcess(started.hProcess, static_cast<UINT>(-1));
    WaitForSingleObject(started.hProcess, INFINITE);
    Say("second: timeout");
  } else {
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    Say("second windows: %u", static_cast<unsigned>(windowsSeen));
    // Printed as a signed number: 0xFFFFFFFF reads -1.
    Say("second exit code: %ld", static_cast<long>(code));
  }
  CloseHandle(started.hProcess);
  // Asked once the second start is over, to show whether the first program's frame is in front
  // then.
  HWND foreground = GetForegroundWindow();
  Say("foreground: %s", !foreground                  ? "none"
                        : foreground == session.frame ? "frame"
                                                      : ClassOf(foreground).c_str());
}

bool StepSecond(DriverSession& session, const Args&, size_t*) {
  StartSecond(session, nullptr);
  return true;
}

bool StepSecondArg(DriverSession& session, const Args& args, size_t* index) {
  if (*index >= args.size()) return false;
  StartSecond(session, &args[(*index)++]);
  return true;
}

bool StepSleep(DriverSession&, const Args& args, size_t* index) {
  long ms = 0;
  // A negative number is refused: as a DWORD, -1 is INFINITE and the driver would never wake.
  if (*index >= args.size() || !ParseLong(args[*index], &ms) || ms < 0) return false;
  ++*index;
  Sleep(static_cast<DWORD>(ms));
  return true;
}

// Tells RunSteps that an exit step has already waited for the program. A step can't return this
// itself, because its result only says whether its arguments were good.
bool g_exited = false;

bool StepExit(DriverSession& session, const Args&, size_t*) {
  FinishProcess(session);
  // Set whatever FinishProcess returned, since the wait has taken place in either case.
  g_exited = true;
  return true;
}

// One row of the step table. run is called with *index just past the step's name and must advance
// it past every argument it takes.
struct Step {
  const char* name;
  bool (*run)(DriverSession& session, const Args& args, size_t* index);
};

// Searched by exact name, case included; the names all differ, so the order of rows has no effect.
// A new step needs a row here and its description in kDriverUsage.
static const Step kSteps[] = {
    {"frame", StepFrame},
    {"inregion", StepInRegion},
    {"region-rows", StepRegionRows},
    {"page", StepPage},
    {"hittest", StepHitTest},
    {"move", StepMove},
    {"click", StepClick},
    {"rclick", StepRightClick},
    {"release", StepRelease},
    {"cursor", StepCursor},
    {"menu", StepMenu},
    {"key", StepKey},
    {"keys", StepKeys},
    {"focus", StepFocus},
    {"acc", StepAccessible},
    {"acc-do", StepAccessibleAction},
    {"close", StepClose},
    {"wmclose", StepWmClose},
    {"messagebox", StepMessageBox},
    {"answer", StepAnswer},
    {"hold", StepHold},
    {"run", StepRun},
    {"dialog", StepDialog},
    {"screenshot-box", StepScreenshotBox},
    {"controls", StepControls},
    {"select", StepSelect},
    {"check", StepCheck},
    {"button", StepButton},
    {"settext", StepSetText},
    {"screenshot", StepScreenshot},
    {"screenshot-window", StepScreenshotWindow},
    {"pixel", StepPixel},
    {"find-colour", StepFindColour},
    {"colour-extent", StepColourExtent},
    {"wait-frame", StepWaitFrame},
    {"wait-window", StepWaitWindow},
    {"windows", StepWindows},
    {"second", StepSecond},
    {"second-arg", StepSecondArg},
    {"sleep", StepSleep},
    {"exit", StepExit},
};

}  // namespace

// The call inside passes two arguments and so goes to the other overload; it is not a recursion.
bool FinishProcess(DriverSession& session) {
  return FinishProcess(session.process, session.timeoutMs);
}

bool RunSteps(DriverSession& session, const std::vector<std::string>& args, bool* exited,
              std::string* error) {
  // Cleared for each run, so an exit step of an earlier run doesn't count.
  g_exited = false;
  size_t index = 0;
  while (index < args.size()) {
    // Still refers to the step's name after the step has moved the index, so an error message
    // names the step and not one of its arguments.
    const std::string& name = args[index];
    const Step* step = nullptr;
    for (const Step& candidate : kSteps) {
      if (name == candidate.name) step = &candidate;
    }
    // The steps before an unknown name have already run and their effects stand; nothing is
    // checked ahead.
    if (!step) {
      *error = "unknown step \"" + name + "\"";
      *exited = g_exited;
      return false;
    }
    // Steps expect the index on their first argument. For the words move 10 20 cursor it is 1 when
    // move starts and 3 when its point has been read, where cursor is found next.
    ++index;
    if (!step->run(session, args, &index)) {
      *error = "bad arguments for step \"" + name + "\"";
      *exited = g_exited;
      return false;
    }
  }
  *exited = g_exited;
  return true;
}
