#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/course.h"
#include "model/portal.h"
#include "model/portal_grid.h"
#include "model/shape.h"

namespace {

// Distances within this of the best are decided by the opening centres.
constexpr int64_t kHysteresis = 10;
// An obstacle number looks for its obstacle this close first.
constexpr int32_t kEntrySearchRadius = 1200;

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Positions may lie anywhere a file put them, so sides are worked in 64 bits.
CRect SquareAround(int32_t x, int32_t y, int32_t halfSize) {
  const int64_t r = std::max(halfSize, 1);
  return CRect(Saturate(x - r), Saturate(y - r), Saturate(x + r), Saturate(y + r));
}

bool Meets(const CRect& a, const CRect& b) {
  CRect both;
  return both.Intersect(a, b);
}

int32_t CentreDistance(const CPortal& portal, int32_t x, int32_t y) {
  const CPoint p = portal.GetPosition();
  return CPoint::Length(Saturate(int64_t{p.x} - x), Saturate(int64_t{p.y} - y));
}

// How far the portal's travel runs along the direction the mode chooses.
int32_t Score(const CPortal& portal, int32_t x, int32_t y, int32_t mode, int32_t dx, int32_t dy) {
  if (mode != 0 && mode != 1) return portal.DistanceAlong(dx, dy);
  const CPoint p = portal.GetPosition();
  // Mode 1 looks from the point to the portal, mode 0 back.
  const int64_t sign = mode == 1 ? 1 : -1;
  return portal.DistanceAlong(Saturate(sign * (int64_t{p.x} - x)),
                              Saturate(sign * (int64_t{p.y} - y)));
}

bool SamePlace(const CPortal& a, const CPortal& b) {
  return a.owner == b.owner && a.x == b.x && a.y == b.y;
}

// Visits the candidates in drawing order; any shape left out must be one
// whose bounds miss area.
template <typename Shapes>
CPortal* SearchShapes(const Shapes& candidates, CRect area, int32_t x, int32_t y,
                      int32_t kindMask, int32_t mode, int32_t maxDistance, int32_t dx,
                      int32_t dy) {
  const bool limited = maxDistance >= 0;
  CPortal* best = nullptr;
  int64_t bestDistance = 0;
  bool bestScoreKnown = false;
  int32_t bestScore = 0;
  for (CShape* shape : candidates) {
    if (shape->portals.empty() || !Meets(shape->bounds, area)) continue;
    for (CPortal* portal : shape->portals) {
      if ((portal->GetKind() & kindMask) == 0) continue;
      int64_t distance = -1;
      if (limited) {
        distance = portal->DistanceTo(x, y);
        if (distance > maxDistance) continue;
      }
      bool scoreKnown = false;
      int32_t score = 0;
      if (best != nullptr) {
        if (SamePlace(*portal, *best)) {
          if (!bestScoreKnown) {
            bestScore = Score(*best, x, y, mode, dx, dy);
            bestScoreKnown = true;
          }
          score = Score(*portal, x, y, mode, dx, dy);
          scoreKnown = true;
          if (bestScore >= score) continue;
        } else {
          if (distance < 0) distance = portal->DistanceTo(x, y);
          if (distance > bestDistance + kHysteresis) continue;
          if (distance >= bestDistance - kHysteresis) {
            const int32_t own = CentreDistance(*portal, x, y);
            const int32_t held = CentreDistance(*best, x, y);
            const bool nearer =
                own < held || (own == held && portal->owner->selected && !best->owner->selected);
            if (!nearer) continue;
          }
        }
      }
      if (distance < 0) distance = portal->DistanceTo(x, y);
      best = portal;
      bestDistance = distance;
      bestScoreKnown = scoreKnown;
      bestScore = score;
      // Only shapes that reach this close can still hold a nearer portal;
      // the course area keeps applying, so shapes beyond it stay unseen.
      area.Intersect(area, SquareAround(x, y, Saturate(distance)));
    }
  }
  return best;
}

}  // namespace

CPortal* CCourse::FindNearestPortal(int32_t x, int32_t y, int32_t kindMask, int32_t mode,
                                    int32_t maxDistance, int32_t dx, int32_t dy,
                                    const CPortalGrid* grid) {
  CRect area = GetCourseExtent(true, true);
  if (maxDistance >= 0) area.Intersect(area, SquareAround(x, y, maxDistance));
  // Without a limit the area is the whole course, where the grid would only
  // add its sorting.
  if (grid != nullptr && maxDistance >= 0 && grid->Covers(area))
    return SearchShapes(grid->Candidates(area), area, x, y, kindMask, mode, maxDistance, dx, dy);
  return SearchShapes(shapes, area, x, y, kindMask, mode, maxDistance, dx, dy);
}

CPortal* CShape::FindEntryPortal(const CPortalGrid* grid) {
  if (course == nullptr) return nullptr;
  CPortal* portal = course->FindNearestPortal(placement.x, placement.y, kEntryOrJumpPortals, 1,
                                              kEntrySearchRadius, 0, 0, grid);
  if (portal != nullptr) return portal;
  return course->FindNearestPortal(placement.x, placement.y, kEntryOrJumpPortals, 1, -1, 0, 0);
}
