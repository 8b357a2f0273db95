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
  void Clear() {
    m_count = 0;
    m_freeKeys = 0;
    m_lo = INT32_MIN;
    m_hi = INT32_MAX;
  }
  // The part of row over [lo, hi); everything outside counts as covered
  // and stays so through Add.
  void CopyWindow(const CIntervalSet& row, int32_t lo, int32_t hi);
  // Changes the coverage over [x1, x2) by delta.
  void Add(int32_t x1, int32_t x2, int32_t delta);
  // Covered throughout, keeping where changes apply.
  void CoverWindow() {
    m_count = 0;
    m_freeKeys = 0;
  }
  // The same as row, keeping this row's room for keys.
  void CopyFrom(const CIntervalSet& row);
  int32_t GetLo() const { return m_lo; }
  int32_t GetHi() const { return m_hi; }
  int32_t GetCoverage(int32_t x) const;
  // Whether any part of the row is free.
  bool HasFree() const { return m_freeKeys != 0; }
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
  struct CRun {
    int32_t first = 0;
    int32_t second = 0;
  };

  // The index of the first key after x.
  size_t After(int32_t x) const;
  // Room for count keys; returns the array.
  CRun* MakeRoom(size_t count);

  // The keys are the first m_count of the array; the rest of it keeps the
  // room that earlier keys took, so that a row growing again allocates
  // nothing.
  std::vector<CRun> m_runs;
  size_t m_count = 0;
  // How many runs are free, so that a row covered throughout is told at
  // once.
  int32_t m_freeKeys = 0;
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
// no blocked area and stays within the bounds. Blocked areas, grown by half
// the item's size, are kept as the horizontal edges where they begin and
// end, sorted by row. A query starts from the coverage of its target's row,
// made from the areas that span it, and sweeps the edges outwards, nearer
// row first, until every further row is farther than the best point found.
// The nearest free row of the target's column bounds that distance from
// the start; the rows the sweep carries are cut to the columns within it,
// and edges outside them are passed over: in a crowd of placed items those
// far away then cost next to nothing. Where the crowd stands many rows
// deep, bands of rows it covers whole are passed at once, by the sweep and
// by the column probe alike.
class CFreeSpaceMap {
 public:
  CFreeSpaceMap(const CRect& bounds, int32_t itemWidth, int32_t itemHeight);

  void Reset(const CRect& bounds, int32_t itemWidth, int32_t itemHeight);
  // A reservation is an item placed during the current pass.
  void AddObstacle(int32_t left, int32_t top, int32_t right, int32_t bottom, bool reservation);
  // The target itself when nothing is free. With reserve, the result is
  // blocked for the next items. A hint, such as where the item stood
  // before, only speeds the search up: where it is free, nothing farther
  // than it need be looked at. Without one, or where it is taken, the
  // target's column is probed for such a point.
  CPoint FindNearestFree(int32_t x, int32_t y, bool reserve, const CPoint* hint = nullptr);
  void ClearReservations();

  int32_t GetHalfWidth() const { return m_halfWidth; }
  int32_t GetHalfHeight() const { return m_halfHeight; }

 private:
  // A horizontal edge: from row y on, the coverage over [x1, x2) changes.
  // Each edge knows the row of the other edge of its area.
  struct CEvent {
    int32_t y;
    int32_t x1;
    int32_t x2;
    int32_t otherRow;
    bool addsCoverage;
  };
  // Edges sorted by row, with the tallest area among them, so that the
  // areas spanning a row are found among the edges just above it. New
  // edges wait at the end until the next query sorts them in.
  struct CEdges {
    std::vector<CEvent> events;
    size_t sorted = 0;
    int64_t tallest = 0;
    // The tallest blocked area, leaving out the free area of the room.
    int64_t tallestBlock = 0;
    // Whether an area has no height or is upside down.
    bool flat = false;
    // The edges of rows y1 and y2 over [x1, x2); the first adds coverage
    // going down.
    void Add(int32_t y1, int32_t y2, int32_t x1, int32_t x2, bool adds);
    void Sort();
    void Clear();
    // The coverage of the band below row y: every edge at or above it
    // whose other edge lies below.
    void ApplySpanning(CIntervalSet& row, int32_t y) const;
    // How many edges lie at or above row y.
    size_t CountThrough(int32_t y) const;
    // The first edge on row y or below it, or the end.
    const CEvent* FirstFrom(int64_t y) const;
  };
  // For bands of rows of equal height across the room, the columns that
  // blocked areas cover on every row of the band, inside them rather than
  // on their edges: a sweep passes a stretch of such bands at once where
  // they cover every column it still looks at, as in a crowd of placed
  // items far from the free space.
  struct CCoveredBands {
    int64_t top = 0;
    int64_t height = 1;
    // Per band, disjoint column ranges [first, second), left to right, all
    // in one store: each band has a stretch of it with room to grow, and
    // moves to the end once it has outgrown that. Adding to the bands and
    // copying them then allocate nothing once the store has grown.
    struct CRange {
      int32_t first = 0;
      int32_t second = 0;
    };
    struct CStretch {
      size_t begin = 0;
      size_t count = 0;
      size_t room = 0;
    };
    std::vector<CStretch> stretches;
    std::vector<CRange> runs;
    void Reset(int32_t roomTop, int32_t roomBottom, int32_t halfHeight);
    // No bands.
    void Clear();
    void CopyFrom(const CCoveredBands& other);
    void Add(int32_t y1, int32_t y2, int32_t x1, int32_t x2);
    // The first band from k on, one way, that does not cover [lo, hi), or
    // the first beyond the bands.
    int64_t Pass(int64_t k, int32_t direction, int32_t lo, int32_t hi) const;
  };
  // Where a sweep stands: how many edges of each set it has passed.
  struct CCursor {
    size_t fixed;
    size_t reserved;
  };

  // The nearest row below the cursor, or above it; false at the end.
  bool RowBelow(const CCursor& cursor, int32_t& row) const;
  bool RowAbove(const CCursor& cursor, int32_t& row) const;
  // Forwards (+1) going down, backwards (-1) going up.
  static void Apply(CIntervalSet& row, const CEvent& event, int32_t direction);
  // Applies every edge of the row y next to the cursor and moves past
  // them, and offers the row itself. Edges farther than the limit are left
  // out: the row then differs only where nothing can be nearer any more.
  // Returns whether the band beyond the row differs from the row.
  bool ApplyRow(CIntervalSet& row, CCursor& cursor, int32_t y, int32_t direction,
                uint64_t limit, CNearestPointSearch& search) const;
  // The squared distance from (x, y) to a free point found on its column,
  // or the room's nearest, or UINT64_MAX when that holds none: only a
  // bound.
  uint64_t ProbeLimit(int32_t x, int32_t y) const;
  // Whether a query would find the point free: it lies in the room and,
  // on either side of it, the unit column of its row is covered by no
  // area holding the row strictly inside. Only where no area is flat.
  bool IsFree(const CPoint& p) const;
  // The nearest row from y on, down or up, where column x is free within
  // the room: none past the room's rows. Past the stop row the search may
  // give up and answer any row beyond it.
  bool FreeRowAlong(int32_t x, int64_t y, int32_t direction, int64_t stop, int64_t& row) const;
  // From row on, down or up, past every blocked area holding column x and
  // the row reached strictly inside, or until past the stop row.
  int64_t PassBlocked(int32_t x, int64_t row, int32_t direction, int64_t stop) const;
  // Every free run of the row as a closed rectangle from top to bottom:
  // an item may touch a blocked area.
  static void OfferRow(const CIntervalSet& row, int32_t top, int32_t bottom,
                       CNearestPointSearch& search);
  // From a row just swept whose band holds nothing free within its window,
  // passes the rows beyond it that blocked areas cover throughout that
  // window: the row carried and the cursor then stand as if those rows had
  // been swept, and nothing on them could have been offered.
  // Only the columns [lo, hi) are looked at: where nothing beside them
  // can be near enough any more, the rows need be covered only there.
  void SkipCovered(CIntervalSet& row, CCursor& cursor, int32_t y, int32_t direction, int32_t lo,
                   int32_t hi) const;

  int32_t m_halfWidth = 1;
  int32_t m_halfHeight = 1;
  // The free area and the obstacles; the reservations of the current pass.
  CEdges m_fixed;
  CEdges m_reserved;
  // Where the item's centre may go.
  bool m_hasRoom = false;
  struct CArea {
    int32_t x1, x2, top, bottom;
  } m_room{};
  // Of the obstacles alone, and of the obstacles with the reservations.
  CCoveredBands m_fixedBands;
  CCoveredBands m_bands;
  // The rows a query sweeps down and up, and a spare for cutting them.
  CIntervalSet m_down;
  CIntervalSet m_up;
  CIntervalSet m_cut;
};
