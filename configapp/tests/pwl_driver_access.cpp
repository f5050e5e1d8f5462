// The program's accessible objects, read across processes as a screen reader reads them.
#include "pwl_driver_access.h"

#include <oleacc.h>

#include "foreign_window.h"

namespace {

const char kPageClass[] = "UxChild_Class";
enum { kClassSize = 64 };

std::string ClassOf(HWND hwnd) {
  char className[kClassSize] = "";
  GetClassNameA(hwnd, className, sizeof(className));
  return className;
}

std::string Narrow(BSTR text) {
  if (!text) return "";
  char narrow[512] = "";
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof(narrow), nullptr, nullptr);
  return narrow;
}

// COM for this thread, once: a client of objects that live in another process.
void EnsureCom() {
  static bool initialised = false;
  if (!initialised) initialised = SUCCEEDED(CoInitialize(nullptr));
}

IAccessible* ClientObject(HWND hwnd) {
  EnsureCom();
  IAccessible* object = nullptr;
  if (!hwnd || FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible,
                                                 reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::string NameOf(IAccessible* object, long id) {
  BSTR name = nullptr;
  std::string text;
  if (object->get_accName(Child(id), &name) == S_OK) text = Narrow(name);
  SysFreeString(name);
  return text;
}

std::string ActionOf(IAccessible* object, long id) {
  BSTR action = nullptr;
  std::string text;
  if (object->get_accDefaultAction(Child(id), &action) == S_OK) text = Narrow(action);
  SysFreeString(action);
  return text;
}

long LongOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object,
            long id) {
  VARIANT value;
  VariantInit(&value);
  if (FAILED((object->*get)(Child(id), &value)) || value.vt != VT_I4) return -1;
  return value.lVal;
}

}  // namespace

HWND AccessTarget(const DriverSession& session, const std::string& target) {
  if (target == "frame") return session.frame;
  HWND page = CurrentPage(session);
  if (target == "page") return page;
  if (target != "grid" || !page) return nullptr;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == kPageClass) return child;
  }
  return nullptr;
}

void ReportAccessible(const DriverSession& session, const std::string& target) {
  IAccessible* object = ClientObject(AccessTarget(session, target));
  if (!object) {
    Say("acc: %s none", target.c_str());
    return;
  }
  LONG count = -1;
  object->get_accChildCount(&count);
  Say("acc: %s role=%ld name=\"%s\" children=%ld", target.c_str(),
      LongOf(&IAccessible::get_accRole, object, CHILDID_SELF),
      NameOf(object, CHILDID_SELF).c_str(), count);
  for (long id = 1; id <= count; ++id) {
    Say("acc-item: %ld role=%ld state=%s name=\"%s\" action=\"%s\"", id,
        LongOf(&IAccessible::get_accRole, object, id),
        Hex(static_cast<unsigned long>(LongOf(&IAccessible::get_accState, object, id))).c_str(),
        NameOf(object, id).c_str(), ActionOf(object, id).c_str());
  }
  object->Release();
}

void DoAccessibleAction(const DriverSession& session, const std::string& target, long child) {
  IAccessible* object = ClientObject(AccessTarget(session, target));
  if (!object) {
    Say("acc-do: %s none", target.c_str());
    return;
  }
  HRESULT result = object->accDoDefaultAction(Child(child));
  Say("acc-do: %s %ld %s", target.c_str(), child, SUCCEEDED(result) ? "done" : "failed");
  object->Release();
  Settle(session);
}

void ReportFocus(const DriverSession& session) {
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof(gui);
  HWND focus = GetGUIThreadInfo(session.threadId, &gui) ? gui.hwndFocus : nullptr;
  std::string where = "none";
  if (focus == session.frame && focus) {
    where = "frame";
  } else if (focus && focus == CurrentPage(session)) {
    where = "page \"" + WindowText(focus) + "\"";
  } else if (focus && focus == AccessTarget(session, "grid")) {
    where = "grid";
  } else if (focus) {
    where = "control " + ClassOf(focus) + " id=" + std::to_string(GetDlgCtrlID(focus));
  }
  std::string item;
  if (IAccessible* object = ClientObject(focus)) {
    VARIANT focused;
    VariantInit(&focused);
    if (object->get_accFocus(&focused) == S_OK && focused.vt == VT_I4 && focused.lVal > 0) {
      item = NameOf(object, focused.lVal);
    }
    VariantClear(&focused);
    object->Release();
  }
  Say("focus: %s item=\"%s\"", where.c_str(), item.c_str());
}
