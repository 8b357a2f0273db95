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
  // never take part.
  std::vector<CShape*> shapes;
  shapes.reserve(course.shapes.size());
  size_t openingCount = 0;
  for (CShape* shape : course.shapes) {
    // As CRect::Intersect finds a part in common.
    const CRect& b = shape->bounds;
    if (!shape->portals.empty() &&
        std::max(b.left, courseExtent.left) < std::min(b.right, courseExtent.right) &&
        std::max(b.top, courseExtent.top) < std::min(b.bottom, courseExtent.bottom)) {
      shapes.push_back(shape);
      openingCount += shape->portals.size();
    }
  }
  if (shapes.empty()) return;
  // Room for every opening first, so that the candidates' ranges into them
  // stay put.
  openings.reserve(openingCount);
  candidates.reserve(shapes.size());
  for (CShape* shape : shapes) {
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
  marks.assign((shapes.size() + 63) / 64, 0);
  // The cells hold the shapes by their openings' boxes, which a limited
  // search reaches only within its limit. The grid spans only where the
  // boxes are; a box reaching beyond the course's extent, which files can
  // make, is visited by every search instead.
  std::vector<uint32_t> placed;
  placed.reserve(candidates.size());
  CRect occupied;
  int64_t sides = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CRect& box = candidates[i].box;
    if (box.left < courseExtent.left || box.top < courseExtent.top ||
        box.right > courseExtent.right || box.bottom > courseExtent.bottom) {
      everywhere.push_back(uint32_t(i));
      continue;
    }
    // Boxes may be lines or points, which CRect::Union would drop.
    occupied =
        placed.empty()
            ? box
            : CRect(std::min(occupied.left, box.left), std::min(occupied.top, box.top),
                    std::max(occupied.right, box.right), std::max(occupied.bottom, box.bottom));
    sides += int64_t{box.right} - box.left + box.bottom - box.top;
    placed.push_back(uint32_t(i));
  }
  if (placed.empty()) return;
  extent = occupied;
  const int64_t width = int64_t{extent.right} - extent.left;
  const int64_t height = int64_t{extent.bottom} - extent.top;
  const int64_t count = int64_t(placed.size());
  // About one shape per cell, each shape over only a few cells, and never
  // more cells along a side than shapes, however thin the course.
  const int64_t square = int64_t(std::sqrt(double(width) * double(height) / double(count)));
  cellSize = std::max({int64_t{1}, square, sides / (2 * count), std::max(width, height) / count});
  columns = width / cellSize + 1;
  rows = height / cellSize + 1;
  // Counted first, then filled, so that all cells share one array.
  cellStarts.assign(size_t(columns * rows) + 1, 0);
  std::vector<CCellRange> ranges(placed.size());
  std::vector<bool> inGrid(placed.size());
  for (size_t p = 0; p < placed.size(); ++p)
    inGrid[p] = CellsOf(candidates[placed[p]].box, ranges[p]);
  const auto eachCell = [&](auto take) {
    for (size_t p = 0; p < placed.size(); ++p) {
      if (!inGrid[p]) continue;
      const CCellRange& range = ranges[p];
      for (int64_t row = range.firstRow; row <= range.lastRow; ++row)
        for (int64_t column = range.firstColumn; column <= range.lastColumn; ++column)
          take(placed[p], size_t(row * columns + column));
    }
  };
  eachCell([&](uint32_t, size_t cell) { ++cellStarts[cell + 1]; });
  for (size_t cell = 1; cell < cellStarts.size(); ++cell) cellStarts[cell] += cellStarts[cell - 1];
  cellShapes.resize(cellStarts.back());
  std::vector<uint32_t> filled(cellStarts.begin(), cellStarts.end() - 1);
  eachCell([&](uint32_t i, size_t cell) { cellShapes[filled[cell]++] = i; });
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
