#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/geometry.h"

// The coverage of one row of the plane, piecewise: from each key to the
// next the coverage is that key's count; left of the first key it is 1.
// Free means coverage 0.
class CIntervalSet {
 public:
  void Clear() { Clear(INT32_MIN, INT32_MAX); }
  // Covered everywhere, and changes apply only over [lo, hi).
  void Clear(int32_t lo, int32_t hi) {
    m_runs.clear();
    m_lo = lo;
    m_hi = hi;
  }
  // The part of row over [lo, hi); everything outside counts as covered
  // and stays so through Add.
  void CopyWindow(const CIntervalSet& row, int32_t lo, int32_t hi);
  // Changes the coverage over [x1, x2) by delta.
  void Add(int32_t x1, int32_t x2, int32_t delta);
  int32_t GetCoverage(int32_t x) const;
  // The free runs [first, second), left to right; a run open to the right
  // ends at INT32_MAX.
  std::vector<std::pair<int32_t, int32_t>> GetFreeRuns() const;
  // The free runs a point of the row is nearest to, left to right: the one
  // holding x, or else the last one before x and the first one after it.
  // Every other free run lies farther from x. Returns how many were found.
  int32_t GetNearestFreeRuns(int32_t x, std::pair<int32_t, int32_t> (&runs)[2]) const;

 private:
  // Key and coverage, ordered by key: a flat array, since a row is copied
  // for every query and walked far more often than it changes.
  using CRun = std::pair<int32_t, int32_t>;
  using CRuns = std::vector<CRun>;

  // The first key at or after x, and the first after it.
  CRuns::iterator Find(int32_t x);
  CRuns::const_iterator After(int32_t x) const;
  CRuns::iterator KeyAt(int32_t x);
  // Removes the key when its run continues the one before it.
  void MergeAt(int32_t x);

  CRuns m_runs;
  // Where changes apply.
  int32_t m_lo = INT32_MIN;
  int32_t m_hi = INT32_MAX;
};

// The point nearest a target among those offered; equal distances keep the
// point of the lower order, then the earlier one. Distances squared in 64
// bits.
struct CNearestPointSearch {
  CNearestPointSearch(int32_t x, int32_t y) : targetX(x), targetY(y), best(x, y) {}

  void Offer(int32_t x, int32_t y);
  // The nearest point of the closed rectangle.
  void OfferRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Whether every point over the closed x range is farther than the best
  // point, whatever its y.
  bool IsBeyondInX(int32_t x1, int32_t x2) const;

  int32_t targetX;
  int32_t targetY;
  CPoint best;
  int64_t bestDistance = 0;
  bool found = false;
  // Of equally near points the one offered with the lower order wins, and
  // of equal orders the earlier.
  int64_t order = 0;
  int64_t bestOrder = 0;
};

// The nearest position for the centre of an item of fixed size that covers
// no blocked area and stays within the bounds. Blocked areas are kept grown
// by half the item's size. A query looks only at the areas that reach a box
// around its target: it sweeps the horizontal edges of those areas outwards
// from the target's row, nearer row first, and stops as soon as every
// further row is farther than the best point found. When that point is not
// inside the box, an area left out might have hidden it, so the box grows
// and the query runs again. In a crowd of placed items the rows of the
// items far away in x then cost nothing.
class CFreeSpaceMap {
 public:
  CFreeSpaceMap(const CRect& bounds, int32_t itemWidth, int32_t itemHeight);

  void Reset(const CRect& bounds, int32_t itemWidth, int32_t itemHeight);
  // A reservation is an item placed during the current pass.
  void AddObstacle(int32_t left, int32_t top, int32_t right, int32_t bottom, bool reservation);
  // The target itself when nothing is free. With reserve, the result is
  // blocked for the next items.
  CPoint FindNearestFree(int32_t x, int32_t y, bool reserve);
  void ClearReservations();

  int32_t GetHalfWidth() const { return m_halfWidth; }
  int32_t GetHalfHeight() const { return m_halfHeight; }

 private:
  // A grown blocked area: it covers [x1, x2) on the rows strictly between
  // top and bottom.
  struct CArea {
    int32_t x1;
    int32_t x2;
    int32_t top;
    int32_t bottom;
  };
  // The rectangle every area lies in, in 64 bits so that "none yet" and a
  // box around a far target fit.
  struct CExtent {
    int64_t left = INT64_MAX;
    int64_t top = INT64_MAX;
    int64_t right = INT64_MIN;
    int64_t bottom = INT64_MIN;
    void Extend(const CArea& area);
    void Extend(const CExtent& other);
  };
  // A horizontal edge: from row y on, the coverage over [x1, x2) changes.
  struct CEvent {
    int32_t y;
    int32_t x1;
    int32_t x2;
    bool addsCoverage;
  };
  using CEvents = std::vector<CEvent>;

  // The edges of the free area and of every area that reaches the box of
  // half-size reach around (x, y), by row. Returns whether the box holds
  // every area, so that nothing was left out.
  bool CollectEvents(int32_t x, int32_t y, int64_t reach);
  // The nearest point over the collected edges, looking only at the
  // columns [lo, hi).
  void Sweep(int32_t y, int32_t lo, int32_t hi, CNearestPointSearch& search);
  // Forwards (+1) going down, backwards (-1) going up.
  static void Apply(CIntervalSet& row, const CEvent& event, int32_t direction);
  // Applies every edge of row y from first on; returns the end of them.
  // Edges wholly farther in x than the search's best point are left out:
  // the row then differs only where nothing can be nearer any more.
  size_t ApplyRow(CIntervalSet& row, size_t first, int32_t y, int32_t direction,
                  CNearestPointSearch& search) const;
  // Every free run of the row as a closed rectangle from top to bottom:
  // an item may touch a blocked area.
  static void OfferRow(const CIntervalSet& row, int32_t top, int32_t bottom,
                       CNearestPointSearch& search);

  int32_t m_halfWidth = 1;
  int32_t m_halfHeight = 1;
  // Where the item's centre may go; everything outside stays covered.
  bool m_hasRoom = false;
  CArea m_room{};
  std::vector<CArea> m_obstacles;
  std::vector<CArea> m_reservations;
  CExtent m_obstacleExtent;
  CExtent m_reservationExtent;
  // Kept between queries only to spare the allocations.
  CEvents m_events;
};
