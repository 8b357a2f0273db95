/*
 * Keeps a tunnel as a few key points on a smooth centre line, from which two walls are sampled,
 * simplified and drawn. The key points come from a stream, an older-format line, a fixed bend or a
 * dragged handle, and BuildWalls must follow each change before anything reads the walls. Lengths
 * are judged on the longer wall, so the shrinking code depends on up-to-date walls. A negative
 * bend means the key points themselves are the shape, while a bend of 0 or more means they can be
 * rebuilt from length and angle. Reshaping rounds with draws from one program-wide state, so its
 * results depend on the draws made before it.
 */
#include "model/tunnel.h"

#include <algorithm>
#include <istream>

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/path_simplifier.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kHalfWidth = 120;
constexpr int32_t kWallTolerance = 10;
// Spreading points apart and shortening the tunnel can undo each other, so the loop in MoveHandle
// needs a bound.
constexpr int32_t kMaxReshapePasses = 6;

class CTunnelType final : public CShapeType {
 public:
  CTunnelType() : CShapeType(340, kUnsetTextId, kUnsetTextId) {
    AddCommand(2512);
    AddFileName("Tunnel");
  }
  CShape* CreateShape() override { return new CTunnel; }
  bool GetEditOnCreateDefault() const override { return true; }
};

// Both function pointers start out null, and the dialog methods test them before each call.
CTunnelDlgAccess& DlgAccess() {
  static CTunnelDlgAccess access;
  return access;
}

uint32_t& RandomState() {
  static uint32_t state = 1;
  return state;
}

// Unsigned arithmetic wraps modulo 2^32, so the sequence is fully determined by the starting
// state.
uint32_t NextRandom() {
  uint32_t& state = RandomState();
  state = state * 1664525u + 1013904223u;
  return state;
}

// floor((v + r) / d) with r a draw modulo d; d > 0. Worked in 64 bits, which
// gives the biased 32-bit form's results wherever that form is valid.
int32_t RoundByDraw(int64_t v, int64_t d) {
  // The draw makes the result average out at the exact quotient: 13 / 4 gives 3 for draws 0 to 2
  // and 4 for draw 3.
  const int64_t n = v + static_cast<int64_t>(NextRandom() % static_cast<uint64_t>(d));
  const int64_t q = n / d;
  // C++ division truncates towards zero, so a negative remainder means the quotient is one above
  // the floor: -7 / 2 gives -3 with remainder -1, hence -4.
  return static_cast<int32_t>(n % d < 0 ? q - 1 : q);
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  return std::max(low, std::min(value, high));
}

// A fixed bend in 0..270, or one of the two free forms; anything else
// negative keeps the shape it has.
int32_t ClampBend(int32_t bend) {
  if (bend >= 0) return std::min(bend, CTunnel::kMaxBend);
  return bend == CTunnel::kFlexible ? CTunnel::kFlexible : CTunnel::kKept;
}

// The two key points of one end of an older-format tunnel, outer first, for
// the end at +x; the start end mirrors them.
struct CLegacyEnd {
  CPoint outer;
  CPoint inner;
};

// Kinds 0 and 4 mirror each other in y, as do 1 and 3; any other kind is straight. For L = 1800
// the straight end has its outer point at (900, 0) and its inner one at (450, 0). softBend affects
// only kinds 1 and 3, the users of E and F.
CLegacyEnd LegacyEnd(int32_t kind, int32_t L, bool softBend) {
  const int32_t H = RoundDiv(L, 2);
  const int32_t Q = RoundDiv(L, 4);
  const int32_t A = RoundDiv(int64_t{L} * 4751 - 120 * 7071, 10000);
  const int32_t B = RoundDiv(int64_t{L} * 3432 - 120 * 2929, 10000);
  const int32_t R = RoundDiv(int64_t{L} * 3183, 10000) - 120;
  const int32_t C = RoundDiv(int64_t{L} * 2387 - 120 * 7500, 10000);
  const int32_t D = RoundDiv(int64_t{L} * 796 - 120 * 2500, 10000);
  const int32_t E = softBend ? 40 : 140;
  const int32_t F = softBend ? 0 : 50;
  switch (kind) {
    case 0:
      return {CPoint(R, -R), CPoint(C, -D)};
    case 1:
      return {CPoint(A, -B), CPoint(E, -F)};
    case 3:
      return {CPoint(A, B), CPoint(E, F)};
    case 4:
      return {CPoint(R, R), CPoint(C, D)};
    default:
      return {CPoint(H, 0), CPoint(Q, 0)};
  }
}

}  // namespace

void SetTunnelDlgAccess(const CTunnelDlgAccess& access) { DlgAccess() = access; }

// Needs index + 1 to be a valid point. The points on either side of the segment shape its
// controls, so moving one key point also alters segments it does not touch; at the ends of the
// list the missing neighbour is passed as null.
CBezier GetSplineSegment(const std::vector<CPoint>& points, size_t index) {
  CBezier segment(points[index], CPoint(), CPoint(), points[index + 1]);
  segment.SmoothControls(index > 0 ? &points[index - 1] : nullptr,
                         index + 2 < points.size() ? &points[index + 2] : nullptr);
  return segment;
}

// Summed in 64 bits and capped at the 32-bit maximum. A list of fewer than two points has length
// 0.
int32_t GetSplineLength(const std::vector<CPoint>& points) {
  int64_t sum = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) sum += GetSplineSegment(points, i).GetLength();
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void CTunnel::RegisterType() { static CTunnelType type; }

void CTunnel::ResetRandom() { RandomState() = 1; }

CTunnel::CTunnel() = default;

bool CTunnel::HasShape() const { return centreLine.size() >= kMinKeyPoints; }

int32_t CTunnel::GetHandleMode() { return bend == kFlexible ? kReshape : kMoveAndRotate; }

CPoint CTunnel::GetAnchor() {
  return CPoint(static_cast<int32_t>((int64_t{bounds.left} + bounds.right) / 2),
                static_cast<int32_t>((int64_t{bounds.top} + bounds.bottom) / 2));
}

int32_t CTunnel::GetCategory() { return 3; }

// The four coordinates play no part. A free shape is measured along its centre line, while a fixed
// bend reports its nominal length.
int32_t CTunnel::GetLengthThrough(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)x1, (void)y1, (void)x2, (void)y2;
  return bend < 0 ? GetSplineLength(centreLine) : length;
}

// Only a flexible tunnel exposes its key points as handles; fixed and kept shapes offer just the
// two ends.
int32_t CTunnel::GetHandleCount() {
  return bend == kFlexible ? static_cast<int32_t>(centreLine.size()) : 2;
}

CPoint CTunnel::GetHandle(int32_t index) {
  if (centreLine.empty()) return CPoint();
  if (bend == kFlexible) {
    const int32_t last = static_cast<int32_t>(centreLine.size()) - 1;
    // An index outside the list gives the nearest end instead of reading past it.
    return centreLine[static_cast<size_t>(Clamp(index, 0, last))];
  }
  return index == 0 ? centreLine.front() : centreLine.back();
}

int32_t CTunnel::GetCoordPointCount() { return 2; }

CPoint CTunnel::GetCoordPoint(int32_t index) {
  if (centreLine.empty()) return CPoint();
  return index <= 0 ? centreLine.front() : centreLine.back();
}

std::wstring CTunnel::GetDescription() {
  const bool metric = course != nullptr && course->Metric;
  return FormatUiText1(2037,
                       FormatLength(length, metric ? kUnitCentimetres : kUnitFeetAndInches, true));
}

// Point order is unchanged, so the start stays the start. The walls are mirrored along with the
// centre line and need no rebuild.
void CTunnel::Mirror() {
  for (std::vector<CPoint>* list : {&centreLine, &leftWall, &rightWall})
    for (CPoint& p : *list) p.x = -p.x;
}

// Mirror keeps the order of the key points, so each portal remains at its own end and is its own
// counterpart.
CPortal* CTunnel::FindMirroredPortal(const CPortal* portal, bool& directionDiffers) {
  directionDiffers = false;
  return const_cast<CPortal*>(portal);
}

// Moves the local origin to the middle of the centre line and turns the angle into the points,
// leaving the tunnel where it was on the course. The walls are not touched, so callers rebuild
// them afterwards.
void CTunnel::Recentre() {
  if (!HasShape()) return;
  CPoint origin(placement.x, placement.y);
  if (placement.angle.degrees != 0) {
    for (CPoint& p : centreLine) p = placement.angle.Rotate(p.x, p.y, 1) + origin;
    // Rotated points already include the placement, so the origin must drop out here or it would
    // be added twice.
    origin = CPoint();
  }
  const size_t n = centreLine.size();
  // An odd count has a middle key point. With an even count the middle lies halfway along the
  // central segment: for 4 points that is segment 1, at parameter 500 of 1000.
  const CPoint middle =
      n % 2 == 1 ? centreLine[n / 2] : GetSplineSegment(centreLine, n / 2 - 1).GetPoint(500);
  for (CPoint& p : centreLine) p = p - middle;
  const CPoint position = origin + middle;
  SetPlacement(CPlacement(position.x, position.y, CAngle()));
}

void CTunnel::BuildWalls() {
  CPathSimplifier left;
  CPathSimplifier right;
  for (size_t i = 0; i + 1 < centreLine.size(); ++i) {
    const CBezier segment = GetSplineSegment(centreLine, i);
    // Each later segment skips t = 0, which is the point the previous segment ended on.
    for (int32_t t = i == 0 ? 0 : 125; t <= 1000; t += 125) {
      CPoint p;
      CPoint tangent;
      segment.GetPointAndTangent(t, &p, &tangent);
      const int32_t e = tangent.Length();
      // A zero tangent gives no direction to offset along and would divide by zero. If no sample
      // has a direction, both walls end up empty, which Draw checks for.
      if (e <= 0) continue;
      // (f, g) is the tangent turned a quarter and scaled to the half width. A tangent along +x
      // gives f = 0 and g = 120, putting the left wall at y - 120 and the right at y + 120.
      const int32_t f = static_cast<int32_t>(int64_t{tangent.y} * -kHalfWidth / e);
      const int32_t g = static_cast<int32_t>(int64_t{tangent.x} * kHalfWidth / e);
      left.AddPoint(p.x - f, p.y - g, false);
      right.AddPoint(p.x + f, p.y + g, false);
    }
  }
  for (auto* side : {&left, &right}) side->Simplify(kWallTolerance, false);
  for (auto [simplifier, wall] : {std::pair{&left, &leftWall}, std::pair{&right, &rightWall}}) {
    wall->clear();
    for (int32_t i = 0; i < simplifier->GetCount(); i = simplifier->NextKey(i))
      wall->push_back(simplifier->GetPoint(i));
  }
}

// Places an exit and an entry at each end, in the same local coordinates as the key points. Exits
// point out of the tunnel and entries into it, so the tangent is negated for the start exit and
// the end entry.
void CTunnel::UpdateGeometry() {
  if (!HasShape()) return;
  const CPoint t0 = GetSplineSegment(centreLine, 0).GetTangent(0);
  const CPoint t1 = GetSplineSegment(centreLine, centreLine.size() - 2).GetTangent(1000);
  const CPoint first = centreLine.front();
  const CPoint last = centreLine.back();
  const struct {
    CPortal* portal;
    CPoint at;
    CPoint direction;
  } ends[] = {{&startExit, first, CPoint(-t0.x, -t0.y)},
              {&startEntry, first, t0},
              {&endExit, last, t1},
              {&endEntry, last, CPoint(-t1.x, -t1.y)}};
  for (const auto& end : ends) {
    end.portal->x = end.at.x;
    end.portal->y = end.at.y;
    end.portal->dx = end.direction.x;
    end.portal->dy = end.direction.y;
  }
}

// Builds the shape around (0, 0), its middle, with both ends bending towards negative y. From 15
// degrees up it is an arc of evenly spread points; below that, a shallow curve that ignores count.
// A nonzero count must be at least 2, since the arc divides by n - 1.
void CTunnel::MakeStandardShape(int32_t bendAngle, int32_t count) {
  const int32_t a = bendAngle;
  centreLine.clear();
  if (a >= 15) {
    const int32_t n = count == 0 ? a / 45 + 3 : count;
    const int32_t half = a / 2;
    // The length is that of the outer wall, so the half width comes off the radius. For 90 degrees
    // and length 1800, 1800 * 2865 / 4500 = 1146, the radius of a quarter circle 1800 long, and
    // the centre line gets 1026.
    const int32_t c = static_cast<int32_t>(int64_t{length} * 2865 / (half * 100)) - kHalfWidth;
    for (int32_t i = 0; i < n; ++i) {
      // For 90 degrees, n = 5 and half = 45, so d runs -180, -90, 0, 90, 180 and the angles are
      // 45, 22, 0, -22, -45.
      const int32_t d = half * (2 * i + 1 - n);
      CAngle theta;
      theta.Set(-(d / (n - 1)));
      centreLine.push_back(theta.Rotate(0, c, 1) + CPoint(0, -c));
    }
  } else {
    const int32_t halfLength = length / 2;
    const int32_t yE = static_cast<int32_t>(int64_t{a} * length / -458);
    centreLine.push_back(CPoint(-halfLength, yE));
    // This tests the member, not the angle passed in: a free shape gets two extra points to
    // reshape, so callers set bend before calling. At half the distance the curve has a quarter of
    // the end's height.
    if (bend < 0) centreLine.push_back(CPoint(-(halfLength / 2), yE / 4));
    centreLine.push_back(CPoint(0, 0));
    if (bend < 0) centreLine.push_back(CPoint(halfLength / 2, yE / 4));
    centreLine.push_back(CPoint(halfLength, yE));
  }
  BuildWalls();
}

// Spreads count points evenly by segment parameter, not by distance. Needs a count of at least 2
// and an existing shape.
void CTunnel::Resample(int32_t count) {
  const int64_t m = static_cast<int64_t>(centreLine.size());
  std::vector<CPoint> resampled;
  for (int32_t i = 0; i < count; ++i) {
    // Position in thousandths of a segment: 3 points resampled to 5 give 0, 500, 1000, 1500 and
    // 2000. Whole thousands copy the key point, which also keeps the final position from asking
    // for a segment beyond the last.
    const int64_t s = i * (m - 1) * 1000 / (count - 1);
    const size_t index = static_cast<size_t>(s / 1000);
    resampled.push_back(
        s % 1000 == 0
            ? centreLine[index]
            : GetSplineSegment(centreLine, index).GetPoint(static_cast<int32_t>(s % 1000)));
  }
  centreLine = resampled;
}

// Pushes points that are too close away from each other, working outwards from the fixed point,
// which never moves. Returns whether anything moved; a push may bring a point too near one already
// checked, so callers repeat it.
bool CTunnel::SpreadPoints(int32_t fixed) {
  const int32_t n = static_cast<int32_t>(centreLine.size());
  std::vector<int32_t> distance;
  const CPoint k = centreLine[static_cast<size_t>(fixed)];
  for (const CPoint& p : centreLine) distance.push_back((p - k).Length());
  std::vector<int32_t> order;
  for (int32_t i = 0; i < n; ++i) order.push_back(i);
  std::swap(order[0], order[static_cast<size_t>(fixed)]);
  // Insertion sort by distance from the fixed point, which stays in slot 0. Each point then yields
  // only to those before it in this order.
  for (int32_t a = 2; a < n; ++a)
    for (int32_t j = 1; j < a; ++j)
      if (distance[static_cast<size_t>(order[a])] < distance[static_cast<size_t>(order[j])])
        std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(a)]);

  bool moved = false;
  for (int32_t qi = 1; qi < n; ++qi) {
    CPoint& q = centreLine[static_cast<size_t>(order[static_cast<size_t>(qi)])];
    for (int32_t ri = 0; ri < qi; ++ri) {
      const CPoint r = centreLine[static_cast<size_t>(order[static_cast<size_t>(ri)])];
      const bool neighbours =
          std::abs(order[static_cast<size_t>(qi)] - order[static_cast<size_t>(ri)]) == 1;
      // Neighbours may be closer than other pairs, and short tunnels relax the gap so the points
      // still fit: at length 1000 it is 120 for neighbours and 200 for the rest.
      const int32_t gap = std::min(neighbours ? 120 : 240, length / 5);
      const CPoint offset = q - r;
      const int32_t current = offset.Length();
      if (current >= gap) continue;
      if (current <= 0) {
        // Coinciding points have no direction to be pushed along, so +x is used.
        q = r + CPoint(gap, 0);
      } else {
        const int32_t x = RoundByDraw(int64_t{offset.x} * gap, current);
        const int32_t y = RoundByDraw(int64_t{offset.y} * gap, current);
        q = r + CPoint(x, y);
      }
      moved = true;
    }
  }
  return moved;
}

int32_t CTunnel::GetLongerWallLength() const {
  return std::max(GetSplineLength(leftWall), GetSplineLength(rightWall));
}

// Shortens the centre line when the longer wall exceeds the length, keeping the fixed point in
// place; it never lengthens. The walls must match the centre line on entry and are out of date
// when it returns true.
bool CTunnel::FitLengthTowards(int32_t fixed) {
  const int32_t w = GetLongerWallLength();
  if (length >= w) return false;
  // Every point is built from its neighbour's old position.
  const std::vector<CPoint> old = centreLine;
  const auto scaled = [&](size_t i, size_t from) {
    const CPoint d = old[i] - old[from];
    const int32_t x = RoundByDraw(int64_t{length} * d.x, w);
    const int32_t y = RoundByDraw(int64_t{length} * d.y, w);
    return old[from] + CPoint(x, y);
  };
  const size_t k = static_cast<size_t>(fixed);
  // One pass only approaches the target. With length 1800, w = 2000 and points at 0, 1000 and
  // 2000, fixing the first gives 900 and 1900, not 1800.
  for (size_t i = k + 1; i < old.size(); ++i) centreLine[i] = scaled(i, i - 1);
  for (size_t i = k; i-- > 0;) centreLine[i] = scaled(i, i + 1);
  return true;
}

// Drags one key point, then adjusts the others around it until they are far enough apart and the
// walls fit the length. Anything but a valid handle of a flexible tunnel leaves the shape alone.
int32_t CTunnel::MoveHandle(int32_t index, int32_t x, int32_t y) {
  if (bend != kFlexible || !HasShape() || index < 0 ||
      index >= static_cast<int32_t>(centreLine.size()))
    return index;
  Recentre();
  // Converted only after Recentre, which changes the placement the coordinates are taken against.
  centreLine[static_cast<size_t>(index)] =
      placement.angle.Rotate(x - placement.x, y - placement.y, -1);
  for (int32_t pass = 1; pass <= kMaxReshapePasses; ++pass) {
    const bool moved = SpreadPoints(index);
    BuildWalls();
    // Shortening is tried only in a pass where spreading moved nothing, and it measures the walls
    // just built. Stopping here leaves walls that match the points.
    if (!moved && !FitLengthTowards(index)) return index;
  }
  // The last pass may have ended by shortening, which leaves the walls behind the points.
  BuildWalls();
  return index;
}

// The bend is set first because MakeStandardShape reads it: as a fixed bend the line gets three
// points, not five.
void CTunnel::Straighten() {
  bend = 0;
  MakeStandardShape(0, 0);
  UpdateBounds();
}

void CTunnel::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  // An end whose kind cannot be read is a straight end.
  int32_t startKind = 2;
  int32_t endKind = 2;
  int32_t inches = 180;
  ReadLegacyNumber(line, startKind);
  ReadLegacyNumber(line, endKind);
  ReadLegacyNumber(line, inches);
  // 60 to 300 inches become 600 to 3000 units, within the range the dialog allows; the default 180
  // gives 1800.
  length = Clamp(inches, 60, 300) * 10;
  bend = kFlexible;
  // Of the pairs adding up to 4, only 1 with 3 is changed by this: the ends turn to opposite
  // sides, and their inner points move closer to the middle.
  const bool softBend = startKind + endKind == 4;
  const CLegacyEnd start = LegacyEnd(startKind, length, softBend);
  const CLegacyEnd end = LegacyEnd(endKind, length, softBend);
  // Only x is negated for the start end, so equal kinds at both ends bend to the same side.
  centreLine = {CPoint(-start.outer.x, start.outer.y), CPoint(-start.inner.x, start.inner.y),
                CPoint(0, 0), end.inner, end.outer};
  BuildWalls();
}

void CTunnel::InitNew() {
  centreLine = {CPoint(-2000, 0), CPoint(0, 0), CPoint(2000, 0)};
  BuildWalls();
}

void CTunnel::Serialize(CSerial& serial) {
  serial.SerializeShort(&length);
  serial.SerializeShort(&bend);
  if (!serial.IsReading()) {
    // A fixed bend is fully described by length and angle, so no points are written and the
    // reading side rebuilds them. Both branches must keep the same field order.
    if (bend >= 0) return;
    int32_t count = std::min(static_cast<int32_t>(centreLine.size()), kMaxKeyPoints);
    serial.SerializeByte(&count);
    for (int32_t i = 0; i < count; ++i) serial.SerializePoint(&centreLine[static_cast<size_t>(i)]);
    return;
  }
  // Both values are brought into range before a shape is built from them.
  length = Clamp(length, kMinLength, kMaxLength);
  bend = ClampBend(bend);
  if (bend >= 0) {
    MakeStandardShape(bend, 0);
    return;
  }
  int32_t count = 0;
  serial.SerializeByte(&count);
  // Every stored point is read, even from a damaged count, because points
  // are chained through the whole stream.
  centreLine.assign(static_cast<size_t>(std::max(count, 0)), CPoint());
  for (CPoint& p : centreLine) serial.SerializePoint(&p);
  if (count < kMinKeyPoints)
    MakeStandardShape(0, 0);  // the straight form of the stored length
  else
    BuildWalls();
}

CTunnelDlgValues CTunnel::GetDialogValues() const {
  CTunnelDlgValues values;
  values.length = length;
  values.bend = bend;
  values.handleCount = static_cast<int32_t>(centreLine.size());
  return values;
}

void CTunnel::LoadDialogValues(CShapeDlg& dialog) {
  if (DlgAccess().put != nullptr) DlgAccess().put(dialog, GetDialogValues());
}

void CTunnel::StoreDialogValues(CShapeDlg& dialog) {
  if (DlgAccess().take != nullptr) StoreValues(DlgAccess().take(dialog));
}

// Applies the dialog's values. A fixed bend is rebuilt outright; a free shape is kept, resampled
// if its point count changed, and shrunk if its longer wall exceeds the new length.
void CTunnel::StoreValues(const CTunnelDlgValues& values) {
  length = Clamp(values.length, kMinLength, kMaxLength);
  const int32_t handleCount = Clamp(values.handleCount, kMinKeyPoints, kMaxKeyPoints);
  // Saved before being overwritten, because a tunnel that leaves a fixed bend starts its free
  // shape from that old angle.
  const int32_t oldBend = bend;
  bend = ClampBend(values.bend);
  if (bend >= 0) {
    MakeStandardShape(bend, 0);
    return;
  }
  if (oldBend >= 0 || !HasShape()) {
    MakeStandardShape(std::max(oldBend, 0), handleCount);
    return;
  }
  if (bend == kFlexible && handleCount != static_cast<int32_t>(centreLine.size()))
    Resample(handleCount);
  // The walls are still those of the shape before resampling.
  const int32_t w = GetLongerWallLength();
  if (length < w) {
    // Centring first makes the scaling shrink the tunnel about its middle instead of drifting it
    // towards the old origin. w exceeds the length here, so it cannot be zero.
    Recentre();
    for (CPoint& p : centreLine)
      p = CPoint(static_cast<int32_t>(int64_t{length} * p.x / w),
                 static_cast<int32_t>(int64_t{length} * p.y / w));
  }
  BuildWalls();
}

// Fills the outline between the walls, then draws a thin lens across each end. Both walls must
// hold a point, or the size() - 1 below would wrap around.
void CTunnel::Draw(CGraphics& graphics) {
  if (!HasShape() || leftWall.empty() || rightWall.empty()) return;
  graphics.fillColor = GetFillColor();
  graphics.BeginPath(true, true);
  for (size_t i = 0; i + 1 < leftWall.size(); ++i)
    graphics.AddBezier(GetSplineSegment(leftWall, i));
  // The right wall is followed backwards, with each segment reversed, so that the outline runs on
  // from the end of the left wall and returns to the start.
  for (size_t i = rightWall.size() - 1; i-- > 0;) {
    CBezier reversed;
    reversed.SetReversed(GetSplineSegment(rightWall, i));
    graphics.AddBezier(reversed);
  }
  graphics.EndPath();

  graphics.fillColor = GetLineColor();
  graphics.BeginPath(true, true);
  for (const auto& [a, b] : {std::pair{leftWall.front(), rightWall.front()},
                             std::pair{leftWall.back(), rightWall.back()}}) {
    // (v, u) is perpendicular to the line between the wall ends and a sixth of its length. For a =
    // (900, -120) and b = (900, 120) it is (40, 0), so the two curves bulge 30 to either side.
    const int32_t u = (a.x - b.x) * 40 / 240;
    const int32_t v = (b.y - a.y) * 40 / 240;
    graphics.MoveTo(b.x, b.y);
    graphics.CurveTo(b.x + v, b.y + u, a.x + v, a.y + u, a.x, a.y);
    graphics.CurveTo(a.x - v, a.y - u, b.x - v, b.y - u, b.x, b.y);
  }
  graphics.EndPath();
}
