#include "model/course.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "model/shape.h"

namespace {

class CCategoryShape final : public CShape {
 public:
  explicit CCategoryShape(int32_t category_) : category(category_) {}
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return category; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t index) override { return CPoint(index, 0); }
  void Draw(CGraphics& graphics) override { (void)graphics; }

  int32_t category;
};

TEST(Course, ShapesRunByCategoryThenByStackingOrder) {
  CCourse course(L"Test", L"");
  std::vector<CShape*> made;
  for (int32_t category : {4, 2, 4, 6, 2}) {
    made.push_back(new CCategoryShape(category));
    made.back()->Setup(&course, nullptr, CPlacement(), kOrdinary);
    course.InsertShape(made.back());
  }
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{made[1], made[4], made[0], made[2], made[3]}));

  // Raised within its category only; taken out, it stays alive.
  made[1]->BringToFront();
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{made[4], made[1], made[0], made[2], made[3]}));
  course.EraseShape(made[0]);
  EXPECT_EQ(course.shapes.size(), 4u);
  EXPECT_EQ(made[0]->GetCategory(), 4);
  delete made[0];
}

// Each test keeps its settings under a subkey of its own.
class CourseSettings : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Course" +
                              std::wstring(name.begin(), name.end())),
              0);
  }
  void TearDown() override { CloseSettingsKey(); }
};

TEST_F(CourseSettings, OldColorOutsideTheMainColoursBecomesTheDefault) {
  struct {
    int32_t stored;
    int32_t expected;
  } const cases[] = {{0, 0}, {57, 57}, {120, 120}, {121, 100}, {124, 100}, {125, 100},
                     {255, 100}, {-1, 100}, {-128, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(SanitizeOldColor(c.stored), c.expected);
    SetSettingInt(L"OldColor", c.stored);
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.OldColor, c.expected);
  }
}

TEST_F(CourseSettings, SizeDefaultsFollowMetric) {
  struct {
    int32_t metric;
    int32_t width, height;
  } const cases[] = {{1, 11811, 11811}, {0, 14400, 12000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metric);
    SetSettingInt(L"Metric", c.metric);
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.Metric, c.metric != 0);
    EXPECT_EQ(course.CourseWidth, c.width);
    EXPECT_EQ(course.CourseHeight, c.height);
    EXPECT_TRUE(course.OldColored);
    EXPECT_EQ(course.OldColor, 100);
  }
  SetSettingInt(L"CourseWidth", 5000);
  SetSettingInt(L"OldColored", 0);
  CCourse stored(L"Test", L"");
  EXPECT_EQ(stored.CourseWidth, 5000);
  EXPECT_FALSE(stored.OldColored);
}

TEST(Course, DiffStateComparesTypePlacementAndOwnFields) {
  // The base shape has no own fields, so same type and placement make twins.
  CCourse course(L"Test", L"");
  CShape* overlay = new CCategoryShape(3);
  overlay->Setup(&course, nullptr, CPlacement(100, 200, CAngle()), kInOverlay);
  course.overlayShapes.insert(overlay);
  CCategoryShape twin(3);
  twin.Setup(&course, nullptr, CPlacement(100, 200, CAngle()), kOrdinary);
  twin.colorIndex = 9;
  CCategoryShape moved(3);
  moved.Setup(&course, nullptr, CPlacement(100, 201, CAngle()), kOrdinary);
  CCategoryShape turned(3);
  turned.Setup(&course, nullptr, CPlacement(100, 200, CAngle(1, 1)), kOrdinary);
  EXPECT_EQ(course.GetDiffState(overlay), kInOverlay);
  EXPECT_EQ(course.GetDiffState(&twin), kTwinInOverlay);
  EXPECT_EQ(course.GetDiffState(&moved), kOrdinary);
  EXPECT_EQ(course.GetDiffState(&turned), kOrdinary);

  CCourse plain(L"Test", L"");
  EXPECT_EQ(plain.GetDiffState(&twin), kOrdinary);
}

}  // namespace
