/*
 * Places, snaps, draws and stores a line whose two ends are kept relative to its placement.
 * Recentre brings the placement back to their midpoint at angle 0 after an end changes. Attach
 * looks for an opening near an end and records it in attached1 or attached2; the move, flip and
 * edit notifications then use Follow to bring the end back onto it. A horVert line takes no part
 * in this, as Attach clears its pointers. Values read or taken from the dialog pass through
 * ClampValues.
 */
#include "model/straight_line.h"

#include <algorithm>
#include <istream>

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/portal.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kSnapRadius = 180;
constexpr int32_t kArrowLength = 150;
// Half the pen's gap at an arrow end, and the half-width of the comparison band.
constexpr int32_t kArrowInset = 75;
// Shorter lines keep their raw direction and full length.
constexpr int32_t kShortLine = 80;

int64_t Square(int64_t v) { return v * v; }

// How a length label reads: metres on a metric course, else the line's own
// unit, with its word only where the number alone would mislead.
std::wstring FormatLineLength(int32_t length, bool metric, int32_t unit) {
  if (metric) return FormatLength(length, kUnitMetres, false);
  const bool suffix = unit == kUnitFeetAndInches || unit == kUnitFeet || unit == kUnitFeetTenths;
  return FormatLength(length, static_cast<LengthUnit>(unit), suffix);
}

}  // namespace

void CStraightLine::RegisterType() {
  static CPlainShapeType<CStraightLine> type(270, 2500, "HandlerArea", true, true);
}

int32_t CStraightLine::GetHandleMode() { return kReshape; }

int32_t CStraightLine::GetCategory() { return 2; }

bool CStraightLine::IsAnnotation() { return true; }

int32_t CStraightLine::GetHandleCount() { return 2; }

CPoint CStraightLine::GetHandle(int32_t index) { return index == 0 ? end1 : end2; }

void CStraightLine::TrackCreate(int32_t x, int32_t y) { MoveHandle(1, x, y); }

void CStraightLine::EndCreate() {
  // A click without a drag still gives a line one can see and grab.
  if (end1 == end2 && attached1 == nullptr) {
    end1.x -= 120;
    end2.x += 120;
  }
}

void CStraightLine::Mirror() {
  end1.x = -end1.x;
  end2.x = -end2.x;
}

int32_t CStraightLine::MoveHandle(int32_t index, int32_t x, int32_t y) {
  // Sets the angle to 0, so subtracting the placement is enough to turn the course point into the
  // line's own coordinates.
  Recentre();
  const CPoint p(x - placement.x, y - placement.y);
  if (horVert) {
    // The other end fixes the row or column: with it at (-300, 0) and the pointer at (200, 90),
    // 500 across beats 90 down and the end lands on (200, 0). A tie goes horizontal.
    const CPoint o = End(index == 0 ? 1 : 0);
    // 64-bit squares: a drag across a large course with borders.
    if (Square(int64_t{p.x} - o.x) >= Square(int64_t{p.y} - o.y))
      End(index) = CPoint(p.x, o.y);
    else
      End(index) = CPoint(o.x, p.y);
  } else {
    End(index) = p;
    Attach(index == 0 ? 0 : 1);
  }
  // Still needed after Attach, which returns without recentring when it finds no opening or the
  // end already lies on it.
  Recentre();
  return index;
}

void CStraightLine::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  int32_t v[4] = {0, 0, 0, 0};
  for (int32_t& value : v) ReadLegacyNumber(line, value);
  end1 = CPoint(v[0] * 10, v[1] * 10);
  end2 = CPoint(v[2] * 10, v[3] * 10);
  Recentre();
}

void CStraightLine::InitNew() {
  end1 = CPoint();
  end2 = CPoint();
}

// Reading and writing share this sequence, so its order and widths are the stored format.
void CStraightLine::Serialize(CSerial& serial) {
  serial.SerializePoint(&end1);
  serial.SerializePoint(&end2);
  serial.SerializeByte(&penStyle);
  serial.SerializeByte(&arrowHeads);
  serial.SerializeBool(&showLength);
  serial.SerializeByte(&lengthUnit);
  serial.SerializeBool(&horVert);
  if (serial.IsReading()) ClampValues();
}

void CStraightLine::ClampValues() {
  // The dialog's lists offer pens and arrow heads 0 to 2; its units control
  // shows any code but its four as yards.
  penStyle = std::clamp(penStyle, 0, 2);
  arrowHeads = std::clamp(arrowHeads, 0, 2);
  if (lengthUnit != kUnitFeetAndInches && lengthUnit != kUnitFeet &&
      lengthUnit != kUnitFeetTenths)
    lengthUnit = kUnitYards;
}

bool CStraightLine::OnShapesAdded() {
  if (horVert) return false;
  Recentre();
  // An end that already has an opening keeps it. Attach returns true when the end moved, which is
  // when the bounds are out of date.
  for (int32_t i = 0; i < 2; ++i)
    if (Attached(i) == nullptr && Attach(i)) UpdateBounds();
  return false;
}

bool CStraightLine::OnBeforeDelete() {
  // Ends let go of openings whose owner is selected, before a deletion can leave the pointers
  // dangling; the ends themselves stay put.
  for (int32_t i = 0; i < 2; ++i)
    if (Attached(i) != nullptr && Attached(i)->owner->selected) Attached(i) = nullptr;
  return false;
}

bool CStraightLine::OnSelectionRotated() {
  if (!horVert) return OnSelectionMoved();
  // Drops the turn but keeps the new position: the end coordinates are untouched, so a horizontal
  // line is horizontal again.
  if (selected) SetPlacement(CPlacement(placement.x, placement.y, CAngle()));
  return false;
}

bool CStraightLine::OnSelectionMoved() {
  FollowSelected(true);
  return false;
}

bool CStraightLine::OnFlipped() {
  const bool selectionOnly = course != nullptr && course->flipSelectionOnly;
  const bool lineFlips = TakesPartInFlip(selectionOnly);
  for (int32_t i = 0; i < 2; ++i) {
    CPortal*& attached = Attached(i);
    if (attached == nullptr) continue;
    CShape* obstacle = attached->owner;
    const bool obstacleFlips = obstacle->TakesPartInFlip(selectionOnly);
    if (obstacleFlips) {
      bool directionDiffers = false;
      attached = obstacle->FindMirroredPortal(attached, directionDiffers);
      // An opening without a partner on the mirrored side lets the end go
      // where the flip left it.
      if (attached == nullptr) continue;
    }
    // If both flipped, the end was mirrored along with its obstacle, and if neither did, nothing
    // moved; a mismatch leaves the end off its opening.
    if (obstacleFlips != lineFlips) Follow(i);
  }
  return false;
}

bool CStraightLine::OnShapeEdited() {
  FollowSelected(false);
  return false;
}

bool CStraightLine::OnHandleMoved() {
  FollowSelected(false);
  return false;
}

void CStraightLine::FollowSelected(bool whenSelectionDiffers) {
  for (int32_t i = 0; i < 2; ++i) {
    const CPortal* attached = Attached(i);
    if (attached == nullptr) continue;
    const bool obstacleSelected = attached->owner->selected;
    // With the flag set, a line and obstacle selected together are skipped, since moving both
    // keeps the end on its opening.
    if (whenSelectionDiffers ? obstacleSelected != selected : obstacleSelected) Follow(i);
  }
}

void CStraightLine::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr)
    access.put(dialog, CDlgValues{penStyle, arrowHeads, showLength, lengthUnit, horVert});
}

void CStraightLine::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take != nullptr) {
    CDlgValues values{penStyle, arrowHeads, showLength, lengthUnit, horVert};
    access.take(dialog, values);
    penStyle = values.penStyle;
    arrowHeads = values.arrowHeads;
    showLength = values.showLength;
    lengthUnit = values.lengthUnit;
    horVert = values.horVert;
    // A placing tool's values come from the settings store unchecked.
    ClampValues();
  }
  Recentre();
  if (horVert) {
    // The shorter extent is flattened to its average: ends (-300, -40) and (300, 40) span 600 by
    // 80, so both y become 0.
    if (Square(int64_t{end2.x} - end1.x) < Square(int64_t{end2.y} - end1.y))
      end1.x = end2.x = static_cast<int32_t>((int64_t{end1.x} + end2.x) / 2);
    else
      end1.y = end2.y = static_cast<int32_t>((int64_t{end1.y} + end2.y) / 2);
    Recentre();
  }
  // Called for a horVert line as well, where it clears attachments made before the setting was
  // switched on.
  Attach(0);
  Attach(1);
}

void CStraightLine::Draw(CGraphics& graphics) {
  CPoint p = end1;
  CPoint q = end2;
  CPoint v = q - p;
  const int32_t length = v.Length();
  const bool longLine = length > kShortLine;
  // From here v is a step of about 75 towards end2: (600, 0) becomes (75, 0). A short line keeps
  // its whole vector.
  if (longLine) v = CPoint(v.x * kArrowInset / length, v.y * kArrowInset / length);

  if (diffState != kOrdinary && longLine) {
    const CPoint w(v.y, -v.x);
    graphics.fillColor = GetBackgroundColor();
    graphics.BeginPath(false, true);
    graphics.MoveTo(p.x + w.x, p.y + w.y);
    graphics.LineTo(p.x - w.x, p.y - w.y);
    graphics.LineTo(q.x - w.x, q.y - w.y);
    graphics.LineTo(q.x + w.x, q.y + w.y);
    graphics.EndPath();
  }

  // The pen stops short of each arrow's tip, so the head shows sharp.
  if (arrowHeads >= 1) {
    // Drawn before q and p are pulled in, as the tips belong on the true ends.
    graphics.DrawArrowHead(q.x, q.y, v.x, v.y, kArrowLength);
    if (arrowHeads == 2) graphics.DrawArrowHead(p.x, p.y, -v.x, -v.y, kArrowLength);
    // On a short line v is the full span, so q - v would land on end1 and leave nothing to stroke.
    if (longLine) {
      q = q - v;
      if (arrowHeads == 2) p = p + v;
    }
  }

  graphics.dashStyle = penStyle;
  graphics.BeginStrokePath();
  graphics.MoveTo(p.x, p.y);
  graphics.LineTo(q.x, q.y);
  graphics.EndPath();

  if (showLength) {
    const bool metric = course != nullptr && course->Metric;
    graphics.fillColor = GetBackgroundColor();
    graphics.textAlignV = 2;
    graphics.DrawText(FormatLineLength(length, metric, lengthUnit),
                      static_cast<int32_t>((int64_t{end1.x} + end2.x) / 2),
                      static_cast<int32_t>((int64_t{end1.y} + end2.y) / 2));
  }
}

void CStraightLine::Recentre() { RecentreOnMidpoint(*this, end1, end2); }

bool CStraightLine::Attach(int32_t index) {
  CPortal*& attached = Attached(index);
  if (horVert || course == nullptr) {
    attached = nullptr;
    return false;
  }
  const CPoint origin(placement.x, placement.y);
  const CPoint c = origin + placement.angle.Rotate(End(index).x, End(index).y, 1);
  // A miss overwrites the old pointer with null, so an end dragged away lets go.
  attached = course->FindNearestPortal(c.x, c.y, kAnyPortal, 1, kSnapRadius, 0, 0);
  if (attached == nullptr) return false;
  const CPoint onOpening = attached->NearestOpeningPoint(c.x, c.y) - origin;
  const CPoint local = placement.angle.Rotate(onOpening.x, onOpening.y, -1);
  // False here means the end did not move, although it is attached.
  if (local == End(index)) return false;
  End(index) = local;
  Recentre();
  return true;
}

// Needs a non-null attachment. Unlike Attach, which takes the opening's nearest point, it goes to
// the portal's own position.
void CStraightLine::Follow(int32_t index) {
  const CPoint at = Attached(index)->GetPosition() - CPoint(placement.x, placement.y);
  const CPoint local = placement.angle.Rotate(at.x, at.y, -1);
  if (local != End(index)) End(index) = local;
  Recentre();
  UpdateBounds();
}
