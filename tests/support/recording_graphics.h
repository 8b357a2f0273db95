#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/graphics.h"

// A drawing surface that records every device operation as one line of text,
// so tests can compare what the path and text code hands to a back-end with a
// table of expected calls:
//   "bounds l t r b", "flush", "clip l t r b", "begin stroke fill",
//   "move x y", "line x y", "curve move x0 y0 x1 y1 x2 y2 x3 y3", "close",
//   "end", "band x1 y1 x2 y2",
//   "text TEXT l t r b x y size a0 a1 ..." (TEXT: ASCII as is, other units as
//   \uXXXX).
class CRecordingGraphics final : public CGraphics {
 public:
  std::vector<std::string> calls;
  // At each "end": "stroke fill fillMode red green blue", the state a
  // back-end reads when it fills and strokes.
  std::vector<std::string> endStates;
  // Slot 7 records the curve and reports the device at its end, like a
  // back-end that draws curves itself; otherwise the base flattens it.
  bool drawsCurves = false;
  // Answer of slot 3.
  bool ignoresDashing = false;

  void SetDeviceBounds(const CRect& bounds) override;
  void Flush() override;

 protected:
  void ApplyClip(const CRect& clip) override;
  bool IgnoresDashing() override { return ignoresDashing; }
  void DeviceBeginPath(bool stroke, bool fill) override;
  void DeviceMoveTo(int32_t x, int32_t y) override;
  void DeviceLineTo(int32_t x, int32_t y) override;
  bool DeviceCurveTo(const CBezier& curve, bool moveFirst) override;
  void DeviceCloseFigure() override;
  void DeviceEndPath() override;
  void DeviceRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x, int32_t baselineY,
                      int32_t deviceSize, const int32_t* advances) override;

 private:
  void Record(const std::string& name, std::initializer_list<int64_t> values);
};
