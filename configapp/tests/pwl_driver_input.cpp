// Mouse, cursor, popup menu and keys, delivered to the configuration program from outside.
#include "pwl_driver_input.h"

#include <string.h>

#include <vector>

#include "foreign_window.h"

namespace {

// Gives the program the input a user would give and reports the outcome through Say. A mouse step
// finds the window under a frame point, asks it for its hit-test answer, then either moves the
// real cursor or delivers the messages the system would have produced. Menu and key steps post to
// the popup menu or to the focus window of the program's thread. Cursor reports rest on shared
// state: LoadReferenceCursors fills the two reference shapes and LearnArrow stores the arrow's
// handle, so both should run before the first report.
const char kMenuClass[] = "#32768";
const char kPageClass[] = "UxChild_Class";
enum {
  kHandCursorResource = 103,
  kClassSize = 64,
  // Longest wait for the answer to one sent message; after it SendWait gives HTERROR.
  kSendMs = 5000,
  kPollMs = 50,
  kMenuCloseMs = 3000,
};

// A cursor reduced to its hot spot and pixels, so that cursors with different handles can be
// compared. known stays false when the handle was null or its data was refused.
struct CursorShape {
  bool known = false;
  POINT hotSpot = {0, 0};
  std::vector<unsigned char> mask;   // the AND mask (or mask + colour for monochrome)
  std::vector<unsigned char> colour;
};

// Unknown until LoadReferenceCursors has read it from the program file; as long as it is unknown,
// no cursor matches it by picture.
CursorShape g_handShape;
CursorShape g_arrowShape;

// Copies the pixels at 32 bits each, whatever the bitmap's own depth, so that two results compare
// byte by byte: 32x32 gives 32 * 32 * 4 = 4096 bytes. A null or unreadable bitmap gives an empty
// vector.
std::vector<unsigned char> BitmapBits(HBITMAP bitmap) {
  std::vector<unsigned char> bits;
  if (!bitmap) return bits;
  BITMAP info = {};
  if (!GetObjectA(bitmap, sizeof(info), &info)) return bits;
  BITMAPINFO header = {};
  header.bmiHeader.biSize = sizeof(header.bmiHeader);
  header.bmiHeader.biWidth = info.bmWidth;
  // Positive, so the rows come bottom-up; both sides of a comparison are read this way, so the
  // order has no effect.
  header.bmiHeader.biHeight = info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  bits.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight * 4);
  HDC screen = GetDC(nullptr);
  if (!GetDIBits(screen, bitmap, 0, info.bmHeight, bits.data(), &header, DIB_RGB_COLORS)) {
    bits.clear();
  }
  ReleaseDC(nullptr, screen);
  return bits;
}

CursorShape ShapeOf(HCURSOR cursor) {
  CursorShape shape;
  ICONINFO info = {};
  if (!cursor || !GetIconInfo(cursor, &info)) return shape;
  shape.known = true;
  shape.hotSpot.x = static_cast<LONG>(info.xHotspot);
  shape.hotSpot.y = static_cast<LONG>(info.yHotspot);
  shape.mask = BitmapBits(info.hbmMask);
  // hbmColor is null for a monochrome cursor, and colour then stays empty.
  shape.colour = BitmapBits(info.hbmColor);
  // GetIconInfo makes both bitmaps for the caller to delete; without this every cursor report
  // would leak GDI objects.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return shape;
}

// Two unknown shapes are not the same: without the known tests an unreadable cursor would match a
// reference that failed to load, both having a zero hot spot and no pixels.
bool SameShape(const CursorShape& a, const CursorShape& b) {
  return a.known && b.known && a.hotSpot.x == b.hotSpot.x && a.hotSpot.y == b.hotSpot.y &&
         a.mask == b.mask && a.colour == b.colour;
}

// The cursor of the program's thread: the global one when the system reports it, else
// the one of the program's input queue, read with that queue attached.
HCURSOR ProgramCursor(const DriverSession& session) {
  CURSORINFO info = {};
  info.cbSize = sizeof(info);
  HCURSOR global = GetCursorInfo(&info) ? info.hCursor : nullptr;
  HCURSOR queue = nullptr;
  // GetCursor answers for the calling thread's input queue, which is the program's only while the
  // two are attached. They are detached at once, because attached threads share focus and key
  // state.
  if (AttachThreadInput(GetCurrentThreadId(), session.threadId, TRUE)) {
    queue = GetCursor();
    AttachThreadInput(GetCurrentThreadId(), session.threadId, FALSE);
  }
  // The queue's cursor comes first: the global one may belong to whatever window the real mouse is
  // over.
  return queue ? queue : global;
}

std::string ClassOf(HWND hwnd) {
  char className[kClassSize] = "";
  GetClassNameA(hwnd, className, sizeof(className));
  return className;
}

// The frame is tested first, then a direct child of the frame with the page class; everything
// else, controls inside a page included, goes by class and id, as in: control Button id=5.
std::string DescribeTarget(const DriverSession& session, HWND hwnd) {
  if (hwnd == session.frame) return "frame";
  std::string className = ClassOf(hwnd);
  if (GetParent(hwnd) == session.frame && className == kPageClass) {
    return "page \"" + WindowText(hwnd) + "\"";
  }
  return "control " + className + " id=" + std::to_string(GetDlgCtrlID(hwnd));
}

const char* HitName(LRESULT hit) {
  switch (hit) {
    case HTCLIENT: return "HTCLIENT";
    case HTCAPTION: return "HTCAPTION";
    case HTNOWHERE: return "HTNOWHERE";
    case HTTRANSPARENT: return "HTTRANSPARENT";
    case HTERROR: return "HTERROR";
    default: return "other";
  }
}

// Waits for the answer, but not beyond kSendMs, so a program stuck in a handler can't hang the
// driver. RunMouse sends no mouse messages after an HTERROR.
LRESULT SendWait(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendMs, &answer)) {
    return HTERROR;
  }
  return static_cast<LRESULT>(answer);
}

void SendRealInput(const POINT& screen, MouseAction action) {
  SetCursorPos(screen.x, screen.y);
  std::vector<INPUT> inputs;
  auto add = [&inputs](DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    inputs.push_back(input);
  };
  add(MOUSEEVENTF_MOVE);  // a zero move: the window under the cursor learns it is there
  switch (action) {
    case MouseAction::kClick: add(MOUSEEVENTF_LEFTDOWN); add(MOUSEEVENTF_LEFTUP); break;
    case MouseAction::kRightClick: add(MOUSEEVENTF_RIGHTDOWN); add(MOUSEEVENTF_RIGHTUP); break;
    case MouseAction::kRelease: add(MOUSEEVENTF_LEFTUP); break;
    default: break;
  }
  // One call for the whole batch, so that no other input comes between press and release.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

const char* ActionName(MouseAction action) {
  switch (action) {
    case MouseAction::kMove: return "move";
    case MouseAction::kClick: return "click";
    case MouseAction::kRightClick: return "rclick";
    case MouseAction::kRelease: return "release";
    case MouseAction::kHitTest: return "hittest";
  }
  return "?";
}

struct KeyName {
  const char* name;
  WORD virtualKey;
};

// Every name has at least two characters, so a single character never collides with one and can go
// out as WM_CHAR.
static const KeyName kKeyNames[] = {
    {"escape", VK_ESCAPE}, {"f1", VK_F1},     {"return", VK_RETURN}, {"tab", VK_TAB},
    {"space", VK_SPACE},   {"up", VK_UP},     {"down", VK_DOWN},     {"left", VK_LEFT},
    {"right", VK_RIGHT},   {"home", VK_HOME}, {"end", VK_END},       {"apps", VK_APPS},
    {"f10", VK_F10},
};

const char kShiftPrefix[] = "shift+";

// Shift held in the program's input state while its keys are handled: posted key
// messages carry no modifier, the program asks GetKeyState as it would for a typed key.
void HoldShift(const DriverSession& session, bool down) {
  if (!AttachThreadInput(GetCurrentThreadId(), session.threadId, TRUE)) return;
  BYTE keys[256] = {};
  // Read first and written back whole, so that the state of the other keys is kept.
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
  AttachThreadInput(GetCurrentThreadId(), session.threadId, FALSE);
}

// Ignores case. An unknown name leaves *key as it was, and the callers then accept it only if it
// is a single character.
bool VirtualKey(const std::string& name, WORD* key) {
  for (const KeyName& entry : kKeyNames) {
    if (lstrcmpiA(entry.name, name.c_str()) == 0) {
      *key = entry.virtualKey;
      return true;
    }
  }
  return false;
}

void PostKey(HWND hwnd, WORD key) {
  UINT scan = MapVirtualKeyA(key, 0);
  // F10 is a system key: Windows sends it as WM_SYSKEYDOWN, as it does keys with Alt.
  const bool system = key == VK_F10;
  // lParam as for a typed key: repeat count 1 in the low word, the scan code from bit 16. Scan
  // code 0x1C gives 0x001C0001.
  PostMessageA(hwnd, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | (scan << 16));
  // The two top bits mark a key that was down and is now released: the same key gives 0xC01C0001.
  PostMessageA(hwnd, system ? WM_SYSKEYUP : WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
}

// The program's popup menu window: it lives in the program's only thread.
HWND FindMenu(DWORD processId) { return FindTopLevelWindow(processId, kMenuClass, nullptr); }

// Waits until the menu's presence equals open. With true, null means that no menu came; with
// false, a window means that the menu is still there.
HWND WaitMenu(const DriverSession& session, unsigned long timeoutMs, bool open) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND menu = FindMenu(session.processId);
    if ((menu != nullptr) == open) return menu;
    // Unsigned subtraction holds across a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - start >= timeoutMs) return menu;
    // This wait is also the pause between looks, and it ends the loop early when the program has
    // ended.
    if (WaitForSingleObject(session.process, kPollMs) == WAIT_OBJECT_0) return nullptr;
  }
}

}  // namespace

void LoadReferenceCursors(const std::string& program) {
  // As a data file, the program's resources can be read without running any of its code.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module) {
    HCURSOR hand = static_cast<HCURSOR>(
        LoadImageA(module, MAKEINTRESOURCEA(kHandCursorResource), IMAGE_CURSOR, 0, 0,
                   LR_DEFAULTSIZE));
    // The shape holds its own copy of the pixels, so the cursor and the module can go right after.
    g_handShape = ShapeOf(hand);
    if (hand) DestroyCursor(hand);
    FreeLibrary(module);
  }
  g_arrowShape = ShapeOf(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
}

// Needs the frame. While session.arrow is null, the handle fallback in ReportCursor calls every
// unreadable cursor a hand.
void LearnArrow(DriverSession& session) {
  if (!session.frame) return;
  // The system's answer to a cursor over a caption: the arrow.
  SendWait(session.frame, WM_SETCURSOR, reinterpret_cast<WPARAM>(session.frame),
           MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  session.arrow = ProgramCursor(session);
}

// Cursors of another process can't be read under Wine (GetIconInfo fails): then the
// handle tells the arrow from the others.
void ReportCursor(const DriverSession& session, const char* label) {
  HCURSOR cursor = ProgramCursor(session);
  CursorShape shape = ShapeOf(cursor);
  // The order counts: pictures are compared first, a readable cursor that matches neither is
  // "other", and only an unreadable one is judged by its handle.
  const char* name = !cursor                          ? "none"
                     : SameShape(shape, g_handShape)  ? "hand"
                     : SameShape(shape, g_arrowShape) ? "arrow"
                     : shape.known                    ? "other"
                     : cursor == session.arrow        ? "arrow"
                                                      : "hand";
  Say("%s: %s %s", label, name,
      Hex(static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(cursor))).c_str());
}

void RunMouse(DriverSession& session, MouseAction action, const DriverPoint& point) {
  const char* name = ActionName(action);
  POINT screen = point.frame;
  ClientToScreen(session.frame, &screen);
  // The system's own answer, so a foreign window that covers the frame at this point is reported
  // as outside and gets no input.
  HWND target = WindowFromPoint(screen);
  DWORD owner = 0;
  if (target) GetWindowThreadProcessId(target, &owner);
  if (!target || owner != session.processId) {
    Say("%s %s: target=outside (%s)", name, point.text.c_str(),
        target ? ClassOf(target).c_str() : "nothing");
    return;
  }
  // WM_NCHITTEST takes screen coordinates, unlike the mouse messages further down.
  LRESULT hit = SendWait(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  Say("%s %s: target=%s hit=%s", name, point.text.c_str(),
      DescribeTarget(session, target).c_str(), HitName(hit));
  if (action == MouseAction::kHitTest) return;

  if (session.realInput) {
    SendRealInput(screen, action);
  } else {
    // A release counts as pressing too: it is held back over a caption and gets the second
    // WM_SETCURSOR.
    bool pressing = action != MouseAction::kMove;
    UINT cursorMessage = action == MouseAction::kRightClick ? WM_RBUTTONDOWN
                         : action == MouseAction::kClick    ? WM_LBUTTONDOWN
                         : action == MouseAction::kRelease  ? WM_LBUTTONUP
                                                            : WM_MOUSEMOVE;
    // The low word is the hit code, the high word the mouse message behind the question. The
    // system asks this before it delivers the move, so it is sent first here too.
    SendWait(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
             MAKELPARAM(hit, WM_MOUSEMOVE));
    if (hit == HTCAPTION && pressing) {
      // The system would start moving the window: no click reaches the program.
      Say("%s %s: drag, no click sent", name, point.text.c_str());
      Settle(session);
      ReportCursor(session, "cursor");
      return;
    }
    if (hit != HTCLIENT) {
      Say("%s %s: no client message sent", name, point.text.c_str());
      Settle(session);
      ReportCursor(session, "cursor");
      return;
    }
    // The messages need coordinates of the target itself, which may be a control deep inside the
    // page.
    POINT client = screen;
    ScreenToClient(target, &client);
    LPARAM at = MAKELPARAM(client.x, client.y);
    SendWait(target, WM_MOUSEMOVE, 0, at);
    if (pressing) {
      SendWait(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
               MAKELPARAM(hit, cursorMessage));
    }
    // Posted: a button's release may open a modal loop (a menu, a message box).
    switch (action) {
      case MouseAction::kClick:
        PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(target, WM_LBUTTONUP, 0, at);
        break;
      case MouseAction::kRightClick:
        PostMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, at);
        PostMessageA(target, WM_RBUTTONUP, 0, at);
        break;
      case MouseAction::kRelease:
        PostMessageA(target, WM_LBUTTONUP, 0, at);
        break;
      default:
        break;
    }
  }
  Settle(session);
  ReportCursor(session, "cursor");
}

bool RunMenu(DriverSession& session, const std::string& keys) {
  std::vector<std::string> names;
  size_t start = 0;
  for (;;) {
    size_t comma = keys.find(',', start);
    names.push_back(keys.substr(start, comma == std::string::npos ? std::string::npos
                                                                  : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (const std::string& name : names) {
    WORD key = 0;
    // All names are checked before the menu is touched, so a bad one fails the step with no key
    // sent. An empty part, as in "down,,up", is a bad name.
    if (name.size() != 1 && !VirtualKey(name, &key)) return false;
  }
  HWND menu = WaitMenu(session, session.timeoutMs, true);
  if (!menu) {
    Say("menu: none");
    return true;
  }
  Say("menu: open");
  for (const std::string& name : names) {
    WORD key = 0;
    if (VirtualKey(name, &key)) {
      PostKey(menu, key);
    } else {
      // Through unsigned char, or a character above 127 would be sign-extended: -28 has to arrive
      // as 228.
      PostMessageA(menu, WM_CHAR, static_cast<unsigned char>(name[0]), 1);
    }
    Sleep(kPollMs);
  }
  // Now waits for the menu to go; keys that only move the highlight leave it open, which is
  // reported after kMenuCloseMs.
  HWND still = WaitMenu(session, kMenuCloseMs, false);
  Say("menu: %s", still ? "still open" : "closed");
  Settle(session);
  return true;
}

bool RunKey(DriverSession& session, const std::string& written) {
  // The six characters without the terminator. Something must follow them: a bare "shift+" is not
  // split and fails as an unknown name.
  const size_t prefix = sizeof(kShiftPrefix) - 1;
  const bool shift = written.size() > prefix && written.compare(0, prefix, kShiftPrefix) == 0;
  const std::string name = shift ? written.substr(prefix) : written;
  WORD key = 0;
  bool isVirtual = VirtualKey(name, &key);
  // Refused before Shift goes down, so a bad name can't leave it held.
  if (!isVirtual && name.size() != 1) return false;
  if (shift) HoldShift(session, true);
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof(gui);
  // Without a focus window in the program's thread the frame gets the key.
  HWND focus = GetGUIThreadInfo(session.threadId, &gui) && gui.hwndFocus ? gui.hwndFocus
                                                                          : session.frame;
  if (isVirtual) {
    PostKey(focus, key);
  } else {
    PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(name[0]), 1);
  }
  Say("key %s: posted to %s", written.c_str(),
      focus == session.frame ? "frame" : ClassOf(focus).c_str());
  Settle(session);
  // Only after Settle: the key was posted, and the program asks for Shift's state when it gets to
  // handling it.
  if (shift) HoldShift(session, false);
  return true;
}
