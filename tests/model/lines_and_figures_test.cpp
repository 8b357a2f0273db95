// Every kind of line, figure and area, through the registry: the same
// checklist for each, driven by one table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/end_line.h"
#include "model/figure_shape.h"
#include "model/shape_type.h"
#include "model/straight_line.h"
#include "model/unusable.h"
#include "tests/support/recording_graphics.h"

// The model only passes dialogs through.
class CShapeDlg {};

namespace {

// Coordinates are joined with a space, so the expected strings in the table must use the same
// spacing.
std::string Pt(const CPoint& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The own fields of each kind, readable in a failure message.
std::string Describe(CShape& shape) {
  // The first matching cast wins, and dynamic_cast also accepts derived classes, so a class has to
  // be tested before any base of it.
  if (auto* s = dynamic_cast<CEndLine*>(&shape))
    return "kind " + std::to_string(s->lineKind) + " e1 " + Pt(s->end1) + " e2 " + Pt(s->end2);
  if (auto* s = dynamic_cast<CStraightLine*>(&shape))
    return "e1 " + Pt(s->end1) + " e2 " + Pt(s->end2) + " pen " + std::to_string(s->penStyle) +
           " arrows " + std::to_string(s->arrowHeads) + " show " + std::to_string(s->showLength) +
           " unit " + std::to_string(s->lengthUnit) + " hv " + std::to_string(s->horVert);
  if (auto* s = dynamic_cast<CDogShape*>(&shape)) return "scale " + std::to_string(s->scale);
  // The wide label is narrowed character by character, which keeps plain ASCII text readable but
  // not other characters.
  if (auto* s = dynamic_cast<CHumanShape*>(&shape))
    return "label " + std::string(s->label.begin(), s->label.end()) + " arms " +
           std::to_string(s->leftArm) + " " + std::to_string(s->rightArm) + " scale " +
           std::to_string(s->scale);
  if (auto* s = dynamic_cast<CUnusable*>(&shape)) {
    std::string d = "c";
    for (const CPoint& c : s->corners) d += " " + Pt(c);
    return d + " r " + std::to_string(s->percentRounded);
  }
  // No string in the table equals this, so a new kind without a branch above fails its checklist.
  return "unknown";
}

// The placement is handed to LoadShape separately, so these bytes together with a placement are
// what the tests need to rebuild a shape.
std::string OwnFields(CShape& shape) {
  COutSerial out(64);
  shape.Serialize(out);
  return out.GetData();
}

// One line in an older format. The name serves twice, to find the type and as an argument to its
// loader, and placement is the result expected after loading, which can differ from the kLegacyAt
// passed in.
struct CLegacyCase {
  std::string name;
  std::string line;  // after the angle
  std::string fields;
  CPlacement placement;
};

// One row of the checklist. The constructed text is compared right after CreateShape, placed and
// placedAt after a finished drag, and an empty legacy list simply gives the two tests of older
// lines nothing to do.
struct CKind {
  int32_t typeId;
  int32_t command;
  std::function<bool(CShape*)> isClass;
  int32_t category;
  int32_t handleMode;
  int32_t handleCount;
  bool annotation;
  std::string constructed;
  // A tool press at (5000, 4000) and a drag to (7000, 4300).
  std::string placed;
  CPlacement placedAt;
  std::vector<CLegacyCase> legacy;
};

// Builds a predicate that remembers the class, so that rows for different classes fit in one
// table. An object of a derived class passes too.
template <typename T>
std::function<bool(CShape*)> Is() {
  return [](CShape* s) { return dynamic_cast<T*>(s) != nullptr; };
}

const CPlacement kLegacyAt(3000, 2000, CAngle());

// Built once, on the first call from a test, and shared by reference. In the older lines
// coordinates grow tenfold: the ends 10 20 and 110 20 become (100, 200) and (1100, 200), whose
// midpoint (600, 200) moves the placement from (3000, 2000) to (3600, 2200) and leaves the ends at
// -500 and 500. StartLine's 0 to 100 becomes 0 to 1000, then -200 to 1200 with the extra 200 at
// both ends.
const std::vector<CKind>& Kinds() {
  static const std::vector<CKind> kinds = {
      {110, 2498, Is<CEndLine>(), 2, kReshape, 2, true, "kind 1 e1 0 0 e2 0 0",
       // Recentred on the drag's midpoint, each stored end 200 beyond the visible one.
       "kind 1 e1 -1198 -180 e2 1198 180", CPlacement(6000, 4150, CAngle()),
       {{"StartLine", "S S 0 0 0 100", "kind 0 e1 0 -200 e2 0 1200", kLegacyAt},
        {"FinishLine", "F F 0 0 100 0", "kind 2 e1 -200 0 e2 1200 0", kLegacyAt},
        {"StartFinishLine", "S F 0 0 100 0", "kind 1 e1 -200 0 e2 1200 0", kLegacyAt}}},
      {270, 2500, Is<CStraightLine>(), 2, kReshape, 2, true,
       "e1 0 0 e2 0 0 pen 1 arrows 0 show 0 unit 3 hv 0",
       "e1 -1000 -150 e2 1000 150 pen 1 arrows 0 show 0 unit 3 hv 0",
       CPlacement(6000, 4150, CAngle()),
       {{"HandlerArea", "10 20 110 20", "e1 -500 0 e2 500 0 pen 1 arrows 0 show 0 unit 3 hv 0",
         CPlacement(3600, 2200, CAngle())}}},
      {80, 2456, Is<CDogShape>(), 7, kMoveAndRotate, 2, true, "scale 100", "scale 100",
       CPlacement(7000, 4300, CAngle()), {}},
      {130, 2464, Is<CHumanShape>(), 8, kMoveAndRotate, 2, true, "label  arms 1 1 scale 100",
       "label  arms 1 1 scale 100", CPlacement(7000, 4300, CAngle()), {}},
      {350, 2516, Is<CUnusable>(), 0, kReshape, 4, false, "c 0 0 0 0 0 0 0 0 r 0",
       "c -1000 -150 1000 -150 1000 150 -1000 150 r 0", CPlacement(6000, 4150, CAngle()),
       {{"UnusableArea", "0 0 100 50 0", "c 1000 500 0 500 0 0 1000 0 r 0", kLegacyAt}}},
  };
  return kinds;
}

class LinesAndFigures : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no shape is made with the
  // settings key unopened; TearDown still runs.
  void SetUp() override {
    // The display mode changes what figures read; keep it off.
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\LinesAndFigures"), 0);
    SetSettingInt(L"VelloranMode", 0);
    course.CourseWidth = 14400;
    course.CourseHeight = 12000;
  }
  void TearDown() override { CloseSettingsKey(); }

  CCourse course{L"Test", L""};
};

// GetHandle answers relative to the placement and before its rotation, so the angle is applied
// first and the position added after. Only these course coordinates can be compared across a
// change that alters placement and angle together.
std::vector<CPoint> CourseHandles(CShape& shape) {
  std::vector<CPoint> handles;
  for (int32_t i = 0; i < shape.GetHandleCount(); ++i) {
    const CPoint h = shape.GetHandle(i);
    handles.push_back(shape.placement.angle.Rotate(h.x, h.y, 1) +
                      CPoint(shape.placement.x, shape.placement.y));
  }
  return handles;
}

TEST_F(LinesAndFigures, EachKindFollowsItsChecklist) {
  for (const CKind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeId);
    CShapeType* type = FindShapeTypeById(kind.typeId);
    // Fatal, because the type is dereferenced below; the lookup by command must then give the very
    // same object.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(FindShapeTypeByCommand(kind.command), type);

    std::unique_ptr<CShape> made(type->CreateShape());
    EXPECT_TRUE(kind.isClass(made.get()));
    EXPECT_EQ(made->GetCategory(), kind.category);
    EXPECT_EQ(made->GetHandleMode(), kind.handleMode);
    EXPECT_EQ(made->GetHandleCount(), kind.handleCount);
    EXPECT_EQ(made->IsAnnotation(), kind.annotation);
    EXPECT_EQ(Describe(*made), kind.constructed);
    // A bare shape is drawn and measured without reading anything unset.
    made->UpdateBounds();

    CShapeType* tool = FindShapeTypeByCommand(kind.command);
    // The shape is never inserted into the course, so the unique_ptr stays its owner. The drag
    // runs from the placement at (5000, 4000) to (7000, 4300): the reshaped kinds end up centred
    // on (6000, 4150), the figures at the release point.
    std::unique_ptr<CShape> shape(tool->NewShape(&course, CPlacement(5000, 4000, CAngle()), nullptr));
    shape->TrackCreate(7000, 4300);
    shape->EndCreate();
    shape->UpdateBounds();
    EXPECT_EQ(Describe(*shape), kind.placed);
    EXPECT_EQ(shape->placement, kind.placedAt);
  }
}

TEST_F(LinesAndFigures, RotatedMirroredAndReshapedShapesReadBackUnchanged) {
  for (const CKind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeId);
    CShapeType* type = FindShapeTypeById(kind.typeId);
    std::unique_ptr<CShape> shape(type->NewShape(&course, CPlacement(5000, 4000, CAngle()), nullptr));
    shape->TrackCreate(7000, 4300);
    shape->EndCreate();
    CPlacement turned = shape->placement;
    // The quarter turn makes the later steps work on a rotated shape, where mixing up local and
    // course coordinates would show.
    turned.angle.Set(90);
    shape->SetPlacement(turned);

    const std::string before = Describe(*shape);
    // What a single mirroring gives is not checked here, only that a second one undoes it.
    shape->Mirror();
    shape->Mirror();
    EXPECT_EQ(Describe(*shape), before) << "mirroring twice";

    if (kind.handleMode == kReshape) {
      // Dragging one handle of a turned shape leaves the others where they
      // were on the course and turns the shape back to 0.
      const std::vector<CPoint> handles = CourseHandles(*shape);
      // Since the angle must return to 0 while the other handles stay put on the course, the
      // stored points and the placement have to be recomputed together.
      EXPECT_EQ(shape->MoveHandle(0, 4000, 3000), 0);
      const std::vector<CPoint> moved = CourseHandles(*shape);
      EXPECT_EQ(moved[0], CPoint(4000, 3000));
      for (size_t i = 1; i < handles.size(); ++i) EXPECT_EQ(moved[i], handles[i]) << i;
      EXPECT_EQ(shape->placement.angle, CAngle());
    }

    // Taken after the turn, the mirroring and any reshaping, so the record holds an edited state
    // and not the fresh one.
    const std::string bytes = OwnFields(*shape);
    CInSerial in(bytes);
    std::unique_ptr<CShape> read(type->LoadShape(&course, shape->placement, in, false));
    EXPECT_EQ(Describe(*read), Describe(*shape));
    // Comparing bytes as well catches a written field that Describe does not print.
    EXPECT_EQ(OwnFields(*read), bytes);
  }
}

TEST_F(LinesAndFigures, EveryOlderFormatNameReadsItsLine) {
  for (const CKind& kind : Kinds()) {
    for (const CLegacyCase& c : kind.legacy) {
      SCOPED_TRACE(c.name);
      CShapeType* type = FindShapeTypeByName(c.name);
      ASSERT_EQ(type, FindShapeTypeById(kind.typeId));
      // The stream starts after the angle, which reaches the loader inside kLegacyAt.
      std::istringstream line(c.line);
      std::unique_ptr<CShape> shape(
          type->LoadLegacyShape(&course, kLegacyAt, std::wstring(c.name.begin(), c.name.end()), line));
      EXPECT_EQ(Describe(*shape), c.fields);
      EXPECT_EQ(shape->placement, c.placement);
    }
  }
}

TEST_F(LinesAndFigures, OlderLinesCutShortOrWithHugeNumbersReadSafely) {
  for (const CKind& kind : Kinds()) {
    for (const CLegacyCase& c : kind.legacy) {
      SCOPED_TRACE(c.name);
      // Three inputs per name: nothing, half the line (StartLine keeps "S S 0 "), and numbers
      // beyond 32 bits with a letter where a number may be expected. No values are checked; the
      // shape only has to get through measuring, drawing and writing.
      for (const std::string& text : {std::string(), c.line.substr(0, c.line.size() / 2),
                                     std::string("S F 99999999999 -99999999999 x 4000000000 7")}) {
        std::istringstream line(text);
        std::unique_ptr<CShape> shape(FindShapeTypeByName(c.name)->LoadLegacyShape(
            &course, kLegacyAt, std::wstring(c.name.begin(), c.name.end()), line));
        shape->UpdateBounds();
        CRecordingGraphics graphics;
        shape->PrepareGraphics(graphics);
        shape->Draw(graphics);
        COutSerial out(64);
        shape->Serialize(out);
      }
    }
  }
}

// A record from a damaged or older file may stop after any field: each
// later field then reads as 0, which every kind must survive.
TEST_F(LinesAndFigures, RecordsCutOffAfterAnyByteReadWithoutHarm) {
  for (const CKind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeId);
    CShapeType* type = FindShapeTypeById(kind.typeId);
    std::unique_ptr<CShape> shape(type->NewShape(&course, CPlacement(5000, 4000, CAngle()), nullptr));
    shape->TrackCreate(7000, 4300);
    shape->EndCreate();
    // The label is empty by default; with some text in it, cuts also fall inside a string.
    if (auto* human = dynamic_cast<CHumanShape*>(shape.get())) human->label = L"Anna";
    const std::string bytes = OwnFields(*shape);
    // The bound is inclusive, so the last round reads the whole record. A byte 0x1f follows the
    // cut, so even a cut at 0 gives the reader one byte.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      CInSerial in(bytes.substr(0, cut) + '\x1f');
      std::unique_ptr<CShape> read(type->LoadShape(&course, shape->placement, in, false));
      read->UpdateBounds();
      CRecordingGraphics graphics;
      read->PrepareGraphics(graphics);
      read->Draw(graphics);
      // The results are dropped on purpose: asking for the handles must merely work on whatever
      // fields were read.
      for (int32_t i = 0; i < read->GetHandleCount(); ++i) read->GetHandle(i);
    }
  }
}

}  // namespace
