#include "toolkit/gui_metrics.h"

namespace {
LRESULT CALLBACK TimerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam) {
    auto* timer = reinterpret_cast<CTimer*>(wParam);
    if (!timer->IsRepeating()) KillTimer(window, wParam);
    timer->Fire();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND GetTimerWindow() {
  static HWND window = [] {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = TimerWndProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CTimer";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"CTimer", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }();
  return window;
}
}  // namespace

int32_t GetScreenDpi() {
  static const int32_t dpi = [] {
    HDC screen = GetDC(nullptr);
    const int32_t value = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return value;
  }();
  return dpi;
}

void CTimer::Start() { SetTimer(GetTimerWindow(), reinterpret_cast<UINT_PTR>(this), UINT(m_interval), nullptr); }

void CTimer::Stop() { KillTimer(GetTimerWindow(), reinterpret_cast<UINT_PTR>(this)); }

const CCursor* GetArrowCursor() {
  static const CCursor arrow(LoadCursorW(nullptr, IDC_ARROW));
  return &arrow;
}
