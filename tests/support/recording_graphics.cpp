/*
 * Turns the drawing calls a CGraphics back-end receives into lines of text in calls, in the order
 * they arrive. The overrides pass a name and their numbers to Record, which joins them with
 * spaces. DeviceEndPath also saves the pen and fill state in endStates, one entry for each "end"
 * line.
 */
#include "tests/support/recording_graphics.h"

#include <cstdio>

void CRecordingGraphics::Record(const std::string& name, std::initializer_list<int64_t> values) {
  std::string line = name;
  for (int64_t v : values) line += " " + std::to_string(v);
  calls.push_back(line);
}

void CRecordingGraphics::SetDeviceBounds(const CRect& bounds) {
  Record("bounds", {bounds.left, bounds.top, bounds.right, bounds.bottom});
  // The base class gets the bounds as well, after the line is recorded.
  CGraphics::SetDeviceBounds(bounds);
}

void CRecordingGraphics::Flush() { Record("flush", {}); }

void CRecordingGraphics::ApplyClip(const CRect& clip) {
  Record("clip", {clip.left, clip.top, clip.right, clip.bottom});
}

void CRecordingGraphics::DeviceBeginPath(bool stroke, bool fill) {
  Record("begin", {stroke, fill});
}

void CRecordingGraphics::DeviceMoveTo(int32_t x, int32_t y) { Record("move", {x, y}); }

void CRecordingGraphics::DeviceLineTo(int32_t x, int32_t y) { Record("line", {x, y}); }

bool CRecordingGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  // When curves are off, no "curve" line is written; the base class handles the curve and its
  // answer is returned.
  if (!drawsCurves) return CGraphics::DeviceCurveTo(curve, moveFirst);
  Record("curve", {moveFirst, curve.P0.x, curve.P0.y, curve.P1.x, curve.P1.y, curve.P2.x,
                   curve.P2.y, curve.P3.x, curve.P3.y});
  return true;
}

void CRecordingGraphics::DeviceCloseFigure() { Record("close", {}); }

void CRecordingGraphics::DeviceEndPath() {
  Record("end", {});
  // The state is read here because a back-end paints at the end of a path, and it may change
  // before the test looks.
  endStates.push_back(std::to_string(IsStroking()) + " " + std::to_string(IsFilling()) + " " +
                      std::to_string(fillMode) + " " + std::to_string(fillColor.red) + " " +
                      std::to_string(fillColor.green) + " " + std::to_string(fillColor.blue));
}

void CRecordingGraphics::DeviceRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Record("band", {x1, y1, x2, y2});
}

void CRecordingGraphics::DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                                        int32_t baselineY, int32_t deviceSize,
                                        const int32_t* advances) {
  std::string name = "text ";
  for (wchar_t c : text) {
    // Masking to 16 bits keeps the escape at four hex digits, so it fits the buffer: six
    // characters and the terminator.
    unsigned unit = unsigned(c) & 0xFFFF;
    if (unit >= 32 && unit < 127) {
      name += char(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", unit);
      name += escaped;
    }
  }
  Record(name, {box.left, box.top, box.right, box.bottom, x, baselineY, deviceSize});
  // The advances are added to the line Record has just pushed. The caller must supply one for each
  // unit of the text.
  for (size_t i = 0; i < text.size(); ++i) calls.back() += " " + std::to_string(advances[i]);
}
