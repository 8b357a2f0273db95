/*
 * Checks the caption, text, buttons, icon, owner and result of the box that ShowMessage opens.
 * Show clears the globals and then blocks inside ShowMessage, while WatchForTheBox stores the
 * window in g_box and InspectAndPress fills g_seen and ends the box. The test compares g_seen only
 * after Show has returned. Everything runs on one thread, so the globals need no lock.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/message_box.h"
#include "core/ui_text.h"

// Drives the real message box: a CBT hook on this thread sees the box
// activate and starts a timer; once the box runs its modal loop the timer
// records what the box shows and presses a button (or Escape).
namespace {
struct CSeenBox {
  std::wstring caption;
  std::wstring text;
  std::set<int> buttons;
  int defaultButton = 0;
  HICON icon = nullptr;
  HWND owner = nullptr;
};

// Also tells the hook whether the box has been met: while it is set, further activations are
// ignored.
HWND g_box = nullptr;
int g_press = 0;  // a button id, or 0 for the Escape key
CSeenBox g_seen;

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

void CALLBACK InspectAndPress(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer made by SetTimer repeats until it is killed. It belongs to no window, so its id alone
  // identifies it.
  KillTimer(nullptr, timer);
  g_seen.caption = TextOf(g_box);
  g_seen.owner = GetWindow(g_box, GW_OWNER);
  for (HWND child = GetWindow(g_box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (!lstrcmpiW(kind, L"Button")) {
      g_seen.buttons.insert(GetDlgCtrlID(child));
      if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) g_seen.defaultButton = GetDlgCtrlID(child);
    } else if ((style & SS_TYPEMASK) == SS_ICON) {
      g_seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    } else {
      g_seen.text += TextOf(child);
    }
  }
  // The input is posted, so it is handled by the box's own loop after this callback returns.
  // Escape has to pass through that loop, because the dialog handling there turns the key into
  // Cancel.
  if (g_press)
    PostMessageW(GetDlgItem(g_box, g_press), BM_CLICK, 0, 0);
  else
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

LRESULT CALLBACK WatchForTheBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && !g_box) {
    g_box = reinterpret_cast<HWND>(wParam);
    SetTimer(nullptr, 0, 0, InspectAndPress);
  }
  // A nonzero result for HCBT_ACTIVATE would stop the activation, so the answer is left to the
  // next hook.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MessageBoxWin32 : public testing::Test {
 protected:
  void SetUp() override { hook_ = SetWindowsHookExW(WH_CBT, WatchForTheBox, nullptr, GetCurrentThreadId()); }
  void TearDown() override { UnhookWindowsHookEx(hook_); }

  MessageResult Show(const std::wstring& text, MessageKind kind, int press) {
    // Must be cleared before each box. Otherwise the hook would ignore the new one, no button
    // would be pressed and ShowMessage would not return.
    g_box = nullptr;
    g_press = press;
    g_seen = CSeenBox();
    return ShowMessage(text, kind);
  }

  HHOOK hook_ = nullptr;
};
}  // namespace

TEST_F(MessageBoxWin32, KindsGiveTheirButtonsIconAndResult) {
  // Where there is a choice, the button pressed is not the default one, so a result that merely
  // repeated the default would fail.
  const struct {
    MessageKind kind;
    std::set<int> buttons;
    int defaultButton;
    const wchar_t* icon;
    int press;
    MessageResult result;
  } cases[] = {
      {MessageKind::Error, {IDOK}, IDOK, IDI_ERROR, IDOK, MessageResult::Ok},
      {MessageKind::Information, {IDOK}, IDOK, IDI_INFORMATION, IDOK, MessageResult::Ok},
      {MessageKind::Warning, {IDOK}, IDOK, IDI_WARNING, IDOK, MessageResult::Ok},
      {MessageKind::YesNo, {IDYES, IDNO}, IDNO, IDI_WARNING, IDYES, MessageResult::Yes},
      {MessageKind::OkCancel, {IDOK, IDCANCEL}, IDOK, IDI_WARNING, IDCANCEL, MessageResult::Cancel},
      {MessageKind::YesNoCancel, {IDYES, IDNO, IDCANCEL}, IDYES, IDI_WARNING, IDNO, MessageResult::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(Show(L"The course could not be saved.", c.kind, c.press), c.result);
    ASSERT_NE(g_box, nullptr);
    EXPECT_EQ(g_seen.caption, GetUiText(2001));
    EXPECT_EQ(g_seen.text, L"The course could not be saved.");
    EXPECT_EQ(g_seen.buttons, c.buttons);
    EXPECT_EQ(g_seen.defaultButton, c.defaultButton);
    // System icons loaded without a module are shared, so equal handles mean the same icon.
    EXPECT_EQ(g_seen.icon, LoadIconW(nullptr, c.icon));
  }
}

TEST_F(MessageBoxWin32, EscapeOnYesNoCancelGivesCancel) {
  EXPECT_EQ(Show(L"Save the changes?", MessageKind::YesNoCancel, 0), MessageResult::Cancel);
  EXPECT_NE(g_box, nullptr);
}

TEST_F(MessageBoxWin32, TheActiveWindowOwnsTheBox) {
  const HWND window = CreateWindowExW(0, L"Static", L"Course", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetActiveWindow(window);
  // Without this the owner check below would say nothing about the active window.
  ASSERT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(Show(L"Done.", MessageKind::Information, IDOK), MessageResult::Ok);
  EXPECT_EQ(g_seen.owner, window);
  DestroyWindow(window);
}
