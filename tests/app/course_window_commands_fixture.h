#pragma once
// What the course window command tests share: settings of their own for
// each test, courses with real equipment, course windows that are closed
// after the test, and the clipboard read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/course_window.h"
#include "core/clipboard_win32.h"
#include "core/settings.h"
#include "dialogs/shape_dlg.h"
#include "model/course.h"
#include "tests/support/course_builder.h"
#include "tests/support/message_box_watcher_win32.h"

namespace course_window_test {

inline std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class CourseWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallShapeDialogs();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\CourseWindow\\" + Widen(info->test_suite_name()) +
                              L"." + Widen(info->name()) + L"." + std::to_wstring(run)),
              0);
  }
  void TearDown() override {
    // Whatever the test left open goes without a question.
    for (CCourseWindow* window : windows_) {
      if (!IsWindow(window->GetHandle())) continue;
      window->GetCourse().ResetChangeCount(false);
      window->GetCourse().pendingEdit = kNoPendingEdit;
      window->Destroy();
    }
    CloseSettingsKey();
  }

  // A window for the course; it takes the course. The window may be
  // destroyed by the test; its pointer is then not touched again.
  CCourseWindow* Open(CCourse* course) {
    auto* window = new CCourseWindow(course);
    windows_.push_back(window);
    return window;
  }
  CCourseWindow* OpenFilled(const std::wstring& name, int32_t count = 6, int32_t specId = kAkc,
                            const std::wstring& path = L"") {
    auto* course = new CCourse(name, path);
    FillCourse(*course, specId, 14400, 12000, count);
    return Open(course);
  }
  // Forgets a window the test saw destroyed.
  void Forget(CCourseWindow* window) {
    for (auto& w : windows_)
      if (w == window) w = nullptr;
    windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
  }
  static bool IsAlive(HWND window) { return IsWindow(window) != FALSE; }

  std::vector<CCourseWindow*> windows_;
};

// The clipboard's formats in order.
inline std::vector<UINT> ClipboardFormats() {
  std::vector<UINT> formats;
  const COpenClipboard clipboard(nullptr);
  if (!clipboard.IsOpen()) return formats;
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) formats.push_back(format);
  return formats;
}

inline bool HasFormat(const std::vector<UINT>& formats, UINT format) {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// The bytes of one format as the clipboard holds them, whole.
inline std::string ClipboardBytes(UINT format) {
  const COpenClipboard clipboard(nullptr);
  if (!clipboard.IsOpen()) return {};
  const CLockedBlock block(GetClipboardData(format));
  if (!block.Data()) return {};
  return std::string(reinterpret_cast<const char*>(block.Data()), block.Size());
}

// Puts raw bytes on the clipboard as CF_TEXT, exactly as given.
inline void PutClipboardText(HWND owner, const std::string& bytes) {
  const COpenClipboard clipboard(owner);
  ASSERT_TRUE(clipboard.IsOpen());
  EmptyClipboard();
  PutClipboardBlock(CF_TEXT, bytes.data(), bytes.size());
}

// Works the dialogs the code under test opens, one step per new dialog
// window in the order they appear (the Save dialog, the overwrite question,
// a picture size dialog, a message box): a CBT hook sees each activate and a
// timer runs its step inside the dialog's own loop. A dialog beyond the
// steps is cancelled, so a test never hangs on one.
class CDialogSteps {
 public:
  using Step = std::function<void(HWND)>;
  explicit CDialogSteps(std::vector<Step> steps) {
    s_steps = std::move(steps);
    s_next = 0;
    s_seen.clear();
    s_texts.clear();
    m_hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
  }
  ~CDialogSteps() { UnhookWindowsHookEx(m_hook); }
  CDialogSteps(const CDialogSteps&) = delete;
  CDialogSteps& operator=(const CDialogSteps&) = delete;

  // How many dialogs appeared, and the static texts of each.
  static size_t Count() { return s_texts.size(); }
  static const std::vector<std::wstring>& Texts() { return s_texts; }

  // Steps for the common dialogs.
  static Step SaveAs(const std::wstring& path) {
    return [path](HWND dialog) {
      const int edit = GetDlgItem(dialog, 0x47C) ? 0x47C : 0x480;
      SetDlgItemTextW(dialog, edit, path.c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
  }
  static Step Press(int id) {
    return [id](HWND dialog) { PostMessageW(dialog, WM_COMMAND, WPARAM(id), 0); };
  }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      wchar_t kind[32] = {};
      GetClassNameW(window, kind, 32);
      if (!lstrcmpW(kind, L"#32770") && s_seen.insert(window).second) {
        s_pending.push_back(window);
        SetTimer(nullptr, 0, 50, Run);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static void CALLBACK Run(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (s_pending.empty()) return;
    const HWND dialog = s_pending.front();
    s_pending.erase(s_pending.begin());
    if (!IsWindow(dialog)) return;
    const std::wstring text = MessageBoxText(dialog);
    s_texts.push_back(text);
    if (s_next < s_steps.size())
      s_steps[s_next++](dialog);
    else
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }

  HHOOK m_hook;
  static inline std::vector<Step> s_steps;
  static inline size_t s_next = 0;
  static inline std::set<HWND> s_seen;
  static inline std::vector<HWND> s_pending;
  static inline std::vector<std::wstring> s_texts;
};

}  // namespace course_window_test
