/*
 * Holds the obstacle kinds of fixed or settable size to tables of expected values. The first table
 * drives the general tests: each kind is found by id and by command, built, turned, mirrored,
 * stored, read back, and read again from records cut short. Further tables give the fixed kinds'
 * portals, coordinate points and drawings, checked on freshly created shapes. Tables and shapes
 * are compared in the shape's own coordinates about (0, 0), except where a test places the shape
 * itself.
 */
#include "model/fixed_obstacle.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/serial.h"
#include "model/collapsed_tunnel.h"
#include "model/long_jump.h"
#include "model/shape_type.h"
#include "model/tire_jump.h"
#include "model/weave_poles.h"
#include "tests/support/recording_graphics.h"

namespace {

// Every kind with a fixed footprint or a set size, as its descriptor and its
// shapes must show it. `configure` gives a sized kind values other than its
// defaults, so that the stored record shows the order of its fields.
struct CKindRow {
  int32_t typeId;
  std::type_index shapeClass;
  int32_t command;
  // Names that older text files use for the kind. With an empty list, as for the barrel jump, the
  // loop over these names does nothing.
  std::vector<std::string> fileNames;
  int32_t category;
  // In handle order and relative to the placement, so they stay the same wherever the shape is
  // put.
  std::vector<CPoint> handles;
  // Null for a kind without fields of its own, whose record is then the end byte alone.
  void (*configure)(CShape& shape);
  std::string record;  // own fields and the record end
  // What Mirror adds to the angle, in degrees. It is 180 for the collapsed tunnel and 0 for the
  // others.
  int32_t mirrorTurn;
};

// The rows are built once, on the first call, and shared by the tests that loop over them. The
// lambdas capture nothing, which lets them convert to the plain function pointer in the row.
const std::vector<CKindRow>& Kinds() {
  static const std::vector<CKindRow> kinds = {
      {30, typeid(CBarrelJump), 2446, {}, 3, {{-510, 0}, {510, 0}}, nullptr, "\x1f", 0},
      {60, typeid(CCrawlTunnel), 2452, {"CrawlTunnel"}, 3, {{-360, 0}, {360, 0}}, nullptr, "\x1f", 0},
      {120, typeid(CHoopTunnel), 2462, {"HoopTunnel"}, 3, {{-525, 0}, {525, 0}}, nullptr, "\x1f", 0},
      {220, typeid(CPauseBox), 2490, {"PauseBox"}, 3, {{-240, -240}, {-240, 240}, {240, -240}, {240, 240}}, nullptr, "\x1f", 0},
      {240, typeid(CPlatformJump), 2494, {"PlatformJump"}, 3, {{-560, 0}, {560, 0}}, nullptr, "\x1f", 0},
      {280, typeid(CSwayBridge), 2502, {"SwayBridge"}, 4, {{-830, 0}, {830, 0}}, nullptr, "\x1f", 0},
      {290, typeid(CSwingPlank), 2504, {"SwingPlank"}, 3, {{-240, 0}, {240, 0}}, nullptr, "\x1f", 0},
      {300, typeid(CTable), 2506, {"Table"}, 3, {{-180, -180}, {-180, 180}, {180, -180}, {180, 180}}, nullptr, "\x1f", 0},
      {360, typeid(CWaterJump), 2518, {"WaterJump"}, 3, {{-240, -240}, {-240, 240}, {240, -240}, {240, 240}}, nullptr, "\x1f", 0},
      {380, typeid(CWindowJump), 2522, {"WindowJump"}, 3, {{-240, 0}, {240, 0}}, nullptr, "\x1f", 0},
      {390, typeid(CWishingWell), 2534, {"WishingWellJump"}, 3, {{-340, -240}, {-340, 240}, {340, -240}, {340, 240}}, nullptr, "\x1f", 0},
      {320, typeid(CTireJump), 2510, {"TireJump"}, 3, {{-300, 0}, {300, 0}},
       [](CShape& s) {
         // Sizes take two bytes, low byte first: 600 is 0x0258, stored as 58 02, and 300 is
         // 0x012C, stored as 2c 01. The handles lie at half the width, 300 either side.
         auto& tyre = dynamic_cast<CTireJump&>(s);
         tyre.width = 600;
         tyre.tireDiameter = 300;
       },
       std::string("\x58\x02\x2c\x01\x1f", 5), 0},
      {180, typeid(CLongJump), 2470, {"LongJump"}, 3, {{0, -270}, {0, 270}},
       [](CShape& s) {
         // The record opens with a zero byte for the hidden arrow, so the string needs its
         // explicit length; without it the text would end before its first byte. 540 is 0x021C,
         // and half of it gives the handles at 270.
         auto& jump = dynamic_cast<CLongJump&>(s);
         jump.showArrow = false;
         jump.length = 540;
         jump.plankCount = 5;
       },
       std::string("\x00\x1c\x02\x05\x1f", 5), 0},
      {370, typeid(CWeavePoles), 2520, {"WeavePoles"}, 3, {{-1210, 0}, {1210, 0}},
       [](CShape& s) {
         // Twelve poles leave eleven gaps of 220, 2420 in all, so the handles lie 1210 either side
         // of the middle. The pole count and the line flag take one byte each, the spacing two.
         auto& poles = dynamic_cast<CWeavePoles&>(s);
         poles.poleCount = 12;
         poles.spacing = 220;
         poles.showWeaveLine = true;
       },
       std::string("\x0c\xdc\x00\x01\x1f", 5), 0},
      {50, typeid(CCollapsedTunnel), 2450, {"CollapsedTunnel"}, 3, {{-720, 0}, {720, 0}},
       [](CShape& s) { dynamic_cast<CCollapsedTunnel&>(s).length = 1440; },
       std::string("\xa0\x05\x1f", 3), 180},
  };
  return kinds;
}

// Serialize writes just the shape's own fields; EndRecord adds the closing 0x1f that each expected
// record ends with.
std::string Record(CShape& shape) {
  COutSerial out(16);
  shape.Serialize(out);
  out.EndRecord();
  return out.GetData();
}

// Builds the shape by its command with neither course nor dialog, so it starts from the
// constructor's values. The bounds are worked out last because configure may have changed the size
// they depend on.
std::unique_ptr<CShape> Placed(const CKindRow& row, const CPlacement& placement) {
  CShapeType* type = FindShapeTypeByCommand(row.command);
  std::unique_ptr<CShape> shape(type->NewShape(nullptr, placement, nullptr));
  if (row.configure) row.configure(*shape);
  shape->UpdateBounds();
  return shape;
}

TEST(FixedAndSizedObstacles, EveryKindIsBuiltPlacedTurnedStoredAndReadBack) {
  for (const CKindRow& row : Kinds()) {
    SCOPED_TRACE(row.typeId);
    CShapeType* type = FindShapeTypeById(row.typeId);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(FindShapeTypeByCommand(row.command), type);
    std::unique_ptr<CShape> made(type->CreateShape());
    // The dereference matters: it gives the class of the object made, not the static type CShape.
    EXPECT_EQ(std::type_index(typeid(*made)), row.shapeClass);

    const CPlacement at(3000, 2000, CAngle());
    std::unique_ptr<CShape> shape = Placed(row, at);
    EXPECT_EQ(shape->type, type);
    EXPECT_EQ(shape->placement, at);
    EXPECT_EQ(shape->GetHandleMode(), kMoveAndRotate);
    EXPECT_EQ(shape->GetCategory(), row.category);
    ASSERT_EQ(shape->GetHandleCount(), static_cast<int32_t>(row.handles.size()));
    for (size_t i = 0; i < row.handles.size(); ++i)
      EXPECT_EQ(shape->GetHandle(static_cast<int32_t>(i)), row.handles[i]) << i;
    // An index out of range wraps instead of reading past the handles.
    EXPECT_EQ(shape->GetHandle(static_cast<int32_t>(row.handles.size())), row.handles[0]);
    // With two handles, index 2 gives handle 0 and -1 gives handle 1. A bare % would leave -1
    // negative, so the wrap has to handle that side as well.
    EXPECT_EQ(shape->GetHandle(-1), row.handles.back());

    // A quarter turn about the placement turns the covered area with it.
    const CRect flat = shape->bounds;
    CPlacement turned = at;
    turned.angle.Set(90);
    // The bounds are read straight afterwards, so SetPlacement has to refresh them itself.
    shape->SetPlacement(turned);
    const CRect upright = shape->bounds;
    // A turn by 90 takes an offset (x, y) to (-y, x): the old bottom becomes the new left, and the
    // old left the new top. The 2 units of slack allow for rounding.
    EXPECT_NEAR(upright.left - at.x, -(flat.bottom - at.y), 2);
    EXPECT_NEAR(upright.right - at.x, -(flat.top - at.y), 2);
    EXPECT_NEAR(upright.top - at.y, flat.left - at.x, 2);
    EXPECT_NEAR(upright.bottom - at.y, flat.right - at.x, 2);

    // The shape still stands at 90 degrees here. A half turn more makes 270, which the angle holds
    // as -90.
    shape->Mirror();
    EXPECT_EQ(shape->placement.angle.degrees, row.mirrorTurn == 0 ? 90 : -90);

    // Taken after the turn and the mirroring, so it also shows that neither changes the stored
    // fields.
    const std::string record = Record(*shape);
    EXPECT_EQ(record, row.record);
    CInSerial in(record);
    std::unique_ptr<CShape> read(type->LoadShape(nullptr, at, in, false));
    EXPECT_EQ(Record(*read), record);
    // The handles of a sized kind follow from its fields, so this shows that they are worked out
    // again from what was read.
    EXPECT_EQ(read->GetHandle(1), row.handles[1]);

    for (const std::string& name : row.fileNames) {
      EXPECT_EQ(FindShapeTypeByName(name), type) << name;
      // The same rest of a line is given to every kind, and just the class of the result is
      // checked.
      std::istringstream line(" 40 T");
      std::unique_ptr<CShape> old(
          type->LoadLegacyShape(nullptr, at, std::wstring(name.begin(), name.end()), line));
      EXPECT_EQ(std::type_index(typeid(*old)), row.shapeClass);
    }
  }
}

// Every field cut off in turn: what is missing reads as zero and must come
// out as a usable shape.
TEST(FixedAndSizedObstacles, CutOffRecordsReadAsUsableShapes) {
  for (const CKindRow& row : Kinds()) {
    const std::string record = row.record;
    // The cut stays below the full size, so at least the end byte is missing. For the tire jump, a
    // cut at 0 leaves nothing, a cut at 1 half of the width, and a cut at 4 both sizes whole.
    for (size_t cut = 0; cut < record.size(); ++cut) {
      SCOPED_TRACE(std::to_string(row.typeId) + " cut at " + std::to_string(cut));
      CShapeType* type = FindShapeTypeById(row.typeId);
      CInSerial in(record.substr(0, cut));
      std::unique_ptr<CShape> shape(type->LoadShape(nullptr, CPlacement(), in, false));
      shape->UpdateBounds();
      EXPECT_FALSE(shape->bounds.IsEmpty());
      // The sum of x and y puts the handles in order whether they lie along x or, as for the long
      // jump, along y. A size left at zero would make both sums equal and fail.
      EXPECT_LT(shape->GetHandle(0).x + shape->GetHandle(0).y,
                shape->GetHandle(1).x + shape->GetHandle(1).y);
    }
  }
}

// The portals of the fixed kinds in member order, each with its kind, place,
// direction, half-width and, for jumps, depth.
struct CPortalRow {
  int32_t kind;
  int32_t x, y, dx, dy, halfWidth, depth;
};

// Entry and exit portals have no depth; the cast gives null for them and the row gets 0.
std::vector<CPortalRow> PortalsOf(CShape& shape) {
  std::vector<CPortalRow> rows;
  for (CPortal* p : shape.portals) {
    const auto* jump = dynamic_cast<const CJumpPortal*>(p);
    rows.push_back({p->GetKind(), p->x, p->y, p->dx, p->dy, p->halfWidth, jump ? jump->depth : 0});
  }
  return rows;
}

// Compared as text, two lists that differ show up in the failure message line by line, one portal
// to a line.
std::string Show(const std::vector<CPortalRow>& rows) {
  std::string text;
  for (const CPortalRow& r : rows)
    text += std::to_string(r.kind) + " (" + std::to_string(r.x) + "," + std::to_string(r.y) +
            ") d(" + std::to_string(r.dx) + "," + std::to_string(r.dy) + ") w" +
            std::to_string(r.halfWidth) + " " + std::to_string(r.depth) + "\n";
  return text;
}

constexpr int32_t E = kEntryPortal, X = kExitPortal, J = kJumpPortal;
// The length of a direction: (0, -U) points straight up and (U, 0) to the right.
constexpr int32_t U = 10000;

TEST(FixedObstacles, PortalsFollowTheTableInMemberOrder) {
  // Exits point out of the shape and entries into it, so the two at one place have opposite
  // directions. Jump portals all sit at the centre, one for each way of jumping. The order within
  // a row counts: the crawl tunnel lists exit and entry end by end, while the other kinds with
  // entries list their exits first.
  const struct {
    int32_t typeId;
    std::vector<CPortalRow> portals;
  } cases[] = {
      {30, {{J, 0, 0, 0, -U, 210, 60}, {J, 0, 0, 0, U, 210, 60}}},
      {60, {{X, -360, 0, -U, 0, 0, 0}, {E, -360, 0, U, 0, 0, 0}, {X, 360, 0, U, 0, 0, 0}, {E, 360, 0, -U, 0, 0, 0}}},
      {120, {{X, -525, 0, -U, 0, 0, 0}, {X, 525, 0, U, 0, 0, 0}, {E, -525, 0, U, 0, 0, 0}, {E, 525, 0, -U, 0, 0, 0}}},
      {220, {{X, -240, 0, -U, 0, 240, 0}, {X, 240, 0, U, 0, 240, 0}, {X, 0, -240, 0, -U, 240, 0}, {X, 0, 240, 0, U, 240, 0},
             {E, -240, 0, U, 0, 240, 0}, {E, 240, 0, -U, 0, 240, 0}, {E, 0, -240, 0, U, 240, 0}, {E, 0, 240, 0, -U, 240, 0}}},
      {240, {{X, -320, -120, 0, -U, 240, 0}, {X, 320, -120, 0, -U, 240, 0}, {X, -320, 120, 0, U, 240, 0}, {X, 320, 120, 0, U, 240, 0},
             {X, -560, 0, -U, 0, 120, 0}, {X, 560, 0, U, 0, 120, 0},
             {E, -320, -120, 0, U, 240, 0}, {E, 320, -120, 0, U, 240, 0}, {E, -320, 120, 0, -U, 240, 0}, {E, 320, 120, 0, -U, 240, 0},
             {E, -560, 0, U, 0, 120, 0}, {E, 560, 0, -U, 0, 120, 0}}},
      {280, {{X, -830, 0, -U, 0, 0, 0}, {X, 830, 0, U, 0, 0, 0}, {E, -830, 0, U, 0, 0, 0}, {E, 830, 0, -U, 0, 0, 0}}},
      {290, {{X, -240, 0, -U, 0, 0, 0}, {X, 240, 0, U, 0, 0, 0}, {E, -240, 0, U, 0, 0, 0}, {E, 240, 0, -U, 0, 0, 0}}},
      {300, {{X, -180, 0, -U, 0, 180, 0}, {X, 180, 0, U, 0, 180, 0}, {X, 0, -180, 0, -U, 180, 0}, {X, 0, 180, 0, U, 180, 0},
             {E, -180, 0, U, 0, 180, 0}, {E, 180, 0, -U, 0, 180, 0}, {E, 0, -180, 0, U, 180, 0}, {E, 0, 180, 0, -U, 180, 0}}},
      {360, {{J, 0, 0, -U, 0, 0, 60}, {J, 0, 0, U, 0, 0, 60}, {J, 0, 0, 0, -U, 0, 60}, {J, 0, 0, 0, U, 0, 60}}},
      {380, {{J, 0, 0, 0, -U, 0, 60}, {J, 0, 0, 0, U, 0, 60}}},
      {390, {{J, 0, 0, 0, -U, 95, 120}, {J, 0, 0, 0, U, 95, 120}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId);
    std::unique_ptr<CShape> shape(FindShapeTypeById(c.typeId)->CreateShape());
    shape->UpdateBounds();
    EXPECT_EQ(Show(PortalsOf(*shape)), Show(c.portals));
  }
}

// The kind is needed besides the place, since an entry and an exit share each point. The portal
// still belongs to the shape; null means that none matches.
CPortal* PortalAt(CShape& shape, int32_t kind, int32_t x, int32_t y) {
  for (CPortal* p : shape.portals)
    if (p->GetKind() == kind && p->x == x && p->y == y) return p;
  return nullptr;
}

TEST(FixedObstacles, ThePlatformJumpIsCrossedFromOnePlatformToTheOther) {
  CPlatformJump jump;
  // A pass counts if it starts on one side of the middle and ends on the other, so the signs of
  // the two x values must differ: -560 to 320 passes, while 320 to 320 does not, even from the
  // upper edge to the lower.
  const struct {
    CPoint entry, exit;
    bool passes;
  } cases[] = {
      {{-560, 0}, {-320, -120}, false}, {{-560, 0}, {320, 120}, true},
      {{-320, 120}, {560, 0}, true},    {{320, -120}, {-320, 120}, true},
      {{320, -120}, {320, 120}, false}, {{560, 0}, {560, 0}, false},
  };
  for (const auto& c : cases) {
    CPortal* entry = PortalAt(jump, E, c.entry.x, c.entry.y);
    CPortal* exit = PortalAt(jump, X, c.exit.x, c.exit.y);
    ASSERT_TRUE(entry && exit);
    EXPECT_EQ(jump.CanPassThrough(entry, exit), c.passes) << c.entry.x << " to " << c.exit.x;
  }
}

TEST(FixedObstacles, TableAndPauseBoxArePassedFromAnySideToAnySide) {
  CTable table;
  CPauseBox box;
  for (CShape* shape : std::vector<CShape*>{&table, &box}) {
    // Every entry is paired with every exit, including the exit on its own side.
    for (CPortal* entry : shape->portals) {
      for (CPortal* exit : shape->portals) {
        if (entry->GetKind() == E && exit->GetKind() == X) {
          EXPECT_TRUE(shape->CanPassThrough(entry, exit));
        }
      }
    }
    EXPECT_EQ(shape->GetScoreGroup(), 0);
  }
}

TEST(FixedObstacles, CoordinatePointsAreTheCentreOrTheHandles) {
  // Kinds passed from end to end give their two handles; the others listed give the centre alone.
  const struct {
    int32_t typeId;
    std::vector<CPoint> points;
  } cases[] = {
      {30, {{0, 0}}},   {380, {{0, 0}}},  {390, {{0, 0}}},  {360, {{0, 0}}},
      {300, {{0, 0}}},  {220, {{0, 0}}},  {60, {{-360, 0}, {360, 0}}},
      {120, {{-525, 0}, {525, 0}}},      {280, {{-830, 0}, {830, 0}}},
      {290, {{-240, 0}, {240, 0}}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CShape> shape(FindShapeTypeById(c.typeId)->CreateShape());
    // Checked first and fatally, so that the loop does not ask for points the shape does not have.
    ASSERT_EQ(shape->GetCoordPointCount(), static_cast<int32_t>(c.points.size())) << c.typeId;
    for (size_t i = 0; i < c.points.size(); ++i)
      EXPECT_EQ(shape->GetCoordPoint(static_cast<int32_t>(i)), c.points[i]) << c.typeId;
  }
}

// What each fixed kind draws: its footprint (the measured extent, less the
// margin the measuring surface adds for the pen; curves count with their
// control points, so the barrel's rings reach 4r/3 across) and, path by path, whether it is stroked and
// filled and in which colour: W white, F fill colour, L line colour.
TEST(FixedObstacles, DrawingsCoverTheirFootprintsInTheirColours) {
  const struct {
    int32_t typeId;
    CRect footprint;
    // In the order drawn. The colour letter is the fifth character, at index 4, after the two
    // flags and their spaces.
    std::vector<std::string> paths;  // "stroke fill colour"
  } cases[] = {
      {30, {-510, -160, 510, 160}, {"1 0 F", "1 1 F"}},
      {60, {-360, -150, 360, 150}, {"1 1 F", "1 0 F"}},
      {120, {-640, -153, 640, 153}, {"0 1 W", "1 0 W"}},
      {220, {-240, -240, 240, 240}, {"1 1 W"}},
      {240, {-560, -210, 560, 210}, {"0 1 W", "1 0 W", "1 1 F"}},
      {280, {-830, -100, 830, 100}, {"1 1 W", "1 1 F", "1 0 F"}},
      {290, {-240, -180, 240, 180}, {"0 1 W", "1 1 F", "1 0 F"}},
      {300, {-180, -180, 180, 180}, {"1 1 W"}},
      {360, {-240, -240, 240, 240}, {"1 1 W", "1 0 W"}},
      {380, {-240, -120, 240, 120}, {"0 1 W", "1 0 W", "1 0 W"}},
      {390, {-360, -240, 360, 240}, {"0 1 W", "0 1 L", "1 1 F"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId);
    std::unique_ptr<CShape> shape(FindShapeTypeById(c.typeId)->CreateShape());
    // Set before the colours are asked for, so that the expected ones and the drawing come from
    // the same setting.
    shape->colorIndex = 1;
    const CColor fill = shape->GetFillColor();
    const CColor line = shape->GetLineColor();
    auto colour = [&](char code) {
      const CColor col = code == 'W' ? CColor(255, 255, 255) : code == 'F' ? fill : line;
      return std::to_string(col.red) + " " + std::to_string(col.green) + " " +
             std::to_string(col.blue);
    };
    std::vector<std::string> expected;
    // The first four characters keep the two flags, and "0 " fills the third field of an end
    // state: "1 0 F" becomes "1 0 0 " and the fill colour's three numbers.
    for (const std::string& p : c.paths) expected.push_back(p.substr(0, 4) + "0 " + colour(p[4]));

    CRecordingGraphics recording;
    shape->PrepareGraphics(recording);
    shape->Draw(recording);
    EXPECT_EQ(recording.endStates, expected);

    // The shape is drawn a second time onto a surface that measures. The barrel's rings have
    // radius 120, so their control points reach 160 up and down; with the margin of 30 the extent
    // runs from -190 to 190.
    CBoundsGraphics measure;
    shape->PrepareGraphics(measure);
    shape->Draw(measure);
    const CRect& e = measure.extent;
    EXPECT_EQ(CRect(e.left + 30, e.top + 30, e.right - 30, e.bottom - 30), c.footprint);
  }
}

TEST(FixedObstacles, TableAndPauseBoxShowTheirLetterInTheMiddle) {
  CTable table;
  CPauseBox box;
  for (CShape* shape : std::vector<CShape*>{&table, &box}) {
    CRecordingGraphics recording;
    shape->PrepareGraphics(recording);
    shape->Draw(recording);
    const std::string letter = shape == &table ? "text T " : "text P ";
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(recording.calls.empty());
    // Searching backwards from position 0 can match just at the start, so this tests the beginning
    // of the call. Being the last call, the letter lies on top of the box.
    EXPECT_EQ(recording.calls.back().rfind(letter, 0), 0u) << recording.calls.back();
  }
}

TEST(FixedObstacles, TheBarrelIsALineBetweenTwoRings) {
  CBarrelJump barrel;
  CRecordingGraphics recording;
  recording.drawsCurves = true;
  barrel.PrepareGraphics(recording);
  barrel.Draw(recording);
  // The line runs between the inner edges of the rings, which are centred at -390 and 390 with
  // radius 120. Each ring is two half curves, the second starting where the first ended, and both
  // rings share one path. The whole list is compared, so an extra call or a changed order fails
  // too.
  const std::vector<std::string> expected = {
      "begin 1 0", "move -270 0", "line 270 0", "end", "begin 1 1",
      "curve 1 -510 0 -510 -160 -270 -160 -270 0", "curve 0 -270 0 -270 160 -510 160 -510 0",
      "close",
      "curve 1 270 0 270 -160 510 -160 510 0", "curve 0 510 0 510 160 270 160 270 0", "close",
      "end"};
  EXPECT_EQ(recording.calls, expected);
}

}  // namespace
