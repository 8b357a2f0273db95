/*
 * Checks the drawing surface by what reaches the device: tests draw on a CRecordingGraphics and
 * compare its list of call strings, or the points, widths and flags it returns, with values worked
 * out by hand. A local point passes through the placement and then the view, and in device units
 * the surface dashes, flattens, culls and closes figures before a call is recorded. Setup such as
 * SetClip is recorded too, so a test either clears the list before drawing or expects those
 * entries. ReferenceTransform computes the matrix a second way, for comparison under random views
 * and placements.
 */
#include "core/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/recording_graphics.h"

namespace {

using Calls = std::vector<std::string>;
using Draw = std::function<void(CGraphics&)>;

// With both origins at zero a point is only multiplied: Scale(7, 2) takes 10 to 35.
CViewTransform Scale(int32_t numerator, int32_t denominator) {
  return CViewTransform(CPoint(0, 0), CPoint(0, 0), numerator, denominator);
}

// x and y say where the local origin lands. A positive angle turns the +x axis towards +y, so
// Placed(100, 0, 90) takes the local point (10, 0) to (100, 10).
CPlacement Placed(int32_t x, int32_t y, int32_t degrees) {
  CAngle angle;
  angle.Set(degrees);
  return CPlacement(x, y, angle);
}

// Splits a recorded call into its name and numbers.
std::vector<int64_t> Numbers(const std::string& call) {
  std::vector<int64_t> values;
  const char* p = call.c_str();
  while (*p && *p != ' ') ++p;
  while (*p) {
    char* end = nullptr;
    const int64_t v = std::strtoll(p, &end, 10);
    // A token that is not a number leaves end at p, and without this break the loop would never
    // advance. A text call must therefore lose its text first: "text Wi 0 0" would give an empty
    // list.
    if (end == p) break;
    values.push_back(v);
    p = end;
  }
  return values;
}

TEST(Graphics, MatrixMapsLocalPointsThroughPlacementAndView) {
  struct Case {
    const char* what;
    CViewTransform view;
    CPlacement placement;
    CPoint local;
    CPoint device;
  };
  // The view takes its device origin first and its logical origin second: the second case gives
  // 100 + (30 - 10) / 2 = 110 and 50 + (40 - 20) / 2 = 60. For the zoomed cases the translation is
  // 65536 * 30000 = 1966080000 in units of 1/16384, and with the bias of ReferenceTransform added
  // it is 2502926336, more than a signed 32-bit number holds.
  const Case cases[] = {
      {"identity", Scale(1, 1), Placed(0, 0, 0), {5, -7}, {5, -7}},
      {"origins and half scale",
       CViewTransform({100, 50}, {10, 20}, 1, 2),
       Placed(0, 0, 0),
       {30, 40},
       {110, 60}},
      {"placement turned 90", Scale(1, 1), Placed(100, 0, 90), {10, 0}, {100, 10}},
      {"placement turned -90", Scale(1, 1), Placed(100, 0, -90), {10, 0}, {100, -10}},
      // Beyond 32 bits in the translation: zoom 4:1 on a 30000-unit course.
      {"zoom 4:1 far out", Scale(4, 1), Placed(30000, 30000, 0), {0, 0}, {120000, 120000}},
      {"zoom 4:1 near the origin",
       Scale(4, 1),
       Placed(30000, 30000, 0),
       {10, -20},
       {120040, 119920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRecordingGraphics g;
    g.SetViewTransform(c.view);
    g.SetPlacement(c.placement);
    EXPECT_EQ(g.TransformPoint(c.local.x, c.local.y), c.device);
  }
}

// The matrix is built from rounded probes; it must still agree with the
// exact rotation and scale to within a device unit or so.
TEST(Graphics, MatrixAgreesWithFloatingPointPlacementAndView) {
  const CViewTransform views[] = {Scale(1, 1), Scale(1, 3), Scale(7, 2), Scale(4, 1),
                                  CViewTransform({300, -200}, {1000, 500}, 16384, 16385)};
  const int32_t angles[] = {0, 30, 90, -45, -135, 180};
  // One maximum is kept over all views, angles and grid points, on both axes, so a failure reports
  // the largest deviation once instead of one line for each bad point.
  double worst = 0;
  for (const CViewTransform& view : views) {
    for (int32_t degrees : angles) {
      CRecordingGraphics g;
      g.SetViewTransform(view);
      g.SetPlacement(Placed(1200, 800, degrees));
      const double radians = degrees * std::acos(-1.0) / 180;
      const double scale = double(view.numerator) / view.denominator;
      for (int32_t x = -1000; x <= 1000; x += 250) {
        for (int32_t y = -1000; y <= 1000; y += 250) {
          // The expected value turns the point about the local origin, adds the placement, and
          // only then subtracts the view's logical origin and scales. The logical origin is in
          // course units, so it has to come off before the multiplication.
          const double lx = 1200 + x * std::cos(radians) - y * std::sin(radians);
          const double ly = 800 + x * std::sin(radians) + y * std::cos(radians);
          const double dx = view.deviceOrigin.x + (lx - view.logicalOrigin.x) * scale;
          const double dy = view.deviceOrigin.y + (ly - view.logicalOrigin.y) * scale;
          const CPoint p = g.TransformPoint(x, y);
          worst = std::max({worst, std::fabs(p.x - dx), std::fabs(p.y - dy)});
        }
      }
    }
  }
  // Rounding the result to whole units alone can cost 0.5. The rest of the allowance is for the
  // rounded matrix entries, whose error grows with the distance from the local origin.
  EXPECT_LE(worst, 1.5);
}

// The matrix as it was built before the view's factor was kept with the
// view: every probe mapped through CViewTransform itself. The surface must
// give bit-identical device points whatever the view, placement and order in
// which they are set.
CPoint ReferenceTransform(const CViewTransform& view, const CPlacement& placement, int32_t x,
                          int32_t y) {
  // k is the whole part of the scale plus one, so a probe of 16384 / k stays at roughly 16384
  // device units or less. At 4:1, k is 5 and the probe 3277, which maps to 13108. Scales below
  // one, and a denominator that is not positive, give k = 1.
  const int32_t k = (view.denominator > 0 ? view.numerator / view.denominator : 0) + 1;
  const int32_t probe = RoundDiv(16384, k);
  const CPoint origin = view.ToDevice(placement.x, placement.y);
  const CPoint xAxis = placement.angle.Rotate(probe, 0, 1);
  const CPoint yAxis = placement.angle.Rotate(0, probe, 1);
  // The ends of both turned axes go through the view as whole points, and the differences from the
  // mapped origin become the matrix columns: ax gives m11 and m21, ay gives m12 and m22.
  const CPoint ax = view.ToDevice(placement.x + xAxis.x, placement.y + xAxis.y);
  const CPoint ay = view.ToDevice(placement.x + yAxis.x, placement.y + yAxis.y);
  // Multiplying by k undoes the shortened probe, so the entries are in units of 1/16384: at 4:1
  // without a turn, 5 * 13108 = 65540, where the exact value is 65536. The operands are widened
  // before the subtraction so that neither it nor the product can overflow 32 bits.
  const int64_t m11 = int64_t{k} * (int64_t{ax.x} - origin.x);
  const int64_t m21 = int64_t{k} * (int64_t{ax.y} - origin.y);
  const int64_t m12 = int64_t{k} * (int64_t{ay.x} - origin.x);
  const int64_t m22 = int64_t{k} * (int64_t{ay.y} - origin.y);
  const int64_t factor = view.GetForwardFactor();
  // The translation comes from the view's factor and not from origin, which is already rounded to
  // a whole device unit. This keeps the fraction until the final division.
  const int64_t tx = int64_t{view.deviceOrigin.x} * 16384 +
                     factor * (int64_t{placement.x} - view.logicalOrigin.x);
  const int64_t ty = int64_t{view.deviceOrigin.y} * 16384 +
                     factor * (int64_t{placement.y} - view.logicalOrigin.y);
  // This is 32766 * 16384 + 8192: the half unit rounds, and the large part keeps the sum positive
  // for device values down to about -32766, because integer division truncates towards zero. A
  // value of -2.75 becomes 32763.75, is cut to 32763 and ends as -3; with the half unit alone it
  // would end as -2.
  const int64_t bias = 536846336;
  return CPoint(static_cast<int32_t>((x * m11 + y * m12 + tx + bias) / 16384 - 32766),
                static_cast<int32_t>((x * m21 + y * m22 + ty + bias) / 16384 - 32766));
}

TEST(Graphics, MatrixMapsExactlyAsTheViewDoes) {
  // A fixed seed makes a failing trial fail again on the next run.
  std::mt19937 random(17);
  // Both ends are included: pick(-179, 180) has 360 possible results. The remainder is taken
  // unsigned, so it cannot be negative before low is added.
  const auto pick = [&random](int32_t low, int32_t high) {
    return low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
  };
  {
    // A surface whose view is never set uses the default one.
    CRecordingGraphics g;
    g.SetPlacement(Placed(1234, -567, 33));
    EXPECT_EQ(g.TransformPoint(321, -77),
              ReferenceTransform(CViewTransform(), Placed(1234, -567, 33), 321, -77));
  }
  for (int32_t trial = 0; trial < 400; ++trial) {
    // The ratios run from 1:40 to 40:1, which covers both k = 1 and large k in ReferenceTransform.
    const CViewTransform view(CPoint(pick(-2000, 2000), pick(-2000, 2000)),
                              CPoint(pick(-5000, 30000), pick(-5000, 30000)), pick(1, 40),
                              pick(1, 40));
    const CPlacement placement = Placed(pick(0, 30000), pick(0, 30000), pick(-179, 180));
    CRecordingGraphics g;
    // Half the surfaces get the placement before the view, half after.
    if (trial % 2 == 0) {
      g.SetViewTransform(view);
      g.SetPlacement(placement);
    } else {
      g.SetPlacement(placement);
      g.SetViewTransform(view);
    }
    for (int32_t point = 0; point < 8; ++point) {
      const int32_t x = pick(-3000, 3000);
      const int32_t y = pick(-3000, 3000);
      SCOPED_TRACE(testing::Message() << "trial " << trial << " point " << x << "," << y);
      // Compared for equality, with no tolerance, since both sides must round in the same way. The
      // assertion ends the test at the first mismatch, and the trace names the trial and the
      // point.
      ASSERT_EQ(g.TransformPoint(x, y), ReferenceTransform(view, placement, x, y));
    }
  }
}

TEST(Graphics, DevicePenWidthIsAtLeastOne) {
  struct Case {
    int32_t numerator, denominator, width, device;
  };
  // A width that scales to less than one is raised to 1, as are zero and negative widths: 4 at
  // 1:10 is 0.4 and gives 1. The fraction of 2.5 is dropped, so 25 at 1:10 gives 2.
  const Case cases[] = {{1, 1, 0, 1},   {1, 1, 5, 5}, {1, 10, 4, 1},
                        {1, 10, 25, 2}, {2, 1, 3, 6}, {1, 1, -3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator << " width " << c.width);
    CRecordingGraphics g;
    g.SetViewTransform(Scale(c.numerator, c.denominator));
    g.SetPenWidth(c.width);
    // The logical width is handed back as it was set, even -3; the minimum applies to the device
    // width alone.
    EXPECT_EQ(g.GetPenWidth(), c.width);
    EXPECT_EQ(g.GetDevicePenWidth(), c.device);
  }
  // A new view recomputes the device width of the pen already set.
  CRecordingGraphics g;
  g.SetPenWidth(10);
  g.SetViewTransform(Scale(1, 2));
  EXPECT_EQ(g.GetDevicePenWidth(), 5);
}

// A drawing and the exact list of calls it must produce, begin and end included.
struct PathCase {
  const char* what;
  Draw draw;
  Calls calls;
};

// Each case gets a surface of its own, so a dash style or placement set by one drawing cannot leak
// into the next. setUp may configure the surface freely, as its calls are not part of the
// expectation.
void ExpectCalls(const PathCase* cases, size_t count,
                 const std::function<void(CRecordingGraphics&)>& setUp) {
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].what);
    CRecordingGraphics g;
    setUp(g);
    // Must come after setUp and before the drawing; otherwise a clip set there would stand at the
    // head of the list.
    g.calls.clear();
    cases[i].draw(g);
    EXPECT_EQ(g.calls, cases[i].calls);
  }
}

// The lambda runs after this function has returned, so it captures everything by copy. points
// needs at least one element, the start; a single one gives a path with a move and no line.
Draw StrokedLines(int32_t dashStyle, int32_t penWidth, std::vector<CPoint> points) {
  return [=](CGraphics& g) {
    g.dashStyle = dashStyle;
    g.SetPenWidth(penWidth);
    g.BeginStrokePath();
    g.MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) g.LineTo(points[i].x, points[i].y);
    g.EndPath();
  };
}

// A dash unit is 6 device units per unit of device pen width, and pen width 0 counts as 1. Style 2
// has dashes of two units and gaps of one, other nonzero styles here one and one. With pen width 2
// and style 1 a line of 48 is on for 0 to 12 and 24 to 36, and the closing gap records nothing.
// The diagonal's first stop is 6/50 of (30, 40), or (3.6, 4.8), recorded as 4 5.
TEST(Graphics, DashesStrokesOnTheDevice) {
  const PathCase cases[] = {
      {"style 1: three dashes of a 30-unit line",
       StrokedLines(1, 0, {{0, 0}, {30, 0}}),
       {"begin 1 0", "move 0 0", "line 6 0", "move 12 0", "line 18 0", "move 24 0", "line 30 0",
        "end"}},
      {"any other style is short dashes",
       StrokedLines(3, 0, {{0, 0}, {30, 0}}),
       {"begin 1 0", "move 0 0", "line 6 0", "move 12 0", "line 18 0", "move 24 0", "line 30 0",
        "end"}},
      {"the next segment continues with a gap",
       StrokedLines(1, 0, {{0, 0}, {30, 0}, {30, 30}}),
       {"begin 1 0", "move 0 0", "line 6 0", "move 12 0", "line 18 0", "move 24 0", "line 30 0",
        "move 30 6", "line 30 12", "move 30 18", "line 30 24", "end"}},
      {"MoveTo restarts the pattern",
       [](CGraphics& g) {
         // Each line of 9 ends 3 units into a gap. If the pattern ran on, the second line would
         // start with the other 3 units of gap instead of a dash.
         g.dashStyle = 1;
         g.BeginStrokePath();
         g.MoveTo(0, 0);
         g.LineTo(9, 0);
         g.MoveTo(0, 10);
         g.LineTo(9, 10);
         g.EndPath();
       },
       {"begin 1 0", "move 0 0", "line 6 0", "move 0 10", "line 6 10", "end"}},
      {"style 2: 12 on, 6 off",
       StrokedLines(2, 0, {{0, 0}, {36, 0}}),
       {"begin 1 0", "move 0 0", "line 12 0", "move 18 0", "line 30 0", "end"}},
      {"style 2 across a corner mid-dash",
       StrokedLines(2, 0, {{0, 0}, {8, 0}, {36, 0}}),
       {"begin 1 0", "move 0 0", "line 8 0", "line 12 0", "move 18 0", "line 30 0", "end"}},
      {"the unit follows the pen width",
       StrokedLines(1, 2, {{0, 0}, {48, 0}}),
       {"begin 1 0", "move 0 0", "line 12 0", "move 24 0", "line 36 0", "end"}},
      // Stops are interpolated from the segment's start; from the moving
      // current point they would drift off the line.
      {"a diagonal of length 50",
       StrokedLines(1, 0, {{0, 0}, {30, 40}}),
       {"begin 1 0", "move 0 0", "line 4 5", "move 7 10", "line 11 14", "move 14 19", "line 18 24",
        "move 22 29", "line 25 34", "move 29 38", "line 30 40", "end"}},
      {"solid style",
       StrokedLines(0, 0, {{0, 0}, {30, 0}}),
       {"begin 1 0", "move 0 0", "line 30 0", "end"}},
      {"a fill-only path is never dashed",
       [](CGraphics& g) {
         // Dash style 1 is set on purpose: the outline of a pure fill has to stay whole, or the
         // filled area would change.
         g.dashStyle = 1;
         g.BeginPath(false, true);
         g.MoveTo(0, 0);
         g.LineTo(30, 0);
         g.EndPath();
       },
       {"begin 0 1", "move 0 0", "line 30 0", "close", "end"}},
      {"a straight dashed curve is dashed by its length",
       [](CGraphics& g) {
         g.dashStyle = 1;
         g.BeginStrokePath();
         g.MoveTo(0, 0);
         g.CurveTo(10, 0, 20, 0, 30, 0);
         g.EndPath();
       },
       {"begin 1 0", "move 0 0", "line 6 0", "move 12 0", "line 18 0", "move 24 0", "line 30 0",
        "end"}},
  };
  // drawsCurves is on so that the last case means something: the device could take the curve as
  // one call, yet dashing has to break it into lines.
  ExpectCalls(cases, std::size(cases), [](CRecordingGraphics& g) { g.drawsCurves = true; });

  CRecordingGraphics solid;
  // A device with this flag gets the undivided line although the dash style is 1.
  solid.ignoresDashing = true;
  StrokedLines(1, 0, {{0, 0}, {30, 0}})(solid);
  EXPECT_EQ(solid.calls, (Calls{"begin 1 0", "move 0 0", "line 30 0", "end"}));
}

TEST(Graphics, StrokePathsCullWhatMissesTheClip) {
  const PathCase cases[] = {
      {"a culled line defers the move to its end",
       StrokedLines(0, 0, {{200, 10}, {300, 10}, {50, 10}}),
       {"begin 1 0", "move 300 10", "line 50 10", "end"}},
      {"a path that closes figures keeps everything",
       [](CGraphics& g) {
         // Such a path gets a closing line and may be filled, so dropping an edge outside the clip
         // would change the shape inside it.
         g.BeginPath(true, true);
         g.MoveTo(200, 10);
         g.LineTo(300, 10);
         g.LineTo(50, 10);
         g.EndPath();
       },
       {"begin 1 1", "move 200 10", "line 300 10", "line 50 10", "close", "end"}},
      {"the pen reaches into the clip",
       StrokedLines(0, 3, {{10, -2}, {20, -2}}),
       {"begin 1 0", "move 10 -2", "line 20 -2", "end"}},
      {"a thin pen does not", StrokedLines(0, 1, {{10, -2}, {20, -2}}), {"begin 1 0", "end"}},
      {"a culled curve",
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.MoveTo(200, 200);
         // All four points lie right of and below the clip, so the curve is dropped by its control
         // box and the pending move goes to its end, 200 300.
         g.CurveTo(300, 200, 300, 300, 200, 300);
         g.LineTo(50, 50);
         g.EndPath();
       },
       {"begin 1 0", "move 200 300", "line 50 50", "end"}},
      {"a visible curve after a culled line moves first",
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.MoveTo(200, 10);
         g.LineTo(150, 10);
         // The 1 that leads the recorded curve marks one that starts at its own first point, so it
         // carries the deferred move and no separate move call appears.
         g.CurveTo(50, 10, 50, 50, 10, 50);
         g.LineTo(10, 60);
         g.EndPath();
       },
       {"begin 1 0", "curve 1 150 10 50 10 50 50 10 50", "line 10 60", "end"}},
  };
  ExpectCalls(cases, std::size(cases), [](CRecordingGraphics& g) {
    g.drawsCurves = true;
    g.SetClip(CRect(0, 0, 100, 100));
  });
}

TEST(Graphics, BuildsRectanglesCirclesAndJoinedCurves) {
  const PathCase cases[] = {
      {"a rectangle in a stroke path lacks its left side",
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.AddRectangle(CRect(10, 20, 30, 40));
         g.EndPath();
       },
       {"begin 1 0", "move 10 20", "line 30 20", "line 30 40", "line 10 40", "end"}},
      {"the figure close adds it",
       [](CGraphics& g) {
         g.BeginPath(true, true);
         g.AddRectangle(CRect(10, 20, 30, 40));
         g.EndPath();
       },
       {"begin 1 1", "move 10 20", "line 30 20", "line 30 40", "line 10 40", "close", "end"}},
      {"a placed rectangle turns with the placement",
       [](CGraphics& g) {
         // At 90 degrees the local corner (10, 20) lands at (100 - 20, 200 + 10) = (80, 210). The
         // corners go through the matrix one by one, so the result need not be parallel to the
         // axes.
         g.SetPlacement(Placed(100, 200, 90));
         g.BeginStrokePath();
         g.AddRectangle(CRect(0, 0, 10, 20));
         g.EndPath();
       },
       {"begin 1 0", "move 100 200", "line 100 210", "line 80 210", "line 80 200", "end"}},
      {"circle of radius 3: control offset 4",
       [](CGraphics& g) {
         g.BeginPath(false, true);
         // The circle is two half circles, each one cubic curve. The middle of such a curve
         // reaches 3/4 of its control offset, so an offset of 4/3 of the radius, here 4, makes it
         // touch height 3 exactly.
         g.AddCircle(0, 0, 3);
         g.EndPath();
       },
       {"begin 0 1", "curve 1 -3 0 -3 -4 3 -4 3 0", "curve 0 3 0 3 4 -3 4 -3 0", "close", "end"}},
      {"figures close before a move, empty figures do not",
       [](CGraphics& g) {
         g.BeginPath(true, false);
         g.MoveTo(0, 0);
         g.LineTo(5, 0);
         // This move is overtaken by the next before anything is drawn, so it is neither recorded
         // nor closed; only the last of several moves counts.
         g.MoveTo(10, 10);
         g.MoveTo(20, 20);
         g.LineTo(25, 20);
         g.EndPath();
       },
       {"begin 1 0", "move 0 0", "line 5 0", "close", "move 20 20", "line 25 20", "close", "end"}},
      {"consecutive curves join with a line where they do not meet",
       [](CGraphics& g) {
         g.BeginStrokePath();
         g.AddBezier(CBezier({0, 0}, {10, 0}, {20, 0}, {30, 0}));
         g.AddBezier(CBezier({30, 0}, {40, 0}, {50, 0}, {60, 0}));
         // The curve before ends at (60, 0), so a line to (70, 0) bridges the gap. The second
         // curve starts where the first ended and needs none.
         g.AddBezier(CBezier({70, 0}, {80, 0}, {90, 0}, {100, 0}));
         g.EndPath();
       },
       {"begin 1 0", "curve 1 0 0 10 0 20 0 30 0", "curve 0 30 0 40 0 50 0 60 0", "line 70 0",
        "curve 0 70 0 80 0 90 0 100 0", "end"}},
  };
  ExpectCalls(cases, std::size(cases), [](CRecordingGraphics& g) { g.drawsCurves = true; });
}

// The recorded lines of a flattened curve form one chain from its start to
// its end inside the control box.
void ExpectChain(const Calls& calls, const CBezier& curve, bool toTheEnd) {
  // At most one move and one line per dash unit of 6, plus the pieces.
  ASSERT_GE(calls.size(), 3u);
  // Two calls per 6 units of length are length / 3. The fixed 2000 leaves room for the pieces and
  // would be exceeded by a subdivision that runs away.
  EXPECT_LT(calls.size(), 2000u + curve.GetLength() / 3);
  const CRect box = curve.GetBounds();
  CPoint last;
  for (const std::string& call : calls) {
    if (call.rfind("move", 0) != 0 && call.rfind("line", 0) != 0) continue;
    const std::vector<int64_t> v = Numbers(call);
    // A Bezier curve stays within the hull of its control points, and as the box has whole-number
    // edges, rounding a point on the curve cannot take it outside.
    EXPECT_TRUE(v[0] >= box.left && v[0] <= box.right && v[1] >= box.top && v[1] <= box.bottom)
        << call;
    last = CPoint(int32_t(v[0]), int32_t(v[1]));
  }
  EXPECT_EQ(calls[1], "move " + std::to_string(curve.P0.x) + " " + std::to_string(curve.P0.y));
  // A dashed curve may end inside a gap, and then its last recorded point lies short of P3.
  if (toTheEnd) {
    EXPECT_EQ(last, curve.P3);
  }
}

TEST(Graphics, FlattensCurvesForDevicesWithoutThem) {
  struct Case {
    const char* what;
    CBezier curve;
    int32_t dashStyle;
  };
  // Far out a piece one thousandth long can still be curved: halving must
  // stop there.
  const CBezier farOut({-5987, 10129}, {-7230, 10121}, {4387, -13447}, {13401, 15145});
  const CBezier fartherOut({-11974, 20258}, {-14460, 20242}, {8774, -26894}, {26802, 30290});
  const Case cases[] = {
      {"a quarter circle", CBezier({0, 100}, {0, 45}, {45, 0}, {100, 0}), 0},
      {"far out", farOut, 0},
      {"far out, dashed", farOut, 1},
      {"beyond 16000, dashed", fartherOut, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // drawsCurves is left at its default here, which makes the surface break curves into lines.
    CRecordingGraphics g;
    g.dashStyle = c.dashStyle;
    g.BeginStrokePath();
    g.AddBezier(c.curve);
    g.EndPath();
    ExpectChain(g.calls, c.curve, c.dashStyle == 0);
  }

  // A flat curve is one line.
  CRecordingGraphics g;
  g.BeginStrokePath();
  g.AddBezier(CBezier({0, 0}, {10, 0}, {20, 0}, {30, 0}));
  g.EndPath();
  EXPECT_EQ(g.calls, (Calls{"begin 1 0", "move 0 0", "line 30 0", "end"}));
}

// Its control box reaches the clip, but every flat piece misses it: the
// device never moved, so the next line must move first.
TEST(Graphics, FlatteningThatDrawsNothingLeavesTheMoveDeferred) {
  CRecordingGraphics g;
  g.SetClip(CRect(0, 0, 100, 100));
  g.BeginStrokePath();
  g.MoveTo(-30, 0);
  // The control box reaches x = 5, but by symmetry the curve is farthest right at its middle, (-30
  // + 15 + 15 - 30) / 8 = -3.75, which is still left of the clip. Culling by the box alone lets it
  // through, and only the pieces show that nothing is visible.
  g.CurveTo(5, 30, 5, 70, -30, 100);
  g.LineTo(50, 50);
  g.EndPath();
  EXPECT_EQ(g.calls, (Calls{"clip 0 0 100 100", "begin 1 0", "move -30 100", "line 50 50", "end"}));
}

TEST(Graphics, ArrowHeadIsAFilledTriangleInThePenColour) {
  struct Case {
    CPoint tip, direction;
    int32_t length;
    Calls calls;
  };
  // The direction points from the base to the tip, and its length does not matter. (3, 4) becomes
  // (0.6, 0.8), so length 10 puts the middle of the base at (-6, -8); 5 units to either side along
  // (-0.8, 0.6) give (-10, -5) and (-2, -11). A zero direction has no orientation and leaves the
  // path empty.
  const Case cases[] = {
      {{100, 100},
       {10000, 0},
       50,
       {"begin 0 1", "move 100 100", "line 50 128", "line 50 72", "close", "end"}},
      {{0, 0}, {3, 4}, 10, {"begin 0 1", "move 0 0", "line -10 -5", "line -2 -11", "close", "end"}},
      {{0, 0},
       {0, -10000},
       100,
       {"begin 0 1", "move 0 0", "line 57 100", "line -57 100", "close", "end"}},
      {{5, 5}, {0, 0}, 100, {"begin 0 1", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
    CRecordingGraphics g;
    // Pen and fill get different colours so that the recorded state shows which one filled the
    // triangle.
    g.penColor = CColor(255, 0, 0);
    g.fillColor = CColor(1, 2, 3);
    g.fillMode = 1;
    g.DrawArrowHead(c.tip.x, c.tip.y, c.direction.x, c.direction.y, c.length);
    EXPECT_EQ(g.calls, c.calls);
    // Captured as the path ends, with the pen's 255 0 0 in it. The two checks after it make sure
    // the caller's own fill mode and colour are back once the arrow is drawn.
    EXPECT_EQ(g.endStates, Calls{"0 1 0 255 0 0"});
    EXPECT_EQ(g.fillMode, 1);
    EXPECT_EQ(g.fillColor, CColor(1, 2, 3));
  }
}

// Builds the expected record in its fixed order: text, the four box edges, baseline point, font
// size, then one advance per character.
std::string TextCall(const std::string& text, CRect box, CPoint baseline, int32_t size,
                     std::vector<int32_t> advances) {
  std::string s = "text " + text;
  for (int64_t v : {box.left, box.top, box.right, box.bottom, baseline.x, baseline.y, size})
    s += " " + std::to_string(v);
  for (int32_t a : advances) s += " " + std::to_string(a);
  return s;
}

TEST(Graphics, AlignsTextHorizontally) {
  // "W" at size 107 is 101 units wide, height 120, ascent 97.
  struct Case {
    int32_t align, left;
  };
  // Centring moves the box left by half of 101, cut to 50, and right alignment by the full 101.
  // The unknown value 7 acts like 0.
  const Case cases[] = {{0, 1000}, {1, 950}, {2, 899}, {7, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    CRecordingGraphics g;
    g.font = CTextFont(107, false);
    g.textAlignH = c.align;
    g.DrawText(L"W", 1000, 0);
    EXPECT_EQ(g.calls,
              Calls{TextCall("W", CRect(c.left, 0, c.left + 101, 120), {c.left, 97}, 107, {101})});
  }
}

TEST(Graphics, AlignsTextVertically) {
  // Size 240: height 268, ascent 217, internal leading 28; "i" is 53 wide.
  struct Case {
    int32_t align, above;
  };
  // above is the distance from the top of the box to the anchor. Styles 2 and 3 measure from below
  // the leading: (28 + 217) / 2 gives 122, halfway to the baseline, and (28 + 268) / 2 gives 148,
  // halfway to the bottom. Style 4 halves the full height, and the unknown 9 acts like 0.
  const Case cases[] = {{0, 0}, {1, 28}, {2, 122}, {3, 148}, {4, 134}, {5, 217}, {6, 268}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    CRecordingGraphics g;
    g.font = CTextFont(240, false);
    g.textAlignV = c.align;
    g.DrawText(L"i", 0, 1000);
    const int32_t top = 1000 - c.above;
    EXPECT_EQ(g.calls,
              Calls{TextCall("i", CRect(0, top, 53, top + 268), {0, top + 217}, 240, {53})});
  }
}

TEST(Graphics, TextAnchorTurnsWithThePlacementButTheTextStaysUpright) {
  CRecordingGraphics g;
  g.SetPlacement(Placed(1000, 2000, 90));
  g.font = CTextFont(100, false);
  // Only the anchor is turned, from (100, 0) to (1000, 2100); the box still extends 22 to the
  // right and 112 down from it.
  g.DrawText(L"i", 100, 0);
  EXPECT_EQ(g.calls, Calls{TextCall("i", CRect(1000, 2100, 1022, 2212), {1000, 2191}, 100, {22})});
}

TEST(Graphics, SkipsTextTooSmallOrOutsideTheClip) {
  struct Case {
    const char* what;
    int32_t size;
    CPoint at;
    bool drawn;
  };
  // At 1:300 a size of 299 is just under one device unit and must not be rounded up to 1. The
  // anchor at 40000 maps to about 133, beyond the clip's edge at 100.
  const Case cases[] = {
      {"device size 1", 300, {0, 0}, true},
      {"device size below 1", 299, {0, 0}, false},
      {"inside the clip", 300, {3000, 3000}, true},
      {"outside the clip", 300, {40000, 3000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRecordingGraphics g;
    g.SetViewTransform(Scale(1, 300));
    g.SetClip(CRect(0, 0, 100, 100));
    g.calls.clear();
    g.font = CTextFont(c.size, false);
    g.DrawText(L"WWWW", c.at.x, c.at.y);
    EXPECT_EQ(g.calls.size(), c.drawn ? 1u : 0u);
  }
}

TEST(Graphics, DeviceAdvancesAddUpToTheRoundedWidth) {
  CRecordingGraphics g;
  g.SetViewTransform(Scale(1, 3));
  g.font = CTextFont(100, false);
  g.DrawText(L"iiiii", 0, 0);
  // Widths 22 each: 110 in all, 36.67 device units, but 7.33 each.
  EXPECT_EQ(g.calls, Calls{TextCall("iiiii", CRect(0, 0, 37, 37), {0, 30}, 33, {7, 8, 7, 7, 8})});

  // Whatever the scale and start, the advances span the device box exactly;
  // a long text after a short one grows the advance buffer.
  const CViewTransform views[] = {Scale(1, 3), Scale(7, 2), Scale(16384, 16385), Scale(2, 7)};
  const std::wstring texts[] = {L"Wi", std::wstring(300, L'm') + L"\u4E2D\u00E9", L"a"};
  for (const CViewTransform& view : views) {
    for (int32_t x : {-997, 0, 13, 4321}) {
      for (const std::wstring& text : texts) {
        CRecordingGraphics t;
        t.SetViewTransform(view);
        t.font = CTextFont(117, true);
        t.DrawText(text, x, 50);
        ASSERT_EQ(t.calls.size(), 1u);
        // The search starts behind "text " and so finds the blank after the text itself, leaving
        // only numbers for Numbers to read.
        const std::vector<int64_t> v = Numbers(t.calls[0].substr(t.calls[0].find(' ', 5)));
        // Seven fixed numbers come first, then one advance for each wchar_t, including those
        // recorded as escapes.
        ASSERT_EQ(v.size(), 7 + text.size());
        int64_t sum = 0;
        for (size_t i = 7; i < v.size(); ++i) sum += v[i];
        EXPECT_EQ(sum, v[2] - v[0]) << t.calls[0].substr(0, 40);
        EXPECT_EQ(v[4], v[0]);
      }
    }
  }
}

TEST(Graphics, MeasuresIdeographsAsOneEm) {
  CRecordingGraphics g;
  g.font = CTextFont(2048, false);
  g.DrawText(L"\u4E2D", 0, 0);
  EXPECT_EQ(g.calls, Calls{TextCall("\\u4E2D", CRect(0, 0, 2048, 2288), {0, 1854}, 2048, {2048})});
}

TEST(Graphics, VisibilityGrowsByOneDeviceUnit) {
  struct Case {
    const char* what;
    CPlacement placement;
    CRect rect;
    bool course, local;
  };
  // The edges are inclusive: a rectangle ending at 0 or starting at 100 is visible, one ending at
  // -1 or starting at 101 is not. In the fifth case the turn maps (x, y) to (50 - y, x - 20), so
  // the local rectangle lies at y from -20 to -10, above the clip.
  const Case cases[] = {
      {"ends one unit before the clip", Placed(0, 0, 0), CRect(-10, -10, -1, -1), false, false},
      {"touches the clip's edge", Placed(0, 0, 0), CRect(-10, -10, 0, 0), true, true},
      {"beyond the far edge", Placed(0, 0, 0), CRect(101, 50, 120, 60), false, false},
      {"on the far edge", Placed(0, 0, 0), CRect(100, 50, 120, 60), true, true},
      {"only the placement turns it away", Placed(50, -20, 90), CRect(0, 0, 10, 50), true, false},
      {"placement offset into the clip", Placed(-150, -150, 0), CRect(200, 200, 300, 300), false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRecordingGraphics g;
    g.SetClip(CRect(0, 0, 100, 100));
    g.SetPlacement(c.placement);
    // IsRectVisible takes course coordinates and ignores the placement, while IsLocalRectVisible
    // applies it; the last two cases give opposite answers for that reason.
    EXPECT_EQ(g.IsRectVisible(c.rect), c.course);
    EXPECT_EQ(g.IsLocalRectVisible(c.rect), c.local);
  }
  // The course rectangle goes through the view.
  CRecordingGraphics g;
  g.SetClip(CRect(0, 0, 100, 100));
  g.SetViewTransform(Scale(1, 4));
  EXPECT_TRUE(g.IsRectVisible(CRect(300, 300, 500, 500)));
}

TEST(Graphics, ClipIsTheBoundsIntersectedAndReportedOnChange) {
  CRecordingGraphics g;
  g.SetDeviceBounds(CRect(0, 0, 200, 100));
  g.SetClip(CRect(50, 50, 300, 300));
  g.SetClip(CRect(50, 50, 300, 300));
  // This clip misses the bounds entirely, and the empty intersection is reported as all zeros. The
  // repeated clip before it reports nothing.
  g.SetClip(CRect(300, 300, 400, 400));
  // Setting the bounds drops the current clip and reopens the whole area, even when the bounds are
  // the same as before. The bounds are reported every time, the clip only when it differs, so the
  // second identical call adds a single entry.
  g.SetDeviceBounds(CRect(0, 0, 200, 100));
  g.SetDeviceBounds(CRect(0, 0, 200, 100));
  g.DrawRubberBand(1, 2, 3, 4);
  g.Flush();
  EXPECT_EQ(g.calls, (Calls{"bounds 0 0 200 100", "clip 0 0 200 100", "clip 50 50 200 100",
                            "clip 0 0 0 0", "bounds 0 0 200 100", "clip 0 0 200 100",
                            "bounds 0 0 200 100", "band 1 2 3 4", "flush"}));
  EXPECT_EQ(g.GetClip(), CRect(0, 0, 200, 100));
  EXPECT_EQ(g.GetDeviceBounds(), CRect(0, 0, 200, 100));
}

}  // namespace
