#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The text of a message box (or any dialog): its static children's texts in
// order. Wine's message box template numbers its text control its own way,
// so no control id is relied on.
inline std::wstring MessageBoxText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (lstrcmpiW(kind, L"Static")) continue;
    wchar_t part[512] = {};
    GetWindowTextW(child, part, 512);
    text += part;
  }
  return text;
}

// Answers every message box the code under test shows on this thread while
// the watcher lives: a CBT hook sees the box activate, and a timer, which
// runs inside the box's modal loop, records its text and presses OK.
class CMessageBoxWatcher {
 public:
  CMessageBoxWatcher() {
    s_texts.clear();
    m_hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
  }
  ~CMessageBoxWatcher() { UnhookWindowsHookEx(m_hook); }
  CMessageBoxWatcher(const CMessageBoxWatcher&) = delete;
  CMessageBoxWatcher& operator=(const CMessageBoxWatcher&) = delete;

  // The text of every box shown so far, oldest first.
  const std::vector<std::wstring>& Texts() const { return s_texts; }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      wchar_t kind[32] = {};
      GetClassNameW(reinterpret_cast<HWND>(wParam), kind, 32);
      // The dialog class of a message box.
      if (!lstrcmpW(kind, L"#32770")) {
        s_box = reinterpret_cast<HWND>(wParam);
        SetTimer(nullptr, 0, 0, Answer);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const std::wstring text = MessageBoxText(s_box);
    s_texts.push_back(text);
    PostMessageW(s_box, WM_COMMAND, IDOK, 0);
  }

  HHOOK m_hook;
  static inline HWND s_box = nullptr;
  static inline std::vector<std::wstring> s_texts;
};
