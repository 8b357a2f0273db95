// Every placeable kind placed through the course window, as the palette and
// the mouse place it, with its placing dialog answered where it has one.
#include <gtest/gtest.h>

#include <set>

#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/app/course_window_fixture.h"

using namespace course_window_test;

namespace {

TEST_F(CourseWindowTest, EveryKindIsPlacedByItsToolAndOneStep) {
  Open(0);
  std::set<CShapeType*> placedKinds;
  for (int32_t command = 2440; command <= 2541; ++command) {
    CShapeType* type = FindShapeTypeByCommand(command);
    if (type == nullptr || !placedKinds.insert(type).second) continue;
    SCOPED_TRACE(testing::Message() << type->typeId << " by command " << command);
    const int32_t steps = Course().undoHistory.position;
    {
      // A dialog shown before placing is confirmed; one that refuses its
      // values is cancelled. The text dialog offers OK only for some text.
      CDialogDriver driver([type](HWND dialog) {
        if (type->typeId == 310) SendMessageW(GetDlgItem(dialog, 16), WM_CHAR, L'A', 0);
        dialog_test::PressOK(dialog);
        if (dialog_test::IsOpen(dialog)) dialog_test::PressCancel(dialog);
      });
      Arm(command);
    }
    if (GetCurrentTool() == command) Drag(CPoint(3000, 3000), CPoint(3900, 3300));
    EXPECT_EQ(GetCurrentTool(), 2000);
    std::vector<CShape*> placed = OfType(type->typeId);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(Course().undoHistory.position, steps + 1);
    EXPECT_EQ(Course().GetUndoDescription(), Course().specList->GetTypeName(command));
    EXPECT_TRUE(Course().IsModified());
    window_->OnSelectAll(2115);
    window_->OnDelete(2113);
    EXPECT_TRUE(Course().shapes.empty());
  }
  EXPECT_GT(placedKinds.size(), 30u);
}

}  // namespace
