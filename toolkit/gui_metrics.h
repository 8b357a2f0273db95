#pragma once
#include <windows.h>

#include <cstdint>

#include "core/event_listener.h"

// The screen's pixels per inch (LOGPIXELSX), read once.
int32_t GetScreenDpi();

// Periodic or one-shot ticks through a listener, on one hidden window.
class CTimer {
 public:
  CTimer(int32_t interval, bool repeating) : m_interval(interval), m_repeating(repeating) {}
  ~CTimer() { Stop(); }
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  void Start();
  void Stop();
  void SetListener(CEventListener<CTimer*> listener) { m_listener = listener; }
  bool IsRepeating() const { return m_repeating; }
  void Fire() { m_listener.Invoke(this); }

 private:
  int32_t m_interval;
  bool m_repeating;
  CEventListener<CTimer*> m_listener;
};

// A cursor handle; stock cursors are not owned.
class CCursor {
 public:
  explicit CCursor(HCURSOR handle) : m_handle(handle) {}
  void Set() const { SetCursor(m_handle); }
  HCURSOR GetHandle() const { return m_handle; }

 private:
  HCURSOR m_handle;
};

const CCursor* GetArrowCursor();
