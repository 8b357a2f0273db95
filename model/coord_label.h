#pragma once
#include <cstdint>
#include <string>

#include "core/geometry.h"

class CCourse;
class CGraphics;

// The origin and directions from which grid numbers and coordinates are
// measured.
struct CCoordAxes {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t dx = 1;
  int32_t dy = 1;

  // Origin 0 is the left or top edge, 1 the centre, 2 the right or bottom
  // edge; y grows upwards unless measured from the top. Other values count
  // as 0 for x and 2 for y.
  void Set(int32_t width, int32_t height, int32_t originX, int32_t originY);
};

// "|" where the decimal separator is a comma, else ", ".
std::wstring GetCoordSeparator();

// The label of one coordinate point: its two coordinates in parentheses,
// placed in free space near the point and joined to it by a leader arrow.
class CCoordLabel {
 public:
  CCoordLabel(int32_t x, int32_t y);

  void MoveTo(int32_t x, int32_t y, bool firstPass);
  // Position and target grown by 1200: what to repaint and to cull.
  CRect GetBounds() const;
  void DrawLeader(CGraphics& graphics) const;
  void DrawText(CGraphics& graphics, const CCourse& course) const;
  std::wstring GetText(const CCourse& course) const;

  CPoint target;
  CPoint position;
  // Squared distances, which do not fit 32 bits on a large course.
  int64_t lastChange = 0;
  // -1 = none yet.
  int64_t smoothedChange = -1;
  bool moved = false;
  int32_t baseDistance = 0;
};
