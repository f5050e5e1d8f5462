// The binding control that carries a dialog's UxDialog object, and the lookup through it.
#ifndef PW_UX_UX_DIALOG_BINDING_H
#define PW_UX_UX_DIALOG_BINDING_H

#include <windows.h>

#include <stdint.h>

class UxDialog;

enum {
  kBindingControlId = 9999,  // a hidden "STATIC" child of the dialog
  kBindingTextSize = 32,     // the address is read as at most 31 characters
  kMaxBoundDialogs = 16,     // dialogs alive at once in one process
};

// Writes the object's address, in decimal, into the dialog's binding control (made when
// the dialog has none) and records the object for the dialog. False when the control
// could not be made or no record was free.
bool BindDialogObject(HWND dialog, UxDialog* object);

// The dialog's object: the binding control's text read back as an address. Any program can
// set that text, so the number counts only when it is the object recorded for this very
// dialog; a missing control, an empty text, a text that is not a number and any other
// number give null.
UxDialog* FindDialogObject(HWND dialog);

// Drops the record of a dialog window that goes away, or of an object that is deleted.
void UnbindDialog(HWND dialog);
void ForgetDialogObject(const UxDialog* object);

// A decimal number made of digits only, at least one, that fits an address.
bool ParseAddress(const char* text, uintptr_t* value);

#endif
