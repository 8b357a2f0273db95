/*
 * Compares the text of CCourse::WriteEquipmentList with whole expected strings or with the order
 * of its entries. The fixture prepares a course, Add places boxes and then overwrites their type
 * and description, and List returns what the course writes. Equal entries merge into one counted
 * row, and a total row closes the list.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape_type.h"
#include "tests/model/drawing_fixture.h"

namespace {

// Not registered (id 0); named by an ordinary text.
class CListedType final : public CShapeType {
 public:
  // The same text id serves both name arguments, so the expected rows can be built with GetUiText.
  explicit CListedType(CLS::Id nameId) : CShapeType(0, nameId, nameId) {}
  CShape* CreateShape() override { return nullptr; }
};

class EquipmentListTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDrawingDefaults(course); }
  CBoxShape* Add(CShapeType& type, int32_t category, const std::wstring& description,
                 int32_t x = 1000) {
    CBoxShape* shape = AddBox(course, category, CPlacement(x, 1000, CAngle()));
    shape->type = &type;
    shape->description = description;
    return shape;
  }
  std::wstring List(bool selectionOnly) {
    std::wostringstream out;
    course.WriteEquipmentList(out, selectionOnly);
    return out.str();
  }

  CCourse course{L"Ring 2", L""};
  CListedType tunnel{2037};
  CListedType table{2036};
};

TEST_F(EquipmentListTest, RunsAreCountedInSortedOrder) {
  Add(tunnel, 3, L"10 ft");
  Add(tunnel, 3, L"20 ft");
  Add(tunnel, 3, L"10 ft");
  Add(tunnel, 3, L"10 ft");
  // Lines, texts and numbers are not equipment.
  Add(tunnel, 2, L"10 ft");
  Add(tunnel, 6, L"");
  const std::wstring name = GetUiText(2037);
  // The three "10 ft" boxes form one row although "20 ft" was added between them, so sorting
  // precedes counting. The total is 3 + 1 = 4.
  const std::wstring expected = L"Course: Ring 2\r\nSize: 120' x 100'\r\n  3 " + name +
                                L", 10 ft\r\n  1 " + name + L", 20 ft\r\n  4 " +
                                GetUiText(2033) + L"\r\n\r\n";
  EXPECT_EQ(List(false), expected);
}

TEST_F(EquipmentListTest, SelectionContactObstaclesAndMetricSizes) {
  course.Metric = true;
  // A unit is a tenth of an inch, 0.00254 m: 11811 gives 29.99994, printed as 30, and 7874 gives
  // 20.
  course.CourseWidth = 11811;
  course.CourseHeight = 7874;
  // Only this box is selected, so the tunnel is missing from both the rows and the total. An empty
  // description adds no comma.
  Add(table, 4, L"")->selected = true;
  Add(tunnel, 3, L"");
  const std::wstring expected = L"Course: Ring 2\r\nSize: 30 m x 20 m\r\n  1 " + GetUiText(2036) +
                                L"\r\n  1 " + GetUiText(2033) + L"\r\n\r\n";
  EXPECT_EQ(List(true), expected);
}

TEST_F(EquipmentListTest, EmptyCourseHasOnlyHeaderAndTotal) {
  EXPECT_EQ(List(false), L"Course: Ring 2\r\nSize: 120' x 100'\r\n  0 " + GetUiText(2033) +
                             L"\r\n\r\n");
}

// UTF-16 order puts an accented letter after every ASCII letter.
TEST_F(EquipmentListTest, EntriesSortByCodeUnit) {
  Add(tunnel, 3, L"\u00e9cart");
  Add(tunnel, 3, L"zig");
  Add(tunnel, 3, L"Zag");
  const std::wstring list = List(false);
  // A text that is not found gives npos, the largest value, so the two comparisons already prove
  // the first two present and only the accent needs its own check.
  const size_t upper = list.find(L"Zag"), lower = list.find(L"zig"), accent = list.find(L"\u00e9");
  EXPECT_LT(upper, lower);
  EXPECT_LT(lower, accent);
  EXPECT_NE(accent, std::wstring::npos);
}

}  // namespace
