/*
 * Models the ramp and plank obstacles as shapes that store a plank length and, depending on the
 * kind, a height, a style or a ramp layout. GetHalfLength turns these into the distance from the
 * middle to an end, and the handles and portals are placed by it, so UpdateGeometry has to run
 * again after a size changes. Sizes come from LoadLegacy, Serialize or a dialog's StoreValues; the
 * last two hold what they take to the ranges below. Dialogs are reached only through the pair of
 * function pointers kept in DlgAccess, so this code needs no knowledge of the dialog classes.
 */
#include "model/contact_obstacle.h"

#include <algorithm>
#include <istream>
#include <string>

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/shape_type.h"

namespace {

// Ranges of the dialogs' inputs, in tenths of an inch.
constexpr CPlankRange kAFrameRange{480, 1440, 240, 960};
// The order is minimum and maximum plank, then minimum and maximum height. CRampObstacle keeps a
// reference to its range, so these objects have to outlive the shapes, as constants at namespace
// scope do.
constexpr CPlankRange kDogWalkRange{480, 1920, 120, 720};
constexpr CPlankRange kCrossoverRange{720, 1680, 240, 600};
constexpr int32_t kMinSeeSawPlank = 720;
constexpr int32_t kMaxSeeSawPlank = 1920;
constexpr int32_t kMinPlatformWidth = 180;
constexpr int32_t kMaxPlatformWidth = 480;

// Type descriptor that differs between the kinds only in the Shape it creates. Each RegisterType
// holds one as a function-local static, so it is built on the first call and a repeated call adds
// nothing.
template <class Shape>
class CContactType final : public CShapeType {
 public:
  CContactType(int32_t id, int32_t command, std::initializer_list<const char*> names,
               bool editDefault)
      : CShapeType(id, kUnsetTextId, kUnsetTextId), editDefault_(editDefault) {
    AddCommand(command);
    for (const char* name : names) AddFileName(name);
  }
  // Nothing here keeps the pointer, so ownership goes to the caller.
  CShape* CreateShape() override { return new Shape; }
  bool GetEditOnCreateDefault() const override { return editDefault_; }

 private:
  bool editDefault_;
};

// Being local to the function, the static is built at first use, so SetContactDlgAccess works
// however early it is called.
CContactDlgAccess& DlgAccess() {
  static CContactDlgAccess access;
  return access;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  return std::max(low, std::min(value, high));
}

// A value outside 0 to 3 falls back to 0, all four ramps, and not to the nearest limit: 7 gives 0.
// CCrossover::StoreValues uses Clamp instead, where 7 gives 3.
int32_t ClampWhichPlanks(int32_t whichPlanks) {
  return whichPlanks >= 0 && whichPlanks <= 3 ? whichPlanks : 0;
}

}  // namespace

// Replaces both pointers at once; a null member switches off that direction of the exchange.
void SetContactDlgAccess(const CContactDlgAccess& access) { DlgAccess() = access; }

// The family.

CContactObstacle::CContactObstacle(int32_t plankLength_) : plankLength(plankLength_) {}

int32_t CContactObstacle::GetHandleMode() { return kMoveAndRotate; }

int32_t CContactObstacle::GetCategory() { return 4; }

int32_t CContactObstacle::GetHandleCount() { return 2; }

// Index 0 is the left end; any other index gives the right end.
CPoint CContactObstacle::GetHandle(int32_t index) {
  const int32_t r = GetHalfLength();
  return CPoint(index == 0 ? -r : r, 0);
}

void CContactObstacle::LoadDialogValues(CShapeDlg& dialog) {
  if (DlgAccess().put != nullptr) DlgAccess().put(dialog, GetDialogValues());
}

// Without a take function the shape keeps its values. Otherwise the virtual StoreValues of the
// kind picks the values it uses and clamps them.
void CContactObstacle::StoreDialogValues(CShapeDlg& dialog) {
  if (DlgAccess().take != nullptr) StoreValues(DlgAccess().take(dialog));
}

// The two portals share the place and the width but point opposite ways, since a dog enters
// against the outward direction. For the left end (dx, dy) is (-10000, 0), so the exit gets -10000
// and the entry 10000.
void CContactObstacle::PlaceEnd(CPortal& exit, CPortal& entry, int32_t x, int32_t y, int32_t dx,
                                int32_t dy, int32_t halfWidth) {
  for (CPortal* portal : {&exit, &entry}) {
    portal->x = x;
    portal->y = y;
    portal->halfWidth = halfWidth;
  }
  exit.dx = dx;
  exit.dy = dy;
  entry.dx = -dx;
  entry.dy = -dy;
}

// The rectangles share one path and one colour, so a second colour needs a second call. The fill
// colour stays set afterwards.
void CContactObstacle::DrawRectangles(CGraphics& graphics, CColor fill,
                                      std::initializer_list<CRect> rects) {
  graphics.fillColor = fill;
  graphics.BeginPath(true, true);
  for (const CRect& rect : rects) graphics.AddRectangle(rect);
  graphics.EndPath();
}

void CContactObstacle::DrawLine(CGraphics& graphics, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
  graphics.MoveTo(x1, y1);
  graphics.LineTo(x2, y2);
}

std::wstring CContactObstacle::DescribePlank(CLS::Id textId) const {
  // A shape that is not in a course has no Metric flag to ask and is described in feet and inches.
  const bool metric = course != nullptr && course->Metric;
  return FormatUiText1(
      textId, FormatLength(plankLength, metric ? kUnitCentimetres : kUnitFeetAndInches, true));
}

// Two ramps in line.

CRampObstacle::CRampObstacle(const CPlankRange& range_, int32_t portalHalfWidth_,
                             int32_t plankLength_, int32_t height_)
    : CContactObstacle(plankLength_),
      height(height_),
      range(range_),
      portalHalfWidth(portalHalfWidth_) {}

void CRampObstacle::ClampSizes() {
  plankLength = Clamp(plankLength, range.minPlank, range.maxPlank);
  height = Clamp(height, range.minHeight, range.maxHeight);
}

// The order of the two calls is the record layout, for reading and writing alike. Clamping happens
// only on reading, so an out-of-range record still loads, with its sizes moved to the nearest
// limit.
void CRampObstacle::Serialize(CSerial& serial) {
  serial.SerializeShort(&plankLength);
  serial.SerializeShort(&height);
  if (serial.IsReading()) ClampSizes();
}

void CRampObstacle::UpdateGeometry() {
  const int32_t r = GetHalfLength();
  PlaceEnd(leftExit, leftEntry, -r, 0, -10000, 0, portalHalfWidth);
  PlaceEnd(rightExit, rightEntry, r, 0, 10000, 0, portalHalfWidth);
}

// The fields a plain ramp obstacle does not have stay at 0 or false; CCrossover adds its own on
// top.
CContactDlgValues CRampObstacle::GetDialogValues() const {
  CContactDlgValues values;
  values.plankLength = plankLength;
  values.height = height;
  return values;
}

void CRampObstacle::StoreValues(const CContactDlgValues& values) {
  plankLength = values.plankLength;
  height = values.height;
  ClampSizes();
}

// A-frame.

void CAFrame::RegisterType() {
  static CContactType<CAFrame> type(
      10, 2444,
      {"AFrame", "AFrameAKC9Feet", "AFrameAKC8Feet", "AFrameFCI", "AFrameUKC", "AFrameUSDAA"},
      false);
}

// The portal half width of 180 matches the half width that Draw uses.
CAFrame::CAFrame() : CRampObstacle(kAFrameRange, 180, 200, 100) {}

// The two planks meet above the middle, so half the length is the ground covered by one sloping
// plank.
int32_t CAFrame::GetHalfLength() const { return RightTriangleLeg(plankLength, height); }

std::wstring CAFrame::GetDescription() { return DescribePlank(2034); }

void CAFrame::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  std::string token;
  // The token is read for every type name; on an empty line it stays empty and the name decides.
  line >> token;
  // "T" marks the FCI size whatever the name says.
  const std::wstring name = token == "T" ? L"AFrameFCI" : typeName;
  struct {
    const wchar_t* name;
    int32_t plank;
    int32_t height;
  } const sizes[] = {{L"AFrameFCI", 1000, 710},
                     {L"AFrameAKC9Feet", 1080, 660},
                     {L"AFrameUSDAA", 1080, 750},
                     {L"AFrameUKC", 800, 500}};
  // Sizes for the names that are not in the table, AFrame and AFrameAKC8Feet. These and the
  // table's sizes all lie within kAFrameRange, so no clamping follows.
  plankLength = 960;
  height = 590;
  for (const auto& size : sizes) {
    if (name == size.name) {
      plankLength = size.plank;
      height = size.height;
    }
  }
}

void CAFrame::Draw(CGraphics& graphics) {
  const int32_t r = GetHalfLength();
  // Splits each side into an inner part in the background colour and an outer contact zone in the
  // fill colour. With r = 1000 the zone runs from 566 to 1000.
  const int32_t m = r * 566 / 1000;
  DrawRectangles(graphics, GetFillColor(), {CRect(-r, -180, -m, 180), CRect(m, -180, r, 180)});
  DrawRectangles(graphics, GetBackgroundColor(), {CRect(-m, -180, m, 180)});
  graphics.BeginStrokePath();
  DrawLine(graphics, 0, -180, 0, 180);
  graphics.EndPath();
}

// Dog walk.

void CDogWalk::RegisterType() {
  static CContactType<CDogWalk> type(100, 2460, {"DogWalk", "DogWalk36Feet", "DogWalk24Feet"},
                                     false);
}

CDogWalk::CDogWalk() : CRampObstacle(kDogWalkRange, 0, 200, 100) {}

// One sloping plank's run plus half of the level plank, which has the same length. A plank of 1200
// at height 720 covers 960 of ground, so the half length is 960 + 600 = 1560.
int32_t CDogWalk::GetHalfLength() const {
  return RightTriangleLeg(plankLength, height) + plankLength / 2;
}

std::wstring CDogWalk::GetDescription() { return DescribePlank(2036); }

void CDogWalk::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  // The name only picks the starting value; a number on the line can replace it.
  int32_t ground = typeName == L"DogWalk24Feet" ? 274 : 416;
  ReadLegacyNumber(line, ground);
  // Dividing before multiplying by ten gives whole inches. 416 gives 20448 / 142 = 144, so a plank
  // of 1440, and 6816 / 142 = 48, so a height of 480. 274 gives 960 and 360 in the same way.
  plankLength = (48 * ground + 480) / 142 * 10;
  height = (12 * ground + 1824) / 142 * 10;
  ClampSizes();
}

void CDogWalk::Draw(CGraphics& graphics) {
  const int32_t h = plankLength / 2;
  const int32_t e = GetHalfLength();
  // The outer 370 at each end is the contact zone.
  const int32_t f = e - 370;
  // The four small rectangles stand out on both sides of the plank, 100 to 140 inward from each
  // joint at h and -h. With h = 720 they span 580 to 620 and its mirror image.
  DrawRectangles(graphics, GetFillColor(),
                 {CRect(-e, -60, -f, 60), CRect(f, -60, e, 60), CRect(h - 140, -120, h - 100, -60),
                  CRect(h - 140, 60, h - 100, 120), CRect(100 - h, -120, 140 - h, -60),
                  CRect(100 - h, 60, 140 - h, 120)});
  DrawRectangles(graphics, GetBackgroundColor(), {CRect(-f, -60, f, 60)});
  graphics.BeginStrokePath();
  // The two lines mark the joints between the level plank and the ramps.
  DrawLine(graphics, h, 60, h, -60);
  DrawLine(graphics, -h, 60, -h, -60);
  graphics.EndPath();
}

// See-saw.

void CSeeSaw::RegisterType() { static CContactType<CSeeSaw> type(250, 2496, {"SeeSaw"}, false); }

CSeeSaw::CSeeSaw() : CContactObstacle(200) {}

// Slightly less than half the plank: 1440 gives about 679 and not 720. The product is taken in 64
// bits so that it cannot overflow.
int32_t CSeeSaw::GetHalfLength() const { return RoundDiv(int64_t{plankLength} * 4714, 10000); }

void CSeeSaw::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  std::string token;
  // The token comes before the number on the line, so it has to be read even though it is used
  // last.
  line >> token;
  int32_t inches = 0;
  ReadLegacyNumber(line, inches);
  // A missing, zero or negative length counts as 144 inches, a plank of 1440. A short one such as
  // 60 inches becomes 600 and is then raised to 720.
  if (inches <= 0) inches = 144;
  plankLength = Clamp(inches * 10, kMinSeeSawPlank, kMaxSeeSawPlank);
  style = token == "T" ? kOneWay : kTwoWay;
}

void CSeeSaw::Serialize(CSerial& serial) {
  serial.SerializeShort(&plankLength);
  serial.SerializeByte(&style);
  if (!serial.IsReading()) return;
  plankLength = Clamp(plankLength, kMinSeeSawPlank, kMaxSeeSawPlank);
  // The styles are numbered without gaps, so clamping always yields a valid one; 7 becomes kFlat.
  style = Clamp(style, kTwoWay, kFlat);
}

CContactDlgValues CSeeSaw::GetDialogValues() const {
  CContactDlgValues values;
  values.plankLength = plankLength;
  values.flat = style == kFlat;
  return values;
}

void CSeeSaw::StoreValues(const CContactDlgValues& values) {
  plankLength = Clamp(values.plankLength, kMinSeeSawPlank, kMaxSeeSawPlank);
  // The dialog only tells flat from not flat, so kTwoWay cannot result here; it comes from
  // LoadLegacy or Serialize.
  style = values.flat ? kFlat : kOneWay;
}

void CSeeSaw::Draw(CGraphics& graphics) {
  // A flat see-saw is drawn at its full plank length, the others at the shortened one: 720 against
  // 679 to each side for a plank of 1440.
  const int32_t a = style == kFlat ? plankLength / 2 : GetHalfLength();
  if (style == kFlat) {
    DrawRectangles(graphics, GetFillColor(),
                   {CRect(-a, -60, -(a / 2), 60), CRect(a / 2, -60, a, 60)});
  } else {
    // The last two rectangles stand out from the plank at its middle and are left out when it is
    // flat.
    DrawRectangles(graphics, GetFillColor(),
                   {CRect(-a, -60, -(a / 2), 60), CRect(a / 2, -60, a, 60), CRect(-60, 60, 60, 120),
                    CRect(-60, -120, 60, -60)});
  }
  DrawRectangles(graphics, GetBackgroundColor(), {CRect(-(a / 2), -60, a / 2, 60)});
  // Only a one-way see-saw gets the arrow beside it, pointing to +x like its only enabled way
  // through. The line stops at 125, inside the head that ends at 200.
  if (style != kOneWay) return;
  graphics.BeginStrokePath();
  DrawLine(graphics, -200, 230, 125, 230);
  graphics.EndPath();
  graphics.DrawArrowHead(200, 230, 10000, 0, 150);
}

void CSeeSaw::UpdateGeometry() {
  const int32_t r = GetHalfLength();
  PlaceEnd(leftExit, leftEntry, -r, 0, -10000, 0, 0);
  PlaceEnd(rightExit, rightEntry, r, 0, 10000, 0, 0);
  // A one-way see-saw is entered at the left and left at the right.
  EnablePortal(&leftExit, style != kOneWay);
  EnablePortal(&rightEntry, style != kOneWay);
}

// Flipping left and right turns a run towards +x into one towards -x, which is what a half turn
// does too.
CAngle CSeeSaw::GetMirrorTurn() {
  CAngle turn;
  turn.Set(180);
  return turn;
}

// Crossover.

void CCrossover::RegisterType() {
  static CContactType<CCrossover> type(70, 2454,
                                       {"Crossover", "Crossover3Planks", "Crossover4Planks"}, true);
}

CCrossover::CCrossover() : CRampObstacle(kCrossoverRange, 0, 1440, 480) {}

// One ramp's run plus half the square platform; the same distance holds for all four directions.
int32_t CCrossover::GetHalfLength() const {
  return RightTriangleLeg(plankLength, height) + platformWidth / 2;
}

int32_t CCrossover::GetHandleCount() {
  return 1 + (HasRight() ? 1 : 0) + (HasBottom() ? 1 : 0) + (HasTop() ? 1 : 0);
}

// Lists the ends that exist in the order left, right, bottom, top, so an index depends on the
// layout: 1 is the right end for layouts 0 to 2 but the bottom end for layout 3. An index out of
// range gives the nearest entry. The conditions must agree with those in GetHandleCount.
CPoint CCrossover::GetHandle(int32_t index) {
  const int32_t r = GetHalfLength();
  CPoint ends[4];
  int32_t count = 0;
  ends[count++] = CPoint(-r, 0);
  if (HasRight()) ends[count++] = CPoint(r, 0);
  if (HasBottom()) ends[count++] = CPoint(0, r);
  if (HasTop()) ends[count++] = CPoint(0, -r);
  return ends[Clamp(index, 0, count - 1)];
}

int32_t CCrossover::GetCoordPointCount() { return GetHandleCount() + 1; }

// Point 0 is the middle of the platform; the ramp ends follow, shifted by one against the handles.
CPoint CCrossover::GetCoordPoint(int32_t index) {
  return index <= 0 ? CPoint() : GetHandle(index - 1);
}

void CCrossover::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  whichPlanks = typeName == L"Crossover3Planks" ? 1 : 0;
  ReadLegacyNumber(line, whichPlanks);
  whichPlanks = ClampWhichPlanks(whichPlanks);
}

// Does not call the base class, because its record starts with the layout and the platform width.
// Writing and reading must keep the same field order.
void CCrossover::Serialize(CSerial& serial) {
  serial.SerializeByte(&whichPlanks);
  if (!serial.IsReading()) {
    serial.SerializeShort(&platformWidth);
    serial.SerializeShort(&plankLength);
    serial.SerializeShort(&height);
    return;
  }
  // Read into locals first, so that a record without sizes leaves the members untouched.
  int32_t width = 0;
  int32_t plank = 0;
  int32_t readHeight = 0;
  serial.SerializeShort(&width);
  serial.SerializeShort(&plank);
  serial.SerializeShort(&readHeight);
  // Done before the early return, so that a short record also ends up with a valid layout.
  whichPlanks = ClampWhichPlanks(whichPlanks);
  // A record that ends after whichPlanks keeps the constructor's sizes.
  if (readHeight == 0) return;
  platformWidth = Clamp(width, kMinPlatformWidth, kMaxPlatformWidth);
  plankLength = plank;
  height = readHeight;
  ClampSizes();
}

CContactDlgValues CCrossover::GetDialogValues() const {
  CContactDlgValues values = CRampObstacle::GetDialogValues();
  values.platformWidth = platformWidth;
  values.whichPlanks = whichPlanks;
  return values;
}

void CCrossover::StoreValues(const CContactDlgValues& values) {
  CRampObstacle::StoreValues(values);
  platformWidth = Clamp(values.platformWidth, kMinPlatformWidth, kMaxPlatformWidth);
  whichPlanks = Clamp(values.whichPlanks, 0, 3);
}

void CCrossover::Draw(CGraphics& graphics) {
  const int32_t c = platformWidth / 2;
  // L is a ramp's run on the ground and e its outer end. The contact zone is 360 measured along
  // the plank, shortened in the same ratio as the run. Plank 1300, height 500 and platform 320
  // give L = 1200, e = 1360 and a zone of 332, so f = 1028.
  const int32_t L = RightTriangleLeg(plankLength, height);
  const int32_t e = L + c;
  // Without a plank there is no contact zone to show.
  const int32_t f = plankLength > 0 ? e - L * 360 / plankLength : e;
  graphics.fillColor = GetBackgroundColor();
  graphics.BeginPath(true, true);
  graphics.AddRectangle(CRect(-c, -c, c, c));
  // The left ramp needs no test because every layout has it.
  graphics.AddRectangle(CRect(-f, -55, -c, 55));
  if (HasRight()) graphics.AddRectangle(CRect(c, -55, f, 55));
  if (HasBottom()) graphics.AddRectangle(CRect(-55, c, 55, f));
  if (HasTop()) graphics.AddRectangle(CRect(-55, -f, 55, -c));
  graphics.EndPath();
  graphics.fillColor = GetFillColor();
  graphics.BeginPath(true, true);
  graphics.AddRectangle(CRect(-e, -55, -f, 55));
  if (HasRight()) graphics.AddRectangle(CRect(f, -55, e, 55));
  if (HasBottom()) graphics.AddRectangle(CRect(-55, f, 55, e));
  if (HasTop()) graphics.AddRectangle(CRect(-55, -e, 55, -f));
  graphics.EndPath();
}

void CCrossover::UpdateGeometry() {
  // The base class places the left and right ends, of which the left pair needs nothing more.
  // Portals of absent ramps are placed as well and only disabled; passing the current state each
  // time lets them come back when the layout changes.
  CRampObstacle::UpdateGeometry();
  const int32_t r = GetHalfLength();
  PlaceEnd(topExit, topEntry, 0, -r, 0, -10000, 0);
  PlaceEnd(bottomExit, bottomEntry, 0, r, 0, 10000, 0);
  EnablePortal(&rightExit, HasRight());
  EnablePortal(&rightEntry, HasRight());
  EnablePortal(&topExit, HasTop());
  EnablePortal(&topEntry, HasTop());
  EnablePortal(&bottomExit, HasBottom());
  EnablePortal(&bottomEntry, HasBottom());
}

CAngle CCrossover::GetMirrorTurn() {
  CAngle turn;
  // Layout 3 is a corner: flipped left to right, its left and bottom ramps become right and
  // bottom, which is a quarter turn of the same figure. The other layouts look the same after such
  // a flip.
  turn.Set(whichPlanks == 3 ? 90 : 0);
  return turn;
}
