// UxDialog: the dialog procedure shared by every dialog object and the default handlers.
#include "ux_dialog.h"

#include "ux_dialog_binding.h"

UxDialog::UxDialog(int32_t autoDelete) : autoDelete_(autoDelete) {}

// A dialog that outlives its object must not find it any more.
UxDialog::~UxDialog() { ForgetDialogObject(this); }

INT_PTR UxDialog::DoModal(HWND parent, HINSTANCE instance, int templateId) {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), parent, DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR UxDialog::OnInitDialog(WPARAM, LPARAM) { return 1; }
INT_PTR UxDialog::OnCommand(WPARAM, LPARAM) { return 0; }
INT_PTR UxDialog::OnSize(WPARAM, LPARAM) { return 0; }
INT_PTR UxDialog::OnEraseBkgnd(WPARAM, LPARAM) { return 0; }
INT_PTR UxDialog::OnDestroy(WPARAM, LPARAM) { return 0; }
INT_PTR UxDialog::OnNotify(WPARAM, LPARAM) { return 0; }
INT_PTR UxDialog::OnDrawItem(WPARAM, LPARAM) { return 0; }
INT_PTR UxDialog::OnCtlColorEdit(WPARAM, LPARAM) { return 0; }

INT_PTR CALLBACK UxDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    UxDialog* dialog = reinterpret_cast<UxDialog*>(lParam);
    if (!dialog) return 0;
    if (!BindDialogObject(hwnd, dialog)) {
      // Without its object the dialog could not even be cancelled.
      EndDialog(hwnd, kDialogFailed);
      return 0;
    }
    dialog->hwnd_ = hwnd;
    return dialog->OnInitDialog(wParam, lParam);
  }

  // Nothing is found before WM_INITDIALOG: the control does not exist yet.
  UxDialog* dialog = FindDialogObject(hwnd);
  switch (message) {
    case WM_COMMAND: return dialog ? dialog->OnCommand(wParam, lParam) : 0;
    case WM_SIZE: return dialog ? dialog->OnSize(wParam, lParam) : 0;
    case WM_ERASEBKGND: return dialog ? dialog->OnEraseBkgnd(wParam, lParam) : 0;
    case WM_NOTIFY: return dialog ? dialog->OnNotify(wParam, lParam) : 0;
    case WM_DRAWITEM: return dialog ? dialog->OnDrawItem(wParam, lParam) : 0;
    case WM_CTLCOLOREDIT: return dialog ? dialog->OnCtlColorEdit(wParam, lParam) : 0;
    case WM_DESTROY: {
      if (!dialog) return 0;
      INT_PTR result = dialog->OnDestroy(wParam, lParam);
      if (dialog->AutoDelete()) delete dialog;  // its destructor drops the record
      return result;
    }
    case WM_NCDESTROY:
      // A later window may get the same handle: the record goes with this one.
      UnbindDialog(hwnd);
      return 0;
    default:
      return 0;
  }
}
