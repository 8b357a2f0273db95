#include "core/bounds_graphics.h"

void CBoundsGraphics::Reset() {
  extent = CRect();
  m_pathBoxValid = false;
}

// The first point sets the box, whichever operation brings it: a path that
// starts with a curve must not pull device (0, 0) into its bounds.
void CBoundsGraphics::AddPoint(int32_t x, int32_t y) {
  if (m_pathBoxValid) {
    m_pathBox.Extend(x, y);
  } else {
    m_pathBox = CRect(x, y, x, y);
    m_pathBoxValid = true;
  }
}

void CBoundsGraphics::DeviceBeginPath(bool stroke, bool fill) {
  (void)stroke, (void)fill;
  m_pathBoxValid = false;
}

void CBoundsGraphics::DeviceMoveTo(int32_t x, int32_t y) { AddPoint(x, y); }

void CBoundsGraphics::DeviceLineTo(int32_t x, int32_t y) { AddPoint(x, y); }

bool CBoundsGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  if (moveFirst) AddPoint(curve.P0.x, curve.P0.y);
  AddPoint(curve.P1.x, curve.P1.y);
  AddPoint(curve.P2.x, curve.P2.y);
  AddPoint(curve.P3.x, curve.P3.y);
  return true;
}

void CBoundsGraphics::DeviceEndPath() {
  if (!m_pathBoxValid) return;
  // The full pen width on every side: miter joins reach beyond half of it.
  if (IsStroking()) {
    const int32_t pen = GetDevicePenWidth();
    m_pathBox = CRect(m_pathBox.left - pen, m_pathBox.top - pen, m_pathBox.right + pen,
                      m_pathBox.bottom + pen);
  }
  extent.Union(extent, m_pathBox);
  m_pathBoxValid = false;
}

void CBoundsGraphics::DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                                     int32_t baselineY, int32_t deviceSize,
                                     const int32_t* advances) {
  (void)text, (void)x, (void)baselineY, (void)deviceSize, (void)advances;
  extent.Union(extent, box);
}
