// An IAccessible in plain COM over a window whose items its UxAccessibleSource describes.
// The object keeps only the window handle and asks the window for its source at every call:
// a client may hold the object longer than the window lives.
#include "ux_accessible.h"

#include <oleacc.h>

#include <new>
#include <vector>

#include "ux_input_handler.h"
#include "ux_oleacc.h"
#include "ux_window_binding.h"

namespace {

// The child id of item `index`; the object itself is CHILDID_SELF (0).
LONG ChildIdOf(int index) { return index + 1; }

// Converts ANSI text to a BSTR that the receiver must free with SysFreeString. The first
// MultiByteToWideChar call only measures. Passing -1 makes the length include the terminator, so
// empty text measures 1 and "OK" measures 3, and the buffer needs no terminator added. Null means
// the allocation failed, which Text turns into E_OUTOFMEMORY.
BSTR ToBstr(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return SysAllocString(L"");
  std::vector<wchar_t> wide(static_cast<size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  return SysAllocString(wide.data());
}

// A title longer than 255 characters is cut to fit the buffer. The buffer starts empty, so a
// window without text gives an empty string.
std::string WindowTextOf(HWND hwnd) {
  char text[256] = "";
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

// A window without a text of its own (a grid) is named by the page it is on.
std::string NameOfWindow(HWND hwnd) {
  std::string name = WindowTextOf(hwnd);
  // GetParent returns null for a top-level window without an owner. The name then stays empty and
  // get_accName answers S_FALSE.
  HWND parent = GetParent(hwnd);
  if (name.empty() && parent) name = WindowTextOf(parent);
  return name;
}

// CHILDID_SELF as a VARIANT, for calls passed on to a child window's own object. The id a client
// used here counts within this window and would mean something else to that object.
VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

void SetChild(VARIANT* out, LONG childId) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = childId;
}

// Child ids run over the source's items first and then its child windows. With 3 items and 2
// windows, ids 1 to 3 are items, 4 and 5 are windows, and 0 is the object itself. Both counts are
// read again at each call, so an id names a position at that moment and may name something else
// once items or windows come or go.
class AccessibleWindow final : public IAccessible {
 public:
  // The count starts at 1 for the creator, who must call Release once it has handed the object on.
  explicit AccessibleWindow(HWND hwnd) : refs_(1), hwnd_(hwnd) {}

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID_IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      // The returned pointer carries its own reference, which the client gives back through
      // Release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
  STDMETHODIMP_(ULONG) Release() override {
    // The result is taken from the decrement and kept in a local, because refs_ must not be read
    // after the delete.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients call IAccessible directly; there is no type library.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  STDMETHODIMP get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    // Checked first so that a client still holding the object after the window has gone gets a
    // "not connected" error.
    if (!Source()) return CO_E_OBJNOTCONNECTED;
    // This object stands for the client area, so its parent is the standard window object of the
    // same handle, not the parent window's object.
    return UxAccessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  STDMETHODIMP get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    UxAccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    *count = source->AccessibleItemCount() + static_cast<LONG>(Windows().size());
    return S_OK;
  }
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    int index = 0;
    HRESULT valid = ItemOf(child, &index);
    if (FAILED(valid)) return valid;
    // CHILDID_SELF arrives here as index -1, for which WindowOf gives null, so asking for the
    // object as its own child ends in E_INVALIDARG. An item ends in S_FALSE, which tells the
    // client to keep using this object with the item's id.
    if (HWND window = WindowOf(index)) {
      return UxAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                        reinterpret_cast<void**>(out));
    }
    return index < 0 ? E_INVALIDARG : S_FALSE;  // the items are simple elements
  }
  STDMETHODIMP get_accName(VARIANT child, BSTR* out) override {
    HRESULT forwarded = S_OK;
    // Forward comes first because a child window's index lies past the items and the source is not
    // asked to describe it. A false return also covers an invalid child or a lost window. Text
    // then checks the child again and returns that error.
    if (Forward(child, &forwarded, [out](IAccessible* o) { return o->get_accName(Self(), out); })) {
      return forwarded;
    }
    return Text(child, out, [this](const UxAccessibleItem* item) {
      return item ? item->name : NameOfWindow(hwnd_);
    });
  }
  STDMETHODIMP get_accValue(VARIANT child, BSTR* out) override {
    if (out) *out = nullptr;
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded,
                [out](IAccessible* o) { return o->get_accValue(Self(), out); })) {
      return forwarded;
    }
    // Items and the window itself have no value: a valid child gets S_FALSE with a null string,
    // and only a child window can supply one.
    int index = 0;
    HRESULT valid = ItemOf(child, &index);
    return FAILED(valid) ? valid : S_FALSE;
  }
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* out) override {
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded,
                [out](IAccessible* o) { return o->get_accDescription(Self(), out); })) {
      return forwarded;
    }
    return Text(child, out, [](const UxAccessibleItem* item) {
      return item ? item->description : std::string();
    });
  }
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded, [out](IAccessible* o) { return o->get_accRole(Self(), out); })) {
      return forwarded;
    }
    UxAccessibleItem item;
    int index = 0;
    HRESULT valid = Describe(child, &index, &item);
    if (FAILED(valid)) return valid;
    out->vt = VT_I4;
    // Source() is used here without a null check because Describe has just succeeded, which needs
    // a live source.
    out->lVal = index < 0 ? Source()->AccessibleRole() : item.role;
    return S_OK;
  }
  STDMETHODIMP get_accState(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded,
                [out](IAccessible* o) { return o->get_accState(Self(), out); })) {
      return forwarded;
    }
    UxAccessibleItem item;
    int index = 0;
    HRESULT valid = Describe(child, &index, &item);
    if (FAILED(valid)) return valid;
    LONG state = item.state;
    // An item's state comes from the source as it is, while the window's own state is worked out
    // here.
    if (index < 0) {
      state = STATE_SYSTEM_FOCUSABLE;
      if (!IsWindowVisible(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
      // The window counts as focused only when no item inside it does, which agrees with
      // get_accFocus naming the item in that case.
      if (GetFocus() == hwnd_ && Source()->FocusedAccessibleItem() < 0) {
        state |= STATE_SYSTEM_FOCUSED;
      }
    }
    out->vt = VT_I4;
    out->lVal = state;
    return S_OK;
  }
  // Help, help topics and keyboard shortcuts are not offered. The outputs are cleared and S_FALSE
  // says there is nothing to report, whatever the child.
  STDMETHODIMP get_accHelp(VARIANT, BSTR* out) override {
    if (out) *out = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR* out) override {
    if (out) *out = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    UxAccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    HWND focus = GetFocus();
    if (focus == hwnd_) {
      // When no item has the focus the source must answer exactly -1: ChildIdOf(-1) is 0, which is
      // CHILDID_SELF, so the window itself is reported.
      SetChild(out, ChildIdOf(source->FocusedAccessibleItem()));
      return S_OK;
    }
    // In one of the child windows: that child.
    std::vector<HWND> windows = Windows();
    for (size_t k = 0; focus && k < windows.size(); ++k) {
      // IsChild also matches deeper descendants, so focus in a control nested inside a child
      // window is reported as that child window. With no focus window the loop does not run and
      // the answer is S_FALSE.
      if (focus != windows[k] && !IsChild(windows[k], focus)) continue;
      SetChild(out, ChildIdOf(source->AccessibleItemCount() + static_cast<int>(k)));
      return S_OK;
    }
    return S_FALSE;
  }
  STDMETHODIMP get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    UxAccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    // Reports the first selected item only, and does not look at the child windows.
    for (int index = 0; index < source->AccessibleItemCount(); ++index) {
      UxAccessibleItem item;
      if (source->DescribeAccessibleItem(index, &item) && (item.state & STATE_SYSTEM_SELECTED)) {
        SetChild(out, ChildIdOf(index));
        return S_OK;
      }
    }
    return S_FALSE;
  }
  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* out) override {
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded,
                [out](IAccessible* o) { return o->get_accDefaultAction(Self(), out); })) {
      return forwarded;
    }
    return Text(child, out, [](const UxAccessibleItem* item) {
      return item ? item->defaultAction : std::string();
    });
  }
  STDMETHODIMP accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                           VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded, [=](IAccessible* o) {
          return o->accLocation(left, top, width, height, Self());
        })) {
      return forwarded;
    }
    UxAccessibleItem item;
    int index = 0;
    HRESULT valid = Describe(child, &index, &item);
    if (FAILED(valid)) return valid;
    // Item rectangles are in client coordinates. Only the corner is converted to the screen, and
    // the size comes from the differences: with the client origin at (200, 100), a rectangle (10,
    // 30, 130, 50) gives left 210, top 130, width 120, height 20.
    RECT r = item.rect;
    if (index < 0) GetClientRect(hwnd_, &r);
    POINT corner = {r.left, r.top};
    ClientToScreen(hwnd_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    int index = 0;
    HRESULT valid = ItemOf(start, &index);
    if (FAILED(valid)) return valid;
    // Items and child windows form one sequence, so moving on from the last item reaches the first
    // child window.
    const int count = Source()->AccessibleItemCount() + static_cast<int>(Windows().size());
    int next = -1;
    switch (direction) {
      // First and last child make sense only from the object itself, and the sibling moves only
      // from a child. The wrong pairing leaves -1, which becomes S_FALSE below.
      case NAVDIR_FIRSTCHILD: next = index < 0 ? 0 : -1; break;
      case NAVDIR_LASTCHILD: next = index < 0 ? count - 1 : -1; break;
      case NAVDIR_NEXT:
      case NAVDIR_DOWN:
      case NAVDIR_RIGHT: next = index < 0 ? -1 : index + 1; break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP:
      case NAVDIR_LEFT: next = index < 0 ? -1 : index - 1; break;
      default: return E_INVALIDARG;
    }
    // Catches both ends and the empty case. With 5 children, next from id 5 gives index 5 and
    // previous from id 1 gives -1. With none, first child gives 0, which is not below the count.
    if (next < 0 || next >= count) return S_FALSE;
    SetChild(out, ChildIdOf(next));
    return S_OK;
  }
  STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    UxAccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    POINT point = {x, y};
    ScreenToClient(hwnd_, &point);
    RECT client = {};
    GetClientRect(hwnd_, &client);
    if (!PtInRect(&client, point)) return S_FALSE;
    // Child windows are tried before items, so a window lying over an item wins. GetWindowRect
    // answers in screen coordinates, hence the unconverted x and y here, while the items below are
    // tested with the client point.
    for (HWND window : Windows()) {
      RECT r = {};
      GetWindowRect(window, &r);
      if (!PtInRect(&r, POINT{x, y})) continue;
      // A child window is returned as its own object rather than as an id, so the client can go on
      // hit testing inside it.
      out->vt = VT_DISPATCH;
      return UxAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                        reinterpret_cast<void**>(&out->pdispVal));
    }
    // Where item rectangles overlap, the lowest index wins. PtInRect leaves out the right and
    // bottom edges, so touching items do not both match.
    for (int index = 0; index < source->AccessibleItemCount(); ++index) {
      UxAccessibleItem item;
      if (source->DescribeAccessibleItem(index, &item) && PtInRect(&item.rect, point)) {
        SetChild(out, ChildIdOf(index));
        return S_OK;
      }
    }
    SetChild(out, CHILDID_SELF);
    return S_OK;
  }
  STDMETHODIMP accDoDefaultAction(VARIANT child) override {
    HRESULT forwarded = S_OK;
    if (Forward(child, &forwarded, [](IAccessible* o) { return o->accDoDefaultAction(Self()); })) {
      return forwarded;
    }
    int index = 0;
    HRESULT valid = ItemOf(child, &index);
    if (FAILED(valid)) return valid;
    if (index < 0 || !Source()->DoAccessibleDefaultAction(index)) return DISP_E_MEMBERNOTFOUND;
    return S_OK;
  }
  STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private so that the object can't be deleted from outside or placed on the stack; Release ends
  // its life.
  ~AccessibleWindow() {}

  // The window's source while the window and its object live; null once either is gone.
  UxAccessibleSource* Source() const {
    // Looked up at each call and never cached, since the window or its object may go between two
    // calls. A window without an input handler, or a handler without a source, also gives null.
    if (!IsWindow(hwnd_)) return nullptr;
    UxWin* object = UxWindowBinding::ObjectOf(hwnd_);
    UxInputHandler* handler = object ? object->InputHandler() : nullptr;
    return handler ? handler->AccessibleSource() : nullptr;
  }

  // -1 in *index for the object itself, else the item's index.
  HRESULT ItemOf(const VARIANT& child, int* index) const {
    UxAccessibleSource* source = Source();
    // Tested before the argument, so a lost window is reported as such even when the child is
    // invalid too. Success therefore also tells callers that there was a source.
    if (!source) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
      *index = -1;
      return S_OK;
    }
    // With 3 items and 2 windows the valid ids are 1 to 5; id 4 becomes index 3, the first window.
    const LONG count = source->AccessibleItemCount() + static_cast<LONG>(Windows().size());
    if (child.lVal < 1 || child.lVal > count) return E_INVALIDARG;
    *index = static_cast<int>(child.lVal) - 1;
    return S_OK;
  }

  // Empty both when the source names no child windows and when there is no source.
  std::vector<HWND> Windows() const {
    std::vector<HWND> windows;
    if (UxAccessibleSource* source = Source()) source->AccessibleChildWindows(&windows);
    return windows;
  }

  // The child window that `index` names (after the items), or null.
  HWND WindowOf(int index) const {
    UxAccessibleSource* source = Source();
    // This also catches -1 for the object itself, and keeps the subtraction below from going
    // negative. With 3 items, index 3 gives k = 0.
    if (!source || index < source->AccessibleItemCount()) return nullptr;
    std::vector<HWND> windows = Windows();
    const size_t k = static_cast<size_t>(index - source->AccessibleItemCount());
    return k < windows.size() ? windows[k] : nullptr;
  }

  // A child window answers for itself, through its client object (a standard control's is
  // the system's): true, with `call`'s result on that object.
  template <class Call>
  bool Forward(const VARIANT& child, HRESULT* result, Call call) const {
    int index = 0;
    // False means "not a child window" and leaves *result alone, so the caller must go on to its
    // own answer, where an invalid child is checked again and reported.
    if (FAILED(ItemOf(child, &index))) return false;
    HWND window = WindowOf(index);
    if (!window) return false;
    IAccessible* object = nullptr;
    *result = UxAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                         IID_IAccessible, reinterpret_cast<void**>(&object));
    // Once the child is known to be a window the answer is true even if its object can't be had.
    // The failure code then goes to the client instead of the call falling back to the items.
    if (SUCCEEDED(*result) && object) {
      *result = call(object);
      object->Release();
    }
    return true;
  }

  // Resolves the child and fills *item for an item. For the object itself *index is -1 and *item
  // is not filled, so callers must test the index before using it.
  HRESULT Describe(const VARIANT& child, int* index, UxAccessibleItem* item) const {
    HRESULT valid = ItemOf(child, index);
    if (FAILED(valid)) return valid;
    if (*index >= 0 && !Source()->DescribeAccessibleItem(*index, item)) return E_INVALIDARG;
    return S_OK;
  }

  // Shared by the name, description and default action. `pick` gets null for the object itself and
  // the described item otherwise. Empty text becomes S_FALSE with a null string, so clients can
  // tell "none" from an error.
  template <class Pick>
  HRESULT Text(const VARIANT& child, BSTR* out, Pick pick) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    UxAccessibleItem item;
    int index = 0;
    HRESULT valid = Describe(child, &index, &item);
    if (FAILED(valid)) return valid;
    std::string text = pick(index < 0 ? nullptr : &item);
    if (text.empty()) return S_FALSE;
    *out = ToBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  // Changed only through the Interlocked calls in AddRef and Release.
  LONG refs_;
  HWND hwnd_;  // not owned
};

}  // namespace

// By default a source has no child windows, and its child ids then cover the items alone.
void UxAccessibleSource::AccessibleChildWindows(std::vector<HWND>*) const {}

// Appends the direct children in z-order, topmost first, without clearing the list.
// IsWindowVisible also looks at the ancestors, so a hidden parent yields nothing.
void VisibleChildWindows(HWND parent, std::vector<HWND>* windows) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) windows->push_back(child);
  }
}

bool AnswerGetObject(HWND hwnd, UxAccessibleSource* source, WPARAM wParam, LPARAM lParam,
                     LRESULT* result) {
  // Object ids are 32-bit values, and OBJID_CLIENT is negative as a LONG. Comparing the low 32
  // bits matches whether or not lParam arrived sign-extended in a 64-bit process. On false *result
  // is untouched and the message is still unanswered.
  if (!source || static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return false;
  AccessibleWindow* object = new (std::nothrow) AccessibleWindow(hwnd);
  if (!object) return false;
  // LresultFromObject keeps its own reference for the client.
  *result = UxLresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
  // Gives up the creator's reference. The object then lives as long as the client's references, or
  // is deleted here if none was taken.
  object->Release();
  return true;
}

// Uses the same ids as AccessibleWindow, so a client can pass the id from the event straight back
// to the object. A negative index reports the window itself.
void NotifyAccessibleItem(DWORD event, HWND hwnd, int index) {
  if (hwnd) NotifyWinEvent(event, hwnd, OBJID_CLIENT, index < 0 ? CHILDID_SELF : ChildIdOf(index));
}
