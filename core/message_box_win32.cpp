/*
 * Shows messages through MessageBoxW: the kind selects the style, the active window becomes the
 * owner, and the id of the pressed button is translated back into a MessageResult.
 */
#include <windows.h>

#include "core/message_box.h"
#include "core/ui_text.h"

namespace {
UINT StyleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return MB_OK | MB_ICONINFORMATION;
    case MessageKind::Warning: return MB_OK | MB_ICONWARNING;
    case MessageKind::YesNo: return MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    case MessageKind::OkCancel: return MB_OKCANCEL | MB_ICONWARNING;
    case MessageKind::YesNoCancel: return MB_YESNOCANCEL | MB_ICONWARNING;
    case MessageKind::Error: break;
  }
  // Error leaves the switch to arrive here, so a value outside the enumeration also gets the error
  // box.
  return MB_OK | MB_ICONERROR;
}

HWND g_notOwningMessages = nullptr;
}  // namespace

void SetWindowNotOwningMessages(HWND window) { g_notOwningMessages = window; }

MessageResult ShowMessage(const std::wstring& text, MessageKind kind) {
  const std::wstring caption = GetUiText(2001);
  // GetActiveWindow sees only windows of the calling thread; a box shown from a thread without one
  // has no owner.
  HWND owner = GetActiveWindow();
  if (owner && owner == g_notOwningMessages) owner = nullptr;
  switch (MessageBoxW(owner, text.c_str(), caption.c_str(), StyleOf(kind))) {
    case IDOK: return MessageResult::Ok;
    case IDYES: return MessageResult::Yes;
    case IDNO: return MessageResult::No;
    default: return MessageResult::Cancel;  // IDCANCEL, or a box that could not be shown
  }
}

void WarningBeep() { MessageBeep(MB_ICONEXCLAMATION); }
