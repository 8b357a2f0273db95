#include "model/portal_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/course.h"
#include "model/portal.h"
#include "model/shape.h"

namespace {

// |w * component / length| truncated, for a positive length and the sides
// OpeningBox allows; obstacles standing square to the course need no
// division, and most products fit 32 bits, where division is cheaper.
int64_t Offset(int64_t w, int32_t component, int32_t length) {
  const int64_t c = std::llabs(int64_t{component});
  if (c == 0) return 0;
  if (c == length) return w;
  const int64_t product = w * c;
  if (product <= int64_t{UINT32_MAX}) return int64_t{uint32_t(product) / uint32_t(length)};
  return product / length;
}

// The nearest opening point is the frame's ToWorld of a place across the
// opening, clamped to the half-width; each coordinate of ToWorld(lx, 0)
// truncates a product linear in lx, so it runs monotonically between the
// two ends, and the box of the ends holds it. Beyond this range the sums
// could wrap, and the box is the whole plane.
CRect OpeningBox(const CPortal& portal, const CVectorFrame& frame) {
  constexpr int64_t kSafe = int64_t{1} << 29;
  const int64_t w = std::max(portal.halfWidth, 0);
  const bool safe =
      w <= kSafe && std::llabs(frame.originX) <= kSafe && std::llabs(frame.originY) <= kSafe &&
      (frame.length <= 0 ||
       (std::llabs(frame.dirX) <= frame.length && std::llabs(frame.dirY) <= frame.length));
  if (!safe) {
    constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
    return CRect(kLow, kLow, kHigh, kHigh);
  }
  // ToWorld(-w, 0) and ToWorld(w, 0) lie either side of the origin by one
  // offset, as the products truncate towards zero.
  int64_t offsetX = w;
  int64_t offsetY = 0;
  if (frame.length > 0) {
    offsetX = Offset(w, frame.dirY, frame.length);
    offsetY = Offset(w, frame.dirX, frame.length);
  }
  return CRect(int32_t(frame.originX - offsetX), int32_t(frame.originY - offsetY),
               int32_t(frame.originX + offsetX), int32_t(frame.originY + offsetY));
}

}  // namespace

CPortalGrid::CPortalGrid(CCourse& course) : courseExtent(course.GetCourseExtent(true, true)) {
  // A search never looks past the course's extent, so shapes beyond it
  // never take part. Counted first and taken on a second walk, so that the
  // openings get their room at once and the candidates' ranges into them
  // stay put.
  const auto takesPart = [this](const CShape* shape) {
    // As CRect::Intersect finds a part in common.
    const CRect& b = shape->bounds;
    return !shape->portals.empty() &&
           std::max(b.left, courseExtent.left) < std::min(b.right, courseExtent.right) &&
           std::max(b.top, courseExtent.top) < std::min(b.bottom, courseExtent.bottom);
  };
  size_t shapeCount = 0;
  size_t openingCount = 0;
  for (const CShape* shape : course.shapes) {
    if (!takesPart(shape)) continue;
    ++shapeCount;
    openingCount += shape->portals.size();
  }
  if (shapeCount == 0) return;
  openings.reserve(openingCount);
  candidates.reserve(shapeCount);
  for (CShape* shape : course.shapes) {
    if (!takesPart(shape)) continue;
    CCandidate candidate{shape, shape->bounds, 0, CRect(), openings.data() + openings.size(),
                         nullptr};
    for (CPortal* portal : shape->portals) {
      COpening opening{portal, portal->GetKind(), CVectorFrame(), CRect()};
      portal->GetFrame(opening.frame);
      opening.box = OpeningBox(*portal, opening.frame);
      candidate.kinds |= opening.kind;
      candidate.box = openings.data() + openings.size() == candidate.begin
                          ? opening.box
                          : CRect(std::min(candidate.box.left, opening.box.left),
                                  std::min(candidate.box.top, opening.box.top),
                                  std::max(candidate.box.right, opening.box.right),
                                  std::max(candidate.box.bottom, opening.box.bottom));
      openings.push_back(opening);
    }
    candidate.end = openings.data() + openings.size();
    candidates.push_back(candidate);
  }
  marks.assign((shapeCount + 63) / 64, 0);
  // The cells hold the shapes by their openings' boxes, which a limited
  // search reaches only within its limit. The grid spans only where the
  // boxes are; a box reaching beyond the course's extent, which files can
  // make, is visited by every search instead.
  const auto beyond = [this](const CRect& box) {
    return box.left < courseExtent.left || box.top < courseExtent.top ||
           box.right > courseExtent.right || box.bottom > courseExtent.bottom;
  };
  CRect occupied;
  int64_t sides = 0;
  int64_t count = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CRect& box = candidates[i].box;
    if (beyond(box)) {
      everywhere.push_back(uint32_t(i));
      continue;
    }
    // Boxes may be lines or points, which CRect::Union would drop.
    occupied =
        count == 0
            ? box
            : CRect(std::min(occupied.left, box.left), std::min(occupied.top, box.top),
                    std::max(occupied.right, box.right), std::max(occupied.bottom, box.bottom));
    sides += int64_t{box.right} - box.left + box.bottom - box.top;
    ++count;
  }
  if (count == 0) return;
  extent = occupied;
  const int64_t width = int64_t{extent.right} - extent.left;
  const int64_t height = int64_t{extent.bottom} - extent.top;
  // About one shape per cell, each shape over only a few cells, and never
  // more cells along a side than shapes, however thin the course.
  const int64_t square = int64_t(std::sqrt(double(width) * double(height) / double(count)));
  cellSize = std::max({int64_t{1}, square, sides / (2 * count), std::max(width, height) / count});
  columns = width / cellSize + 1;
  rows = height / cellSize + 1;
  // Each cell counted, then filled from its end backwards in reverse
  // drawing order, so that all cells share one array, each lists its
  // shapes in drawing order and its count turns into its start.
  const size_t cells = size_t(columns * rows);
  cellStarts.assign(cells + 1, 0);
  const auto eachCell = [&](size_t i, auto take) {
    CCellRange range;
    if (beyond(candidates[i].box) || !CellsOf(candidates[i].box, range)) return;
    for (int64_t row = range.firstRow; row <= range.lastRow; ++row)
      for (int64_t column = range.firstColumn; column <= range.lastColumn; ++column)
        take(size_t(row * columns + column));
  };
  for (size_t i = 0; i < candidates.size(); ++i)
    eachCell(i, [&](size_t cell) { ++cellStarts[cell]; });
  for (size_t cell = 1; cell < cells; ++cell) cellStarts[cell] += cellStarts[cell - 1];
  cellStarts[cells] = cellStarts[cells - 1];
  cellShapes.resize(cellStarts[cells]);
  for (size_t i = candidates.size(); i-- > 0;)
    eachCell(i, [&](size_t cell) { cellShapes[--cellStarts[cell]] = uint32_t(i); });
}

bool CPortalGrid::CellsOf(const CRect& rect, CCellRange& range) const {
  if (columns == 0 || rows == 0) return false;
  // Edges count as touching, so a rectangle meeting a cell only along its
  // border still finds the shapes there.
  const int64_t left = std::max(rect.left, extent.left);
  const int64_t top = std::max(rect.top, extent.top);
  const int64_t right = std::min(rect.right, extent.right);
  const int64_t bottom = std::min(rect.bottom, extent.bottom);
  if (left > right || top > bottom) return false;
  range.firstColumn = CellIndex(left - extent.left);
  range.lastColumn = CellIndex(right - extent.left);
  range.firstRow = CellIndex(top - extent.top);
  range.lastRow = CellIndex(bottom - extent.top);
  return true;
}

bool CPortalGrid::Covers(const CRect& area) const {
  return area.left >= courseExtent.left && area.top >= courseExtent.top &&
         area.right <= courseExtent.right && area.bottom <= courseExtent.bottom;
}

void CPortalGrid::Mark(const CRect& area, size_t& firstWord, size_t& endWord) const {
  firstWord = marks.size();
  endWord = 0;
  for (uint32_t i : everywhere) {
    marks[i / 64] |= uint64_t{1} << (i % 64);
    firstWord = std::min(firstWord, size_t(i / 64));
    endWord = std::max(endWord, size_t(i / 64 + 1));
  }
  CCellRange range;
  if (!CellsOf(area, range)) return;
  for (int64_t row = range.firstRow; row <= range.lastRow; ++row)
    for (int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
      const size_t cell = size_t(row * columns + column);
      const uint32_t* begin = cellShapes.data() + cellStarts[cell];
      const uint32_t* end = cellShapes.data() + cellStarts[cell + 1];
      if (begin == end) continue;
      // A cell lists its shapes in drawing order, so its ends bound its words.
      firstWord = std::min(firstWord, size_t(*begin / 64));
      endWord = std::max(endWord, size_t(end[-1] / 64 + 1));
      for (const uint32_t* i = begin; i != end; ++i) marks[*i / 64] |= uint64_t{1} << (*i % 64);
    }
}

const std::vector<const CPortalGrid::CCandidate*>& CPortalGrid::Gather(const CRect& area) const {
  gathered.clear();
  // The cells reach beyond the area; a shape whose openings' box stays
  // clear of it is left out, edges counting as touching.
  VisitCandidates(area, [&](const CCandidate& candidate) {
    const CRect& box = candidate.box;
    if (box.left <= area.right && box.right >= area.left && box.top <= area.bottom &&
        box.bottom >= area.top)
      gathered.push_back(&candidate);
  });
  return gathered;
}

int64_t CPortalGrid::CellIndex(int64_t offset) const {
  // Offsets are never negative; most fit 32 bits, where division is cheaper.
  if (offset <= int64_t{UINT32_MAX} && cellSize <= int64_t{UINT32_MAX})
    return int64_t{uint32_t(offset) / uint32_t(cellSize)};
  return offset / cellSize;
}
