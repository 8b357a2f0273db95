#include "core/hit_test_graphics.h"

CHitTestGraphics::CHitTestGraphics(int32_t x, int32_t y, int32_t tolerance)
    : m_x(x), m_y(y), m_tolerance(tolerance) {
  ClipToSquare();
}

void CHitTestGraphics::ClipToSquare() {
  SetClip(CRect(m_x - m_tolerance, m_y - m_tolerance, m_x + m_tolerance, m_y + m_tolerance));
}

void CHitTestGraphics::SetPoint(int32_t x, int32_t y) {
  m_x = x;
  m_y = y;
  ClipToSquare();
}

void CHitTestGraphics::SetTolerance(int32_t tolerance) {
  m_tolerance = tolerance;
  ClipToSquare();
}

void CHitTestGraphics::ResetHit() {
  hit = false;
  m_parity = false;
  m_lastX = 0;
  m_lastY = 0;
}

void CHitTestGraphics::DeviceBeginPath(bool stroke, bool fill) {
  (void)stroke, (void)fill;
  m_parity = false;
}

void CHitTestGraphics::DeviceMoveTo(int32_t x, int32_t y) {
  m_figureStartX = x;
  m_figureStartY = y;
  m_lastX = x;
  m_lastY = y;
}

// Relative to the test point, in 64 bits: fill paths are never culled, so
// long far-away edges reach this test and their intercepts need the room.
void CHitTestGraphics::DeviceLineTo(int32_t x, int32_t y) {
  const int64_t sx = int64_t{m_lastX} - m_x;
  const int64_t sy = int64_t{m_lastY} - m_y;
  const int64_t ex = int64_t{x} - m_x;
  const int64_t ey = int64_t{y} - m_y;
  m_lastX = x;
  m_lastY = y;
  if (hit) return;

  const int64_t g = m_tolerance + (IsStroking() ? (GetDevicePenWidth() + 1) / 2 : 0);
  // End points count in the half-open square, the crossings in the closed one.
  const auto inSquare = [g](int64_t px, int64_t py) {
    return -g <= px && px < g && -g <= py && py < g;
  };
  if (inSquare(sx, sy) || inSquare(ex, ey)) {
    hit = true;
    return;
  }
  const int64_t dx = ex - sx;
  const int64_t dy = ey - sy;
  const bool crossesColumn = (sx < 0) != (ex < 0);
  int64_t l = 0;
  if (crossesColumn) {
    l = ((sy + 32766) * dx - sx * dy + dx / 2) / dx - 32766;
    if (-g <= l && l <= g) {
      hit = true;
      return;
    }
  }
  if ((sy < 0) != (ey < 0)) {
    const int64_t m = ((sx + 32766) * dy - sy * dx + dy / 2) / dy - 32766;
    if (-g <= m && m <= g) {
      hit = true;
      return;
    }
    if (m > 0) m_parity = !m_parity;
    // Crossing both axes outside the square, the segment can still pass the
    // corner close to the point, between the two crossings.
    if (crossesColumn && inSquare(m / 2, l / 2)) hit = true;
  }
}

bool CHitTestGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  if (hit) return true;
  return CGraphics::DeviceCurveTo(curve, moveFirst);
}

void CHitTestGraphics::DeviceCloseFigure() { DeviceLineTo(m_figureStartX, m_figureStartY); }

void CHitTestGraphics::DeviceEndPath() {
  if (IsFilling() && m_parity) hit = true;
}

void CHitTestGraphics::DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                                      int32_t baselineY, int32_t deviceSize,
                                      const int32_t* advances) {
  (void)text, (void)x, (void)baselineY, (void)deviceSize, (void)advances;
  CRect overlap;
  if (overlap.Intersect(box, GetClip())) hit = true;
}
