#pragma once
#include <cstdint>
#include <string>

#include "core/graphics.h"

// Measures what a drawing would cover, in device units, without drawing it:
// shape bounds, the course extent and label placement run the ordinary drawing
// code through this surface, so what is repainted matches what is drawn.
class CBoundsGraphics final : public CGraphics {
 public:
  CBoundsGraphics() { SetMeasuresOnly(); }
  // Forgets everything measured so far.
  void Reset();

  // Union of every path and text box measured; zeros when nothing. Read by
  // the owner after drawing.
  CRect extent;

 protected:
  // Dashed strokes cover what the solid stroke covers.
  bool IgnoresDashing() override { return true; }
  void DeviceBeginPath(bool stroke, bool fill) override;
  void DeviceMoveTo(int32_t x, int32_t y) override;
  void DeviceLineTo(int32_t x, int32_t y) override;
  // The control polygon's box, which contains the curve.
  bool DeviceCurveTo(const CBezier& curve, bool moveFirst) override;
  void DeviceCloseFigure() override {}
  void DeviceEndPath() override;
  void DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x, int32_t baselineY,
                      int32_t deviceSize, const int32_t* advances) override;
};
