#include "model/portal_grid.h"

#include <algorithm>
#include <cmath>

#include "model/course.h"
#include "model/shape.h"

CPortalGrid::CPortalGrid(CCourse& course) : courseExtent(course.GetCourseExtent(true, true)) {
  // A search never looks past the course's extent, so shapes beyond it
  // never take part.
  for (CShape* shape : course.shapes) {
    CRect inside;
    if (!shape->portals.empty() && inside.Intersect(shape->bounds, courseExtent))
      shapes.push_back(shape);
  }
  if (shapes.empty()) return;
  // The grid spans only where the shapes are; the search area is cut to it
  // as well, since nothing else can be found.
  CRect occupied;
  int64_t sides = 0;
  for (CShape* shape : shapes) {
    CRect inside;
    inside.Intersect(shape->bounds, courseExtent);
    occupied.Union(occupied, inside);
    sides += int64_t{inside.right} - inside.left + inside.bottom - inside.top;
  }
  extent = occupied;
  const int64_t width = int64_t{extent.right} - extent.left;
  const int64_t height = int64_t{extent.bottom} - extent.top;
  const int64_t count = int64_t(shapes.size());
  // About one shape per cell, each shape over only a few cells, and never
  // more cells along a side than shapes, however thin the course.
  const int64_t square = int64_t(std::sqrt(double(width) * double(height) / double(count)));
  cellSize = std::max({int64_t{1}, square, sides / (2 * count), std::max(width, height) / count});
  columns = width / cellSize + 1;
  rows = height / cellSize + 1;
  cells.resize(size_t(columns * rows));
  for (size_t i = 0; i < shapes.size(); ++i) {
    CCellRange range;
    if (!CellsOf(shapes[i]->bounds, range)) continue;
    for (int64_t row = range.firstRow; row <= range.lastRow; ++row)
      for (int64_t column = range.firstColumn; column <= range.lastColumn; ++column)
        cells[size_t(row * columns + column)].push_back(uint32_t(i));
  }
}

bool CPortalGrid::CellsOf(const CRect& rect, CCellRange& range) const {
  if (cells.empty()) return false;
  // Edges count as touching, so a rectangle meeting a cell only along its
  // border still finds the shapes there.
  const int64_t left = std::max(rect.left, extent.left);
  const int64_t top = std::max(rect.top, extent.top);
  const int64_t right = std::min(rect.right, extent.right);
  const int64_t bottom = std::min(rect.bottom, extent.bottom);
  if (left > right || top > bottom) return false;
  range.firstColumn = (left - extent.left) / cellSize;
  range.lastColumn = (right - extent.left) / cellSize;
  range.firstRow = (top - extent.top) / cellSize;
  range.lastRow = (bottom - extent.top) / cellSize;
  return true;
}

bool CPortalGrid::Covers(const CRect& area) const {
  return area.left >= courseExtent.left && area.top >= courseExtent.top &&
         area.right <= courseExtent.right && area.bottom <= courseExtent.bottom;
}

std::vector<CShape*> CPortalGrid::Candidates(const CRect& area) const {
  std::vector<uint32_t> found;
  CCellRange range;
  if (CellsOf(area, range)) {
    for (int64_t row = range.firstRow; row <= range.lastRow; ++row)
      for (int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
        const std::vector<uint32_t>& cell = cells[size_t(row * columns + column)];
        found.insert(found.end(), cell.begin(), cell.end());
      }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<CShape*> candidates;
  candidates.reserve(found.size());
  for (uint32_t i : found) candidates.push_back(shapes[i]);
  return candidates;
}
