// The binding control: the object's address as its text, checked against the process's own
// record of which object each dialog was initialised with.
#include "ux_dialog_binding.h"

#include "module.h"

namespace {

struct Binding {
  HWND dialog;
  UxDialog* object;  // not owned
};

// Kept in this process's memory, out of reach of other programs on the desktop.
Binding g_bindings[kMaxBoundDialogs];

Binding* FindBinding(HWND dialog) {
  for (Binding& binding : g_bindings) {
    if (binding.dialog == dialog) return &binding;
  }
  return nullptr;
}

// Decimal digits of the address, by hand: no printf length modifier fits every width.
void FormatAddress(uintptr_t address, char (&text)[kBindingTextSize]) {
  char digits[kBindingTextSize];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + address % 10);
    address /= 10;
  } while (address != 0 && count < sizeof(digits) - 1);
  for (size_t i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  text[count] = '\0';
}

}  // namespace

bool ParseAddress(const char* text, uintptr_t* value) {
  if (!text || !*text || !value) return false;
  uintptr_t number = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    uintptr_t digit = static_cast<uintptr_t>(*p - '0');
    if (number > (UINTPTR_MAX - digit) / 10) return false;
    number = number * 10 + digit;
  }
  *value = number;
  return true;
}

bool BindDialogObject(HWND dialog, UxDialog* object) {
  if (!dialog || !object) return false;
  Binding* binding = FindBinding(dialog);
  if (!binding) binding = FindBinding(nullptr);
  if (!binding) return false;

  HWND control = GetDlgItem(dialog, kBindingControlId);
  if (!control) {
    control = CreateWindowExA(0, "STATIC", nullptr, WS_CHILD, 0, 0, 0, 0, dialog,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBindingControlId)),
                              ThisModule(), nullptr);
    if (!control) return false;  // a child window: destroyed with the dialog
  }
  char text[kBindingTextSize];
  FormatAddress(reinterpret_cast<uintptr_t>(object), text);
  if (!SetWindowTextA(control, text)) return false;
  binding->dialog = dialog;
  binding->object = object;
  return true;
}

UxDialog* FindDialogObject(HWND dialog) {
  HWND control = GetDlgItem(dialog, kBindingControlId);
  if (!control) return nullptr;
  char text[kBindingTextSize] = "";
  GetWindowTextA(control, text, sizeof(text));
  uintptr_t address = 0;
  if (!ParseAddress(text, &address)) return nullptr;
  const Binding* binding = FindBinding(dialog);
  // The number is never dereferenced unless it is the recorded object.
  if (!binding || reinterpret_cast<uintptr_t>(binding->object) != address) return nullptr;
  return binding->object;
}

void UnbindDialog(HWND dialog) {
  if (!dialog) return;
  Binding* binding = FindBinding(dialog);
  if (binding) *binding = Binding{nullptr, nullptr};
}

void ForgetDialogObject(const UxDialog* object) {
  for (Binding& binding : g_bindings) {
    if (binding.object == object) binding = Binding{nullptr, nullptr};
  }
}
