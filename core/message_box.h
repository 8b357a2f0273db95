#pragma once
#include <string>
#ifdef _WIN32
#include <windows.h>
#endif

// The six kinds of message; the values are fixed.
enum class MessageKind {
  Error = 0,
  Information = 1,
  Warning = 2,
  YesNo = 3,  // a question; No is the default button
  OkCancel = 4,
  YesNoCancel = 5,
};

// The button that closed a message; a box closed with Escape answers Cancel.
enum class MessageResult {
  Ok = 0,
  Cancel = 1,
  Yes = 2,
  No = 3,
};

// Shows the text in a modal message box owned by the active window, with the
// program's caption (text 2001), and returns when the user closes it.
MessageResult ShowMessage(const std::wstring& text, MessageKind kind);
#ifdef _WIN32
// A window that must never own a message box, because it closes itself on
// a timer and would take the box with it (the start-up splash): while it
// is the active window a box has no owner. Null clears it.
void SetWindowNotOwningMessages(HWND window);
#endif

// The system's warning sound, for an action that could not be done.
void WarningBeep();
