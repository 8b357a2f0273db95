#pragma once
#include <cstdint>
#include <vector>

#include "core/geometry.h"

class CCourse;
class CShape;

// The course's shapes with openings, bucketed by where their bounds lie, for
// a sweep that searches from many points while no such shape changes. It
// only narrows the shapes a search looks at; the search keeps its own rules.
class CPortalGrid {
 public:
  explicit CPortalGrid(CCourse& course);

  // Whether every shape whose bounds meet area is among the grid's.
  bool Covers(const CRect& area) const;
  // A superset of the shapes with openings whose bounds meet area, in the
  // course's drawing order.
  std::vector<CShape*> Candidates(const CRect& area) const;

 private:
  struct CCellRange {
    int64_t firstColumn, lastColumn, firstRow, lastRow;
  };
  // The cells the part of rect inside the grid touches; none when it misses.
  bool CellsOf(const CRect& rect, CCellRange& range) const;

  // The course's extent when the grid was made, and the part of it the
  // shapes take, which the cells divide.
  CRect courseExtent;
  CRect extent;
  int64_t cellSize = 1;
  int64_t columns = 0;
  int64_t rows = 0;
  // In drawing order, so that an index orders as the shape does.
  std::vector<CShape*> shapes;
  std::vector<std::vector<uint32_t>> cells;
};
