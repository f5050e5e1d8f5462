// The configuration program worked by keyboard: the Tab stops of a page in reading order,
// and the keys the message loop handles before the focused window sees them (Tab and
// Shift+Tab, the menu key and Shift+F10, Enter on a push button), with the focus cues shown
// from the first key on.
#ifndef PW_CONFIGAPP_KEYBOARD_NAVIGATION_H
#define PW_CONFIGAPP_KEYBOARD_NAVIGATION_H

#include <windows.h>

#include <vector>

class PWWForm;
class PWWizardFrame;

// One place Tab stops at: a shown text button of the page (its id, window the page), or a
// visible, enabled child window with WS_TABSTOP (id 0).
struct TabStop {
  HWND window;
  int hotItemId;
  RECT rect;  // page coordinates, for the reading order
};

// The page's stops, top to bottom and, on one line, left to right: a control or a button
// added to a page joins the order where it is shown.
std::vector<TabStop> PageTabStops(const PWWForm& page);
// The stop that has the keyboard focus `focus` (a control's inner window counts as the
// control), or -1.
int FindTabStop(const std::vector<TabStop>& stops, HWND focus, const PWWForm* page);
// Gives the stop the focus; an edit box's text is selected, as dialogs do.
void FocusTabStop(const TabStop& stop, PWWForm* page);
// The screen rectangle of what has the focus in `focus`: the focused item of a window that
// describes its items, else the window itself. False when `focus` is no window.
bool FocusedItemScreenRect(HWND focus, RECT* rect);

// The message loop's keyboard step, after the accelerators: true when `message` was
// handled here (it is then neither translated nor dispatched).
bool TranslateNavigationKey(PWWizardFrame* frame, const MSG& message);

#endif
