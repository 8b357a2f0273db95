#pragma once
#include <windows.h>

#include <cstdint>

#include "core/geometry.h"

class CControlWindow;

// What an element of a layout asks for, in pixels; a maximum of 0 is
// unbounded.
class CSizeConstraint {
 public:
  virtual ~CSizeConstraint() = default;

  // Minimum, preferred and maximum of one side; the side stretches when it
  // prefers no size.
  void SetWidths(int32_t minimum, int32_t preferred, int32_t maximum);
  void SetHeights(int32_t minimum, int32_t preferred, int32_t maximum);
  // The size the element takes in an area.
  CPoint Clamp(int32_t width, int32_t height, bool grow) const;

  int32_t minWidth = 0;
  int32_t prefWidth = 0;
  int32_t maxWidth = 0;
  int32_t widthStretch = 0;
  int32_t minHeight = 0;
  int32_t prefHeight = 0;
  int32_t maxHeight = 0;
  int32_t heightStretch = 0;
};

// The base of every control: a layout rectangle and the child window.
class CControl : public CSizeConstraint {
 public:
  virtual void Measure(int32_t width, int32_t height) {
    (void)width, (void)height;
    ComputeSize();
  }
  virtual void ComputeSize() {}
  virtual bool IsSizeDependent() const { return false; }
  virtual void SetRect(const CRect& rect);
  virtual void RegisterMnemonics(CControlWindow& window) { (void)window; }
  virtual void Create(CControlWindow& window) = 0;
  virtual void ApplyRect();
  virtual void OnCommand(int32_t code, HWND child) { (void)code, (void)child; }
  virtual void OnNotify(NMHDR* header) { (void)header; }

  HWND GetWindow() const { return m_window; }
  const CRect& GetRect() const { return m_rect; }

 protected:
  CRect m_rect;
  HWND m_window = nullptr;
};
