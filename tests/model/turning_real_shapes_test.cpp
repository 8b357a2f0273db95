// Turning and flipping real obstacles, whose bounds need not be centred on
// their position as the test shapes' are.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kSingleJump = 260;
constexpr int32_t kUnusableArea = 350;

CShape* Place(CCourse& course, int32_t typeId, int32_t x, int32_t y) {
  CShape* shape = FindShapeTypeById(typeId)->NewShape(&course, CPlacement(x, y, CAngle()), nullptr);
  course.InsertShape(shape);
  shape->UpdateBounds();
  return shape;
}

// Spread jump, long jump, see-saw, extended spread jump.
TEST(TurningRealShapes, OneSelectedShapeTurnsAndFlipsAboutItsPosition) {
  for (const int32_t typeId : {20, 180, 250, 330}) {
    SCOPED_TRACE(typeId);
    CCourse course(L"Turn", L"");
    Place(course, kSingleJump, 1000, 1000);  // unselected, so the selection flips alone
    CShape* shape = Place(course, typeId, 5000, 4000);
    ASSERT_NE(GetBoundsCentre(shape->bounds), CPoint(5000, 4000));
    shape->selected = true;

    CAngle step;
    step.Set(30);
    course.RotateSelection(step);
    course.BeginEdit(kNoPendingEdit);
    EXPECT_EQ(shape->placement.x, 5000);
    EXPECT_EQ(shape->placement.y, 4000);
    EXPECT_EQ(shape->placement.angle.degrees, 30);

    course.Flip(true);
    ASSERT_TRUE(course.flipSelectionOnly);
    EXPECT_EQ(shape->placement.x, 5000);
    EXPECT_EQ(shape->placement.y, 4000);
  }
}

// Unusable areas stay put when the whole course flips, so a selection of
// them all flips by itself.
TEST(TurningRealShapes, ACourseOfOnlyUnusableAreasFlipsItsSelection) {
  CCourse course(L"Flip", L"");
  CShape* left = Place(course, kUnusableArea, 2000, 3000);
  CShape* right = Place(course, kUnusableArea, 6000, 3000);

  course.Flip(true);
  EXPECT_FALSE(course.flipSelectionOnly);
  EXPECT_EQ(left->placement.x, 2000);
  EXPECT_EQ(right->placement.x, 6000);

  left->selected = right->selected = true;
  course.Flip(true);
  EXPECT_TRUE(course.flipSelectionOnly);
  EXPECT_EQ(left->placement.x, 6000);
  EXPECT_EQ(right->placement.x, 2000);
}

}  // namespace
