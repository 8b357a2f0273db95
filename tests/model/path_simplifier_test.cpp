/*
 * Checks how a recorded stroke is reduced to key points. Points are added in order, each fixed or
 * not, and Simplify then marks further records as keys wherever a span strays too far from its
 * points. No record is removed: the result is read by stepping from key to key with NextKey, or by
 * asking IsKey for a record's kind.
 */
#include "model/path_simplifier.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CPathSimplifier FromPoints(const std::vector<CPoint>& points) {
  CPathSimplifier simplifier;
  for (const CPoint& p : points) simplifier.AddPoint(p.x, p.y, false);
  return simplifier;
}

std::vector<CPoint> KeyPoints(const CPathSimplifier& simplifier) {
  std::vector<CPoint> keys;
  // Record 0 is taken as a key without asking. The walk relies on NextKey returning at least the
  // count once no key is left; for an empty list that value is 0.
  for (int32_t i = 0; i < simplifier.GetCount(); i = simplifier.NextKey(i))
    keys.push_back(simplifier.GetPoint(i));
  return keys;
}

// A quarter circle of radius 2000 sampled every 5 degrees.
std::vector<CPoint> QuarterCircle() {
  static const int32_t kCos[] = {10000, 9962, 9848, 9659, 9397, 9063, 8660, 8192, 7660, 7071,
                                 6428,  5736, 5000, 4226, 3420, 2588, 1736, 872,  0};
  std::vector<CPoint> points;
  // The table read backwards gives the sines, since sin a = cos(90 - a). At i = 6, 30 degrees, the
  // point is (8660 / 5, 5000 / 5) = (1732, 1000).
  for (int i = 0; i <= 18; ++i) points.push_back(CPoint(kCos[i] / 5, kCos[18 - i] / 5));
  return points;
}

TEST(PathSimplifierTest, ReducesStrokesToTheirKeyPoints) {
  const std::vector<CPoint> straight = {{0, 0}, {100, 50}, {200, 100}, {300, 150}, {400, 200}};
  const std::vector<CPoint> bump = {{0, 0}, {100, 10}, {200, 0}};
  // A span is split only when the deviation is greater than the tolerance, so 10 passes at 10 but
  // not at 9. At -1 even a deviation of 0 is too much and every point becomes a key.
  struct {
    const char* name;
    std::vector<CPoint> stroke;
    int32_t tolerance;
    std::vector<CPoint> keys;
  } const cases[] = {
      {"straight at 0", straight, 0, {{0, 0}, {400, 200}}},
      {"straight at 1000", straight, 1000, {{0, 0}, {400, 200}}},
      {"every point kept at -1", straight, -1, straight},
      // The middle point lies exactly 10 from the segment.
      {"deviation equal to the tolerance", bump, 10, {{0, 0}, {200, 0}}},
      {"deviation above the tolerance", bump, 9, bump},
      {"single point", {{7, 8}}, 10, {{7, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPathSimplifier simplifier = FromPoints(c.stroke);
    simplifier.Simplify(c.tolerance, false);
    EXPECT_EQ(KeyPoints(simplifier), c.keys);
    EXPECT_EQ(simplifier.GetKeyCount(), static_cast<int32_t>(c.keys.size()));
  }
}

TEST(PathSimplifierTest, EmptyListStaysEmpty) {
  CPathSimplifier simplifier;
  simplifier.Simplify(10, true);
  EXPECT_EQ(simplifier.GetCount(), 0);
  EXPECT_EQ(simplifier.NextKey(-1), 0);
}

TEST(PathSimplifierTest, CurveIsSplitUntilEverySpanFits) {
  for (int32_t tolerance : {0, 2, 10, 50}) {
    SCOPED_TRACE(tolerance);
    CPathSimplifier simplifier = FromPoints(QuarterCircle());
    simplifier.Simplify(tolerance, false);
    // One more pass finds nothing to split: the result is a fixed point.
    const int32_t keys = simplifier.GetKeyCount();
    EXPECT_TRUE(simplifier.RefinePass(tolerance, false));
    EXPECT_EQ(simplifier.GetKeyCount(), keys);
    // The arc's middle lies about 2000 * (1 - cos 45) = 586 from the chord between its ends, far
    // above even the loosest tolerance of 50, so at least one split must happen.
    EXPECT_GT(keys, 2);
    EXPECT_EQ(simplifier.IsKey(0), CPathSimplifier::kEnd);
    EXPECT_EQ(simplifier.IsKey(18), CPathSimplifier::kEnd);
    for (int32_t i = simplifier.NextKey(0); i < 18; i = simplifier.NextKey(i))
      EXPECT_EQ(simplifier.IsKey(i), CPathSimplifier::kSplit) << i;
  }
  // A looser tolerance never needs more key points.
  CPathSimplifier tight = FromPoints(QuarterCircle());
  CPathSimplifier loose = FromPoints(QuarterCircle());
  tight.Simplify(2, false);
  loose.Simplify(50, false);
  EXPECT_GT(tight.GetKeyCount(), loose.GetKeyCount());
}

TEST(PathSimplifierTest, SpanBetweenFixedPointsIsSplitOnceWhenAsked) {
  for (bool split : {false, true}) {
    SCOPED_TRACE(split);
    CPathSimplifier simplifier;
    simplifier.AddPoint(0, 0, true);
    for (int32_t x = 100; x < 1000; x += 100) simplifier.AddPoint(x, 0, false);
    simplifier.AddPoint(1000, 0, true);
    // Fixed points count as keys before Simplify has run.
    EXPECT_EQ(simplifier.GetKeyCount(), 2);
    simplifier.Simplify(10, split);
    // The fixed ends keep their kind; the split lands on the middle record.
    EXPECT_EQ(simplifier.IsKey(0), CPathSimplifier::kFixed);
    EXPECT_EQ(simplifier.IsKey(10), CPathSimplifier::kFixed);
    EXPECT_EQ(simplifier.GetKeyCount(), split ? 3 : 2);
    EXPECT_EQ(simplifier.IsKey(5), split ? CPathSimplifier::kSplit : CPathSimplifier::kOrdinary);
  }
}

}  // namespace
