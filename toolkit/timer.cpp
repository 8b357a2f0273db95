/*
 * Turns WM_TIMER messages of one shared hidden window into listener calls. The timer's address is
 * its id, so the window procedure casts wParam straight back to the object, whose destructor stops
 * the timer.
 */
#include "toolkit/timer.h"

LRESULT CALLBACK TimerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  CTimer* timer = reinterpret_cast<CTimer*>(wParam);
  // A one-shot timer is stopped before its listener runs, so a Start made inside the listener
  // stays in force.
  if (!timer->m_repeating) timer->Stop();
  // The listener may start, stop or even destroy this timer, so nothing of
  // it is touched after the call.
  const CEventListener<CTimer*> listener = timer->m_listener;
  listener.Invoke(timer);
  return 0;
}

HWND GetTimerWindow() {
  static const HWND window = [] {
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

CTimer::~CTimer() { Stop(); }

void CTimer::Start() { SetTimer(GetTimerWindow(), reinterpret_cast<UINT_PTR>(this), UINT(m_interval), nullptr); }

void CTimer::Stop() { KillTimer(GetTimerWindow(), reinterpret_cast<UINT_PTR>(this)); }
