#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/controls.h"

// Drives a modal dialog from inside its own loop: a CBT hook sees the dialog
// activate and a timer then runs the test's script on it. Message boxes the
// dialog shows meanwhile are recorded and answered with OK.
class CDialogDriver {
 public:
  explicit CDialogDriver(std::function<void(HWND)> script) {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    s_script = std::move(script);
    s_dialog = nullptr;
    s_answered = nullptr;
    s_messages.clear();
    m_hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
  }
  ~CDialogDriver() { UnhookWindowsHookEx(m_hook); }
  CDialogDriver(const CDialogDriver&) = delete;
  CDialogDriver& operator=(const CDialogDriver&) = delete;

  static HWND Dialog() { return s_dialog; }
  // The texts of the message boxes shown so far.
  static const std::vector<std::wstring>& Messages() { return s_messages; }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      if (!s_dialog) {
        s_dialog = window;
        SetTimer(nullptr, 0, 0, RunScript);
      } else if (window != s_dialog && !s_box && window != s_answered && IsDialogClass(window)) {
        // A box that loses and regains activation before it closes is
        // answered once.
        s_box = window;
        SetTimer(nullptr, 0, 0, AnswerBox);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static bool IsDialogClass(HWND window) {
    wchar_t kind[32] = {};
    GetClassNameW(window, kind, 32);
    return !lstrcmpW(kind, L"#32770");
  }

  static void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    s_script(s_dialog);
  }

  static void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    std::wstring text;
    for (HWND child = GetWindow(s_box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[32] = {};
      GetClassNameW(child, kind, 32);
      if (!lstrcmpiW(kind, L"Static")) text += GetWindowString(child);
    }
    s_messages.push_back(text);
    const HWND box = s_box;
    s_answered = box;
    s_box = nullptr;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }

  HHOOK m_hook;
  static inline std::function<void(HWND)> s_script;
  static inline HWND s_dialog = nullptr;
  static inline HWND s_box = nullptr;
  static inline HWND s_answered = nullptr;
  static inline std::vector<std::wstring> s_messages;
};

// Runs one script on each dialog as it becomes active, the first on the
// first dialog; a nested dialog is driven from inside its own loop.
class CNestedDialogDriver {
 public:
  explicit CNestedDialogDriver(std::vector<std::function<void(HWND)>> scripts) {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    s_scripts = std::move(scripts);
    s_seen.clear();
    s_next = 0;
    m_hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
  }
  ~CNestedDialogDriver() { UnhookWindowsHookEx(m_hook); }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      wchar_t kind[32] = {};
      GetClassNameW(window, kind, 32);
      if (!lstrcmpW(kind, L"#32770") && s_seen.insert(window).second && s_next < s_scripts.size()) {
        s_pending = window;
        SetTimer(nullptr, 0, 0, Run);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static void CALLBACK Run(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    s_next++;
    s_scripts[s_next - 1](s_pending);
  }

  HHOOK m_hook;
  static inline std::vector<std::function<void(HWND)>> s_scripts;
  static inline std::set<HWND> s_seen;
  static inline size_t s_next = 0;
  static inline HWND s_pending = nullptr;

 public:
  static void Reset() { s_next = 0; }
};

// The child windows of a dialog in creation order, with their ids.
struct CChild {
  HWND window;
  int id;
  std::wstring className;
  std::wstring text;
  RECT rect;  // in the dialog's client coordinates
};

inline std::vector<CChild> ChildrenOf(HWND dialog) {
  std::vector<CChild> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[64] = {};
    GetClassNameW(child, kind, 64);
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    children.push_back({child, GetDlgCtrlID(child), kind, GetWindowString(child), rect});
  }
  return children;
}

// Clicks a button and waits for what it does.
inline void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// A real key press and release through the system's input queue, which
// Wine delivers to the window with the focus (under Xvfb only once the
// window is the foreground one, as a dialog is when it has started).
inline void PressKey(WORD key) {
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = key;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Runs a step of a script later, from the dialog's own loop, once what was
// typed before has been handled. One step waits at a time.
inline std::function<void()>& LaterStep() {
  static std::function<void()> step;
  return step;
}

inline void CALLBACK RunLaterStep(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::function<void()> step = std::move(LaterStep());
  LaterStep() = nullptr;
  if (step) step();
}

inline void Later(std::function<void()> step, UINT milliseconds = 150) {
  LaterStep() = std::move(step);
  SetTimer(nullptr, 0, milliseconds, RunLaterStep);
}

// Ends, without a result, a dialog that the keys of a script left open.
inline void EndLaterIfOpen(HWND dialog, UINT milliseconds = 1000) {
  Later([dialog] {
    if (IsWindow(dialog)) EndDialog(dialog, 0);
  }, milliseconds);
}
