/*
 * Checks hit testing done by drawing: a CHitTestGraphics is given a point and a tolerance, shapes
 * are drawn on it as on any other surface, and its hit flag tells whether something came close
 * enough. Filled shapes count inside, strokes only near their lines. The clip is the square around
 * the point, so strokes farther away are culled before any geometry is tested. The flag gathers
 * over all drawing on a surface, so the table-driven tests use a new one for each case.
 */
#include "core/hit_test_graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Draw = std::function<void(CGraphics&)>;

// point and tolerance are in device units, which equal the drawing's units here because no case
// sets a view.
struct Case {
  const char* what;
  CPoint point;
  int32_t tolerance;
  Draw draw;
  bool hit;
};

void ExpectHits(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHitTestGraphics g(c.point.x, c.point.y, c.tolerance);
    c.draw(g);
    EXPECT_EQ(g.hit, c.hit);
  }
}

// A path of one figure through the points; a fill path closes it.
Draw Polygon(bool stroke, bool fill, int32_t penWidth, std::vector<CPoint> points) {
  return [=](CGraphics& g) {
    g.SetPenWidth(penWidth);
    if (fill) {
      g.BeginPath(stroke, fill);
    } else {
      g.BeginStrokePath();
    }
    g.MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) g.LineTo(points[i].x, points[i].y);
    g.EndPath();
  };
}

// BeginPath closes the figure even when it only strokes, so the left side exists here. The same
// rectangle in a BeginStrokePath path lacks it.
Draw Rectangle(bool stroke, bool fill) {
  return [=](CGraphics& g) {
    g.BeginPath(stroke, fill);
    g.AddRectangle(CRect(0, 0, 1000, 1000));
    g.EndPath();
  };
}

TEST(HitTestGraphics, FillsAreHitInsideStrokesNearTheirEdges) {
  ExpectHits({
      {"filled rectangle at its centre", {500, 500}, 2, Rectangle(false, true), true},
      {"filled rectangle outside", {1500, 500}, 2, Rectangle(false, true), false},
      {"stroked rectangle at its centre", {500, 500}, 2, Rectangle(true, false), false},
      {"stroked rectangle near its left edge", {2, 500}, 2, Rectangle(true, false), true},
      {"stroke-only rectangle near its missing left side",
       {1, 500},
       2,
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.AddRectangle(CRect(0, 0, 1000, 1000));
         g.EndPath();
       },
       false},
      {"circle outline",
       {100, 0},
       2,
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.AddCircle(0, 0, 100);
         g.EndPath();
       },
       true},
      {"inside a circle outline",
       {0, 0},
       2,
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.AddCircle(0, 0, 100);
         g.EndPath();
       },
       false},
      {"inside a filled circle",
       {0, 0},
       2,
       [](CGraphics& g) {
         g.BeginPath(false, true);
         g.AddCircle(0, 0, 100);
         g.EndPath();
       },
       true},
      // Edges of about 64000 device units: the intercepts need 64 bits.
      {"inside a course-sized triangle",
       {0, 0},
       2,
       Polygon(false, true, 0, {{-32000, -32000}, {32000, -31000}, {0, 32000}}),
       true},
      {"outside a course-sized triangle",
       {-30000, 30000},
       2,
       Polygon(false, true, 0, {{-32000, -32000}, {32000, -31000}, {0, 32000}}),
       false},
  });
}

TEST(HitTestGraphics, SegmentTestWidensByHalfThePen) {
  // The line runs from -10 to 10 at the given height, so both ends lie far from the point and only
  // the crossing right above it can hit. With pen 3 the limit falls between 4 and 5, with pen 1
  // already below 3.
  const auto above = [](int32_t height, int32_t pen) {
    return Polygon(true, false, pen, {{-10, -height}, {10, -height}});
  };
  ExpectHits({
      {"3 above, tolerance 2, pen 3", {0, 0}, 2, above(3, 3), true},
      {"4 above: the crossing is closed at g", {0, 0}, 2, above(4, 3), true},
      {"5 above is culled", {0, 0}, 2, above(5, 3), false},
      {"3 above with pen 1 is culled", {0, 0}, 2, above(3, 1), false},
  });
}

TEST(HitTestGraphics, EndPointSquareIsHalfOpenCrossingsAreClosed) {
  // Fill paths are never culled and add nothing to the tolerance; the figure
  // close runs back along the same segment.
  const auto segment = [](CPoint a, CPoint b) { return Polygon(false, true, 0, {a, b}); };
  // g is 2 here. The end point cases use segments that never cross the row or column of the test
  // point, so the half-open square alone decides. For the corner, the line x + y = -5 meets both
  // axes 5 units away but passes (-2.5, -2.5), which is still near enough; x + y = -7 is not.
  ExpectHits({
      {"end point at -g", {0, 0}, 2, segment({-2, -2}, {-2, -10}), true},
      {"end point at +g in x", {0, 0}, 2, segment({2, -2}, {2, -10}), false},
      {"end point at +g in y", {0, 0}, 2, segment({-2, 2}, {-10, 2}), false},
      {"column crossing at +g", {0, 0}, 2, segment({-10, 2}, {10, 2}), true},
      {"column crossing at -g", {0, 0}, 2, segment({-10, -2}, {10, -2}), true},
      {"column crossing beyond g", {0, 0}, 2, segment({-10, 3}, {10, 3}), false},
      {"row crossing at +g", {0, 0}, 2, segment({2, -10}, {2, 10}), true},
      {"row crossing beyond g", {0, 0}, 2, segment({3, -10}, {3, 10}), false},
      // Both crossings outside the square, but between them close by.
      {"passing the corner", {0, 0}, 2, segment({-6, 1}, {1, -6}), true},
      {"passing the corner farther out", {0, 0}, 2, segment({-8, 1}, {1, -8}), false},
      {"relative to the test point", {1000, -500}, 2, segment({990, -498}, {1010, -498}), true},
  });
}

TEST(HitTestGraphics, EdgesOnTheTestRowDoNotCount) {
  // The ray runs towards +x. In the first figure both upright edges reach the test row from the
  // same side, so they must add an even number of crossings. In the second they reach it from
  // opposite sides, and exactly one may count.
  ExpectHits({
      {"outside, with an edge along the ray",
       {0, 0},
       2,
       Polygon(false, true, 0, {{5, 0}, {20, 0}, {20, -10}, {5, -10}}),
       false},
      {"inside, with an edge along the ray",
       {0, 0},
       2,
       Polygon(false, true, 0, {{-20, -10}, {20, -10}, {20, 0}, {10, 0}, {10, 10}, {-20, 10}}),
       true},
  });
}

TEST(HitTestGraphics, TextAndDashesAreHitWhole) {
  const auto text = [](CGraphics& g) {
    g.font = CTextFont(100, false);
    g.DrawText(L"iiii", 0, 0);
  };
  const auto dashed = [](CGraphics& g) {
    g.dashStyle = 1;
    g.BeginStrokePath();
    g.MoveTo(0, 0);
    g.LineTo(30, 0);
    g.EndPath();
  };
  // Four letters of 22 units make a box 88 wide, so 95 is out of reach with tolerance 1. A dash
  // pattern of 6 on and 6 off would leave x = 9 in a gap; the hit shows that the line is tested
  // undashed.
  ExpectHits({
      {"inside the text's line box", {80, 100}, 1, text, true},
      {"beside the text's line box", {95, 100}, 1, text, false},
      {"in a gap of a dashed line", {9, 0}, 1, dashed, true},
  });
}

TEST(HitTestGraphics, ReusedForAnotherPoint) {
  CHitTestGraphics g(5000, 5000, 2);
  const auto draw = [&g] {
    g.BeginPath(false, true);
    g.AddRectangle(CRect(0, 0, 100, 100));
    g.EndPath();
  };
  draw();
  EXPECT_FALSE(g.hit);
  g.SetPoint(50, 50);
  draw();
  EXPECT_TRUE(g.hit);
  // Cleared first, so that the hit checked below can only come from the next drawing.
  g.ResetHit();
  g.SetPoint(150, 50);
  // The rectangle's right side at x = 100 is 50 units from the new point, so it is within 60.
  // Point and tolerance together give the clip: 150 - 60 = 90 to 150 + 60 = 210 across, -10 to 110
  // down.
  g.SetTolerance(60);
  draw();
  EXPECT_TRUE(g.hit);
  EXPECT_EQ(g.GetClip(), CRect(90, -10, 210, 110));
}

}  // namespace
