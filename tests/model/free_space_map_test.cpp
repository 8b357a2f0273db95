#include "model/free_space_map.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(IntervalSetTest, CoverageChangesAndMerges) {
  CIntervalSet row;
  EXPECT_EQ(row.GetCoverage(-1000000), 1);
  row.Add(0, 100, -1);
  row.Add(40, 60, 1);
  EXPECT_EQ(row.GetCoverage(-1), 1);
  EXPECT_EQ(row.GetCoverage(0), 0);
  EXPECT_EQ(row.GetCoverage(40), 1);
  EXPECT_EQ(row.GetCoverage(59), 1);
  EXPECT_EQ(row.GetCoverage(60), 0);
  EXPECT_EQ(row.GetCoverage(100), 1);
  using Runs = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(row.GetFreeRuns(), (Runs{{0, 40}, {60, 100}}));
  // Undoing the changes merges everything back into the plain row.
  row.Add(40, 60, -1);
  EXPECT_EQ(row.GetFreeRuns(), (Runs{{0, 100}}));
  row.Add(0, 100, 1);
  EXPECT_TRUE(row.GetFreeRuns().empty());
  EXPECT_EQ(row.GetCoverage(50), 1);
  // An empty range changes nothing.
  row.Add(10, 10, -1);
  EXPECT_TRUE(row.GetFreeRuns().empty());
}

TEST(NearestPointSearchTest, KeepsTheEarlierOfEqualDistances) {
  CNearestPointSearch search(0, 0);
  search.Offer(3, 4);
  search.Offer(-4, 3);
  EXPECT_EQ(search.best, CPoint(3, 4));
  EXPECT_EQ(search.bestDistance, 25);
  search.OfferRect(-10, 2, 10, 20);
  EXPECT_EQ(search.best, CPoint(0, 2));
  // Far points: their squares do not fit 32 bits.
  CNearestPointSearch far(0, 0);
  far.Offer(60000, 60000);
  EXPECT_EQ(far.bestDistance, int64_t{7200000000});
}

TEST(FreeSpaceMapTest, NearestFreePlaces) {
  struct Case {
    CRect obstacle;  // empty: none
    CPoint target, expected;
  } cases[] = {
      {CRect(), CPoint(5000, 5000), CPoint(5000, 5000)},
      // The item's centre keeps half its size from the bounds.
      {CRect(), CPoint(10, 10), CPoint(50, 50)},
      {CRect(), CPoint(20000, 5000), CPoint(9950, 5000)},
      {CRect(), CPoint(5000, 10000), CPoint(5000, 9950)},
      // Out of an obstacle by the nearest side, touching it.
      {CRect(4000, 4000, 6000, 6000), CPoint(5000, 4100), CPoint(5000, 3950)},
      {CRect(4000, 4000, 6000, 6000), CPoint(4100, 5000), CPoint(3950, 5000)},
      {CRect(4000, 4000, 6000, 6000), CPoint(5900, 5000), CPoint(6050, 5000)},
      {CRect(4000, 4000, 6000, 6000), CPoint(5000, 5950), CPoint(5000, 6050)},
      // An obstacle over the whole course leaves nothing: the target.
      {CRect(-100, -100, 10100, 10100), CPoint(300, 400), CPoint(300, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
    CFreeSpaceMap map(CRect(0, 0, 10000, 10000), 100, 100);
    if (!c.obstacle.IsEmpty())
      map.AddObstacle(c.obstacle.left, c.obstacle.top, c.obstacle.right, c.obstacle.bottom, false);
    EXPECT_EQ(map.FindNearestFree(c.target.x, c.target.y, false), c.expected);
  }
}

TEST(FreeSpaceMapTest, NoRoomLeavesTheTarget) {
  const CRect tooSmall[] = {CRect(0, 0, 80, 5000), CRect(0, 0, 5000, 100)};
  for (const CRect& bounds : tooSmall) {
    CFreeSpaceMap map(bounds, 100, 100);
    EXPECT_EQ(map.FindNearestFree(40, 40, true), CPoint(40, 40));
  }
}

TEST(FreeSpaceMapTest, ReservationsKeepItemsApartUntilCleared) {
  CFreeSpaceMap map(CRect(0, 0, 10000, 10000), 100, 60);
  EXPECT_EQ(map.FindNearestFree(5000, 5000, true), CPoint(5000, 5000));
  // A whole item size away: 100 across or 60 up or down; of equal
  // distances the one below comes first.
  EXPECT_EQ(map.FindNearestFree(5000, 5000, true), CPoint(5000, 5060));
  EXPECT_EQ(map.FindNearestFree(5000, 5000, false), CPoint(5000, 4940));
  map.ClearReservations();
  EXPECT_EQ(map.FindNearestFree(5000, 5000, false), CPoint(5000, 5000));
}

// Against every integer position on a small plane, whatever order the
// queries come in and however obstacles and reservations arrive between
// them. The map finds the nearest position next to free space, and may do
// better where a gap is exactly as high as the item; a gap exactly as wide
// is not looked for. Its answer is always a position where the item
// overlaps nothing.
TEST(FreeSpaceMapTest, AgreesWithExhaustiveSearch) {
  const CRect bounds(0, 0, 120, 100);
  const int32_t w = 11, h = 8, hw = 6, hh = 4;
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<CRect> obstacles, reservations;
  // The open unit square right of and below (x, y) overlaps nothing.
  auto cellFree = [&](int32_t x, int32_t y) {
    if (x < bounds.left + hw || x + 1 > bounds.right - hw || y < bounds.top + hh ||
        y + 1 > bounds.bottom - hh)
      return false;
    for (const std::vector<CRect>* rects : {&obstacles, &reservations})
      for (const CRect& r : *rects)
        if (r.left - hw < x + 1 && x < r.right + hw && r.top - hh < y + 1 && y < r.bottom + hh)
          return false;
    return true;
  };
  auto touching = [&](int32_t x, int32_t y) {
    if (x < bounds.left + hw || x > bounds.right - hw || y < bounds.top + hh ||
        y > bounds.bottom - hh)
      return false;
    for (const std::vector<CRect>* rects : {&obstacles, &reservations})
      for (const CRect& r : *rects)
        if (r.left - hw < x && x < r.right + hw && r.top - hh < y && y < r.bottom + hh)
          return false;
    return true;
  };
  for (int round = 0; round < 6; ++round) {
    CFreeSpaceMap map(bounds, w, h);
    obstacles.clear();
    reservations.clear();
    auto block = [&](const CRect& r) {
      map.AddObstacle(r.left, r.top, r.right, r.bottom, false);
      obstacles.push_back(r);
    };
    for (int i = 0; i < 4; ++i) {
      const int x = pick(-10, 110), y = pick(-10, 90);
      block(CRect(x, y, x + pick(0, 40), y + pick(0, 30)));
    }
    for (int q = 0; q < 30; ++q) {
      const int32_t tx = pick(-20, 140), ty = pick(-20, 120);
      auto distance = [&](int32_t x, int32_t y) {
        return int64_t{x - tx} * (x - tx) + int64_t{y - ty} * (y - ty);
      };
      bool any = false;
      int64_t nextToFree = 0;
      for (int32_t y = bounds.top; y <= bounds.bottom; ++y)
        for (int32_t x = bounds.left; x <= bounds.right; ++x) {
          const bool nearCell = cellFree(x, y) || cellFree(x - 1, y) || cellFree(x, y - 1) ||
                                cellFree(x - 1, y - 1);
          if (nearCell && (!any || distance(x, y) < nextToFree)) nextToFree = distance(x, y);
          if (nearCell) any = true;
        }
      const bool reserve = q % 3 == 0;
      const CPoint p = map.FindNearestFree(tx, ty, reserve);
      SCOPED_TRACE(testing::Message() << round << "/" << q << " " << tx << "," << ty);
      if (!any) {
        EXPECT_EQ(p, CPoint(tx, ty));
      } else {
        EXPECT_TRUE(touching(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_LE(distance(p.x, p.y), nextToFree);
      }
      if (reserve) reservations.push_back(CRect(p.x - hw, p.y - hh, p.x + hw, p.y + hh));
      if (q == 20) {
        map.ClearReservations();
        reservations.clear();
      }
      if (q == 10) block(CRect(pick(0, 100), pick(0, 80), pick(100, 120), pick(80, 100)));
    }
  }
}

}  // namespace
