/*
 * Checks the arithmetic that fits a frame rectangle into a work area and turns a placement
 * rectangle into screen coordinates. Both functions get plain numbers, so no window is needed.
 */
#include "app/frame_geometry.h"

#include <gtest/gtest.h>

namespace {

// Rectangles are compared as text such as "10,10-1014,758", which makes a failure readable.
std::string Show(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(FrameGeometry, ClampsSizeFirstThenPosition) {
  const CRect screen(0, 0, 1024, 768);
  // A task bar on the left and one at the top.
  const CRect leftBar(60, 0, 1024, 768);
  const CRect topBar(0, 40, 1024, 768);
  struct {
    const char* what;
    CRect work;
    int32_t left, top, width, height;
    CRect want;
  } cases[] = {
      {"first run", screen, 10, 10, 1004, 748, CRect(10, 10, 1014, 758)},
      {"first run beside a left task bar", leftBar, 10, 10, 944, 748, CRect(60, 10, 1004, 758)},
      {"first run below a top task bar", topBar, 10, 10, 1004, 708, CRect(10, 40, 1014, 748)},
      {"wider than the work area shrinks", screen, 0, 0, 5000, 300, CRect(0, 0, 1024, 300)},
      {"too narrow grows to 250", screen, 5, 5, 100, 300, CRect(5, 5, 255, 305)},
      {"too low grows to 100", screen, 5, 5, 300, 50, CRect(5, 5, 305, 105)},
      {"sticking out right meets the right edge", screen, 5000, 10, 100, 50, CRect(774, 10, 1024, 110)},
      {"sticking out below meets the bottom", screen, 10, 900, 300, 200, CRect(10, 568, 310, 768)},
      {"left of the work area", leftBar, -300, 10, 300, 200, CRect(60, 10, 360, 210)},
      {"a work area narrower than the minimum", CRect(0, 0, 200, 80), 10, 10, 100, 50, CRect(0, 0, 250, 100)},
  };
  // In the right-edge case the width 100 first grows to 250, then left becomes 1024 - 250 = 774.
  // Moving first would give 924 and let the grown frame end at 1174. If the minimum does not fit,
  // the left and top edges win.
  for (const auto& c : cases)
    EXPECT_EQ(Show(ClampFrameRect(c.work, c.left, c.top, c.width, c.height)), Show(c.want)) << c.what;
}

TEST(FrameGeometry, PlacementIsRelativeToTheWorkArea) {
  // The work area's corner is added to both points: 400 + 60 = 460 and 300 + 40 = 340.
  EXPECT_EQ(Show(PlacementToScreen(CRect(0, 0, 400, 300), CRect(60, 40, 1024, 768))), Show(CRect(60, 40, 460, 340)));
  EXPECT_EQ(Show(PlacementToScreen(CRect(10, 20, 30, 40), CRect(0, 0, 1024, 768))), Show(CRect(10, 20, 30, 40)));
}

}  // namespace
