#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

#include "model/course.h"
#include "model/portal.h"
#include "model/portal_grid.h"
#include "model/shape.h"

namespace {

// Distances within this of the best are decided by the opening centres.
constexpr int64_t kHysteresis = 10;
// CPoint::Length stays within 8 below the true length of its sides; this
// allowance covers that when a search passes over openings by their boxes.
constexpr int64_t kLengthAllowance = 12;
// An obstacle number looks for its obstacle this close first.
constexpr int32_t kEntrySearchRadius = 1200;
// Where a limited search through a grid looks first.
constexpr int64_t kFirstRadius = 320;

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Positions may lie anywhere a file put them, so sides are worked in 64 bits.
CRect SquareAround(int32_t x, int32_t y, int32_t halfSize) {
  const int64_t r = std::max(halfSize, 1);
  return CRect(Saturate(x - r), Saturate(y - r), Saturate(x + r), Saturate(y + r));
}

// As CRect::Intersect answers, without making the intersection.
bool Meets(const CRect& a, const CRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// How far the portal's travel runs along the direction the mode chooses;
// frame is the portal's own, whose origin is its position.
int32_t Score(const CPortal& portal, const CVectorFrame& frame, int32_t x, int32_t y, int32_t mode,
              int32_t dx, int32_t dy) {
  if (mode != 0 && mode != 1) return portal.DistanceAlong(frame, dx, dy);
  // Mode 1 looks from the point to the portal, mode 0 back.
  const int64_t sign = mode == 1 ? 1 : -1;
  return portal.DistanceAlong(frame, Saturate(sign * (int64_t{frame.originX} - x)),
                              Saturate(sign * (int64_t{frame.originY} - y)));
}

double Gap(int32_t low, int32_t high, int32_t v) {
  const int64_t gap = std::max<int64_t>({int64_t{low} - v, int64_t{v} - high, 0});
  return double(std::min<int64_t>(gap, std::numeric_limits<int32_t>::max()));
}

// Whether a portal measuring from points in box may lie within reach of
// (x, y): false only when its distance must exceed reach. The distance's
// sides are at least the gaps to the box, saturated as DistanceTo saturates
// them.
bool MayReach(const CRect& box, int32_t x, int32_t y, int64_t reach) {
  const double gapX = Gap(box.left, box.right, x);
  const double gapY = Gap(box.top, box.bottom, y);
  const double limit = double(reach + kLengthAllowance);
  return gapX * gapX + gapY * gapY <= limit * limit;
}

// Whether two openings measure the same distance from (x, y): one is the
// other turned about (a jump's two sides), since the nearest point is worked
// from products with the direction, each truncated towards zero. Far from
// the point, or wide, their sums could leave 32 bits, where that breaks.
bool MeasuresAlike(const CPortalGrid::COpening& a, const CPortalGrid::COpening& b, int32_t x,
                   int32_t y) {
  constexpr int64_t kSafe = int64_t{1} << 29;
  return a.portal->halfWidth == b.portal->halfWidth && a.portal->halfWidth < kSafe &&
         std::llabs(int64_t{x} - a.frame.originX) < kSafe &&
         std::llabs(int64_t{y} - a.frame.originY) < kSafe && a.frame.length > 0 &&
         a.frame.length == b.frame.length && a.frame.originX == b.frame.originX &&
         a.frame.originY == b.frame.originY && int64_t{a.frame.dirX} == -int64_t{b.frame.dirX} &&
         int64_t{a.frame.dirY} == -int64_t{b.frame.dirY};
}

int32_t CentreDistance(const CVectorFrame& frame, int32_t x, int32_t y) {
  return CPoint::Length(Saturate(int64_t{frame.originX} - x), Saturate(int64_t{frame.originY} - y));
}

bool SamePlace(const CPortal& a, const CPortal& b) {
  return a.owner == b.owner && a.x == b.x && a.y == b.y;
}

// The best portal so far of a search that is offered the portals in set
// order, each with its frame.
class CNearestPortal {
 public:
  CNearestPortal(const CRect& area_, int32_t x_, int32_t y_, int32_t mode_, int32_t maxDistance_,
                 int32_t dx_, int32_t dy_)
      : area(area_), x(x_), y(y_), mode(mode_), maxDistance(maxDistance_), dx(dx_), dy(dy_) {}

  // Only shapes whose bounds meet it can still hold a nearer portal.
  const CRect& Area() const { return area; }
  CPortal* Best() const { return best; }

  // known, when not negative, is the portal's distance already worked out.
  void Offer(CPortal* portal, const CVectorFrame& frame, int64_t known = -1) {
    int64_t distance = -1;
    if (maxDistance >= 0) {
      distance = known >= 0 ? known : portal->DistanceTo(frame, x, y);
      if (distance > maxDistance) return;
    }
    bool scoreKnown = false;
    int32_t score = 0;
    int32_t centre = -1;
    if (best != nullptr) {
      if (SamePlace(*portal, *best)) {
        if (!bestScoreKnown) {
          bestScore = Score(*best, bestFrame, x, y, mode, dx, dy);
          bestScoreKnown = true;
        }
        score = Score(*portal, frame, x, y, mode, dx, dy);
        scoreKnown = true;
        if (bestScore >= score) return;
      } else {
        if (distance < 0) distance = portal->DistanceTo(frame, x, y);
        if (distance > bestDistance + kHysteresis) return;
        if (distance >= bestDistance - kHysteresis) {
          centre = CentreOf(frame);
          // A row of openings at one distance compares with the same best
          // many times.
          if (bestCentre < 0) bestCentre = CentreOf(bestFrame);
          const bool nearer =
              centre < bestCentre ||
              (centre == bestCentre && portal->owner->selected && !best->owner->selected);
          if (!nearer) return;
        }
      }
    }
    if (distance < 0) distance = portal->DistanceTo(frame, x, y);
    best = portal;
    bestFrame = frame;
    bestCentre = centre;
    bestDistance = distance;
    bestScoreKnown = scoreKnown;
    bestScore = score;
    // The course area keeps applying, so shapes beyond it stay unseen.
    area.Intersect(area, SquareAround(x, y, Saturate(distance)));
  }

  // Whether a portal measuring from points in box could be taken or change
  // the best: false only when its distance must exceed both the limit and
  // the best's tolerance. A portal at the best's place is judged by its
  // score instead, so the caller asks only for others.
  bool MayTake(const CRect& box) const {
    const bool limited = maxDistance >= 0;
    if (!limited && best == nullptr) return true;
    int64_t reach = limited ? maxDistance : std::numeric_limits<int64_t>::max();
    if (best != nullptr) reach = std::min(reach, bestDistance + kHysteresis);
    return MayReach(box, x, y, reach);
  }

  int64_t BestDistance() const { return bestDistance; }

 private:
  // The sides of a jump share their centre and come one after the other.
  int32_t CentreOf(const CVectorFrame& frame) {
    if (lastCentre < 0 || frame.originX != lastCentreX || frame.originY != lastCentreY) {
      lastCentre = CentreDistance(frame, x, y);
      lastCentreX = frame.originX;
      lastCentreY = frame.originY;
    }
    return lastCentre;
  }

  CRect area;
  int32_t x, y, mode, maxDistance, dx, dy;
  CPortal* best = nullptr;
  CVectorFrame bestFrame;
  int64_t bestDistance = 0;
  bool bestScoreKnown = false;
  int32_t bestScore = 0;
  // The best's centre distance once worked out, else -1.
  int32_t bestCentre = -1;
  // The last centre distance worked out, else -1, and where it was from.
  int32_t lastCentre = -1;
  int32_t lastCentreX = 0;
  int32_t lastCentreY = 0;
};

// A limited search through a grid that looks near the point first. The
// whole scan takes an opening outright, whatever it held before, when every
// opening it offers earlier is more than the tolerance farther and none
// shares that opening's place; from then on only shapes near enough to take
// the best from it can change the answer. The first opening in drawing
// order within the tolerance of the nearest is the one to start from.
// Outcomes of one look within a radius:
enum class COutward { kFound, kWider, kWholeReach };

COutward SearchOutwards(const CPortalGrid& grid, const CRect& area, int64_t radius, int32_t x,
                        int32_t y, int32_t kindMask, int32_t mode, int32_t maxDistance, int32_t dx,
                        int32_t dy, CPortal*& found) {
  using COpening = CPortalGrid::COpening;
  // A shape not gathered has every opening box more than radius away.
  const std::vector<const CPortalGrid::CCandidate*>& near =
      grid.Gather(SquareAround(x, y, Saturate(radius)));
  // The distances of the openings, in drawing order, that may lie within
  // the tolerance of the nearest so far; every other one is farther than
  // that when passed over.
  struct CKnown {
    const COpening* opening;
    size_t shape;
    int64_t distance;
  };
  CKnown known[16];
  size_t count = 0;
  // The opening whose box lies nearest is most likely the nearest itself;
  // its distance bounds the others worth measuring from the start.
  const COpening* seed = nullptr;
  double seedGap = 0;
  for (const CPortalGrid::CCandidate* candidate : near) {
    if ((candidate->kinds & kindMask) == 0) continue;
    for (const COpening* o = candidate->begin; o != candidate->end; ++o) {
      if ((o->kind & kindMask) == 0) continue;
      const double gapX = Gap(o->box.left, o->box.right, x);
      const double gapY = Gap(o->box.top, o->box.bottom, y);
      if (seed == nullptr || gapX * gapX + gapY * gapY < seedGap) {
        seed = o;
        seedGap = gapX * gapX + gapY * gapY;
      }
    }
  }
  int64_t seedDistance = seed != nullptr ? seed->portal->DistanceTo(seed->frame, x, y) : -1;
  if (seedDistance > maxDistance) seedDistance = -1;
  // Beyond this the start could not be shown good within the radius.
  int64_t reach = std::min<int64_t>(maxDistance, radius - kLengthAllowance);
  if (seedDistance >= 0) reach = std::min(reach, seedDistance + kHysteresis);
  int64_t nearest = -1;
  for (size_t c = 0; c < near.size(); ++c) {
    const CPortalGrid::CCandidate& candidate = *near[c];
    if ((candidate.kinds & kindMask) == 0 || !MayReach(candidate.box, x, y, reach)) continue;
    const COpening* measured = nullptr;
    int64_t measuredDistance = 0;
    for (const COpening* o = candidate.begin; o != candidate.end; ++o) {
      if ((o->kind & kindMask) == 0 || !MayReach(o->box, x, y, reach)) continue;
      const int64_t distance = o == seed ? seedDistance
                               : measured != nullptr && MeasuresAlike(*o, *measured, x, y)
                                   ? measuredDistance
                                   : o->portal->DistanceTo(o->frame, x, y);
      measured = o;
      measuredDistance = distance;
      if (distance < 0 || distance > maxDistance) continue;
      // Too many close together to be worth the shortcut.
      if (count == std::size(known)) return COutward::kWholeReach;
      known[count++] = {o, c, distance};
      if (nearest < 0 || distance < nearest) {
        nearest = distance;
        reach = std::min(reach, nearest + kHysteresis);
      }
    }
  }
  if (nearest < 0) return COutward::kWider;
  const int64_t within = std::min<int64_t>(maxDistance, nearest + kHysteresis);
  size_t start = 0;
  while (known[start].distance > within) ++start;
  const COpening* first = known[start].opening;
  const size_t firstShape = known[start].shape;
  const int64_t startDistance = known[start].distance;
  // Openings beyond the radius must be shown to lie beyond the tolerance.
  if (startDistance + kHysteresis + kLengthAllowance > radius) return COutward::kWider;
  // Nothing offered before may be within the tolerance, nor at its place.
  // One passed over was farther than the reach then, which is at least the
  // tolerance unless the seed was nearer than the start.
  const int64_t tolerance = std::min<int64_t>(maxDistance, startDistance + kHysteresis);
  for (size_t i = 0; i < start; ++i)
    if (known[i].distance <= tolerance) return COutward::kWholeReach;
  if (seedDistance >= 0 && startDistance > seedDistance) {
    for (size_t c = 0; c <= firstShape; ++c) {
      const CPortalGrid::CCandidate& candidate = *near[c];
      if ((candidate.kinds & kindMask) == 0) continue;
      for (const COpening* o = candidate.begin; o != (c == firstShape ? first : candidate.end); ++o)
        if ((o->kind & kindMask) != 0 && MayReach(o->box, x, y, tolerance) &&
            o->portal->DistanceTo(o->frame, x, y) <= tolerance)
          return COutward::kWholeReach;
    }
  }
  for (const COpening* o = near[firstShape]->begin; o != first; ++o)
    if ((o->kind & kindMask) != 0 && o->portal->x == first->portal->x &&
        o->portal->y == first->portal->y)
      return COutward::kWholeReach;
  // Its shape must be offered: the scan's area then is at least the square
  // just beyond the tolerance.
  CRect offered;
  offered.Intersect(area, SquareAround(x, y, Saturate(startDistance + kHysteresis + 1)));
  if (!Meets(near[firstShape]->bounds, offered)) return COutward::kWholeReach;

  CNearestPortal search(area, x, y, mode, maxDistance, dx, dy);
  search.Offer(first->portal, first->frame, startDistance);
  // While the best stays this near, no shape left out could take it.
  const int64_t ceiling = radius - kHysteresis - kLengthAllowance;
  size_t next = start + 1;
  const auto offer = [&](const COpening* o) {
    if ((o->kind & kindMask) == 0) return true;
    if (!SamePlace(*o->portal, *search.Best()) && !search.MayTake(o->box)) return true;
    while (next < count && known[next].opening < o) ++next;
    const bool isKnown = next < count && known[next].opening == o;
    search.Offer(o->portal, o->frame, isKnown ? known[next].distance : -1);
    return search.BestDistance() <= ceiling;
  };
  for (const COpening* o = first + 1; o != near[firstShape]->end; ++o)
    if (!offer(o)) return COutward::kWholeReach;
  for (size_t c = firstShape + 1; c < near.size(); ++c) {
    const CPortalGrid::CCandidate& candidate = *near[c];
    if ((candidate.kinds & kindMask) == 0 || !Meets(candidate.bounds, search.Area()) ||
        !search.MayTake(candidate.box))
      continue;
    for (const COpening* o = candidate.begin; o != candidate.end; ++o)
      if (!offer(o)) return COutward::kWholeReach;
  }
  found = search.Best();
  return COutward::kFound;
}

}  // namespace

CPortal* CCourse::FindNearestPortal(int32_t x, int32_t y, int32_t kindMask, int32_t mode,
                                    int32_t maxDistance, int32_t dx, int32_t dy,
                                    const CPortalGrid* grid) {
  CRect area = GetCourseExtent(true, true);
  if (maxDistance >= 0) area.Intersect(area, SquareAround(x, y, maxDistance));
  CNearestPortal search(area, x, y, mode, maxDistance, dx, dy);
  // Without a limit the area is the whole course, where the grid would only
  // add its marking.
  if (grid != nullptr && maxDistance >= 0 && grid->Covers(area)) {
    // Most searches find their opening close by.
    for (int64_t radius = kFirstRadius; radius < maxDistance; radius *= 2) {
      CPortal* found = nullptr;
      const COutward outcome =
          SearchOutwards(*grid, area, radius, x, y, kindMask, mode, maxDistance, dx, dy, found);
      if (outcome == COutward::kFound) return found;
      if (outcome == COutward::kWholeReach) break;
    }
    // The grid's shapes in drawing order, passing over those whose
    // openings are all too far to be taken; what is offered is offered as
    // the whole scan offers it. Openings beyond the limit are never taken,
    // so only boxes within it and the allowance need a visit.
    const CRect reach = SquareAround(x, y, Saturate(maxDistance + kLengthAllowance));
    grid->VisitCandidates(reach, [&](const CPortalGrid::CCandidate& candidate) {
      if ((candidate.kinds & kindMask) == 0 || !Meets(candidate.bounds, search.Area()) ||
          !search.MayTake(candidate.box))
        return;
      for (const CPortalGrid::COpening* o = candidate.begin; o != candidate.end; ++o) {
        if ((o->kind & kindMask) == 0) continue;
        const CPortal* best = search.Best();
        if ((best == nullptr || !SamePlace(*o->portal, *best)) && !search.MayTake(o->box)) continue;
        search.Offer(o->portal, o->frame);
      }
    });
    return search.Best();
  }
  for (CShape* shape : shapes) {
    if (shape->portals.empty() || !Meets(shape->bounds, search.Area())) continue;
    for (CPortal* portal : shape->portals) {
      if ((portal->GetKind() & kindMask) == 0) continue;
      CVectorFrame frame;
      portal->GetFrame(frame);
      search.Offer(portal, frame);
    }
  }
  return search.Best();
}

CPortal* CShape::FindEntryPortal(const CPortalGrid* grid) {
  if (course == nullptr) return nullptr;
  CPortal* portal = course->FindNearestPortal(placement.x, placement.y, kEntryOrJumpPortals, 1,
                                              kEntrySearchRadius, 0, 0, grid);
  if (portal != nullptr) return portal;
  return course->FindNearestPortal(placement.x, placement.y, kEntryOrJumpPortals, 1, -1, 0, 0);
}
