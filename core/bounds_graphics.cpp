#include "core/bounds_graphics.h"

void CBoundsGraphics::Reset() {
  extent = CRect();
  ForgetPathBox();
}

void CBoundsGraphics::DeviceBeginPath(bool stroke, bool fill) {
  (void)stroke, (void)fill;
  ForgetPathBox();
}

// The drawing code gathers the points itself on this surface; these take
// any that reach the device operations all the same.
void CBoundsGraphics::DeviceMoveTo(int32_t x, int32_t y) { MeasurePoint(x, y); }

void CBoundsGraphics::DeviceLineTo(int32_t x, int32_t y) { MeasurePoint(x, y); }

bool CBoundsGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  return MeasureCurve(curve, moveFirst);
}

void CBoundsGraphics::DeviceEndPath() {
  CRect box;
  if (!TakePathBox(box)) return;
  // The full pen width on every side: miter joins reach beyond half of it.
  if (IsStroking()) {
    const int32_t pen = GetDevicePenWidth();
    box = CRect(box.left - pen, box.top - pen, box.right + pen, box.bottom + pen);
  }
  extent.Union(extent, box);
}

void CBoundsGraphics::DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                                     int32_t baselineY, int32_t deviceSize,
                                     const int32_t* advances) {
  (void)text, (void)x, (void)baselineY, (void)deviceSize, (void)advances;
  extent.Union(extent, box);
}
