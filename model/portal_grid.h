#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry.h"

class CCourse;
class CPortal;
class CShape;

// The course's shapes with openings, bucketed by where their bounds lie, for
// a sweep that searches from many points while no such shape changes. It
// only narrows the shapes a search looks at and keeps what the search would
// work out for each opening; the search keeps its own rules.
class CPortalGrid {
 public:
  explicit CPortalGrid(CCourse& course);

  // An enabled opening as it stood when the grid was made: its frame as
  // CPortal::GetFrame gives it, and a box holding every point
  // CPortal::DistanceTo may measure from.
  struct COpening {
    CPortal* portal;
    int32_t kind;
    CVectorFrame frame;
    CRect box;
  };
  // A shape with its bounds, its openings in the order of its portal set,
  // the kinds they have, and a box holding all their boxes.
  struct CCandidate {
    CShape* shape;
    CRect bounds;
    int32_t kinds;
    CRect box;
    const COpening* begin;
    const COpening* end;
  };

  // Whether every shape whose bounds meet area is among the grid's.
  bool Covers(const CRect& area) const;
  // Calls visit(const CCandidate&) for a superset of the shapes with
  // openings whose openings' boxes meet or touch area, in the course's
  // drawing order. Not reentrant: visit must not search the same grid.
  template <typename Visit>
  void VisitCandidates(const CRect& area, Visit&& visit) const;
  // The shapes with openings whose openings' boxes meet or touch area, as
  // a list in drawing order, kept by the grid until the next call.
  const std::vector<const CCandidate*>& Gather(const CRect& area) const;

 private:
  struct CCellRange {
    int64_t firstColumn, lastColumn, firstRow, lastRow;
  };
  // The cells the part of rect inside the grid touches; none when it misses.
  bool CellsOf(const CRect& rect, CCellRange& range) const;
  // The cell along one side that holds a point offset from the extent's edge.
  int64_t CellIndex(int64_t offset) const;
  // Marks the shapes of the cells area touches; returns the span of marked
  // words, empty when none.
  void Mark(const CRect& area, size_t& firstWord, size_t& endWord) const;

  // The course's extent when the grid was made, and the part of it the
  // openings' boxes take, which the cells divide.
  CRect courseExtent;
  CRect extent;
  int64_t cellSize = 1;
  int64_t columns = 0;
  int64_t rows = 0;
  // In drawing order, so that an index orders as the shape does.
  std::vector<CCandidate> candidates;
  std::vector<COpening> openings;
  // The shapes of cell i, in drawing order, are cellShapes from
  // cellStarts[i] to cellStarts[i + 1]; cells run by rows.
  std::vector<uint32_t> cellStarts;
  std::vector<uint32_t> cellShapes;
  // The candidates whose boxes reach beyond the course's extent.
  std::vector<uint32_t> everywhere;
  // One bit per candidate, set while a visit gathers the cells' shapes and
  // clear between visits: walking the words in order yields the shapes in
  // drawing order without sorting them.
  mutable std::vector<uint64_t> marks;
  mutable std::vector<const CCandidate*> gathered;
};

template <typename Visit>
void CPortalGrid::VisitCandidates(const CRect& area, Visit&& visit) const {
  size_t word = 0;
  size_t endWord = 0;
  Mark(area, word, endWord);
  for (; word < endWord; ++word) {
    // Every bit is cleared on the way, so the next visit starts clean.
    while (marks[word] != 0) {
      const uint64_t bits = marks[word];
      marks[word] = bits & (bits - 1);
      visit(candidates[word * 64 + size_t(__builtin_ctzll(bits))]);
    }
  }
}
