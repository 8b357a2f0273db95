/*
 * Checks the box that CBoundsGraphics gathers in extent while drawing calls are made on it. Each
 * table case draws through the CGraphics interface on a fresh object, and the resulting extent is
 * compared with exact numbers. The extent grows over successive paths and text until Reset, which
 * has its own test.
 */
#include "core/bounds_graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Case {
  const char* what;
  std::function<void(CGraphics&)> draw;
  CRect extent;
};

// Wraps figures in a complete path. The pen width is set before the path begins, and everything is
// captured by value because the returned function runs after this call has ended.
std::function<void(CGraphics&)> Path(bool stroke, bool fill, int32_t penWidth,
                                     std::function<void(CGraphics&)> figures) {
  return [=](CGraphics& g) {
    g.SetPenWidth(penWidth);
    g.BeginPath(stroke, fill);
    figures(g);
    g.EndPath();
  };
}

TEST(BoundsGraphics, MeasuresDevicePointsOfPathsAndText) {
  const auto zeroLine = [](CGraphics& g) {
    g.MoveTo(10, 10);
    g.LineTo(10, 10);
  };
  const auto circle = [](CGraphics& g) { g.AddCircle(1000, 1000, 10); };
  const Case cases[] = {
      {"a filled zero-length line is empty", Path(false, true, 2, zeroLine), CRect()},
      {"stroked with pen 2 it is 4 by 4", Path(true, false, 2, zeroLine), CRect(8, 8, 12, 12)},
      // The curve-first start must not extend a box that holds nothing yet.
      {"a filled circle far from the origin", Path(false, true, 0, circle),
       CRect(990, 987, 1010, 1013)},
      {"the stroke adds the full pen on every side", Path(true, true, 3, circle),
       CRect(987, 984, 1013, 1016)},
      {"a circle in a stroke path",
       [](CGraphics& g) {
         // No pen width is set here, and the expected box shows that the initial pen adds one unit
         // on each side.
         g.BeginStrokePath();
         g.AddCircle(1000, 1000, 10);
         g.EndPath();
       },
       CRect(989, 986, 1011, 1014)},
      {"a path begun by AddBezier",
       Path(false, true, 0,
            [](CGraphics& g) {
              // The control points count, not just the curve: at its middle the curve reaches only
              // x = (500 + 3 * 600 + 3 * 600 + 500) / 8 = 575, yet the box extends to 600.
              g.AddBezier(CBezier({500, 500}, {600, 500}, {600, 600}, {500, 600}));
            }),
       CRect(500, 500, 600, 600)},
      {"dashes are measured as the solid line",
       [](CGraphics& g) {
         g.dashStyle = 1;
         g.BeginStrokePath();
         g.MoveTo(0, 0);
         g.LineTo(9, 0);
         g.EndPath();
       },
       CRect(-1, -1, 10, 1)},
      {"the union of two paths",
       [](CGraphics& g) {
         g.BeginPath(false, true);
         g.AddRectangle(CRect(0, 0, 10, 10));
         g.EndPath();
         g.BeginPath(false, true);
         g.AddRectangle(CRect(100, 200, 110, 210));
         g.EndPath();
       },
       CRect(0, 0, 110, 210)},
      {"text adds its line box",
       [](CGraphics& g) {
         g.font = CTextFont(100, false);
         g.DrawText(L"iiii", 50, 60);
       },
       CRect(50, 60, 138, 172)},
      {"in device units",
       [](CGraphics& g) {
         // The box is taken after the transform: 0 becomes 5, and 10 becomes 10 * 2 + 5 = 25.
         g.SetViewTransform(CViewTransform({5, 5}, {0, 0}, 2, 1));
         g.BeginPath(false, true);
         g.AddRectangle(CRect(0, 0, 10, 10));
         g.EndPath();
       },
       CRect(5, 5, 25, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, since extent, pen, font and transform would otherwise carry
    // over.
    CBoundsGraphics g;
    c.draw(g);
    EXPECT_EQ(g.extent, c.extent);
  }
}

// Without the reset the result would be the union, (0, 0, 110, 110). The same would come out if
// Reset left the origin behind as a measured point.
TEST(BoundsGraphics, ResetForgetsTheExtent) {
  CBoundsGraphics g;
  g.BeginPath(false, true);
  g.AddRectangle(CRect(0, 0, 10, 10));
  g.EndPath();
  g.Reset();
  g.BeginPath(false, true);
  g.AddRectangle(CRect(100, 100, 110, 110));
  g.EndPath();
  EXPECT_EQ(g.extent, CRect(100, 100, 110, 110));
}

}  // namespace
