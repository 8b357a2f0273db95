// Labels crowded around one place, where every label must search past
// many others: the places they settle at were taken from the search that
// offered every free run of every row it swept, and must not change.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "model/coord_label.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kSingleJump = 260;

TEST(CrowdedLabels, SettleWhereTheFullSweepPutThem) {
  const struct {
    int32_t spread;
    uint64_t positions;
  } cases[] = {{300, 4219325569499038309ull},
                 {1500, 8034354460801537703ull},
                 {5000, 14173218252706875790ull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spread);
    CCourse course(L"Crowded", L"");
    course.CourseWidth = 30000;
    course.CourseHeight = 30000;
    course.ShowObsCoords = true;
    for (int32_t i = 0; i < 20; ++i) {
      CAngle angle;
      angle.Set(i * 17);
      CShape* jump = FindShapeTypeById(kSingleJump)->NewShape(
          &course, CPlacement(300 + i * 7 % 71 * 400, 3300 + i * 7 / 71 * 400, angle), nullptr);
      course.InsertShape(jump);
      jump->UpdateBounds();
    }
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> near(-c.spread, c.spread);
    for (int32_t i = 0; i < 80; ++i) course.coordPoints.emplace_back(5000 + near(random), 5000 + near(random));
    course.UpdateCoordLabels();
    ASSERT_NE(course.coordLabels, nullptr);
    uint64_t positions = 0;
    for (const CCoordLabel* label : *course.coordLabels)
      positions = (positions * 1000003 + uint64_t(label->position.x)) * 1000003 +
                  uint64_t(label->position.y);
    EXPECT_EQ(positions, c.positions);
  }
}

}  // namespace
