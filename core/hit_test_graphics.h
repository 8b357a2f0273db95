#pragma once
#include <cstdint>
#include <string>

#include "core/graphics.h"

// Answers whether anything drawn comes within a tolerance of a device point,
// for selection by mouse. The clip is the tolerance square, so stroke paths
// are culled down to the segments near the point; fill paths are never
// culled and are hit from inside through an even-odd crossing count.
class CHitTestGraphics final : public CGraphics {
 public:
  CHitTestGraphics(int32_t x, int32_t y, int32_t tolerance);
  void SetPoint(int32_t x, int32_t y);
  void SetTolerance(int32_t tolerance);
  void ResetHit();

  // Something came within the tolerance. Read by the owner after drawing.
  bool hit = false;

 protected:
  // Dashed strokes are hit as solid lines.
  bool IgnoresDashing() override { return true; }
  void DeviceBeginPath(bool stroke, bool fill) override;
  void DeviceMoveTo(int32_t x, int32_t y) override;
  void DeviceLineTo(int32_t x, int32_t y) override;
  bool DeviceCurveTo(const CBezier& curve, bool moveFirst) override;
  void DeviceCloseFigure() override;
  void DeviceEndPath() override;
  // Text is hit by its whole line box.
  void DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x, int32_t baselineY,
                      int32_t deviceSize, const int32_t* advances) override;

 private:
  void ClipToSquare();

  int32_t m_x;
  int32_t m_y;
  int32_t m_tolerance;
  // Even-odd count of path edges crossing the ray from the point towards +x.
  bool m_parity = false;
  int32_t m_lastX = 0;
  int32_t m_lastY = 0;
  int32_t m_figureStartX = 0;
  int32_t m_figureStartY = 0;
};
