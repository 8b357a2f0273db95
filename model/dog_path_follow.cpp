// How a dog path follows the obstacles it is attached to, and how changed
// runs are fitted through their openings again. The reactions only set flags
// and convert coordinates; the fit runs lazily before the path is drawn,
// stored or its handles are read.
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "model/course.h"
#include "model/dog_path.h"
#include "model/dog_path_fitter.h"
#include "model/dog_path_mode.h"
#include "model/path_simplifier.h"
#include "model/portal.h"
#include "model/portal_grid.h"

namespace {

constexpr int32_t kResolveRadius = 180;
// Spacing of the points that sample a fitted run.
constexpr int32_t kSampleStep = 60;

// Every point of the straight piece from a to b at the fractions i / n.
void AddStraight(CPathSimplifier& simplifier, CPoint a, CPoint b, int32_t from, int32_t to) {
  const int32_t n = (b - a).Length() / kSampleStep;
  for (int32_t i = from; i <= n + to; ++i) {
    if (n == 0) break;
    simplifier.AddPoint(static_cast<int32_t>(a.x + int64_t{b.x - a.x} * i / n),
                        static_cast<int32_t>(a.y + int64_t{b.y - a.y} * i / n), false);
  }
}

}  // namespace

bool CDogPath::Revalidate() {
  if (connection->RebuildFromNumbers(*this)) return true;
  referencePlacement = placement;
  changed = true;
  UpdateBounds();
  return false;
}

void CDogPath::FlagSelectedAttachments(bool detach) {
  for (CDogPathNode& node : nodes) {
    if (node.portal == nullptr || !node.portal->owner->selected) continue;
    node.refit = true;
    if (detach) node.portal = nullptr;
  }
}

void CDogPath::FlagAllAttached() {
  for (CDogPathNode& node : nodes)
    if (node.portal != nullptr) node.refit = true;
  changed = true;
}

void CDogPath::DropNodesInsideObstacles() {
  for (auto entry = nodes.begin(); entry != nodes.end(); ++entry) {
    if (entry->portal == nullptr || entry->portal->GetKind() != kEntryPortal) continue;
    auto exit = std::next(entry);
    while (exit != nodes.end() && exit->portal == nullptr) ++exit;
    if (exit == nodes.end() || exit == std::next(entry)) continue;
    if (exit->portal->GetKind() != kExitPortal || exit->portal->owner != entry->portal->owner)
      continue;
    for (auto inside = std::next(entry); inside != exit;) inside = EraseNode(inside);
  }
}

void CDogPath::FollowSelection() {
  for (auto first = nodes.begin(); first != nodes.end();) {
    const auto end = FindRunEnd(nodes, first);
    bool anySelected = false;
    bool anyUnselected = false;
    for (auto it = first; it != end; ++it) {
      if (it->portal == nullptr) continue;
      if (it->portal->owner->selected)
        anySelected = true;
      else
        anyUnselected = true;
    }
    if (!anySelected && (!selected || anyUnselected)) {
      for (auto it = first; it != end; ++it) it->MakeAbsolute(referencePlacement);
    } else if (!anyUnselected) {
      for (auto it = first; it != end; ++it) it->MakeRelative(referencePlacement);
    } else {
      first->refit = true;
    }
    first = end;
  }
}

void CDogPath::FollowFlip() {
  const bool selectionOnly = course != nullptr && course->flipSelectionOnly;
  const bool pathFlips = CShape::TakesPartInFlip(selectionOnly);
  for (auto first = nodes.begin(); first != nodes.end();) {
    const auto end = FindRunEnd(nodes, first);
    bool flipped = false;
    bool kept = false;
    for (auto it = first; it != end; ++it) {
      if (it->portal == nullptr) continue;
      CShape* owner = it->portal->owner;
      if (!owner->TakesPartInFlip(selectionOnly)) {
        kept = true;
        continue;
      }
      flipped = true;
      bool directionDiffers = false;
      it->portal = owner->FindMirroredPortal(it->portal, directionDiffers);
      // An opening without a mirrored partner lets the node go free.
      if (directionDiffers || it->portal == nullptr) it->refit = true;
    }
    for (auto it = first; it != end; ++it) {
      if (flipped && kept) {
        it->refit = true;
      } else if (!kept && (flipped || pathFlips)) {
        // Mirror reset the path to the origin and the course has flipped
        // that placement since: the mirrored point hangs from it.
        it->MakeRelative(referencePlacement);
        it->x = -it->x;
      }
    }
    first = end;
  }
}

void CDogPath::FollowReversal() {
  nodes.reverse();
  ResetCursor();
  for (CDogPathNode& node : nodes) {
    CPortal* p = node.portal;
    if (p == nullptr) continue;
    CPortal* opposite = nullptr;
    CPortal* samePlace = nullptr;
    CPortal* mirrored = nullptr;
    for (CPortal* other : p->owner->portals) {
      if (other != p && other->x == p->x && other->y == p->y) {
        samePlace = other;
        if (opposite == nullptr && other->dx == -p->dx && other->dy == -p->dy) opposite = other;
      } else if (mirrored == nullptr && other->x == -p->x && other->y == -p->y) {
        // The portal itself counts here: one at the origin (a spread jump's
        // only opening) is its own mirror, and the node keeps it.
        mirrored = other;
      }
    }
    if (opposite != nullptr) {
      node.portal = opposite;
    } else if (samePlace != nullptr) {
      node.portal = samePlace;
      node.refit = true;
    } else {
      node.portal = mirrored;
    }
  }
}

void CDogPath::ResolveSavedPortals() {
  // No shape changes while the links resolve: the openings are bucketed
  // once for every node, which a long path read from a file has many of.
  std::optional<CPortalGrid> grid;
  for (CDogPathNode& node : nodes) {
    const int32_t n = node.savedPortalIndex;
    if (n < 0) continue;
    node.savedPortalIndex = -1;
    const CPoint p = node.GetAbsolute(placement);
    if (course != nullptr && !grid) grid.emplace(*course);
    CPortal* nearest = course == nullptr ? nullptr
                                         : course->FindNearestPortal(p.x, p.y, kAnyPortal, 1,
                                                                     kResolveRadius, 0, 0,
                                                                     &*grid);
    CPortal* found = nullptr;
    if (nearest != nullptr && static_cast<size_t>(n) < nearest->owner->portals.size())
      found = *std::next(nearest->owner->portals.begin(), n);
    if (found != nullptr)
      node.portal = found;
    else
      node.refit = true;
  }
}

void CDogPath::RefitChangedRuns() {
  if (RefitPendingRuns()) UpdateBounds();
}

// Measuring the bounds refits first wherever the drawing it measures would
// refit, so that the drawing finds nothing left to fit and the bounds are
// measured once, not a second time from within that drawing.
void CDogPath::UpdateGeometry() {
  CPath::UpdateGeometry();
  if ((course == nullptr || course->ShowPaths) && !nodes.empty()) RefitPendingRuns();
}

bool CDogPath::RefitPendingRuns() {
  if (!changed) return false;
  changed = false;
  bool touched = false;
  for (auto first = nodes.begin(); first != nodes.end();) {
    const auto end = FindRunEnd(nodes, first);
    bool flagged = false;
    bool attached = false;
    for (auto it = first; it != end; ++it) {
      flagged = flagged || it->refit;
      attached = attached || it->portal != nullptr;
      it->refit = false;
    }
    if (flagged) {
      touched = true;
      if (attached) {
        RefitRun(first, end);
      } else {
        const auto last = std::prev(end);
        for (auto it = std::next(first); it != end && it != last;) it = EraseNode(it);
      }
    }
    first = end;
  }
  return touched;
}

void CDogPath::RefitRun(CDogPathNodeList::iterator first, CDogPathNodeList::iterator end) {
  const bool firstAttached = first->portal != nullptr;
  const bool lastAttached = std::prev(end)->portal != nullptr;
  const bool atStart = first == nodes.begin();
  const auto before = atStart ? nodes.end() : std::prev(first);
  for (auto it = first; it != end;) it = it->portal == nullptr ? EraseNode(it) : std::next(it);
  first = atStart ? nodes.begin() : std::next(before);
  if (first == end) return;

  CDogPathFitter fitter(first, end, jumpHeight);
  std::vector<CFitNode> fitted;
  for (auto it = first; it != end; ++it) {
    fitted.emplace_back();
    fitter.LayoutNode(fitted.back());
  }
  CPathSimplifier simplifier;
  const auto addPoint = [&simplifier](CPoint p, bool fixed) {
    simplifier.AddPoint(p.x, p.y, fixed);
  };
  if (!firstAttached) addPoint(fitted.front().PointAt(CFitNode::kBeforeHandle), false);
  for (size_t k = 0; k + 1 < fitted.size(); ++k) {
    CFitNode& a = fitted[k];
    CFitNode& b = fitted[k + 1];
    addPoint(a.PointAt(CFitNode::kCentre), true);
    ClampHandles(a, b);
    AddStraight(simplifier, a.PointAt(CFitNode::kCentre), a.PointAt(CFitNode::kLanding), 1, 0);
    const CBezier leg(a.PointAt(CFitNode::kLanding), a.PointAt(CFitNode::kAfterHandle),
                      b.PointAt(CFitNode::kBeforeHandle), b.PointAt(CFitNode::kTakeOff));
    const int32_t n = std::max(leg.GetLength() / kSampleStep, 2);
    for (int32_t i = 1; i < n; ++i) addPoint(leg.GetPoint(static_cast<int32_t>(1000LL * i / n)), false);
    AddStraight(simplifier, b.PointAt(CFitNode::kTakeOff), b.PointAt(CFitNode::kCentre), 0, -1);
  }
  addPoint(fitted.back().PointAt(CFitNode::kCentre), true);
  if (!lastAttached) addPoint(fitted.back().PointAt(CFitNode::kAfterHandle), false);
  SetRunFromStroke(simplifier, first, end);
}

void CDogPath::SetRunFromStroke(CPathSimplifier& simplifier, CDogPathNodeList::iterator first,
                                CDogPathNodeList::iterator end) {
  simplifier.Simplify(kSampleStep, true);
  auto current = first;
  for (int32_t i = 0; i < simplifier.GetCount(); i = simplifier.NextKey(i)) {
    const CPoint p = simplifier.GetPoint(i);
    if (simplifier.IsKey(i) == CPathSimplifier::kFixed) {
      if (current == end) continue;
      current->x = p.x;
      current->y = p.y;
      current->relative = false;
      ++current;
      continue;
    }
    // Nothing is put on the way through an obstacle.
    if (current != nodes.begin() && current != nodes.end() &&
        !HasLegBetween(*std::prev(current), *current))
      continue;
    InsertNode(current, CDogPathNode(p, nullptr));
  }
}
