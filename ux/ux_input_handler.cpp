// UxInputHandler's defaults: nothing used, nothing described.
#include "ux_input_handler.h"

bool UxInputHandler::OnKey(WPARAM, LPARAM) { return false; }
void UxInputHandler::OnFocusChanged(bool) {}
void UxInputHandler::OnUiStateChanged() {}
void UxInputHandler::OnOwnMessage(UINT, WPARAM, LPARAM) {}
UxAccessibleSource* UxInputHandler::AccessibleSource() { return nullptr; }
