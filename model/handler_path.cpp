/*
 * Keeps a path as key points in local coordinates and derives its curve, length and label place
 * from them when drawing. Points arrive through AddKeyPoint, from a finished stroke or an
 * older-format line, or through Serialize; MoveHandle may add or remove some as one is dragged.
 * The cached length and the label position belong together: Measure sets both, and Draw calls it
 * only while the length is wanted and the cache is -1. Code that changes the points' shape or
 * order must therefore reset the cache.
 */
#include "model/handler_path.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/shape_type.h"

namespace {

// A dragged point this far from a neighbour gets a point between them; this
// close it merges with the neighbour.
constexpr int32_t kSplitDistance = 2400;
// MoveHandle compares strictly, so a distance of exactly 180 doesn't merge and one of exactly 2400
// doesn't split.
constexpr int32_t kMergeDistance = 180;
constexpr int32_t kLegacyMaxPoints = 1000;

// The older format's pens and the dialog's radios: solid and long dashes
// are kept, anything else is the short dashes.
int32_t ClampPenType(int32_t pen) { return pen == 0 || pen == 2 ? pen : 1; }

class CHumanPathType final : public CShapeType {
 public:
  CHumanPathType() : CShapeType(CHumanPath::kTypeId, 2466, 2466) {
    AddCommand(2466);
    AddFileName("HandlerPath");
    AddFileName("JudgePath");
  }
  CShape* CreateShape() override { return new CHumanPath; }
  bool GetEditOnCreateDefault() const override { return true; }
};

}  // namespace

int32_t ClampPathUnit(int32_t unit) {
  return unit == kUnitFeetAndInches || unit == kUnitFeet || unit == kUnitFeetTenths ? unit
                                                                                    : kUnitYards;
}

// The static is built on the first call, so calling this again registers nothing more.
void CHumanPath::RegisterType() { static CHumanPathType type; }

int32_t CHumanPath::GetHandleCount() { return static_cast<int32_t>(points.size()); }

CPoint CHumanPath::GetHandle(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return CPoint();
  return points[static_cast<size_t>(index)];
}

// Mirroring doesn't change the length, so the cache stays valid. The label has to be flipped here
// because Draw won't measure again to move it.
void CHumanPath::Mirror() {
  for (CPoint& p : points) p.x = -p.x;
  labelPosition.x = -labelPosition.x;
}

// A negative index counts as 0. The last point's index gives a curve with all four control points
// on that point, and a larger one a default curve. At either end of the path the missing neighbour
// is passed as null.
CBezier CHumanPath::GetSegment(int32_t index) const {
  const size_t i = static_cast<size_t>(std::max(index, 0));
  CBezier segment;
  if (i + 1 >= points.size()) {
    if (i < points.size()) segment.P0 = segment.P1 = segment.P2 = segment.P3 = points[i];
    return segment;
  }
  segment.P0 = points[i];
  segment.P3 = points[i + 1];
  segment.SmoothControls(i > 0 ? &points[i - 1] : nullptr,
                         i + 2 < points.size() ? &points[i + 2] : nullptr);
  return segment;
}

// Moves a key point to course coordinates, then checks its distance to the point before and the
// point after. Returns the index at which the drag goes on, which shifts when a point is inserted
// before it or when it merges into the one before. An index out of range changes nothing and comes
// back as it was.
int32_t CHumanPath::MoveHandle(int32_t index, int32_t x, int32_t y) {
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return index;
  size_t i = static_cast<size_t>(index);
  // The inverse rotation brings the position into the path's local coordinates, in which the
  // points are kept.
  points[i] = placement.angle.Rotate(x - placement.x, y - placement.y, -1);
  const auto distance = [this](size_t a, size_t b) {
    return CPoint::Length(points[a].x - points[b].x, points[a].y - points[b].y);
  };
  if (i > 0) {
    const int32_t d = distance(i, i - 1);
    if (d > kSplitDistance) {
      // The dragged point is already in its new place, so the new point lies on the curve as it
      // now runs.
      const CPoint middle = GetSegment(static_cast<int32_t>(i - 1)).GetPoint(500);
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), middle);
      ++i;
    } else if (d < kMergeDistance && points.size() > 2) {
      // Here the dragged point itself goes and its neighbour takes over the drag: pulling point 1
      // of 0, 1, 2 close to point 0 returns 0. The size test keeps at least two points, without
      // which there would be no segment to draw.
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
      --i;
    }
  }
  // After a merge, i is the earlier neighbour, so this measures the newly joined pair.
  if (i + 1 < points.size()) {
    const int32_t d = distance(i, i + 1);
    if (d > kSplitDistance) {
      const CPoint middle = GetSegment(static_cast<int32_t>(i)).GetPoint(500);
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(i + 1), middle);
    } else if (d < kMergeDistance && points.size() > 2) {
      // On this side the neighbour goes instead, so i stays valid.
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
  }
  cachedLength = -1;
  return static_cast<int32_t>(i);
}

void CHumanPath::Reverse() {
  std::reverse(points.begin(), points.end());
  // The length hardly matters here, but the label may move: Measure picks the first segment to
  // reach half, counted from the new start.
  cachedLength = -1;
  UpdateBounds();
}

void CHumanPath::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  showLength = false;
  int32_t count = 0;
  int32_t unused = 0;
  int32_t pen = 1;
  ReadLegacyNumber(line, count);
  ReadLegacyNumber(line, unused);
  ReadLegacyNumber(line, pen);
  penType = ClampPenType(pen);
  // A count out of range becomes 0, and LoadLegacyPoints then reads no more than the start point.
  // The largest count, 1000, gives 333 segments of three key points each plus the start, again
  // 1000.
  if (count < 2 || count > kLegacyMaxPoints) count = 0;
  LoadLegacyPoints(count, line);
  cachedLength = -1;
}

void CHumanPath::Serialize(CSerial& serial) {
  serial.SerializeBool(&showLength);
  serial.SerializeByte(&lengthUnit);
  serial.SerializeByte(&penType);
  // One sequence of calls both reads and writes, so its order is the stored layout. When reading,
  // this count is overwritten by the stored one.
  int32_t count = static_cast<int32_t>(points.size());
  serial.SerializeShort(&count);
  if (serial.IsReading()) {
    points.clear();
    cachedLength = -1;
    penType = ClampPenType(penType);
    lengthUnit = ClampPathUnit(lengthUnit);
    // Points past the record's end would all repeat its last one.
    for (int32_t i = 0; i < count && !serial.AtRecordEnd(); ++i) {
      CPoint p;
      serial.SerializePoint(&p);
      points.push_back(p);
    }
    return;
  }
  for (CPoint& p : points) serial.SerializePoint(&p);
}

void CHumanPath::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{penType, showLength, lengthUnit});
}

void CHumanPath::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  // Starts from the current values, so a field that take leaves alone keeps its setting.
  CDlgValues values{penType, showLength, lengthUnit};
  access.take(dialog, values);
  // A placing tool's values come from the settings store unchecked.
  penType = ClampPenType(values.penType);
  showLength = values.showLength;
  lengthUnit = ClampPathUnit(values.lengthUnit);
}

int32_t CHumanPath::GetSimplifyTolerance() { return 120; }

void CHumanPath::AddKeyPoint(int32_t x, int32_t y) {
  points.push_back(CPoint(x, y));
  cachedLength = -1;
}

void CHumanPath::MakeSegments(std::vector<CBezier>& segments) const {
  // As GetSegment makes them, walking the points once.
  segments.clear();
  if (points.size() < 2) return;
  segments.reserve(points.size() - 1);
  const CPoint* before = nullptr;
  auto a = points.begin();
  // The step must run in this order: before takes the old a, and only then do a and b move on.
  for (auto b = std::next(a); b != points.end(); before = &*a, a = b, ++b) {
    const auto after = std::next(b);
    CBezier segment;
    segment.P0 = *a;
    segment.P3 = *b;
    segment.SmoothControls(before, after != points.end() ? &*after : nullptr);
    segments.push_back(segment);
  }
}

// Sets the length and puts the label at the middle of the first segment whose running total
// reaches half. Lengths 100, 300 and 200 give 600; the totals run 100, 400, so the label goes on
// the second segment, not exactly at half the path.
void CHumanPath::Measure(const std::vector<CBezier>& segments) {
  // Each segment is measured once: a long path spends most of its drawing
  // here.
  std::vector<int32_t> lengths;
  lengths.reserve(segments.size());
  int64_t total = 0;
  for (const CBezier& segment : segments) {
    lengths.push_back(segment.GetLength());
    total += lengths.back();
  }
  // Summed in 64 bits and capped, so a huge path can't wrap to a negative length or to the -1 that
  // means unmeasured.
  cachedLength = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
  int64_t running = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    running += lengths[i];
    if (running >= cachedLength / 2) {
      labelPosition = segments[i].GetPoint(500);
      return;
    }
  }
}

void CHumanPath::Draw(CGraphics& graphics) {
  // No key points yet means the stroke is still being drawn.
  if (points.empty()) {
    CPath::Draw(graphics);
    return;
  }
  // Hidden paths keep their bounds, so they come back where they were.
  if (course != nullptr && !course->ShowPaths && dynamic_cast<CBoundsGraphics*>(&graphics) == nullptr)
    return;
  // A single point, from a damaged older-format line, has no segment to draw.
  if (points.size() < 2) return;
  graphics.dashStyle = penType;
  graphics.BeginStrokePath();
  std::vector<CBezier> segments;
  MakeSegments(segments);
  // The last segment is left to DrawPathArrow, which shortens it and also ends the path begun
  // above. At least two points guarantee that there is a last segment.
  for (size_t i = 0; i + 1 < segments.size(); ++i) graphics.AddBezier(segments[i]);
  DrawPathArrow(graphics, segments.back());
  if (!showLength) return;
  if (cachedLength == -1) Measure(segments);
  const bool metric = course != nullptr && course->Metric;
  graphics.fillColor = GetBackgroundColor();
  graphics.textAlignH = 1;
  graphics.textAlignV = 3;
  graphics.DrawText(FormatDistanceInUnits(cachedLength, metric, lengthUnit), labelPosition.x,
                    labelPosition.y);
}
