// The locale-driven defaults: the native leg's locale is set by the test.
#include <gtest/gtest.h>

#include "core/regional_settings.h"
#include "model/course.h"
#include "model/spec_list.h"
#include "tests/model/course_fixture.h"

namespace {

using course_test::CourseTest;

TEST_F(CourseTest, TheLocalePicksUnitsSizeAndRuleSet) {
  const struct {
    bool metric;
    CRegionalSettings::Country country;
    int32_t width, height, specList;
  } cases[] = {
      {true, CRegionalSettings::kBritain, 11811, 11811, 7},
      {true, CRegionalSettings::kOtherCountry, 11811, 11811, 6},
      {true, CRegionalSettings::kCanada, 11811, 11811, 4},
      {false, CRegionalSettings::kUsa, 14400, 12000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.specList);
    // The settings go in before the course is built, because the test sets nothing on the course
    // and checks what its constructor leaves. The three metric rows share one size, so only the
    // country separates rule sets 7, 6 and 4.
    SetRegionalSettings(CRegionalSettings(c.metric, c.country, L'.'));
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.Metric, c.metric);
    EXPECT_EQ(course.CourseWidth, c.width);
    EXPECT_EQ(course.CourseHeight, c.height);
    EXPECT_EQ(course.specList->GetId(), c.specList);
    EXPECT_EQ(course.MetricGridSpacing, 3);
    EXPECT_EQ(course.UsGridSpacing, 10);
    EXPECT_EQ(course.DisplayOriginY, 1);
    EXPECT_EQ(course.Background, 3);
    EXPECT_EQ(course.OldColor, 100);
  }
  // Puts US settings back, since the stored settings outlive the course and would reach later
  // tests in the same process. The checks above are EXPECT, not ASSERT, so a failed row still gets
  // here.
  SetRegionalSettings(CRegionalSettings(false, CRegionalSettings::kUsa, L'.'));
}

TEST_F(CourseTest, TheDefaultBritishCourseHasItsExactBytes) {
  SetRegionalSettings(CRegionalSettings(true, CRegionalSettings::kBritain, L'.'));
  CCourse course(L"Test", L"");
  const unsigned char expected[] = {0x03, 0x07, 0x21, 0x23, 0x2E, 0x23, 0x2E, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x00,
                                    0x01, 0x01, 0x03, 0x03, 0x00, 0x0A, 0x00, 0x00, 0x01, 0x01,
                                    0x00, 0x03, 0x03, 0x01, 0x64, 0x1F, 0x1F};
  // Built from a pointer pair, the expected string keeps its zero bytes, where a plain C string
  // would end at the first one. Length is compared too, so an added or dropped byte fails.
  EXPECT_EQ(course.Serialize(false), std::string(expected, expected + sizeof expected));
  SetRegionalSettings(CRegionalSettings(false, CRegionalSettings::kUsa, L'.'));
}

}  // namespace
