#include "model/free_space_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace {

// The search this map's answers were first taken from, kept as their
// reference: one sweep over every edge of the plane, kept at the last
// query's row and carried to the next query's, which offers the free runs
// of every row it passes. Labels settle where it put them, so the map must
// answer exactly as it does, ties included.
class CPlainSweepSearch {
 public:
  CPlainSweepSearch(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
    m_halfWidth = (itemWidth + 1) / 2;
    m_halfHeight = (itemHeight + 1) / 2;
    if (2 * m_halfHeight < bounds.bottom - bounds.top && 2 * m_halfWidth < bounds.right - bounds.left) {
      const int32_t x1 = bounds.left + m_halfWidth, x2 = bounds.right - m_halfWidth;
      m_events.emplace(bounds.top + m_halfHeight, CEvent{x1, x2, false, false});
      m_events.emplace(bounds.bottom - m_halfHeight, CEvent{x1, x2, true, false});
    }
    m_cursor = m_events.begin();
  }

  void AddObstacle(int32_t left, int32_t top, int32_t right, int32_t bottom, bool reservation) {
    if (left > right || top > bottom) return;
    const int32_t x1 = left - m_halfWidth, x2 = right + m_halfWidth;
    InsertEvent(top - m_halfHeight, CEvent{x1, x2, true, reservation});
    InsertEvent(bottom + m_halfHeight, CEvent{x1, x2, false, reservation});
  }

  void ClearReservations() {
    for (auto it = m_events.begin(); it != m_events.end();)
      it = it->second.reservation ? m_events.erase(it) : std::next(it);
    m_sweep.Clear();
    m_cursor = m_events.begin();
  }

  CPoint FindNearestFree(int32_t x, int32_t y, bool reserve) {
    CNearestPointSearch search(x, y);
    // Down first, then up: the order decides between equally near points.
    search.order = 0;
    while (m_cursor != m_events.end() && m_cursor->first <= y) Apply(m_sweep, (m_cursor++)->second, 1);
    while (m_cursor != m_events.begin() && std::prev(m_cursor)->first > y)
      Apply(m_sweep, (--m_cursor)->second, -1);
    if (m_cursor != m_events.begin() && m_cursor != m_events.end())
      OfferAll(m_sweep, std::prev(m_cursor)->first, m_cursor->first, search);
    CIntervalSet down = m_sweep;
    int64_t order = 1;
    for (auto it = m_cursor; it != m_events.end();) {
      search.order = order++;
      const int32_t row = it->first;
      it = ApplyRow(down, it, row, 1, search);
      if (it != m_events.end()) OfferAll(down, row, it->first, search);
    }
    CIntervalSet up = m_sweep;
    for (auto it = m_cursor; it != m_events.begin();) {
      search.order = order++;
      const int32_t row = std::prev(it)->first;
      it = m_events.lower_bound(row);
      ApplyRow(up, it, row, -1, search);
      if (it != m_events.begin()) OfferAll(up, std::prev(it)->first, row, search);
    }
    const CPoint result = search.best;
    if (reserve)
      AddObstacle(result.x - m_halfWidth, result.y - m_halfHeight, result.x + m_halfWidth,
                  result.y + m_halfHeight, true);
    return result;
  }

 private:
  struct CEvent {
    int32_t x1, x2;
    bool addsCoverage, reservation;
  };
  using CEvents = std::multimap<int32_t, CEvent>;

  void InsertEvent(int32_t y, const CEvent& event) {
    const bool beforeCursor = m_cursor == m_events.end() || y < m_cursor->first;
    m_events.emplace(y, event);
    if (beforeCursor) Apply(m_sweep, event, 1);
  }
  static void Apply(CIntervalSet& row, const CEvent& event, int32_t direction) {
    row.Add(event.x1, event.x2, event.addsCoverage ? direction : -direction);
  }
  CEvents::iterator ApplyRow(CIntervalSet& row, CEvents::iterator first, int32_t y,
                             int32_t direction, CNearestPointSearch& search) {
    auto last = first;
    while (last != m_events.end() && last->first == y) ++last;
    for (auto it = first; it != last; ++it)
      if (it->second.addsCoverage == (direction < 0)) Apply(row, it->second, direction);
    OfferAll(row, y, y, search);
    for (auto it = first; it != last; ++it)
      if (it->second.addsCoverage != (direction < 0)) Apply(row, it->second, direction);
    return last;
  }
  static void OfferAll(const CIntervalSet& row, int32_t top, int32_t bottom, CNearestPointSearch& search) {
    for (const auto& run : row.GetFreeRuns()) search.OfferRect(run.first, top, run.second, bottom);
  }

  int32_t m_halfWidth, m_halfHeight;
  CEvents m_events;
  CIntervalSet m_sweep;
  CEvents::iterator m_cursor;
};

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
  EXPECT_TRUE(row.HasFree());
  row.Add(0, 100, 1);
  EXPECT_TRUE(row.GetFreeRuns().empty());
  EXPECT_FALSE(row.HasFree());
  EXPECT_EQ(row.GetCoverage(50), 1);
  // An empty range changes nothing.
  row.Add(10, 10, -1);
  EXPECT_TRUE(row.GetFreeRuns().empty());
}

// A row against the coverage of every column kept plainly, through many
// changes that make, merge and remove keys on both ends of a range and
// between them, and through the copies a query makes of it.
TEST(IntervalSetTest, AgreesWithPlainCoverage) {
  constexpr int32_t kWidth = 40;
  std::mt19937 random(5);
  auto pick = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  using Runs = std::vector<std::pair<int32_t, int32_t>>;
  // Free runs of the plain coverage over [lo, hi), everything else covered.
  auto freeRuns = [](const std::vector<int32_t>& coverage, int32_t lo, int32_t hi) {
    Runs runs;
    for (int32_t x = lo; x < hi; ++x) {
      if (coverage[x] != 0) continue;
      if (!runs.empty() && runs.back().second == x) ++runs.back().second;
      else runs.emplace_back(x, x + 1);
    }
    return runs;
  };
  for (int32_t round = 0; round < 20; ++round) {
    CIntervalSet row;
    row.Clear();
    // Columns [0, kWidth) start covered once, as left of the first key.
    std::vector<int32_t> coverage(kWidth, 1);
    // Opened first, so that free runs and keys at the ends come often.
    row.Add(0, kWidth, -1);
    for (int32_t& c : coverage) c -= 1;
    for (int32_t step = 0; step < 200; ++step) {
      const int32_t x1 = pick(0, kWidth - 1), x2 = pick(x1, kWidth);
      const int32_t delta = pick(-2, 2);
      row.Add(x1, x2, delta);
      for (int32_t x = x1; x < x2; ++x) coverage[x] += delta;
      SCOPED_TRACE(testing::Message() << round << "/" << step << " " << x1 << "," << x2 << " by "
                                      << delta);
      for (int32_t x = 0; x < kWidth; ++x) ASSERT_EQ(row.GetCoverage(x), coverage[x]) << x;
      ASSERT_EQ(row.GetCoverage(kWidth), 1);
      ASSERT_EQ(row.GetCoverage(-1), 1);
      // Runs of the row reach past kWidth only where they end there.
      Runs runs = row.GetFreeRuns();
      const Runs expected = freeRuns(coverage, 0, kWidth);
      ASSERT_EQ(runs, expected);
      ASSERT_EQ(row.HasFree(), !expected.empty());
      // A copy, and a window cut from it, keep the same coverage.
      CIntervalSet copy;
      copy.CopyFrom(row);
      ASSERT_EQ(copy.GetFreeRuns(), expected);
      const int32_t lo = pick(-1, kWidth), hi = pick(lo, kWidth + 1);
      CIntervalSet window;
      window.CopyWindow(copy, lo, hi);
      const Runs cut = freeRuns(coverage, std::max(lo, 0), std::min(hi, kWidth));
      ASSERT_EQ(window.GetFreeRuns(), cut) << "window " << lo << "," << hi;
      ASSERT_EQ(window.HasFree(), !cut.empty());
      // The nearest free runs: the one that reaches the column, or the
      // last before it and the first after it.
      const int32_t x = pick(-2, kWidth + 1);
      std::pair<int32_t, int32_t> nearest[2];
      const int32_t count = row.GetNearestFreeRuns(x, nearest);
      Runs flanking;
      for (const auto& r : expected)
        if (r.first <= x) flanking.assign(1, r);
      if (flanking.empty() || flanking[0].second < x) {
        for (const auto& r : expected)
          if (r.first > x) {
            flanking.push_back(r);
            break;
          }
      }
      ASSERT_EQ(Runs(nearest, nearest + count), flanking) << "nearest to " << x;
    }
  }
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
// A hint that the query would not find free must bound nothing: points
// just past the room's edge, beside an obstacle flush with that edge, lie
// nearer to a target outside the room than anything free. The room for the
// item's centre is (713, 180) to (13687, 11820).
TEST(FreeSpaceMapTest, HintsOnlyBoundTheSearch) {
  const struct Case {
    const char* name;
    CRect obstacle;
    CPoint target, hint;
  } cases[] = {
      // Blocked from x 713 to 3713 and from y 4820 to 7180.
      {"just left of the room", CRect(1426, 5000, 3000, 7000), CPoint(-20000, 6000), CPoint(712, 6000)},
      {"on the room's left edge", CRect(1426, 5000, 3000, 7000), CPoint(-20000, 6000), CPoint(713, 6000)},
      {"inside the obstacle", CRect(1426, 5000, 3000, 7000), CPoint(-20000, 6000), CPoint(2000, 6000)},
      {"free and far", CRect(1426, 5000, 3000, 7000), CPoint(-20000, 6000), CPoint(13000, 1000)},
      // Blocked from y 9820 to 11821, over the room's bottom edge.
      {"just below the room", CRect(5000, 10000, 9000, 11641), CPoint(7000, 40000), CPoint(7000, 11821)},
      {"on the room's bottom edge", CRect(5000, 10000, 9000, 11641), CPoint(7000, 40000), CPoint(7000, 11820)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFreeSpaceMap map(CRect(0, 0, 14400, 12000), 1426, 360);
    map.AddObstacle(c.obstacle.left, c.obstacle.top, c.obstacle.right, c.obstacle.bottom, false);
    const CPoint unhinted = map.FindNearestFree(c.target.x, c.target.y, false);
    EXPECT_EQ(map.FindNearestFree(c.target.x, c.target.y, false, &c.hint), unhinted);
  }
}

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

namespace {

// The map against the plain sweep on random scenes, used as the labels use
// it: obstacles first, then passes over the same targets, every placement
// reserved after the first pass and the reservations cleared between
// passes, with obstacles and stray queries arriving in between. The small
// planes put many equally near points side by side, so ties are decided
// often; the crowds send queries far past the nearest rows, and the crowd
// along the top edge stacks the labels many rows deep, so that most of a
// query's way lies under rows of placed labels.
TEST(FreeSpaceMapTest, AnswersAsThePlainSweep) {
  const struct Scene {
    const char* name;
    CRect bounds;
    int32_t itemWidth, itemHeight;
    int32_t obstacles, obstacleSize, targets, spread;
    // Targets across the whole width near the top instead of around the
    // middle.
    bool alongTop = false;
    // Moves the targets sideways, out of the room.
    int32_t shiftX = 0;
  } scenes[] = {
      {"ties on a small plane", CRect(0, 0, 40, 30), 4, 2, 3, 8, 12, 20},
      {"odd item on a small plane", CRect(0, 0, 41, 33), 5, 3, 4, 10, 15, 25},
      {"crowd of labels", CRect(0, 0, 30000, 30000), 1500, 360, 20, 800, 150, 1500},
      {"crowd against the edge", CRect(0, 0, 6000, 4000), 900, 300, 6, 600, 60, 2500},
      {"plane too small", CRect(0, 0, 800, 90), 900, 300, 2, 100, 5, 400},
      {"obstacles past the bounds", CRect(-500, -500, 2000, 1500), 70, 40, 12, 900, 40, 1500},
      {"crowd along the top edge", CRect(0, 0, 12000, 12000), 1500, 360, 10, 800, 200, 1500, true},
      {"small crowd along the top edge", CRect(0, 0, 300, 300), 20, 6, 5, 30, 120, 40, true},
      // Obstacles in the border far beside the room, whose labels all crowd
      // into the room's nearest columns.
      {"crowd beside the room", CRect(0, 0, 14400, 12000), 1426, 360, 30, 1200, 60, 6000, false,
       -20000},
      {"ties beside a small plane", CRect(0, 0, 40, 30), 4, 2, 3, 8, 30, 20, false, 45},
      {"ties beside and above a small plane", CRect(0, 0, 40, 30), 4, 2, 3, 8, 30, 40, true, -30},
  };
  std::mt19937 random(11);
  auto pick = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  for (const Scene& scene : scenes) {
    for (int32_t round = 0; round < 4; ++round) {
      SCOPED_TRACE(testing::Message() << scene.name << ", round " << round);
      CFreeSpaceMap map(scene.bounds, scene.itemWidth, scene.itemHeight);
      CPlainSweepSearch plain(scene.bounds, scene.itemWidth, scene.itemHeight);
      const CRect& b = scene.bounds;
      const int32_t cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
      auto block = [&](bool reservation) {
        const int32_t x = pick(b.left - scene.obstacleSize, b.right);
        const int32_t y = pick(b.top - scene.obstacleSize, b.bottom);
        // Sizes down to 0: a point still blocks an item's size around it.
        const CRect r(x, y, x + pick(0, scene.obstacleSize), y + pick(0, scene.obstacleSize));
        map.AddObstacle(r.left, r.top, r.right, r.bottom, reservation);
        plain.AddObstacle(r.left, r.top, r.right, r.bottom, reservation);
      };
      for (int32_t i = 0; i < scene.obstacles; ++i) block(false);
      std::vector<CPoint> targets;
      for (int32_t i = 0; i < scene.targets; ++i)
        targets.push_back(
            scene.alongTop
                ? CPoint(pick(b.left, b.right) + scene.shiftX, b.top + pick(-scene.spread, scene.spread))
                : CPoint(cx + scene.shiftX + pick(-scene.spread, scene.spread),
                         cy + pick(-scene.spread, scene.spread)));
      // Hints as the labels give them, where the last pass put each one,
      // and some that lie anywhere: on the seam between two placed items,
      // on the room's edge, blocked or free.
      std::vector<CPoint> placed(targets);
      for (int32_t pass = 0; pass < 4; ++pass) {
        for (size_t i = 0; i < targets.size(); ++i) {
          const CPoint& t = targets[i];
          const bool reserve = pass > 0;
          CPoint hint = placed[i];
          if (i % 5 == 1) hint = CPoint(placed[(i + 1) % placed.size()].x + scene.itemWidth, placed[i].y);
          if (i % 5 == 2) hint = CPoint(pick(b.left - 2, b.right + 2), pick(b.top - 2, b.bottom + 2));
          // On the edges of the room for the item's centre and just past
          // them, beside the target.
          const int32_t hw = (scene.itemWidth + 1) / 2, hh = (scene.itemHeight + 1) / 2;
          // Where the plane is too small these lie anywhere near it.
          const int32_t rowNear = std::min(std::max(t.y, b.top + hh), b.bottom - hh);
          const int32_t columnNear = std::min(std::max(t.x, b.left + hw), b.right - hw);
          if (i % 5 == 3) {
            const CPoint edges[] = {CPoint(b.left + hw, rowNear),     CPoint(b.left + hw - 1, rowNear),
                                    CPoint(b.right - hw, rowNear),    CPoint(b.right - hw + 1, rowNear),
                                    CPoint(columnNear, b.top + hh - 1), CPoint(columnNear, b.bottom - hh + 1)};
            hint = edges[(i / 5 + static_cast<size_t>(pass)) % 6];
          }
          const CPoint expected = plain.FindNearestFree(t.x, t.y, reserve);
          const bool hinted = (i + static_cast<size_t>(pass)) % 4 != 0;
          placed[i] = map.FindNearestFree(t.x, t.y, reserve, hinted ? &hint : nullptr);
          ASSERT_EQ(placed[i], expected)
              << "pass " << pass << ", target " << i << " at " << t.x << "," << t.y << ", hint "
              << (hinted ? hint.x : 0) << "," << (hinted ? hint.y : 0);
          if (i % 7 == 3 && pass == 2) block(true);
          if (i % 11 == 5 && pass == 3) block(false);
        }
        map.ClearReservations();
        plain.ClearReservations();
      }
    }
  }
}

}  // namespace
