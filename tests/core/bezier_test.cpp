#include "core/bezier.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FloatPoint {
  double x, y;
};

// The floating-point reference: the polar form (blossom) of the cubic, which
// gives the point at t as B(t, t, t).
FloatPoint Blossom(const CBezier& c, double t1, double t2, double t3) {
  auto lerp = [](FloatPoint a, FloatPoint b, double t) {
    return FloatPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  const FloatPoint p[4] = {{double(c.P0.x), double(c.P0.y)},
                           {double(c.P1.x), double(c.P1.y)},
                           {double(c.P2.x), double(c.P2.y)},
                           {double(c.P3.x), double(c.P3.y)}};
  const FloatPoint q[3] = {lerp(p[0], p[1], t1), lerp(p[1], p[2], t1), lerp(p[2], p[3], t1)};
  const FloatPoint r[2] = {lerp(q[0], q[1], t2), lerp(q[1], q[2], t2)};
  return lerp(r[0], r[1], t3);
}

FloatPoint FloatTangent(const CBezier& c, double t) {
  const FloatPoint a = Blossom(c, t, t, 0);
  const FloatPoint b = Blossom(c, t, t, 1);
  return {b.x - a.x, b.y - a.y};  // derivative / 3
}

const CBezier kCurves[] = {
    {{0, 0}, {0, 0}, {300, 0}, {300, 0}},
    {{100, 200}, {400, -300}, {-250, 700}, {900, 50}},
    {{-5000, -3000}, {-4000, 8000}, {7000, -9000}, {3000, 2000}},
    {{-32766, 32766}, {32766, 32766}, {-32766, -32766}, {32766, -32766}},
    {{-7, -3}, {-11, 5}, {2, -13}, {-1, -1}},
};

TEST(CBezier, WeightTablesAreTheBernsteinValues) {
  for (int row = 0; row < 5; ++row) {
    const double t = row / 4.0;
    const double s = 1 - t;
    const double point[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
    const double tangent[4] = {-s * s, s * s - 2 * t * s, 2 * t * s - t * t, t * t};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(CBezier::kPointWeights[row][k], point[k] * 512) << row << "," << k;
      EXPECT_EQ(CBezier::kTangentWeights[row][k], tangent[k] * 512) << row << "," << k;
    }
  }
  // Twice Boole's rule on [0, 1] with step 1/4, whose weights are /90.
  const double boole[5] = {7, 32, 12, 32, 7};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(CBezier::kBooleWeights[row], 2 * boole[row]);
}

// Within one unit: the last division truncates, and the two levels before it
// each truncate less than 1/50 of a unit.
TEST(CBezier, PointAndTangentFollowTheFloatCurve) {
  const double tolerance = 1 + 2.0 / 50;
  for (const CBezier& curve : kCurves) {
    for (int32_t t = 0; t <= 1000; ++t) {
      CPoint point;
      CPoint tangent;
      curve.GetPointAndTangent(t, &point, &tangent);
      const FloatPoint p = Blossom(curve, t / 1000.0, t / 1000.0, t / 1000.0);
      const FloatPoint d = FloatTangent(curve, t / 1000.0);
      ASSERT_NEAR(point.x, p.x, tolerance) << "t=" << t;
      ASSERT_NEAR(point.y, p.y, tolerance) << "t=" << t;
      ASSERT_NEAR(tangent.x, d.x, tolerance) << "t=" << t;
      ASSERT_NEAR(tangent.y, d.y, tolerance) << "t=" << t;
      ASSERT_EQ(curve.GetPoint(t), point);
      ASSERT_EQ(curve.GetTangent(t), tangent);
    }
  }
}

TEST(CBezier, TableRowsAreUsedAtQuarters) {
  // At t = 500 the point is (P0 + 3 P1 + 3 P2 + P3) / 8, truncated towards
  // zero; these sums are 46 and -12.
  const CBezier curve({1, 2}, {5, -3}, {10, 1}, {0, -8});
  EXPECT_EQ(curve.GetPoint(500), CPoint(5, -1));
  EXPECT_EQ(curve.GetPoint(0), curve.P0);
  EXPECT_EQ(curve.GetPoint(1000), curve.P3);
  EXPECT_EQ(curve.GetTangent(0), curve.P1 - curve.P0);
  EXPECT_EQ(curve.GetTangent(1000), curve.P3 - curve.P2);
  // Parameters outside the curve are held to its ends.
  EXPECT_EQ(curve.GetPoint(-250), curve.P0);
  EXPECT_EQ(curve.GetPoint(1250), curve.P3);
  EXPECT_EQ(curve.GetPoint(1001), curve.P3);
}

TEST(CBezier, LengthByBoolesRule) {
  struct Case {
    CBezier curve;
    int32_t expected;
  };
  const Case cases[] = {
      // Worked by hand from the tables: tangents 0, 112, 150, 112, 0.
      {{{0, 0}, {0, 0}, {300, 0}, {300, 0}}, 299},
      {{{0, 0}, {100, 0}, {200, 0}, {300, 0}}, 300},
      {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 0},
      {{{-20, 40}, {-20, 40}, {-20, 40}, {-20, 40}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.curve.GetLength(), c.expected);

  // Against the same quadrature in floating point: only the integer
  // rounding of the five tangents may differ.
  for (const CBezier& curve : kCurves) {
    double boole = 0;
    for (int row = 0; row < 5; ++row) {
      const FloatPoint d = FloatTangent(curve, row / 4.0);
      boole += CBezier::kBooleWeights[row] * std::hypot(d.x, d.y) / 60;
    }
    EXPECT_NEAR(curve.GetLength(), boole, 6);
  }
  // Five samples are plenty for a gentle arc: a quarter circle of radius
  // 1000.
  const CBezier arc({1000, 0}, {1000, 552}, {552, 1000}, {0, 1000});
  EXPECT_NEAR(arc.GetLength(), 1000 * 3.14159265 / 2, 3);
}

TEST(CBezier, SubSegmentFollowsTheFloatBlossom) {
  const int32_t params[] = {0, 1, 250, 333, 500, 999, 1000};
  for (const CBezier& curve : kCurves) {
    for (int32_t a : params) {
      for (int32_t b : params) {
        if (a >= b) continue;
        CBezier part;
        part.SetSubSegment(curve, a, b);
        const double fa = a / 1000.0;
        const double fb = b / 1000.0;
        const FloatPoint expected[4] = {Blossom(curve, fa, fa, fa), Blossom(curve, fa, fa, fb),
                                        Blossom(curve, fa, fb, fb), Blossom(curve, fb, fb, fb)};
        const CPoint got[4] = {part.P0, part.P1, part.P2, part.P3};
        for (int k = 0; k < 4; ++k) {
          EXPECT_NEAR(got[k].x, expected[k].x, 1) << a << ".." << b << " point " << k;
          EXPECT_NEAR(got[k].y, expected[k].y, 1) << a << ".." << b << " point " << k;
        }
        // The ends join the neighbouring parts exactly.
        if (a == 0) {
          EXPECT_EQ(part.P0, curve.P0);
        }
        if (b == 1000) {
          EXPECT_EQ(part.P3, curve.P3);
        }
      }
    }
  }
}

TEST(CBezier, SubSegmentEndsAreExactBeyondTheCourseRange) {
  // Device curves at high zoom reach past -32766; the rounding back from
  // 64ths must stay exact there too.
  const CBezier curve({-90001, -70003}, {-50000, 1}, {0, 0}, {-80001, -99999});
  CBezier part;
  part.SetSubSegment(curve, 0, 400);
  EXPECT_EQ(part.P0, curve.P0);
  part.SetSubSegment(curve, 600, 1000);
  EXPECT_EQ(part.P3, curve.P3);
  part.SetSubSegment(curve, 0, 1000);
  EXPECT_EQ(part, curve);
}

TEST(CBezier, FlatnessMeasuresTheControlsAgainstTheChord) {
  struct Case {
    CBezier curve;
    int32_t expected;
  };
  const Case cases[] = {
      {{{0, 0}, {100, 0}, {200, 0}, {300, 0}}, 0},
      {{{0, 0}, {100, 10}, {200, -20}, {300, 0}}, 30},
      {{{0, 0}, {-50, 7}, {400, -7}, {300, 0}}, 14},  // beyond the ends, still on the line
      {{{0, 0}, {30, 40}, {40, 30}, {70, 70}}, 14},   // 7.07 each, truncated
      // Closed curve: distances from the start instead.
      {{{10, 10}, {13, 14}, {10, 22}, {10, 10}}, 17},
      {{{10, 10}, {10, 10}, {10, 10}, {10, 10}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.curve.GetFlatness(), c.expected);
}

TEST(CBezier, BoundsAndReversal) {
  const CBezier curve({5, -1}, {-3, 8}, {12, 2}, {0, -6});
  EXPECT_EQ(curve.GetBounds(), CRect(-3, -6, 12, 8));
  CBezier reversed;
  reversed.SetReversed(curve);
  EXPECT_EQ(reversed, CBezier({0, -6}, {12, 2}, {-3, 8}, {5, -1}));
  for (int32_t t = 0; t <= 1000; t += 125) {
    const CPoint forward = curve.GetPoint(t);
    const CPoint backward = reversed.GetPoint(1000 - t);
    EXPECT_NEAR(forward.x, backward.x, 1) << t;
    EXPECT_NEAR(forward.y, backward.y, 1) << t;
  }
}

TEST(ComputeSmoothControl, LiesAThirdOfTheWayOnAStraightRun) {
  struct Case {
    CPoint a, c, p, expected;
  };
  const Case cases[] = {
      {{300, 0}, {0, 0}, {-300, 0}, {100, 0}},
      // The spacing of the neighbour does not matter on a straight run.
      {{300, 0}, {0, 0}, {-60, 0}, {100, 0}},
      {{0, 600}, {0, 0}, {0, -1200}, {0, 200}},
      // Lengths 201 and 67 and every quotient truncated: not quite (50, 100).
      {{110, 220}, {20, 40}, {-10, -20}, {49, 99}},
      // Degenerate neighbourhoods fall back to A.
      {{7, 8}, {3, 3}, {3, 3}, {7, 8}},
      {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeSmoothControl(c.a, c.c, c.p), c.expected);
}

TEST(ComputeThirdControl, AvoidsLandingOnTheEnd) {
  struct Case {
    CPoint a, c, e, expected;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {30, 0}, {20, 0}},
      {{0, 0}, {10, 5}, {-30, 9}, {0, 8}},  // truncating thirds
      {{0, 0}, {2, 0}, {3, 0}, {2, 0}},     // would be E: keep C
      {{4, 3}, {5, 5}, {5, 5}, {4, 3}},     // would be E and C is E: take A
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeThirdControl(c.a, c.c, c.e), c.expected);
}

TEST(CBezier, SmoothControlsJoinNeighbouringSegmentsWithoutAKink) {
  const CPoint nodes[] = {{0, 0}, {400, 100}, {700, 600}, {300, 900}, {-200, 700}};
  // Segment i runs from node i to node i + 1.
  CBezier segments[4];
  for (int i = 0; i < 4; ++i) {
    segments[i] = CBezier(nodes[i], {}, {}, nodes[i + 1]);
    segments[i].SmoothControls(i > 0 ? &nodes[i - 1] : nullptr, i < 3 ? &nodes[i + 2] : nullptr);
  }
  for (int i = 0; i < 3; ++i) {
    const CPoint node = nodes[i + 1];
    const CPoint in = segments[i].P2 - node;
    const CPoint out = segments[i + 1].P1 - node;
    // The controls either side of a node point in opposite directions.
    const double cross = double(in.x) * out.y - double(in.y) * out.x;
    const double dot = double(in.x) * out.x + double(in.y) * out.y;
    EXPECT_LT(std::fabs(cross), 0.05 * std::hypot(in.x, in.y) * std::hypot(out.x, out.y)) << i;
    EXPECT_LT(dot, 0) << i;
  }
  // The open ends get the third control of their neighbour.
  EXPECT_EQ(segments[0].P1, ComputeThirdControl(nodes[1], segments[0].P2, nodes[0]));
  EXPECT_EQ(segments[3].P2, ComputeThirdControl(nodes[3], segments[3].P1, nodes[4]));
}

TEST(CBezier, SmoothControlsOfALoneSegmentAreStraight) {
  CBezier segment({10, 20}, {1, 1}, {2, 2}, {50, -30});
  segment.SmoothControls(nullptr, nullptr);
  EXPECT_EQ(segment, CBezier({10, 20}, {50, -30}, {10, 20}, {50, -30}));
}

}  // namespace
