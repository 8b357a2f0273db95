#pragma once
#include <windows.h>

#include <cstdint>

#include "core/event_listener.h"

// Periodic or one-shot ticks delivered through a listener. Every timer runs
// on the one hidden timer window, with the timer's own address as its id, so
// no object needs a window of its own to be woken.
class CTimer {
 public:
  CTimer(int32_t intervalMs, bool repeating) : m_interval(intervalMs), m_repeating(repeating) {}
  ~CTimer();
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  // Starting a running timer starts its interval again.
  void Start();
  void Stop();
  void SetListener(CEventListener<CTimer*> listener) { m_listener = listener; }

  int32_t GetInterval() const { return m_interval; }
  void SetInterval(int32_t intervalMs) { m_interval = intervalMs; }
  bool IsRepeating() const { return m_repeating; }

 private:
  friend LRESULT CALLBACK TimerWndProc(HWND, UINT, WPARAM, LPARAM);

  int32_t m_interval;
  bool m_repeating;
  CEventListener<CTimer*> m_listener;
};

// The hidden window of class "CTimer" that carries every timer; made on
// first use and never shown.
HWND GetTimerWindow();
