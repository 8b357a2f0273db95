#pragma once
#include <windows.h>

// The screen's device context for as long as a measurement or a conversion
// takes.
class CScreenDC {
 public:
  CScreenDC() : m_dc(GetDC(nullptr)) {}
  ~CScreenDC() { ReleaseDC(nullptr, m_dc); }
  CScreenDC(const CScreenDC&) = delete;
  CScreenDC& operator=(const CScreenDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
};
