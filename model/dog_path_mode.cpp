#include "model/dog_path_mode.h"

#include <iterator>
#include <vector>

#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/path_simplifier.h"
#include "model/portal.h"
#include "model/shape.h"

namespace {

constexpr int32_t kCaptureRadius = 180;
// Spacing of the samples taken along a drawn path.
constexpr int32_t kSampleStep = 60;
// A sample this much further from the next opening than from the captured
// one still belongs to the captured one.
constexpr int32_t kCaptureMargin = 60;
// Exits this close to the best are decided by their positions.
constexpr int32_t kExitHysteresis = 10;

int32_t Distance(CPoint a, CPoint b) { return CPoint::Length(a.x - b.x, a.y - b.y); }

// The samples of a manual path on their way to becoming its nodes: one node
// per captured opening, the samples with a fixed record at each capture.
struct CCapturedStroke {
  CCourse* course;
  CDogPathNodeList nodes;
  CPathSimplifier simplifier;
  // The records' positions as sampled, before AdjustSamples moves them.
  std::vector<CPoint> samples;

  void Add(CPoint p, bool fixed) {
    simplifier.AddPoint(p.x, p.y, fixed);
    samples.push_back(p);
  }

  void Capture(CPoint point, CPoint direction) {
    CPortal* p = course == nullptr ? nullptr
                                   : course->FindNearestPortal(point.x, point.y, kAnyPortal, 2,
                                                               kCaptureRadius, direction.x,
                                                               direction.y);
    if (p == nullptr) {
      Add(point, false);
      return;
    }
    const CPoint c = p->CrossingPoint(point.x, point.y, direction.x, direction.y);
    const int32_t e = Distance(point, c);
    const int32_t last = simplifier.GetCount() - 1;
    if (last >= 0 && simplifier.IsKey(last) == CPathSimplifier::kFixed && !nodes.empty()) {
      CDogPathNode& q = nodes.back();
      const int32_t f = Distance(simplifier.GetPoint(last), CPoint(q.x, q.y));
      // Captures in a row on one obstacle are one visit, whichever of its
      // openings each sample found: a stroke that wobbles as it turns at a
      // jump would otherwise take it front, back and front again. The
      // sample nearest to an opening places the node, and on that opening.
      if (p == q.portal || p->owner == q.portal->owner) {
        if (e < f) {
          q.x = c.x;
          q.y = c.y;
          q.portal = p;
          simplifier.SetPoint(last, point.x, point.y);
          samples.back() = point;
        }
        return;
      }
      const CPoint other = q.portal->CrossingPoint(point.x, point.y, direction.x, direction.y);
      if (Distance(point, other) <= f + kCaptureMargin) return;
    }
    nodes.emplace_back(c, p);
    Add(point, true);
  }

  // Bends the samples through the captured crossing points: each record
  // between two fixed ones moves by the displacements of both, in proportion
  // to its stroke distance from them.
  void AdjustSamples() {
    const int32_t count = simplifier.GetCount();
    if (count == 0) return;
    std::vector<int64_t> along(static_cast<size_t>(count), 0);
    for (int32_t i = 1; i < count; ++i)
      along[static_cast<size_t>(i)] =
          along[static_cast<size_t>(i - 1)] +
          Distance(samples[static_cast<size_t>(i)], samples[static_cast<size_t>(i - 1)]);
    std::vector<int32_t> fixed;
    for (int32_t i = 0; i < count; ++i)
      if (simplifier.IsKey(i) == CPathSimplifier::kFixed) fixed.push_back(i);
    std::vector<CPoint> moved(samples.begin(), samples.end());
    auto node = nodes.begin();
    for (size_t k = 0; k < fixed.size() && node != nodes.end(); ++k, ++node) {
      const int32_t a = fixed[k];
      const CPoint s = CPoint(node->x, node->y) - samples[static_cast<size_t>(a)];
      const int32_t back = k > 0 ? fixed[k - 1] : 0;
      const int32_t ahead = k + 1 < fixed.size() ? fixed[k + 1] : count - 1;
      const auto shift = [&](int32_t i, int64_t total, int64_t b) {
        if (total <= 0) return;
        CPoint& r = moved[static_cast<size_t>(i)];
        r.x += static_cast<int32_t>(int64_t{s.x} * (total - b) / total);
        r.y += static_cast<int32_t>(int64_t{s.y} * (total - b) / total);
      };
      const int64_t at = along[static_cast<size_t>(a)];
      for (int32_t i = a - 1; i > back; --i)
        shift(i, at - along[static_cast<size_t>(back)], at - along[static_cast<size_t>(i)]);
      for (int32_t i = a + 1; i < ahead; ++i)
        shift(i, along[static_cast<size_t>(ahead)] - at, along[static_cast<size_t>(i)] - at);
      moved[static_cast<size_t>(a)] = CPoint(node->x, node->y);
    }
    for (int32_t i = 0; i < count; ++i)
      simplifier.SetPoint(i, moved[static_cast<size_t>(i)].x, moved[static_cast<size_t>(i)].y);
  }
};

// Among the obstacle's exits that the dog can take from the entry, the one
// nearest to where it heads next.
CPortal* BestExit(const CPortal* entry, const CPortal* target) {
  CPortal* best = nullptr;
  int32_t bestDistance = 0;
  for (CPortal* exit : entry->owner->portals) {
    if (exit->GetKind() != kExitPortal || !entry->owner->CanPassThrough(entry, exit)) continue;
    // Without a next node any exit will do; the first is taken.
    if (target == nullptr) return exit;
    const CPoint to = target->GetPosition();
    const int32_t d = exit->DistanceTo(to.x, to.y);
    if (best != nullptr) {
      if (d > bestDistance + kExitHysteresis) continue;
      if (d >= bestDistance - kExitHysteresis &&
          Distance(exit->GetPosition(), to) >= Distance(best->GetPosition(), to))
        continue;
    }
    best = exit;
    bestDistance = d;
  }
  return best;
}

// New nodes hang from the path's placement at their opening until the refit
// places them.
CDogPathNode NewNumbersNode(const CDogPath& path, CPortal* portal) {
  CDogPathNode node(portal->GetPosition(), portal);
  node.MakeRelative(path.placement);
  node.refit = true;
  return node;
}

CDogPathNodeList BuildFromSequence(CDogPath& path) {
  CDogPathNodeList nodes;
  for (CObsNum* number : path.sequence->numbers) {
    CPortal* portal = number->FindEntryPortal();
    if (portal != nullptr) nodes.push_back(NewNumbersNode(path, portal));
  }
  if (nodes.empty() || path.course == nullptr) return nodes;
  const CPoint first = nodes.front().portal->GetPosition();
  if (CPortal* start = path.course->FindNearestPortal(first.x, first.y, kStartPortal, 0, -1, 0, 0))
    nodes.push_front(NewNumbersNode(path, start));
  const CPoint last = nodes.back().portal->GetPosition();
  if (CPortal* finish = path.course->FindNearestPortal(last.x, last.y, kFinishPortal, 1, -1, 0, 0))
    nodes.push_back(NewNumbersNode(path, finish));
  for (auto it = nodes.begin(); it != nodes.end(); ++it) {
    if (it->portal->GetKind() != kEntryPortal) continue;
    const auto next = std::next(it);
    CPortal* exit = BestExit(it->portal, next == nodes.end() ? nullptr : next->portal);
    if (exit != nullptr) it = nodes.insert(next, NewNumbersNode(path, exit));
  }
  return nodes;
}

std::vector<const CPortal*> RunPortals(CDogPathNodeList::iterator first,
                                       CDogPathNodeList::iterator end) {
  std::vector<const CPortal*> portals;
  for (auto it = first; it != end; ++it)
    if (it->portal != nullptr) portals.push_back(it->portal);
  return portals;
}

// An unchanged stretch keeps its fitted shape and its free nodes: each new
// run takes the old run through the same openings when that needs no refit.
CDogPathNodeList MergeOldRuns(CDogPathNodeList& old, CDogPathNodeList& built) {
  struct CRun {
    CDogPathNodeList::iterator first;
    CDogPathNodeList::iterator end;
    std::vector<const CPortal*> portals;
    bool used;
  };
  std::vector<CRun> oldRuns;
  for (auto first = old.begin(); first != old.end();) {
    const auto end = FindRunEnd(old, first);
    oldRuns.push_back(CRun{first, end, RunPortals(first, end), false});
    first = end;
  }
  CDogPathNodeList merged;
  for (auto first = built.begin(); first != built.end();) {
    const auto end = FindRunEnd(built, first);
    const std::vector<const CPortal*> portals = RunPortals(first, end);
    CRun* match = nullptr;
    for (CRun& run : oldRuns)
      if (!run.used && run.portals == portals) {
        match = &run;
        break;
      }
    bool keepOld = match != nullptr;
    if (match != nullptr) {
      match->used = true;
      for (auto it = match->first; it != match->end; ++it) keepOld = keepOld && !it->refit;
    }
    if (keepOld) {
      merged.splice(merged.end(), old, match->first, match->end);
    } else {
      first->refit = true;
      merged.splice(merged.end(), built, first, end);
    }
    first = end;
  }
  return merged;
}

}  // namespace

bool CDogPathConnectionType::RebuildFromNumbers(CDogPath& path) const {
  (void)path;
  return false;
}

const CDogPathConnectionType& GetConnectionType(int32_t kind) {
  static const CDogPathNoConnect none;
  static const CDogPathManual manual;
  static const CDogPathFromNumbers fromNumbers;
  if (kind == 0) return none;
  if (kind == 2) return fromNumbers;
  return manual;
}

bool CanBuildFromNumbers(const CObsNumSequence* sequence) {
  if (sequence == nullptr || sequence->numbers.empty() || sequence->kind == kNoLabelKind ||
      sequence->course == nullptr)
    return false;
  CCourse& course = *sequence->course;
  if (course.FindNearestPortal(0, 0, kEntryOrJumpPortals, 1, -1, 0, 0) == nullptr) return false;
  if (sequence->numbers.size() >= 2) return true;
  int32_t starts = 0;
  int32_t finishes = 0;
  int32_t both = 0;
  course.CountEndLines(starts, finishes, both);
  return starts + finishes + both > 0;
}

bool CDogPathNoConnect::AttachNode(CDogPathNode& node, CPortal* portal) const {
  (void)node, (void)portal;
  return false;
}

void CDogPathNoConnect::Reconnect(CDogPath& path, int32_t previousKind) const {
  (void)previousKind;
  for (auto it = path.NodesBegin(); it != path.NodesEnd(); ++it) {
    it->portal = nullptr;
    it->refit = false;
  }
}

bool CDogPathManual::AttachNode(CDogPathNode& node, CPortal* portal) const {
  node.portal = portal;
  if (portal != nullptr) {
    const CPoint p = portal->NearestOpeningPoint(node.x, node.y);
    node.x = p.x;
    node.y = p.y;
    node.relative = false;
  }
  return true;
}

void CDogPathManual::Reconnect(CDogPath& path, int32_t previousKind) const {
  // A path built from the numbering keeps its nodes.
  if (previousKind == 2) return;
  CCapturedStroke stroke{path.course, {}, {}, {}};
  bool sampled = false;
  CPoint last;
  CPoint lastStep;
  for (auto node = path.NodesBegin(); node != path.NodesEnd(); ++node) {
    if (!path.HasLegAfter(node)) continue;
    const CBezier leg = path.GetLegBezier(node);
    const int32_t n = leg.GetLength() / kSampleStep + 1;
    CPoint previous = leg.P0;
    for (int32_t k = 1; k <= n; ++k) {
      const CPoint sample = leg.GetPoint(static_cast<int32_t>(1000LL * k / n));
      lastStep = sample - previous;
      stroke.Capture(previous, lastStep);
      previous = sample;
    }
    last = previous;
    sampled = true;
  }
  // A path without a single leg has nothing to sample and stays as it is.
  if (!sampled) return;
  stroke.Capture(last, lastStep);
  stroke.AdjustSamples();
  path.SwapNodes(stroke.nodes);
  path.SetRunFromStroke(stroke.simplifier, path.NodesBegin(), path.NodesEnd());
}

bool CDogPathFromNumbers::AttachNode(CDogPathNode& node, CPortal* portal) const {
  (void)portal;
  if (node.portal != nullptr) {
    const CPoint p = node.portal->NearestOpeningPoint(node.x, node.y);
    node.x = p.x;
    node.y = p.y;
    node.relative = false;
  }
  return false;
}

void CDogPathFromNumbers::Reconnect(CDogPath& path, int32_t previousKind) const {
  (void)previousKind;
  RebuildFromNumbers(path);
}

bool CDogPathFromNumbers::RebuildFromNumbers(CDogPath& path) const {
  if (!CanBuildFromNumbers(path.sequence)) return true;
  CDogPathNodeList old;
  path.SwapNodes(old);
  CDogPathNodeList built = BuildFromSequence(path);
  CDogPathNodeList merged = MergeOldRuns(old, built);
  path.SwapNodes(merged);
  return false;
}
