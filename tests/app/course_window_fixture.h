#pragma once
// A course window in a small MDI frame, driven by real window messages into
// its view, with the palette's tool set as its buttons would set it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/course_window.h"
#include "app/shape_toolbar.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/shape.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/message_box_watcher_win32.h"

namespace course_window_test {

// The palette's tool and sticky flag are its own; its buttons set them. The
// tests set them directly, then tell the window as the palette's listener
// would.
template <typename Tag, typename Tag::type Member>
struct CExpose {
  friend typename Tag::type Get(Tag) { return Member; }
};
struct CToolField {
  using type = int32_t CShapeToolbar::*;
  friend type Get(CToolField);
};
struct CStickyField {
  using type = bool CShapeToolbar::*;
  friend type Get(CStickyField);
};
template struct CExpose<CToolField, &CShapeToolbar::m_tool>;
template struct CExpose<CStickyField, &CShapeToolbar::m_sticky>;

inline void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Holds Ctrl and Shift in the thread's key state, which is where the window
// reads them for keys; mouse messages carry them in their flags.
inline void SetModifiers(bool ctrl, bool shift) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
}

// Answers the message boxes and dialogs shown on this thread with the
// buttons given, in turn (IDCANCEL once they run out), recording the texts
// of the boxes.
class CBoxAnswers {
 public:
  explicit CBoxAnswers(std::vector<int> buttons) {
    s_buttons = std::move(buttons);
    s_texts.clear();
    s_titles.clear();
    m_hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
  }
  ~CBoxAnswers() { UnhookWindowsHookEx(m_hook); }
  CBoxAnswers(const CBoxAnswers&) = delete;
  CBoxAnswers& operator=(const CBoxAnswers&) = delete;

  static const std::vector<std::wstring>& Texts() { return s_texts; }
  static const std::vector<std::wstring>& Titles() { return s_titles; }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      wchar_t kind[32] = {};
      GetClassNameW(window, kind, 32);
      if (!lstrcmpW(kind, L"#32770") && window != s_answered) {
        s_box = window;
        SetTimer(nullptr, 0, 0, Answer);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const std::wstring text = MessageBoxText(s_box);
    wchar_t title[256] = {};
    GetWindowTextW(s_box, title, 256);
    s_texts.push_back(text);
    s_titles.push_back(title);
    const int button = s_buttons.empty() ? IDCANCEL : s_buttons.front();
    if (!s_buttons.empty()) s_buttons.erase(s_buttons.begin());
    s_answered = s_box;
    PostMessageW(s_box, WM_COMMAND, WPARAM(button), 0);
  }

  HHOOK m_hook;
  static inline std::vector<int> s_buttons;
  static inline std::vector<std::wstring> s_texts;
  static inline std::vector<std::wstring> s_titles;
  static inline HWND s_box = nullptr;
  static inline HWND s_answered = nullptr;
};

// A frame with an MDI client, made once: course windows are its children, as
// in the program. (Top-level windows would also do, but hiding an active one
// costs Wine two seconds without a window manager.)
inline HWND& TestMdiClientWindow() {
  static HWND client = nullptr;
  return client;
}
inline LRESULT CALLBACK TestFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(window, TestMdiClientWindow(), message, wParam, lParam);
}
inline HWND TestMdiClient() {
  static const HWND client = [] {
    HWND& clientWindow = TestMdiClientWindow();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = TestFrameProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"CourseWindowTestFrame";
    RegisterClassW(&windowClass);
    const HWND frame = CreateWindowExW(0, windowClass.lpszClassName, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE |
                                       WS_CLIPCHILDREN, 0, 0, 1000, 800, nullptr, nullptr, windowClass.hInstance,
                                       nullptr);
    CLIENTCREATESTRUCT create = {nullptr, 50000};
    clientWindow = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                   980, 760, frame, nullptr, windowClass.hInstance, &create);
    return clientWindow;
  }();
  return client;
}

class CourseWindowTest : public dialog_test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    CDocWindow::MdiClient = TestMdiClient();
    ClearCurrentTool();
    // Tunnels, numbers and dog paths place without their dialogs first.
    for (int32_t typeId : {340, 190, 90}) SetSettingInt(std::to_wstring(typeId) + L"EditOnCreate", 0);
  }
  void TearDown() override {
    SetModifiers(false, false);
    Discard();
    ClearCurrentTool();
    DialogTest::TearDown();
  }

  // An untitled imperial course under the rule set, shown at fit-all in a
  // window of known size.
  CCourseWindow& Open(int32_t specList = 1, bool metric = false) {
    auto* course = new CCourse(L"", L"");
    Prepare(*course, specList, metric);
    course->ResetChangeCount(true);
    return Show(course);
  }
  CCourseWindow& Show(CCourse* course) {
    window_ = new CCourseWindow(course);
    handle_ = window_->GetHandle();
    SetWindowPos(handle_, nullptr, 0, 0, 900, 700, SWP_NOZORDER);
    PumpMessages();
    return *window_;
  }
  // Destroys the window without its question.
  void Discard() {
    if (handle_ && IsWindow(handle_)) {
      window_->GetCourse().pendingEdit = kNoPendingEdit;
      window_->GetCourse().ResetChangeCount(false);
      SendMessageW(CDocWindow::MdiClient, WM_MDIDESTROY, WPARAM(handle_), 0);
      PumpMessages();
    }
    handle_ = nullptr;
    window_ = nullptr;
  }
  bool IsOpen() const { return handle_ && IsWindow(handle_); }

  CCourse& Course() { return window_->GetCourse(); }
  HWND View() { return static_cast<CPanel*>(window_)->GetWindow(); }
  CPoint Device(CPoint logical) { return window_->GetTransform().ToDevice(logical.x, logical.y); }
  // The course point the view shows at the device point of a logical one.
  CPoint Predicted(CPoint logical) {
    const CPoint device = Device(logical);
    return window_->GetTransform().ToLogical(device.x, device.y);
  }

  void Arm(int32_t tool, bool sticky = false) {
    CShapeToolbar& palette = GetShapeToolbar();
    palette.*Get(CToolField()) = tool;
    palette.*Get(CStickyField()) = sticky;
    MakeForwardingListener(&CCourseWindow::OnToolChanged).Invoke(&palette);
  }

  void Mouse(UINT message, CPoint logical, WPARAM flags) {
    const CPoint device = Device(logical);
    PostMessageW(View(), message, flags, MAKELPARAM(device.x, device.y));
    PumpMessages();
  }
  void Click(CPoint logical, WPARAM flags = 0) {
    Mouse(WM_MOUSEMOVE, logical, flags);
    Mouse(WM_LBUTTONDOWN, logical, flags | MK_LBUTTON);
    Mouse(WM_LBUTTONUP, logical, flags);
  }
  // A press, moves in steps along the line, a release.
  void Drag(CPoint from, CPoint to, WPARAM flags = 0, int steps = 6) {
    Mouse(WM_MOUSEMOVE, from, flags);
    Mouse(WM_LBUTTONDOWN, from, flags | MK_LBUTTON);
    for (int i = 1; i <= steps; ++i)
      Mouse(WM_MOUSEMOVE, CPoint(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps),
            flags | MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to, flags);
  }
  // A press and moves through the points, a release at the last.
  void Stroke(const std::vector<CPoint>& points) {
    Mouse(WM_MOUSEMOVE, points.front(), 0);
    Mouse(WM_LBUTTONDOWN, points.front(), MK_LBUTTON);
    for (size_t i = 1; i < points.size(); ++i) {
      const CPoint a = points[i - 1], b = points[i];
      for (int s = 1; s <= 8; ++s)
        Mouse(WM_MOUSEMOVE, CPoint(a.x + (b.x - a.x) * s / 8, a.y + (b.y - a.y) * s / 8), MK_LBUTTON);
    }
    Mouse(WM_LBUTTONUP, points.back(), 0);
  }
  void Key(WPARAM key, bool ctrl = false, bool shift = false) {
    SetModifiers(ctrl, shift);
    PostMessageW(View(), WM_KEYDOWN, key, 1);
    PumpMessages();
    PostMessageW(View(), WM_KEYUP, key, LPARAM(0xC0000001));
    PumpMessages();
    SetModifiers(false, false);
  }
  void Char(wchar_t character) {
    PostMessageW(View(), WM_CHAR, WPARAM(character), 1);
    PumpMessages();
  }

  // Places one shape with the tool by a click.
  CShape* Place(int32_t tool, CPoint at) {
    Arm(tool);
    Click(at);
    return Newest();
  }
  CShape* Newest() {
    CShape* newest = nullptr;
    for (CShape* shape : Course().shapes)
      if (!newest || shape->serial > newest->serial) newest = shape;
    return newest;
  }
  std::vector<CShape*> OfType(int32_t typeId) {
    std::vector<CShape*> found;
    for (CShape* shape : Course().shapes)
      if (shape->type && shape->type->typeId == typeId) found.push_back(shape);
    return found;
  }
  std::string Text() {
    std::ostringstream out;
    Course().WriteCourseText(out, false);
    return out.str();
  }

  CCourseWindow* window_ = nullptr;
  HWND handle_ = nullptr;
};

}  // namespace course_window_test
