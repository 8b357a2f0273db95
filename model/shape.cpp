/*
 * Supplies the defaults and shared machinery for shapes placed on a course. A kind of shape
 * provides Draw and its handles; UpdateBounds runs that same Draw on a measuring surface,
 * SetDrawnBounds adds the handles, and the resulting bounds decide what is drawn, hit-tested and
 * repainted. Repaint requests go to the course's listener and vanish when there is no course. The
 * course's set is ordered by category and serial, so a shape's serial changes only while the shape
 * is outside the set or while that part of the set is being rewritten.
 */
#include "model/shape.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/graphics.h"
#include "core/hit_test_graphics.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/portal.h"

namespace {

constexpr CColor kWhite(255, 255, 255);
// Handles stay hittable and visible beyond the glyph's own radius.
constexpr int32_t kHandleMargin = 151;

// A local static is built on first use, so the dialogs layer can install its calls at any point of
// start-up. Until then both pointers are null, which LoadDialog and StoreDialog check.
CShapeDlgColorAccess& DlgColorAccess() {
  static CShapeDlgColorAccess access;
  return access;
}

void AddStar(CGraphics& graphics) {
  static const CPoint kStar[10] = {{0, -150},  {33, -46}, {142, -46}, {54, 17},   {88, 121},
                                   {0, 57},    {-88, 121}, {-54, 17}, {-142, -46}, {-33, -46}};
  graphics.MoveTo(kStar[0].x, kStar[0].y);
  for (int i = 1; i < 10; ++i) graphics.LineTo(kStar[i].x, kStar[i].y);
}

void AddDiamond(CGraphics& graphics) {
  graphics.MoveTo(-150, 0);
  graphics.LineTo(0, 150);
  graphics.LineTo(150, 0);
  graphics.LineTo(0, -150);
}

}  // namespace

void SetShapeDlgColorAccess(const CShapeDlgColorAccess& access) { DlgColorAccess() = access; }

bool ReadLegacyNumber(std::istream& line, int32_t& value) {
  constexpr int32_t kLimit = 3276;
  std::string word;
  if (!(line >> word)) return false;
  size_t i = word[0] == '-' || word[0] == '+' ? 1 : 0;
  if (i == word.size()) return false;
  int32_t magnitude = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    // Clamping after each digit keeps the next product at 32769 or less, so a word of any length
    // cannot overflow. For "-99999" the magnitude goes 9, 99, 999, 3276, 3276 and the result is
    // -3276.
    magnitude = std::min(magnitude * 10 + (word[i] - '0'), kLimit);
  }
  value = word[0] == '-' ? -magnitude : magnitude;
  return true;
}

CShape::CShape() : serial(NextSerial()) {}

// The portals are members of the derived object and are already destroyed here. Clearing the set
// only resets its count and follows no pointer. The course, if set, must still be alive for the
// repaint.
CShape::~CShape() {
  Repaint(bounds);
  portals.clear();
}

int32_t CShape::NextSerial() {
  static int32_t counter = 0;
  return ++counter;
}

CPortal* CShape::GetFirstPortal() const { return portals.empty() ? nullptr : *portals.begin(); }

CPoint CShape::GetAnchor() { return CPoint(placement.x, placement.y); }

bool CShape::IsAnnotation() { return false; }

bool CShape::CanPassThrough(const CPortal* entry, const CPortal* exit) {
  return entry->GetPosition() != exit->GetPosition();
}

// Measures the way in to the shape's origin plus the way out, not the straight line. For a shape
// at (0, 0), from (300, 0) to (0, 400) gives 300 + 400 = 700 rather than 500.
int32_t CShape::GetLengthThrough(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const CPoint a = placement.angle.Rotate(x1 - placement.x, y1 - placement.y, -1);
  const CPoint b = placement.angle.Rotate(x2 - placement.x, y2 - placement.y, -1);
  return a.Length() + b.Length();
}

// Only categories 3 and 4 have such points. A shape whose first portal is a jump has one, which
// GetCoordPoint puts at the local origin; otherwise there is one per handle.
int32_t CShape::GetCoordPointCount() {
  const int32_t category = GetCategory();
  if (category != 3 && category != 4) return 0;
  const CPortal* first = GetFirstPortal();
  return first != nullptr && first->GetKind() == kJumpPortal ? 1 : GetHandleCount();
}

CPoint CShape::GetCoordPoint(int32_t index) {
  const CPortal* first = GetFirstPortal();
  return first != nullptr && first->GetKind() == kJumpPortal ? CPoint() : GetHandle(index);
}

std::wstring CShape::GetDescription() { return std::wstring(); }

int32_t CShape::GetScoreGroup() {
  const CPortal* first = GetFirstPortal();
  if (first == nullptr) return 3;
  switch (first->GetKind()) {
    case kEntryPortal:
    case kExitPortal:
      return 2;
    case kJumpPortal:
      return 1;
    default:
      return 3;
  }
}

// Writes the position directly, without the bounds update and repaint that SetPlacement does.
void CShape::TrackCreate(int32_t x, int32_t y) {
  if (GetHandleMode() == kNotMovable) return;
  placement.x = x;
  placement.y = y;
}

void CShape::EndCreate() {}

void CShape::Mirror() { placement.angle.Set(placement.angle.degrees + GetMirrorTurn().degrees); }

// Negating x mirrors the portal across the local y axis, and the mirror turn is then applied to
// position and direction alike. With no turn, a portal at (100, 0) facing (1, 0) looks for one of
// its kind at (-100, 0) facing (-1, 0). A match in both wins at once; failing that, the last
// portal matching in position alone is returned with directionDiffers set.
CPortal* CShape::FindMirroredPortal(const CPortal* portal, bool& directionDiffers) {
  directionDiffers = false;
  const CAngle turn = GetMirrorTurn();
  const CPoint position = turn.Rotate(-portal->x, portal->y, 1);
  const CPoint direction = turn.Rotate(-portal->dx, portal->dy, 1);
  CPortal* candidate = nullptr;
  for (CPortal* p : portals) {
    if (p->GetKind() != portal->GetKind() || !position.Equals(p->x, p->y)) continue;
    candidate = p;
    directionDiffers = !direction.Equals(p->dx, p->dy);
    if (!directionDiffers) return p;
  }
  return candidate;
}

bool CShape::TakesPartInFlip(bool selectionOnly) {
  if (course == nullptr || GetHandleMode() == kNotMovable) return false;
  if (selectionOnly && !selected) return false;
  // 64-bit sums: bounds far outside the course must not wrap into it.
  const int64_t x = (int64_t{bounds.left} + bounds.right) / 2;
  const int64_t y = (int64_t{bounds.top} + bounds.bottom) / 2;
  // The centre of the bounds decides, so a shape may overhang the edge: from -300 to 100 across,
  // the centre is -100 and the shape stays out of the flip.
  return 0 <= x && x < course->CourseWidth && 0 <= y && y < course->CourseHeight;
}

bool CShape::MovesWithSelection() { return selected && GetHandleMode() > kNotMovable; }

bool CShape::RotatesWithSelection() { return MovesWithSelection(); }

int32_t CShape::MoveHandle(int32_t index, int32_t x, int32_t y) {
  (void)x, (void)y;
  return index;
}

void CShape::Straighten() {}

void CShape::Reverse() {
  const CPortal* first = GetFirstPortal();
  if (first == nullptr) return;
  // A shape whose first opening doubles as another (an entry and exit at one
  // place) already runs both ways.
  for (const CPortal* p : portals)
    if (p != first && p->x == first->x && p->y == first->y) return;
  // SetPlacement takes a new angle only from kMoveAndRotate upwards, so a shape with a lower
  // handle mode keeps its direction.
  CPlacement turned = placement;
  turned.angle.Set(placement.angle.degrees + 180);
  SetPlacement(turned);
}

void CShape::Load(CInSerial& in) { Serialize(in); }

void CShape::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName, (void)line;
}

void CShape::InitNew() {}

void CShape::Serialize(CSerial& serial_) { (void)serial_; }

bool CShape::OnShapesAdded() { return false; }
bool CShape::OnBeforeDelete() { return false; }
bool CShape::OnAfterDelete() { return false; }
bool CShape::OnSelectionRotated() { return false; }
bool CShape::OnSelectionMoved() { return false; }
bool CShape::OnFlipped() { return false; }
bool CShape::OnShapeEdited() { return false; }
bool CShape::OnHandleMoved() { return false; }
bool CShape::OnCourseReversed() { return false; }
bool CShape::OnUkcClassChanged() { return false; }

void CShape::LoadDialogValues(CShapeDlg& dialog) { (void)dialog; }

void CShape::StoreDialogValues(CShapeDlg& dialog) { (void)dialog; }

void CShape::UpdateGeometry() {}

CAngle CShape::GetMirrorTurn() { return CAngle(); }

void CShape::Setup(CCourse* course_, CShapeType* type_, const CPlacement& placement_,
                   int32_t diffState_) {
  course = course_;
  type = type_;
  placement = placement_;
  diffState = diffState_;
}

void CShape::LoadDialog(CShapeDlg& dialog) {
  const CShapeDlgColorAccess& access = DlgColorAccess();
  if (access.setColor != nullptr) access.setColor(dialog, colorIndex);
  LoadDialogValues(dialog);
}

void CShape::StoreDialog(CShapeDlg& dialog) {
  const CShapeDlgColorAccess& access = DlgColorAccess();
  if (access.getColor != nullptr) colorIndex = access.getColor(dialog);
  StoreDialogValues(dialog);
}

// The bounds already include the handles and their margin, so this one rectangle covers handles
// that appear or vanish.
void CShape::SetSelected(bool selected_) {
  selected = selected_;
  Repaint(bounds);
}

void CShape::BringToFront() {
  // The set is ordered by serial, so the shape must leave it while the
  // serial changes. A shape outside it (taken out to be deleted, not placed
  // yet, or in the overlay) stays outside.
  bool inSet = false;
  if (course != nullptr) {
    const auto it = course->shapes.find(this);
    // The set finds by order, not by address, so the pointer is compared as well before the node
    // is erased.
    inSet = it != course->shapes.end() && *it == this;
    if (inSet) course->shapes.erase(it);
  }
  serial = NextSerial();
  // The newest serial goes last in its category, which is the end when no
  // later category is on the course; the set checks the hint.
  if (inSet) course->shapes.insert(course->shapes.end(), this);
  Repaint(bounds);
}

void CShape::BringToFront(const std::vector<CShape*>& shapes) {
  CCourse* const course = shapes.empty() ? nullptr : shapes.front()->course;
  const bool oneCourse =
      course != nullptr && std::all_of(shapes.begin(), shapes.end(),
                                       [course](const CShape* s) { return s->course == course; });
  // An empty list also leaves here, so the code below can rely on a first element and a course.
  if (!oneCourse) {
    for (CShape* shape : shapes) shape->BringToFront();
    return;
  }
  // Each shape's place in the course's set, found in one walk in the set's
  // order: (category, serial) as CompareShapeOrder orders, serials being
  // unique, so a shape the walk passes without meeting is outside the set.
  struct CWanted {
    // The serial is a copy of the old one, which the searches still need. The index leads back to
    // the given order, which sorting would otherwise lose.
    int32_t category;
    int32_t serial;
    size_t index;
  };
  std::vector<CWanted> wanted;
  wanted.reserve(shapes.size());
  for (size_t i = 0; i < shapes.size(); ++i)
    wanted.push_back({shapes[i]->GetCategory(), shapes[i]->serial, i});
  const auto before = [](const CWanted& a, const CWanted& b) {
    return std::tie(a.category, a.serial) < std::tie(b.category, b.serial);
  };
  // Shapes restacked after a reversal come in the reverse of their order.
  if (std::is_sorted(wanted.rbegin(), wanted.rend(), before))
    std::reverse(wanted.begin(), wanted.end());
  else
    std::sort(wanted.begin(), wanted.end(), before);
  CShapeSet& set = course->shapes;
  // Shapes of one category, whose part of the set from the first of them to
  // the end holds little else, keep the set's nodes: the new serials put
  // them after the other shapes of their category, in the given order, and
  // before later categories, so that part is written over in that order.
  const int32_t category = wanted.front().category;
  // The list is sorted by category first, so equal ends mean that every shape in it has this
  // category.
  if (wanted.back().category == category) {
    const auto first = set.lower_bound(shapes[wanted.front().index]);
    std::vector<CShape*> same;
    std::vector<CShape*> later;
    std::vector<bool> inSet(shapes.size());
    size_t span = 0;
    size_t k = 0;
    bool cheap = true;
    for (auto it = first; it != set.end() && cheap; ++it) {
      // Ten shapes allow a walk over 36 entries. Giving up costs nothing but the walk, as neither
      // the set nor a serial has been touched yet.
      cheap = ++span <= 2 * shapes.size() + 16;
      CShape* shape = *it;
      const int32_t at = shape->GetCategory();
      // A wanted shape the walk passes without meeting is outside the set.
      while (k < wanted.size() && std::tie(wanted[k].category, wanted[k].serial) <
                                      std::tie(at, shape->serial))
        ++k;
      if (k < wanted.size() && shapes[wanted[k].index] == shape)
        inSet[wanted[k++].index] = true;
      else
        (at == category ? same : later).push_back(shape);
    }
    if (cheap) {
      // From here until the last entry is rewritten the set is out of order, so nothing may search
      // it or insert into it. If A, B and C have serials 4, 5 and 6 and the list is A, B, the part
      // becomes C, A, B with the two new serials at its end.
      for (CShape* shape : shapes) shape->serial = NextSerial();
      auto it = first;
      for (CShape* shape : same) const_cast<CShape*&>(*it++) = shape;
      // A shape outside the set gets a new serial but no entry. The three loops together write
      // exactly as many entries as the walk passed.
      for (size_t i = 0; i < shapes.size(); ++i)
        if (inSet[i]) const_cast<CShape*&>(*it++) = shapes[i];
      for (CShape* shape : later) const_cast<CShape*&>(*it++) = shape;
      // The listener is called only once the set is in order again.
      for (CShape* shape : shapes) shape->Repaint(shape->bounds);
      return;
    }
  }
  // Nodes are taken out while the old serials still hold and put back under the new ones, without
  // allocating again. A node left empty marks a shape outside the set.
  std::vector<CShapeSet::node_type> nodes(shapes.size());
  auto it = set.lower_bound(shapes[wanted.front().index]);
  for (const CWanted& w : wanted) {
    // Far apart, a search is cheaper than the walk.
    int32_t steps = 0;
    while (it != set.end()) {
      const int32_t category = (*it)->GetCategory();
      if (std::tie(category, (*it)->serial) >= std::tie(w.category, w.serial)) break;
      if (++steps == 32) {
        // Lands where the walk would have stopped, on the first entry not before the wanted one.
        it = set.lower_bound(shapes[w.index]);
        break;
      }
      ++it;
    }
    if (it == set.end() || *it != shapes[w.index]) continue;
    // Taken first, because extracting the node leaves its own iterator unusable for the walk.
    const auto next = std::next(it);
    nodes[w.index] = set.extract(it);
    it = next;
  }
  // As one BringToFront after another: the newest serials in the given
  // order, each shape repainted; those outside the set stay outside.
  for (size_t i = 0; i < shapes.size(); ++i) {
    CShape* shape = shapes[i];
    shape->serial = NextSerial();
    if (!nodes[i].empty()) set.insert(set.end(), std::move(nodes[i]));
    shape->Repaint(shape->bounds);
  }
}

CColor CShape::GetColor() const { return GetPalette().GetColor(colorIndex); }

CColor CShape::GetPaleColor() const { return GetPalette().GetColor(GetPaleIndex(colorIndex)); }

// True without a course as well, so callers that get false may use the course without checking it.
bool CShape::OverlayColorOff() const { return course == nullptr || !course->OldColored; }

CColor CShape::GetLineColor() const {
  if (diffState == kTwinInOverlay) return GetPaleColor();
  if (diffState == kInOverlay && !OverlayColorOff()) return GetPalette().GetColor(course->OldColor);
  return GetColor();
}

// A twin is filled white under a pale outline. An overlay shape takes the pale form of the
// course's OldColor, or its own full colour when overlay colouring is off.
CColor CShape::GetFillColor() const {
  if (diffState == kTwinInOverlay) return kWhite;
  if (diffState == kInOverlay) {
    if (OverlayColorOff()) return GetColor();
    return GetPalette().GetColor(GetPaleIndex(course->OldColor));
  }
  return GetPaleColor();
}

CColor CShape::GetBackgroundColor() const {
  return diffState == kInOverlay && OverlayColorOff() ? GetColor() : kWhite;
}

void CShape::PrepareGeometry(CGraphics& graphics) const {
  graphics.SetPlacement(placement);
  graphics.dashStyle = 0;
  graphics.SetPenWidth(30);
  graphics.textAlignH = 1;
  graphics.textAlignV = 4;
  graphics.font = CTextFont(240, false);
}

void CShape::PrepareGraphics(CGraphics& graphics) const {
  PrepareGeometry(graphics);
  graphics.penColor = GetLineColor();
  graphics.fillMode = diffState == kInOverlay && OverlayColorOff() ? 1 : 0;
  graphics.fillColor = GetFillColor();
  graphics.textColor = GetLineColor();
}

// Relies on bounds being current: a shape changed without UpdateBounds may be skipped or drawn
// only in part.
void CShape::DrawIfVisible(CGraphics& graphics) {
  if (!graphics.IsRectVisible(bounds)) return;
  graphics.BeginPicture();
  PrepareGraphics(graphics);
  Draw(graphics);
  graphics.EndPicture();
}

// Geometry is refreshed first, so that Draw measures the shape as it now is.
void CShape::UpdateBounds() {
  UpdateGeometry();
  if (course != nullptr) diffState = course->GetDiffState(this);
  CBoundsGraphics measure;
  PrepareGeometry(measure);
  Draw(measure);
  SetDrawnBounds(measure.extent);
}

CRect CShape::MeasureDrawingAt(const CPlacement& at, const CRect& deviceBounds) {
  CBoundsGraphics measure;
  measure.SetDeviceBounds(deviceBounds);
  PrepareGeometry(measure);
  // Must follow PrepareGeometry, which sets the shape's own placement.
  measure.SetPlacement(at);
  Draw(measure);
  return measure.extent;
}

void CShape::SetDrawnBounds(const CRect& drawn) {
  const CRect old = bounds;
  bounds = drawn;

  const int32_t count = GetHandleCount();
  if (count > 0) {
    CRect handles;
    for (int32_t i = 0; i < count; ++i) {
      const CPoint local = GetHandle(i);
      const CPoint p = placement.angle.Rotate(local.x, local.y, 1) +
                       CPoint(placement.x, placement.y);
      // Starting from the first handle keeps the default rectangle out of the result. Handles at
      // (1000, 500) and (1400, 500) give 849 to 1551 across and 349 to 651 down once the margin is
      // added.
      if (i == 0)
        handles = CRect(p.x, p.y, p.x, p.y);
      else
        handles.Extend(p.x, p.y);
    }
    handles = CRect(handles.left - kHandleMargin, handles.top - kHandleMargin,
                    handles.right + kHandleMargin, handles.bottom + kHandleMargin);
    bounds.Union(bounds, handles);
  }

  // Covers the old place too, so that the former drawing is wiped.
  CRect repaint;
  repaint.Union(old, bounds);
  Repaint(repaint);
}

// A permitted change of angle needs a new measurement. Otherwise the angle passed in is ignored
// and the bounds are only shifted: moving x from 1000 to 1250 adds 250 to left and right without
// running Draw. Portals are local to the placement, so they need no update then.
void CShape::SetPlacement(const CPlacement& newPlacement) {
  if (GetHandleMode() >= kMoveAndRotate && newPlacement.angle != placement.angle) {
    placement = newPlacement;
    UpdateBounds();
    return;
  }
  const int32_t dx = newPlacement.x - placement.x;
  const int32_t dy = newPlacement.y - placement.y;
  placement.x = newPlacement.x;
  placement.y = newPlacement.y;
  // Moving onto or off an overlay twin changes the colours, not just the place.
  if (course != nullptr && course->GetDiffState(this) != diffState) {
    UpdateBounds();
    return;
  }
  const CRect old = bounds;
  bounds = CRect(old.left + dx, old.top + dy, old.right + dx, old.bottom + dy);
  CRect repaint;
  repaint.Union(old, bounds);
  Repaint(repaint);
}

// Enabling twice or disabling an absent portal changes nothing, so UpdateGeometry may repeat its
// calls freely. The set stores the pointer and does not own the portal.
void CShape::EnablePortal(CPortal* portal, bool enable) {
  if (enable)
    portals.insert(portal);
  else
    portals.erase(portal);
}

// Leaves the graphics placed at the handle, so a caller must set the placement again before
// drawing in the shape's own coordinates.
void CShape::DrawHandle(int32_t index, CGraphics& graphics, int32_t glyph) {
  const CPoint local = GetHandle(index);
  const CPoint p = placement.angle.Rotate(local.x, local.y, 1) + CPoint(placement.x, placement.y);
  // Glyphs keep their orientation whatever the shape's angle.
  graphics.SetPlacement(CPlacement(p.x, p.y, CAngle()));
  graphics.BeginPath(false, true);
  switch (glyph) {
    case kSquareGlyph:
      graphics.AddRectangle(CRect(-106, -106, 106, 106));
      break;
    case kCircleGlyph:
      graphics.AddCircle(0, 0, 150);
      break;
    case kDiamondGlyph:
      AddDiamond(graphics);
      break;
    default:
      AddStar(graphics);
      break;
  }
  graphics.EndPath();
}

int32_t CShape::HitTestHandles(CGraphics& graphics, bool asCircles) {
  if (!selected || !graphics.IsRectVisible(bounds)) return -1;
  graphics.SetPlacement(placement);
  int32_t glyph = GetHandleMode();
  // The handle mode doubles as the glyph number; kMoveAndRotate is already a circle and needs no
  // change.
  if (asCircles && (glyph == kMoveOnly || glyph == kReshape)) glyph = kCircleGlyph;
  graphics.fillMode = 2;
  // Null on an ordinary surface, where the loop simply draws all the handles and ends with -1. On
  // a hit-test surface the lowest index wins among overlapping handles.
  const CHitTestGraphics* hitTest = dynamic_cast<const CHitTestGraphics*>(&graphics);
  const int32_t count = GetHandleCount();
  for (int32_t i = 0; i < count; ++i) {
    DrawHandle(i, graphics, glyph);
    if (hitTest != nullptr && hitTest->hit) return i;
  }
  return -1;
}

void CShape::Repaint(const CRect& rect) const {
  if (course != nullptr) course->viewListener.Invoke(rect);
}

void RecentreOnMidpoint(CShape& shape, CPoint& end1, CPoint& end2) {
  const CPlacement& placement = shape.placement;
  const CPoint origin(placement.x, placement.y);
  const CPoint a1 = placement.angle.Rotate(end1.x, end1.y, 1) + origin;
  const CPoint a2 = placement.angle.Rotate(end2.x, end2.y, 1) + origin;
  // With ends at x 901 and 1300 on the course, the midpoint rounds to 1100 and the ends become
  // -199 and 200. Subtracting the rounded midpoint keeps both exactly where they stood.
  const CPoint m(static_cast<int32_t>((int64_t{a1.x} + a2.x) / 2),
                 static_cast<int32_t>((int64_t{a1.y} + a2.y) / 2));
  end1 = a1 - m;
  end2 = a2 - m;
  // Comes after the ends are rewritten, because SetPlacement may run Draw to measure the shape.
  shape.SetPlacement(CPlacement(m.x, m.y, CAngle()));
}
