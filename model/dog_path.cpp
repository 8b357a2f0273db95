/*
 * Models a path as a list of nodes, some attached to portals of obstacles, and draws it as
 * smoothed Bezier legs with arrowheads and distances. A node's coordinates are either absolute or
 * relative to the path's placement, so code that works on raw coordinates first calls
 * MakeAllAbsolute. The connection type decides how nodes attach and is asked to reconnect them
 * after creation or a change of kind. Changes to obstacles reach the path through the On...
 * methods, which flag or move nodes and then revalidate. Refits are put off until
 * RefitChangedRuns, which drawing, saving and handle queries call first.
 */
#include "model/dog_path.h"

#include <array>
#include <istream>
#include <iterator>
#include <vector>

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/dog_path_mode.h"
#include "model/handler_path.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/portal.h"
#include "model/shape_type.h"

namespace {

// Serves two purposes in MoveHandle: how far a dragged node looks for a portal, and how near a
// free neighbour must be to be merged away.
constexpr int32_t kSnapRadius = 180;
// Legs longer than this get a node at their middle when a node is dragged.
constexpr int32_t kSplitDistance = 2400;
constexpr int32_t kLegacyMaxPoints = 1000;

int32_t Distance(CPoint a, CPoint b) {
  return CPoint::Length(a.x - b.x, a.y - b.y);
}

// The index of the portal in its owner's set, or -1 when the owner no longer
// offers it.
int32_t PortalIndex(const CPortal* portal) {
  int32_t index = 0;
  for (const CPortal* p : portal->owner->portals) {
    if (p == portal) return index;
    ++index;
  }
  return -1;
}

// Compares places, not pointers, so two portals of one obstacle that share a point count as the
// same opening. A null on either side gives false.
bool SameOpening(const CPortal* a, const CPortal* b) {
  return a != nullptr && b != nullptr && a->owner == b->owner && a->x == b->x && a->y == b->y;
}

}  // namespace

void CDogPathNode::MakeAbsolute(const CPlacement& placement) {
  const CPoint p = GetAbsolute(placement);
  x = p.x;
  y = p.y;
  relative = false;
}

void CDogPathNode::MakeRelative(const CPlacement& placement) {
  const CPoint p = GetRelative(placement);
  x = p.x;
  y = p.y;
  relative = true;
}

// Rotates first and shifts afterwards; GetRelative undoes the two in reverse order. With a
// placement at (100, 50) and no rotation, a relative (10, 0) becomes (110, 50).
CPoint CDogPathNode::GetAbsolute(const CPlacement& placement) const {
  if (!relative) return CPoint(x, y);
  return placement.angle.Rotate(x, y, 1) + CPoint(placement.x, placement.y);
}

CPoint CDogPathNode::GetRelative(const CPlacement& placement) const {
  if (relative) return CPoint(x, y);
  return placement.angle.Rotate(x - placement.x, y - placement.y, -1);
}

// From an entry portal to an exit portal of the same obstacle the path runs through the obstacle,
// so there is no leg to draw. Exit to entry, or portals of two obstacles, still have one.
bool HasLegBetween(const CDogPathNode& node, const CDogPathNode& next) {
  return !(node.portal != nullptr && next.portal != nullptr &&
           node.portal->GetKind() == kEntryPortal && next.portal->GetKind() == kExitPortal &&
           node.portal->owner == next.portal->owner);
}

// Returns the position just past the run's last node. For the nodes free, entry, exit, free, with
// both portals on one obstacle, a start at the first yields the exit, and a start at the exit
// yields nodes.end().
CDogPathNodeList::iterator FindRunEnd(CDogPathNodeList& nodes, CDogPathNodeList::iterator first) {
  auto it = first;
  while (it != nodes.end()) {
    const auto next = std::next(it);
    if (next == nodes.end() || !HasLegBetween(*it, *next)) return next;
    it = next;
  }
  return it;
}

void CDogPath::RegisterType() {
  static CPlainShapeType<CDogPath> type(kTypeId, 2458, "DogPath", true, true);
}

CDogPath::CDogPath() : connection(&GetConnectionType(0)), cursor(nodes.begin()) {}

CDogPathNodeList::iterator CDogPath::InsertNode(CDogPathNodeList::iterator before,
                                                const CDogPathNode& node) {
  ResetCursor();
  return nodes.insert(before, node);
}

CDogPathNodeList::iterator CDogPath::EraseNode(CDogPathNodeList::iterator node) {
  ResetCursor();
  return nodes.erase(node);
}

// The reset follows the swap because the old cursor would go on pointing at a node that now
// belongs to the other list.
void CDogPath::SwapNodes(CDogPathNodeList& other) {
  nodes.swap(other);
  ResetCursor();
}

void CDogPath::ResetCursor() {
  cursor = nodes.begin();
  cursorIndex = 0;
}

// The cursor makes access to neighbouring indexes cheap. From index 10, a request for 3 restarts
// and takes three steps forward, while 7 takes three steps back. An index out of range gives
// nodes.end().
CDogPathNodeList::iterator CDogPath::NodeAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return nodes.end();
  // From the start when that is nearer than from the cursor.
  if (index < cursorIndex && index < cursorIndex - index) ResetCursor();
  while (cursorIndex < index) {
    ++cursor;
    ++cursorIndex;
  }
  while (cursorIndex > index) {
    --cursor;
    --cursorIndex;
  }
  return cursor;
}

int32_t CDogPath::GetHandleCount() { return static_cast<int32_t>(nodes.size()); }

CPoint CDogPath::GetHandle(int32_t index) {
  RefitChangedRuns();
  const auto node = NodeAt(index);
  return node == nodes.end() ? CPoint() : node->GetRelative(placement);
}

void CDogPath::TrackCreate(int32_t x, int32_t y) {
  if (GetSimplifyTolerance() >= 0) CPath::TrackCreate(x, y);
}

// The stroke is turned into nodes before Reconnect works on them. A refit asked for in the dialog
// while there were no nodes yet is taken up here, once.
void CDogPath::EndCreate() {
  if (GetSimplifyTolerance() >= 0) CPath::EndCreate();
  stroke.clear();
  connection->Reconnect(*this, 0);
  if (refitAfterDialog) FlagAllAttached();
  refitAfterDialog = false;
  changed = true;
}

void CDogPath::Mirror() { MakeAllAbsolute(); }

bool CDogPath::TakesPartInFlip(bool selectionOnly) {
  (void)selectionOnly;
  return true;
}

bool CDogPath::MovesWithSelection() { return true; }

bool CDogPath::RotatesWithSelection() { return true; }

// The nodes are converted while the old placement still holds; resetting it first would move the
// relative ones.
void CDogPath::MakeAllAbsolute() {
  for (CDogPathNode& node : nodes) node.MakeAbsolute(placement);
  SetPlacement(CPlacement());
  referencePlacement = CPlacement();
}

bool CDogPath::HasLegAfter(CDogPathNodeList::iterator node) {
  const auto next = std::next(node);
  return next != nodes.end() && HasLegBetween(*node, *next);
}

// A neighbouring node shapes the curve only if a leg joins it, so a passage through an obstacle
// separates the smoothing on its two sides. The two points are declared outside the conditions
// because SmoothControls gets pointers to them. The last node gives a leg of no length.
CBezier CDogPath::GetLegBezier(CDogPathNodeList::iterator node) {
  const auto next = std::next(node);
  CBezier leg;
  leg.P0 = node->GetAbsolute(placement);
  leg.P3 = next == nodes.end() ? leg.P0 : next->GetAbsolute(placement);
  CPoint before;
  CPoint after;
  const CPoint* previous = nullptr;
  const CPoint* following = nullptr;
  if (node != nodes.begin() && HasLegAfter(std::prev(node))) {
    before = std::prev(node)->GetAbsolute(placement);
    previous = &before;
  }
  if (next != nodes.end() && HasLegAfter(next)) {
    after = std::next(next)->GetAbsolute(placement);
    following = &after;
  }
  leg.SmoothControls(previous, following);
  return leg;
}

// The last node has an arrowhead whatever the setting, which DrawDistances relies on to stop.
// Otherwise a node needs a portal: 1 marks all of those, 2 leaves out jump portals, and 0 marks
// none.
bool CDogPath::HasArrowAt(CDogPathNodeList::iterator node) {
  if (std::next(node) == nodes.end()) return true;
  if (node->portal == nullptr) return false;
  if (arrowFrequency == 1) return true;
  if (arrowFrequency == 2) return node->portal->GetKind() != kJumpPortal;
  return false;
}

int32_t CDogPath::MoveHandle(int32_t index, int32_t x, int32_t y) {
  MakeAllAbsolute();
  const auto node = NodeAt(index);
  if (node == nodes.end()) return index;
  node->x = x;
  node->y = y;
  node->relative = false;

  // At an end of the path the missing neighbour is the node itself, which the tests below take as
  // having no neighbour on that side.
  const auto prev = node == nodes.begin() ? node : std::prev(node);
  const auto next = std::next(node) == nodes.end() ? node : std::next(node);
  CPortal* const prevPortal = prev->portal;
  CPortal* const nextPortal = next->portal;
  const CPoint from(prev->x, prev->y);
  const CPoint to(next->x, next->y);
  CPortal* p = course == nullptr ? nullptr
                                 : course->FindNearestPortal(x, y, kAnyPortal, 2, kSnapRadius,
                                                             to.x - from.x, to.y - from.y);
  const bool attached = connection->AttachNode(*node, p);
  // Read after AttachNode, which gets the node by reference and may change its portal and
  // position.
  const CPortal* np = node->portal;
  const CPoint at(node->x, node->y);

  if (prev != node && HasLegAfter(prev)) {
    const int32_t d = Distance(from, at);
    // A leg of 3000 gains a node at its middle, one of 2000 does not. A free neighbour cannot be
    // dropped in the same pass, as that needs a distance below 180.
    if (d > kSplitDistance) InsertNode(node, CDogPathNode(GetLegBezier(prev).GetPoint(500), nullptr));
    bool drop = false;
    if (prevPortal != nullptr) {
      drop = attached && SameOpening(np, prevPortal);
    } else if (d < kSnapRadius) {
      // A close free neighbour survives only between two attached nodes, where it still shapes the
      // path from one to the other. At the start of the path, or next to another free node, it
      // goes.
      drop = np == nullptr || prev == nodes.begin() || std::prev(prev)->portal == nullptr;
    }
    if (drop && nodes.size() > 2) EraseNode(prev);
  }
  if (next != node && HasLegAfter(node)) {
    const int32_t e = Distance(at, to);
    if (e > kSplitDistance) InsertNode(next, CDogPathNode(GetLegBezier(node).GetPoint(500), nullptr));
    bool drop = false;
    if (nextPortal == nullptr) {
      const auto afterNext = std::next(next);
      drop = e < kSnapRadius &&
             (np == nullptr || afterNext == nodes.end() || afterNext->portal == nullptr);
    } else {
      drop = attached && SameOpening(np, nextPortal);
    }
    if (drop && nodes.size() > 2) EraseNode(next);
  }
  if (np != nullptr) DropNodesInsideObstacles();
  // Counted anew because changes ahead of the node shift it: handle 3 becomes 4 when the leg
  // before it is split.
  return static_cast<int32_t>(std::distance(nodes.begin(), node));
}

void CDogPath::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  connection = &GetConnectionType(0);
  sequence = nullptr;
  arrowFrequency = 0;
  showDistances = false;
  referencePlacement = CPlacement();
  int32_t count = 0;
  int32_t unused = 0;
  ReadLegacyNumber(line, count);
  ReadLegacyNumber(line, unused);
  ReadLegacyNumber(line, unused);
  // An implausible count is treated as no points instead of being cut down to the limit.
  if (count < 2 || count > kLegacyMaxPoints) count = 0;
  LoadLegacyPoints(count, line);
}

void CDogPath::ClampValues() {
  // As the dialog shows them: its height input, its arrow list and its
  // units control.
  jumpHeight = ClampJumpHeight(jumpHeight);
  if (arrowFrequency != 1 && arrowFrequency != 2) arrowFrequency = 0;
  distanceUnit = ClampPathUnit(distanceUnit);
}

// Handles both directions: settings, the number sequence for kind 2, the points in course
// coordinates, then the portal links. Reading returns after its own loop, so the code below that
// is for writing, and the two halves have to change together.
void CDogPath::Serialize(CSerial& serial) {
  RefitChangedRuns();
  const bool reading = serial.IsReading();
  serial.SerializeShort(&jumpHeight);
  serial.SerializeByte(&arrowFrequency);
  serial.SerializeBool(&showDistances);
  serial.SerializeByte(&distanceUnit);
  int32_t kind = connection->GetKind();
  serial.SerializeByte(&kind);
  if (reading) connection = &GetConnectionType(kind);
  // Asked after a read has replaced the connection, so the file's kind decides whether the
  // sequence fields follow.
  if (connection->GetKind() == 2) {
    int32_t styleId = sequence != nullptr ? sequence->style->GetId() : kCircleStyle;
    bool filled = sequence != nullptr && sequence->filled;
    std::wstring label = sequence != nullptr ? sequence->GetNextLabel() : std::wstring();
    serial.SerializeByte(&styleId);
    serial.SerializeBool(&filled);
    serial.SerializeWideString(&label);
    if (reading)
      sequence = course == nullptr ? nullptr
                                   : course->FindOrCreateNumberSequence(&GetObsNumStyle(styleId),
                                                                        filled, &label);
  }
  int32_t count = static_cast<int32_t>(nodes.size());
  serial.SerializeShort(&count);
  if (reading) {
    CDogPathNodeList read;
    // A damaged count claims up to 32,767 nodes; the ones past the record's
    // end would all lie on its last point and attach to one opening.
    for (int32_t i = 0; i < count && !serial.AtRecordEnd(); ++i) {
      CPoint p;
      serial.SerializePoint(&p);
      read.emplace_back(p, nullptr);
    }
    SwapNodes(read);
    ClampValues();
    // The links: a count of nodes without portal before each portal index,
    // and once more after the last node when nodes without portal end it.
    enum { kNeedCount, kSkip, kReadIndex } state = kNeedCount;
    int32_t skip = 0;
    // Nodes free, free, attached to portal 3, free are stored as 2, 3, 1. The first node reads 2
    // and is skipped along with the second, the third reads the index 3, and the fourth reads 1
    // and is skipped. The state outlives a pass, so an attached node after another reads a count
    // of 0 first.
    for (CDogPathNode& node : nodes) {
      if (state == kNeedCount) {
        serial.SerializeShort(&skip);
        state = skip > 0 ? kSkip : kReadIndex;
      }
      if (state == kSkip) {
        if (--skip == 0) state = kReadIndex;
        continue;
      }
      // Only the index is kept for now, since the obstacle may not have been read yet;
      // OnShapesAdded resolves it. It counts along the owner's portals, so their order must be the
      // same at saving and loading.
      serial.SerializeByte(&node.savedPortalIndex);
      state = kNeedCount;
    }
    return;
  }
  for (CDogPathNode& node : nodes) {
    CPoint p = node.GetAbsolute(placement);
    serial.SerializePoint(&p);
  }
  int32_t withoutPortal = 0;
  for (const CDogPathNode& node : nodes) {
    // A portal its owner no longer offers gives -1, and the node is saved as a free one.
    int32_t index = node.portal != nullptr ? PortalIndex(node.portal) : -1;
    if (index < 0) {
      ++withoutPortal;
      continue;
    }
    serial.SerializeShort(&withoutPortal);
    serial.SerializeByte(&index);
    withoutPortal = 0;
  }
  // A path that ends on an attached node gets no closing 0, because the reader asks for a count
  // only while nodes remain.
  if (withoutPortal != 0) serial.SerializeShort(&withoutPortal);
}

bool CDogPath::OnShapesAdded() {
  ResolveSavedPortals();
  return Revalidate();
}

// Flags the attachments while the obstacles about to go still exist; OnAfterDelete then
// revalidates the path.
bool CDogPath::OnBeforeDelete() {
  FlagSelectedAttachments(true);
  return false;
}

bool CDogPath::OnAfterDelete() { return Revalidate(); }

bool CDogPath::OnSelectionRotated() {
  FollowSelection();
  return Revalidate();
}

bool CDogPath::OnSelectionMoved() {
  if (OnSelectionRotated()) return true;
  UpdateBounds();
  return false;
}

bool CDogPath::OnFlipped() {
  FollowFlip();
  return Revalidate();
}

bool CDogPath::OnShapeEdited() {
  FlagSelectedAttachments(false);
  return Revalidate();
}

bool CDogPath::OnHandleMoved() { return OnShapeEdited(); }

bool CDogPath::OnCourseReversed() {
  FollowReversal();
  return Revalidate();
}

void CDogPath::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put == nullptr) return;
  access.put(dialog, CDlgValues{sequence, connection->GetKind(), jumpHeight, arrowFrequency,
                                showDistances, distanceUnit, false});
}

void CDogPath::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  // Starts from the path's present settings, so a field that take leaves alone keeps its value.
  CDlgValues values{sequence, connection->GetKind(), jumpHeight, arrowFrequency,
                    showDistances, distanceUnit, false};
  access.take(dialog, values);
  arrowFrequency = values.arrowFrequency;
  showDistances = values.showDistances;
  distanceUnit = values.distanceUnit;
  // A placing tool's values come from the settings store unchecked.
  const int32_t height = ClampJumpHeight(values.jumpHeight);
  // Compared after clamping, so an entry that clamps to the present height causes no refit.
  const bool heightChanged = height != jumpHeight;
  jumpHeight = height;
  ClampValues();
  if (heightChanged) FlagAllAttached();
  const CDogPathConnectionType& kind = GetConnectionType(values.connectionKind);
  if (values.sequence != sequence || kind.GetKind() != connection->GetKind()) {
    // Saved before the connection is replaced, because Reconnect needs to know which kind the
    // nodes come from.
    const int32_t previousKind = connection->GetKind();
    connection = &kind;
    sequence = values.sequence;
    if (!nodes.empty()) {
      if (values.fitNow) FlagAllAttached();
      RefitChangedRuns();
      MakeAllAbsolute();
      connection->Reconnect(*this, previousKind);
    }
  }
  if (values.fitNow) {
    if (nodes.empty())
      refitAfterDialog = true;
    else
      FlagAllAttached();
  }
}

int32_t CDogPath::GetSimplifyTolerance() { return connection->GetSimplifyTolerance(); }

// Stroke points are relative to the placement and become free nodes in course coordinates.
void CDogPath::AddKeyPoint(int32_t x, int32_t y) {
  const CPoint p = placement.angle.Rotate(x, y, 1) + CPoint(placement.x, placement.y);
  InsertNode(nodes.end(), CDogPathNode(p, nullptr));
}

void CDogPath::Draw(CGraphics& graphics) {
  if (course != nullptr && !course->ShowPaths) return;
  if (nodes.empty()) {
    CPath::Draw(graphics);
    return;
  }
  RefitChangedRuns();
  graphics.SetPlacement(CPlacement());
  graphics.BeginStrokePath();
  bool open = true;
  // Every node's course point, whether a leg leaves it and whether an
  // arrowhead ends there, found once: the legs are then made as
  // GetLegBezier makes them, without walking the list to the neighbours
  // again. Most paths have a few nodes, which need no heap for this.
  std::array<CDrawnNode, kInlineDrawnNodes> inlineDrawn;
  std::vector<CDrawnNode> heapDrawn;
  CDrawnNode* drawn = inlineDrawn.data();
  if (nodes.size() > inlineDrawn.size()) {
    heapDrawn.resize(nodes.size());
    drawn = heapDrawn.data();
  }
  size_t count = 0;
  for (auto node = nodes.begin(); node != nodes.end(); ++node, ++count) {
    drawn[count].at = node->GetAbsolute(placement);
    drawn[count].legAfter = HasLegAfter(node);
    drawn[count].arrow = HasArrowAt(node);
  }
  // The legs in node order, made once for the stroke and the distances.
  for (size_t i = 0; i < count; ++i) {
    // True for the last node and for an entry whose exit comes next. The stroke is ended so that
    // no line crosses the obstacle.
    if (!drawn[i].legAfter) {
      if (open) graphics.EndPath();
      open = false;
      continue;
    }
    if (!open) graphics.BeginStrokePath();
    open = true;
    CBezier& leg = drawn[i].leg;
    leg.P0 = drawn[i].at;
    leg.P3 = drawn[i + 1].at;
    // Reading two entries ahead stays in range, because a leg after node i + 1 means that node i +
    // 2 exists.
    leg.SmoothControls(i > 0 && drawn[i - 1].legAfter ? &drawn[i - 1].at : nullptr,
                       drawn[i + 1].legAfter ? &drawn[i + 2].at : nullptr);
    if (drawn[i + 1].arrow) {
      DrawPathArrow(graphics, leg);
      open = false;
    } else {
      graphics.AddBezier(leg);
    }
  }
  if (open) graphics.EndPath();
  if (showDistances) DrawDistances(graphics, drawn);
}

void CDogPath::DrawDistances(CGraphics& graphics, const CDrawnNode* drawn) {
  if (nodes.size() < 2) return;
  graphics.fillColor = GetBackgroundColor();
  graphics.textAlignH = 1;
  graphics.textAlignV = 3;
  const bool metric = course != nullptr && course->Metric;
  // One stretch after another, from the node at start to the next node
  // with an arrowhead; every node but the last is a step of one of them.
  auto start = nodes.begin();
  size_t first = 0;
  while (std::next(start) != nodes.end()) {
    int64_t length = 0;
    auto node = start;
    size_t end = first;
    // Ends at the latest on the last node, which has an arrowhead in any case, so next never
    // passes the end of the list.
    do {
      const auto next = std::next(node);
      if (drawn[end].legAfter) {
        length += drawn[end].leg.GetLength();
      } else {
        const CPoint a = drawn[end].at;
        const CPoint b = drawn[end + 1].at;
        // No leg here means an entry followed by its own obstacle's exit, so the portal cannot be
        // null, and the obstacle supplies the length of the way through.
        length += node->portal->owner->GetLengthThrough(a.x, a.y, b.x, b.y);
      }
      node = next;
      ++end;
    } while (!drawn[end].arrow);

    // The step with a leg at or after the middle, else the last before it.
    const size_t steps = end - first;
    // With five steps the search tries 2, 3 and 4, then 1 and 0, so the label lands on a drawn leg
    // near the middle. The value steps stands for nothing found yet.
    const size_t half = steps / 2;
    size_t chosen = steps;
    for (size_t k = half; k < steps && chosen == steps; ++k)
      if (drawn[first + k].legAfter) chosen = k;
    for (size_t k = half; k > 0 && chosen == steps; --k)
      if (drawn[first + k - 1].legAfter) chosen = k - 1;
    if (chosen == steps) chosen = 0;

    const CDrawnNode& at = drawn[first + chosen];
    bool labelled = true;
    CPoint position;
    if (at.legAfter) {
      position = at.leg.GetPoint(500);
    } else if (arrowFrequency == 0) {
      // Reached when the whole stretch runs through an obstacle; the label then goes halfway
      // between the two nodes. The sums are taken in 64 bits so that they cannot overflow.
      const CPoint a = at.at;
      const CPoint b = drawn[first + chosen + 1].at;
      position = CPoint(static_cast<int32_t>((int64_t{a.x} + b.x) / 2),
                        static_cast<int32_t>((int64_t{a.y} + b.y) / 2));
    } else {
      labelled = false;
    }
    if (labelled)
      graphics.DrawText(FormatDistanceInUnits(static_cast<int32_t>(length), metric, distanceUnit),
                        position.x, position.y);
    start = node;
    first = end;
  }
}
