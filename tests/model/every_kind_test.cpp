// Every kind the registry holds, through the same paths: placed by type id
// and by each tool command with a drag, measured, stored and read back,
// mirrored there and back, turned. A kind added later is covered without a new table row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "model/course_serial.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

// The model only passes dialogs through; a stand-in is all its tests need.
class CShapeDlg {};

namespace {

std::vector<CShapeType*> RegisteredKinds() {
  std::vector<CShapeType*> kinds;
  for (int32_t id = 10; id <= 390; id += 10)
    if (CShapeType* type = FindShapeTypeById(id)) kinds.push_back(type);
  return kinds;
}

std::string Record(CShape* shape) {
  COutSerial out(64);
  out.SetVersion(kCourseFormatVersion);
  out.SetRevision(kCourseFormatRevision);
  WriteShapeRecord(out, shape);
  return out.GetData();
}

std::string OwnFields(CShape* shape) {
  COutSerial out(64);
  shape->Serialize(out);
  return out.GetData();
}

CShape* ReadBack(CCourse& course, const std::string& record) {
  CInSerial in(record);
  in.SetVersion(kCourseFormatVersion);
  in.SetRevision(kCourseFormatRevision);
  int32_t typeId = 0;
  in.SerializeShort(&typeId);
  CShape* shape = course.ReadShapeRecord(typeId, in, false);
  if (shape != nullptr) course.InsertShape(shape);
  return shape;
}

class EveryKind : public testing::Test {
 protected:
  EveryKind() {
    for (CCourse* course : {&course_, &other_}) {
      course->CourseWidth = 14400;
      course->CourseHeight = 12000;
      course->specList = &GetSpecList(1);
    }
  }

  CShape* Place(CShapeType& type, int32_t x, int32_t y, int32_t degrees) {
    CAngle angle;
    angle.Set(degrees);
    CShape* shape = type.NewShape(&course_, CPlacement(x, y, angle), nullptr);
    course_.InsertShape(shape);
    shape->UpdateBounds();
    return shape;
  }

  CCourse course_{L"Every kind", L""};
  CCourse other_{L"Read back", L""};
};

// A placed shape takes its sizes from its tool dialog, which the model does
// not have; the constructor's defaults of some kinds lie outside the ranges
// a file is held to. So the first reading may repair a value, and from then
// on a shape reads back exactly as it was written.
TEST_F(EveryKind, PlacedStoredAndReadBackUnchanged) {
  for (CShapeType* type : RegisteredKinds()) {
    SCOPED_TRACE(type->typeId);
    CShape* shape = Place(*type, 5000, 4000, 30);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->type, type);
    CShape* stored = ReadBack(other_, Record(shape));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type, type);
    // The angle may be repaired too: a text always stands upright.
    EXPECT_EQ(stored->placement.x, shape->placement.x);
    EXPECT_EQ(stored->placement.y, shape->placement.y);
    const std::string record = Record(stored);
    EXPECT_EQ(Record(ReadBack(other_, record)), record);
  }
}

// Through the course's placing tool, as the mouse does: press, drag,
// release. The new shape is the one left selected.
TEST_F(EveryKind, EachToolCommandPlacesItsKindByADrag) {
  size_t kindsPlaced = 0;
  for (CShapeType* type : RegisteredKinds()) {
    size_t placedByTool = 0;
    for (int32_t command = 2440; command <= 2541; ++command) {
      if (FindShapeTypeByCommand(command) != type) continue;
      SCOPED_TRACE(testing::Message() << type->typeId << " by command " << command);
      ASSERT_TRUE(course_.SelectTool(command));
      course_.StartNewShape(3000, 3000);
      course_.DragNewShape(3400, 3200);
      course_.FinishNewShape(3900, 3300);
      std::vector<CShape*> placed;
      for (CShape* shape : course_.shapes)
        if (shape->selected) placed.push_back(shape);
      ASSERT_EQ(placed.size(), 1u);
      EXPECT_EQ(placed[0]->type, type);
      if (!placed[0]->IsAnnotation()) {
        EXPECT_FALSE(placed[0]->bounds.IsEmpty());
      }
      const std::string record = Record(ReadBack(other_, Record(placed[0])));
      EXPECT_EQ(Record(ReadBack(other_, record)), record);
      course_.SelectAll();
      course_.DeleteSelection();
      placedByTool = 1;
    }
    kindsPlaced += placedByTool;
  }
  // Every kind has a tool but the triple jump, which the jump dialog offers.
  EXPECT_EQ(kindsPlaced, RegisteredKinds().size() - 1);
}

TEST_F(EveryKind, MirroredTwiceIsItselfAgain) {
  for (CShapeType* type : RegisteredKinds()) {
    SCOPED_TRACE(type->typeId);
    CShape* shape = ReadBack(course_, Record(Place(*type, 6000, 5000, -45)));
    const std::string before = OwnFields(shape);
    shape->Mirror();
    shape->UpdateGeometry();
    shape->Mirror();
    shape->UpdateGeometry();
    EXPECT_EQ(OwnFields(shape), before);
  }
}

TEST_F(EveryKind, TurningMovesTheBoundsAroundThePlacement) {
  for (CShapeType* type : RegisteredKinds()) {
    SCOPED_TRACE(type->typeId);
    CShape* shape = Place(*type, 7000, 6000, 0);
    for (int32_t degrees : {90, 180, -90}) {
      CAngle angle;
      angle.Set(degrees);
      shape->SetPlacement(CPlacement(7000, 6000, angle));
      shape->UpdateBounds();
      // A shape that draws anything keeps its placement inside its bounds'
      // reach: no turn throws it across the course.
      if (shape->bounds.IsEmpty()) continue;
      EXPECT_LT(shape->bounds.left, 7000 + 3000);
      EXPECT_GT(shape->bounds.right, 7000 - 3000);
      EXPECT_LT(shape->bounds.top, 6000 + 3000);
      EXPECT_GT(shape->bounds.bottom, 6000 - 3000);
    }
  }
}

}  // namespace
