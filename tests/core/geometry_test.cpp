/*
 * Checks the integer geometry types against hand-worked case tables and, where a formula exists,
 * against floating-point or independent integer calculations. The tests share no state but the
 * constant kPi, so they can run in any order. They do build on each other in substance: rounded
 * division and the two lookup tables come first, then angles and lengths, then rectangles, and
 * finally placements and vector frames. The frame round trip gets its directions from
 * CAngle::Rotate, so a fault in the angle code can show up there too. Results are whole numbers,
 * with halves rounded upward where a quotient is rounded.
 */
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(RoundDiv, RoundsHalfUpOnBothSidesOfZero) {
  struct Case {
    // The operands are 64-bit because products are divided here: 3000000 * 70000 is far outside 32
    // bits although its quotient fits the 32-bit result.
    int64_t a, b;
    int32_t expected;
  };
  const Case cases[] = {
      {5, 10, 1},
      {-5, 10, 0},
      {-6, 10, -1},
      {14, 10, 1},
      {15, 10, 2},
      {-15, 10, -1},
      {-16, 10, -2},
      {0, 7, 0},
      {-327660, 10, -32766},
      {16384, 3, 5461},
      // Divisors beyond 65540 overflowed the bias in 32 bits.
      {250000, 100000, 3},
      {-150000, 100000, -1},
      {-150001, 100000, -2},
      {int64_t{3000000} * 70000, 70000, 3000000},
      // Below -32766 b, where the classic bias no longer reaches.
      {-400005, 10, -40000},
      {-400006, 10, -40001},
      {int64_t{-3} * 65536 * 30000 - 8192, 16384, -360000},
      {5, -10, 0},
      {15, -10, -1},
      {-15, -10, 2},
      // A zero divisor must not crash.
      {12, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
  }
}

TEST(Tables, MatchRoundedSineAndArctangent) {
  for (int i = 0; i <= 90; ++i) {
    // Sines are stored times 10000 for whole degrees 0 to 90, so entry 30 is 5000. Adding 0.5
    // before floor yields a whole number, which makes the exact comparison with an integer entry
    // sound.
    EXPECT_EQ(kSineTable[i], std::floor(std::sin(i * kPi / 180) * 10000 + 0.5)) << i;
  }
  for (int i = 0; i <= 30; ++i) {
    // The index is the share of dy in dx + dy, in thirtieths, and the entry is the angle in
    // hundredths of a degree. Index 15 means equal sides and holds 4500, index 30 is straight
    // along y and holds 9000.
    EXPECT_EQ(kArctangentTable[i], std::floor(std::atan2(i, 30 - i) * 18000 / kPi + 0.5)) << i;
  }
}

// The range is open at -180 and closed at 180, so a half turn has a single representation and
// angles can be compared by value. The two int32_t limits catch any adjustment made before the
// reduction by 360 that would overflow: 2147483647 leaves 127.
TEST(CAngle, SetNormalisesIntoMinus179To180) {
  const int32_t cases[][2] = {{540, 180},
                              {-181, 179},
                              {-180, 180},
                              {190, -170},
                              {-190, 170},
                              {180, 180},
                              {-179, -179},
                              {0, 0},
                              {360, 0},
                              {719, -1},
                              {-720, 0},
                              {181, -179},
                              {std::numeric_limits<int32_t>::max(), 127},
                              {std::numeric_limits<int32_t>::min(), -128}};
  for (const auto& c : cases) {
    CAngle angle;
    angle.Set(c[0]);
    EXPECT_EQ(angle.degrees, c[1]) << c[0];
  }
}

// The zero vector has no direction and is defined to give 0. The sign of y carries over to the
// angle, except that a vector along negative x gives 180.
TEST(CAngle, OfVectorGivesTheExamples) {
  const int32_t cases[][3] = {{1, 0, 0},         {0, 1, 90},     {-1, 0, 180}, {0, -1, -90},
                              {1, 1, 45},        {-1, -1, -135}, {-1, 1, 135}, {1, -1, -45},
                              {0, 0, 0},         {0, 32766, 90}, {0, -5, -90}, {-32766, 0, 180},
                              {32766, 32766, 45}};
  for (const auto& c : cases) {
    EXPECT_EQ(CAngle(c[0], c[1]).degrees, c[2]) << c[0] << ", " << c[1];
  }
}

// An outside reference: the table interpolation stays within 0.6 degrees of
// the floating-point arctangent.
TEST(CAngle, OfVectorFollowsAtan2) {
  double worst = 0;
  for (int32_t dy = -60; dy <= 60; ++dy) {
    for (int32_t dx = -60; dx <= 60; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const double exact = std::atan2(dy, dx) * 180 / kPi;
      double error = std::fabs(CAngle(dx, dy).degrees - exact);
      // Angles meet at the half turn, so the shorter way round counts: 180 against -179.7 differs
      // by 359.7 when subtracted, but by only 0.3 on the circle.
      error = std::min(error, 360 - error);
      worst = std::max(worst, error);
      ASSERT_LE(error, 0.6) << dx << ", " << dy;
    }
  }
  EXPECT_GT(worst, 0.5);  // the grid does reach the rounding of whole degrees
}

// Direction 1 turns by the angle and -1 by its opposite. For 30 degrees, (10000, 0) becomes (8660,
// 5000), the table's cosine and sine times 10000 divided by their scale.
TEST(CAngle, RotateTurnsForwardAndBack) {
  struct Case {
    int32_t degrees, x, y, direction, ex, ey;
  };
  const Case cases[] = {
      {90, 10000, 0, 1, 0, 10000}, {90, 10000, 0, -1, 0, -10000}, {180, 100, 50, 1, -100, -50},
      {-90, 100, 0, 1, 0, -100},   {0, -7, 3, 1, -7, 3},          {30, 10000, 0, 1, 8660, 5000},
  };
  for (const Case& c : cases) {
    CAngle angle;
    angle.Set(c.degrees);
    EXPECT_EQ(angle.Rotate(c.x, c.y, c.direction), CPoint(c.ex, c.ey)) << c.degrees;
  }
}

// Every quadrant of the table lookup against floating point, both ways.
TEST(CAngle, RotateFollowsFloatingPointAtEveryAngle) {
  const CPoint probes[] = {{10000, 0}, {0, 10000}, {-7000, 3000}, {20000, -12000}};
  for (int32_t a = -179; a <= 180; ++a) {
    CAngle angle;
    angle.Set(a);
    const double c = std::cos(a * kPi / 180);
    const double s = std::sin(a * kPi / 180);
    for (const CPoint& p : probes) {
      for (int d : {1, -1}) {
        const CPoint r = angle.Rotate(p.x, p.y, d);
        // Rounding the result costs up to 0.5. Each table value is off by up to half of 1/10000,
        // which is multiplied by the coordinates; for (20000, -12000) that adds 1.6. The last term
        // absorbs floating-point noise.
        const double tolerance = 0.5 + (std::abs(p.x) + std::abs(p.y)) * 0.5e-4 + 1e-6;
        // Only the sine terms carry d, because reversing an angle changes the sign of its sine and
        // leaves its cosine alone.
        EXPECT_NEAR(r.x, p.x * c - d * p.y * s, tolerance) << a << " d=" << d;
        EXPECT_NEAR(r.y, d * p.x * s + p.y * c, tolerance) << a << " d=" << d;
      }
    }
  }
}

TEST(CAngle, RotateOfAnUnnormalisedFieldStaysInTheTable) {
  CAngle angle;
  // The sine table ends at 90, so Rotate must reduce the field itself rather than rely on Set
  // having done so. 450 has to act as 90.
  angle.degrees = 450;  // written directly, not through Set
  EXPECT_EQ(angle.Rotate(10000, 0, 1), CPoint(0, 10000));
}

// Short lengths may come out above the nearest whole number: (1, 1) gives 2 although the root is
// 1.41. Callers that compare lengths depend on these exact values, so a true square root is no
// drop-in replacement.
TEST(CPoint, LengthGivesTheExamples) {
  const int32_t cases[][3] = {{0, 0, 0},
                              {1, 1, 2},
                              {7, 7, 10},
                              {3, 4, 5},
                              {-3, -4, 5},
                              {20000, 20000, 28284},
                              {16384, 0, 16384},
                              {0, -16384, 16384},
                              {32766, 32766, 46340},
                              // The difference of two points may be twice the range.
                              {65532, 0, 65532},
                              {-65532, -65532, 92676}};
  for (const auto& c : cases) {
    EXPECT_EQ(CPoint(c[0], c[1]).Length(), c[2]) << c[0] << ", " << c[1];
    EXPECT_EQ(CPoint::Length(c[0], c[1]), c[2]);
  }
}

// The length is the iteration from |dx| + |dy| down, whatever start the
// code takes: every short vector of a wide square, and long ones.
TEST(CPoint, LengthIsTheIterationFromTheSumOfTheSides) {
  const auto fromSum = [](int64_t dx, int64_t dy) {
    const int64_t n = dx * dx + dy * dy;
    int64_t r = std::abs(dx) + std::abs(dy);
    while (r > 0) {
      // This is the Newton step for a square root with half a unit added before truncation. For
      // (7, 7), n is 98 and r runs 14, 11, 10; the next step gives 10 again and the loop ends.
      const int64_t next = (n + r * (r + 1)) / (2 * r);
      // Stopping as soon as the value no longer falls guarantees an end. For (1, 1) the start 2
      // maps to itself, which is why that length is 2.
      if (next >= r) break;
      r = next;
    }
    return r;
  };
  for (int32_t y = -700; y <= 700; ++y)
    for (int32_t x = -700; x <= 700; ++x)
      ASSERT_EQ(CPoint::Length(x, y), fromSum(x, y)) << x << ", " << y;
  // Walks the 60 side sums from 16384 down to 16325, just below the point where scaling sets in,
  // so the unscaled iteration is tested at its largest inputs.
  for (int32_t y = 0; y <= 16384; y += 7)
    for (int32_t x = 16384 - y; x >= 0 && x > 16384 - y - 60; --x)
      ASSERT_EQ(CPoint::Length(x, y), fromSum(x, y)) << x << ", " << y;
}

TEST(CPoint, LengthStaysCloseToTheSquareRoot) {
  for (int32_t y = -16400; y <= 16400; y += 1367) {
    for (int32_t x = -32766; x <= 32766; x += 2521) {
      const double exact = std::hypot(x, y);
      const int32_t length = CPoint::Length(x, y);
      // Past 16384 the root is taken of a quarter of the vector.
      const bool scaled = std::abs(x) + std::abs(y) > 16384;
      // Working on a quarter of the vector multiplies the rounding error on the way back, hence
      // the wider bounds for scaled lengths. The upper bound is looser because the iteration
      // approaches the root from above.
      EXPECT_GE(length, exact - (scaled ? 2.5 : 0.5)) << x << ", " << y;
      EXPECT_LE(length, exact + (scaled ? 4 : 1)) << x << ", " << y;
    }
  }
}

// The first argument is the hypotenuse, the second the known leg, whose sign is ignored. A leg as
// long as or longer than the hypotenuse gives 0 instead of a root of a negative number; 10 and 5
// give 8.66, rounded to 9.
TEST(RightTriangleLeg, GivesTheOtherLegAndNeverANegativeOne) {
  const int32_t cases[][3] = {{5, 3, 4}, {10, 5, 9}, {5, -3, 4}, {5, 0, 5},  {1, 100, 0},
                              {3, 5, 0}, {5, 5, 0},  {0, 0, 0},  {-5, 3, 0}, {32766, 1, 32766}};
  for (const auto& c : cases) {
    EXPECT_EQ(RightTriangleLeg(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
  }
}

// Left and top edges belong to the rectangle, right and bottom edges do not, so neighbours sharing
// an edge never both contain a point. A rectangle of zero width contains nothing, not even its own
// corner.
TEST(CRect, ContainsIsHalfOpen) {
  const CRect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(9, 4));
  EXPECT_FALSE(r.Contains(10, 4));
  EXPECT_FALSE(r.Contains(9, 5));
  EXPECT_FALSE(r.Contains(-1, 0));
  EXPECT_FALSE(CRect(3, 3, 3, 9).Contains(3, 3));
}

TEST(CRect, NormalizeExtendAndClamp) {
  CRect r(10, 20, 0, 5);
  r.Normalize();
  EXPECT_EQ(r, CRect(0, 5, 10, 20));

  // A bounds accumulator: the extended corner lies on the edge, outside.
  CRect box(4, 4, 4, 4);
  // The starting point (4, 4) counts as part of the bounds. The first call moves left to -2 and
  // bottom to 9, the second moves top to 1 and right to 7.
  box.Extend(-2, 9);
  box.Extend(7, 1);
  EXPECT_EQ(box, CRect(-2, 1, 7, 9));
  EXPECT_FALSE(box.Contains(7, 9));

  // The clamp is into the closed rectangle.
  EXPECT_EQ(r.Clamp(10, 20), CPoint(10, 20));
  EXPECT_EQ(r.Clamp(-4, 30), CPoint(0, 20));
  EXPECT_EQ(r.Clamp(3, 7), CPoint(3, 7));
}

TEST(CRect, IntersectAndUnion) {
  struct Case {
    CRect a, b, intersection;
    bool overlaps;
    CRect unionRect;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true, {0, 0, 20, 20}},
      // Sharing an edge is not an overlap.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, false, {0, 0, 20, 10}},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, {}, false, {0, 0, 10, 20}},
      // An empty operand is ignored by the union.
      {{0, 0, 0, 0}, {2, 3, 4, 5}, {}, false, {2, 3, 4, 5}},
      {{2, 3, 4, 5}, {9, 9, 9, 1}, {}, false, {2, 3, 4, 5}},
      {{7, 7, 7, 9}, {3, 3, 1, 1}, {}, false, {}},
  };
  for (const Case& c : cases) {
    // Nonzero starting values make sure a failed Intersect clears the result instead of leaving
    // the old rectangle in place.
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(r.Intersect(c.a, c.b), c.overlaps);
    EXPECT_EQ(r, c.intersection);
    // Union reports false only when both operands are empty. One empty operand must not stretch
    // the result towards its coordinates, as (9, 9, 9, 1) would.
    EXPECT_EQ(r.Union(c.a, c.b), !c.unionRect.IsEmpty());
    EXPECT_EQ(r, c.unionRect);
  }
}

TEST(CRect, OperandsMayBeTheResult) {
  CRect r(0, 0, 10, 10);
  // The target is also an operand here, so the edges must be read before any of them is
  // overwritten.
  EXPECT_TRUE(r.Intersect(r, CRect(5, -5, 15, 5)));
  EXPECT_EQ(r, CRect(5, 0, 10, 5));
  EXPECT_TRUE(r.Union(CRect(0, 0, 1, 1), r));
  EXPECT_EQ(r, CRect(0, 0, 10, 5));
}

TEST(CRect, SubtractKeepsWhatIsOneRectangle) {
  const CRect a(0, 0, 10, 10);
  struct Case {
    CRect b, expected;
  };
  const Case cases[] = {
      {{5, -1, 11, 11}, {0, 0, 5, 10}},    // right part covered
      {{-1, 6, 11, 12}, {0, 0, 10, 6}},    // bottom part
      {{-5, -5, 3, 20}, {3, 0, 10, 10}},   // left part
      {{0, -2, 10, 4}, {0, 4, 10, 10}},    // top part
      {{2, 2, 4, 4}, {0, 0, 10, 10}},      // a hole: not one rectangle
      {{5, 5, 20, 20}, {0, 0, 10, 10}},    // a corner: not one rectangle
      {{20, 20, 30, 30}, {0, 0, 10, 10}},  // apart
      {{10, 0, 20, 10}, {0, 0, 10, 10}},   // only an edge in common
      {{-1, -1, 11, 11}, {}},              // covered
      {{0, 0, 10, 10}, {}},
  };
  for (const Case& c : cases) {
    CRect r;
    // When the remainder is not a single rectangle, the first operand comes back whole and the
    // call still returns true. False means nothing is left.
    EXPECT_EQ(r.Subtract(a, c.b), !c.expected.IsEmpty());
    EXPECT_EQ(r, c.expected) << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom;
  }
}

TEST(CRect, UnboundedSpansTheDeviceRange) {
  EXPECT_EQ(CRect::Unbounded(), CRect(-32766, -32766, 32766, 32766));
}

TEST(CPlacement, EqualWhenPositionAndAngleAre) {
  CAngle turned;
  // Set turns -180 into 180, the value that the vector (-1, 0) yields as well. Equality of
  // placements relies on this, since it sees only the stored angle.
  turned.Set(-180);
  const CPlacement p(3, 4, turned);
  EXPECT_EQ(p, CPlacement(3, 4, CAngle(-1, 0)));
  EXPECT_NE(p, CPlacement(3, 4, CAngle()));
  EXPECT_NE(p, CPlacement(3, 5, turned));
  EXPECT_EQ(CPlacement(), CPlacement(0, 0, CAngle()));
}

// Local y measures along the direction, local x across it. With origin (10, 10) and direction (3,
// 4) of length 5, the world point (13, 14) is offset by (3, 4), giving y = (9 + 16) / 5 = 5 and x
// = 0.
TEST(CVectorFrame, MapsTheDirectionOntoLocalY) {
  struct Case {
    CPoint origin, dir, world, local;
  };
  const Case cases[] = {
      // The direction itself is local (0, length).
      {{0, 0}, {0, 10000}, {0, 10000}, {0, 10000}},
      {{100, 50}, {10000, 0}, {10100, 50}, {0, 10000}},
      // Local +x is the direction turned counter-clockwise on the screen:
      // for a direction to the right that is up (negative y).
      {{0, 0}, {10000, 0}, {0, -300}, {300, 0}},
      {{10, 10}, {3, 4}, {13, 14}, {0, 5}},
      {{-20, 5}, {-6000, 8000}, {-20, 5}, {0, 0}},
  };
  for (const Case& c : cases) {
    const CVectorFrame frame(c.origin.x, c.origin.y, c.dir.x, c.dir.y);
    EXPECT_EQ(frame.ToLocal(c.world.x, c.world.y), c.local);
    EXPECT_EQ(frame.ToWorld(c.local.x, c.local.y), c.world);
  }
}

TEST(CVectorFrame, DefaultAndZeroDirectionOnlyShift) {
  const CVectorFrame identity;
  EXPECT_EQ(identity.length, 1);
  EXPECT_EQ(identity.ToLocal(7, -3), CPoint(7, -3));
  EXPECT_EQ(identity.ToWorld(7, -3), CPoint(7, -3));

  // A zero direction has length 0, which cannot serve as a divisor, so the rotation is left out
  // and only the origin shift remains. RotateToLocal applies no shift at all, which suits
  // differences between points.
  const CVectorFrame zero(100, 200, 0, 0);
  EXPECT_EQ(zero.length, 0);
  EXPECT_EQ(zero.RotateToLocal(7, -3), CPoint(7, -3));
  EXPECT_EQ(zero.ToLocal(107, 197), CPoint(7, -3));
  EXPECT_EQ(zero.ToWorld(7, -3), CPoint(107, 197));
}

TEST(CVectorFrame, RoundTripsForEveryDirection) {
  // Steps of 7 degrees visit 52 directions across all quadrants, from -179 to 178.
  for (int32_t a = -179; a <= 180; a += 7) {
    CAngle angle;
    angle.Set(a);
    const CPoint dir = angle.Rotate(10000, 0, 1);
    const CVectorFrame frame(1234, -567, dir.x, dir.y);
    const CPoint local = frame.ToLocal(3000, 2000);
    const CPoint back = frame.ToWorld(local.x, local.y);
    // Each way rounds to whole units, and the direction's length is itself rounded, so the point
    // may return up to 2 units off.
    EXPECT_NEAR(back.x, 3000, 2) << a;
    EXPECT_NEAR(back.y, 2000, 2) << a;
  }
}

}  // namespace
