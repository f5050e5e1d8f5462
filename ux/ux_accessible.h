// What a window tells accessibility tools (Microsoft Active Accessibility) about the items
// it draws itself: its source lists them, an IAccessible built on the window answers the
// client's questions through that source at each call.
#ifndef PW_UX_UX_ACCESSIBLE_H
#define PW_UX_UX_ACCESSIBLE_H

#include <windows.h>

#include <string>
#include <vector>

// One drawn item: what a screen reader says about it and where it is.
struct UxAccessibleItem {
  std::string name;
  std::string description;    // "" for none
  std::string defaultAction;  // "" for none
  LONG role = 0;              // ROLE_SYSTEM_...
  LONG state = 0;             // STATE_SYSTEM_...
  RECT rect = {0, 0, 0, 0};   // client coordinates of the window
};

class UxAccessibleSource {
 public:
  // The window's own role (ROLE_SYSTEM_LIST, ROLE_SYSTEM_TABLE, ...); its name is its text.
  virtual LONG AccessibleRole() const = 0;
  virtual int AccessibleItemCount() const = 0;
  // Item `index` (0 to count - 1); false outside.
  virtual bool DescribeAccessibleItem(int index, UxAccessibleItem* item) const = 0;
  // The item's default action, run once the client's call has returned (the action may
  // open a menu, which must not hold the client). False when the item has none.
  virtual bool DoAccessibleDefaultAction(int index) = 0;
  // The item that has the keyboard focus while the window has it; -1 for the window itself.
  virtual int FocusedAccessibleItem() const = 0;
  // The child windows a client reaches through this object, after the items: each answers
  // through its own client object (a standard control's is the system's). None by default.
  virtual void AccessibleChildWindows(std::vector<HWND>* windows) const;

 protected:
  ~UxAccessibleSource() {}  // the window object owns it
};

// Every visible child window of `parent`, in z-order: what a page offers a client besides
// its drawn items.
void VisibleChildWindows(HWND parent, std::vector<HWND>* windows);

// WM_GETOBJECT: true with `result` for OBJID_CLIENT of a window with a source.
bool AnswerGetObject(HWND hwnd, UxAccessibleSource* source, WPARAM wParam, LPARAM lParam,
                     LRESULT* result);
// Tells accessibility clients about item `index` of `hwnd`'s client object (EVENT_OBJECT_FOCUS,
// EVENT_OBJECT_NAMECHANGE, ...); -1 names the object itself.
void NotifyAccessibleItem(DWORD event, HWND hwnd, int index);

#endif
