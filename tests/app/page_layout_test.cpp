#include "app/page_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/printer_job.h"
#include "core/graphics.h"
#include "model/course.h"
#include "tests/support/recording_graphics.h"

namespace {

// Without a printer the job describes a Letter sheet at 300 dots per inch
// with no unprintable strips.
TEST(PageLayout, CellsOnALetterSheet) {
  struct Case {
    size_t count;
    std::vector<CRect> cells;
  };
  const Case cases[] = {
      {0, {}},
      // Half-inch margins; the cell is the usable area itself.
      {1, {{150, 150, 2400, 3150}}},
      // Three-eighths margins; one column of two rows wins over two columns.
      {2, {{112, 112, 2438, 1593}, {112, 1706, 2438, 3187}}},
      // Two columns; the third course stands alone in the second row, left.
      {3, {{112, 112, 1232, 1607}, {1318, 112, 2438, 1607}, {112, 1693, 1232, 3188}}},
      {4,
       {{112, 112, 1232, 1607}, {1318, 112, 2438, 1607}, {112, 1693, 1232, 3188},
        {1318, 1693, 2438, 3188}}},
  };
  const CPrinterJob letter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ComputePageCells(c.count, letter, CRect(0, 0, 2550, 3300)), c.cells);
  }
}

TEST(PageLayout, CellsScaleOntoTheDeviceBounds) {
  const CPrinterJob letter;
  // A tenth of the sheet's units, moved: each corner truncates on its own.
  EXPECT_EQ(ComputePageCells(1, letter, CRect(10, 20, 265, 350)),
            std::vector<CRect>{CRect(25, 35, 250, 335)});
  EXPECT_EQ(ComputePageCells(2, letter, CRect(0, 0, 255, 330))[1], CRect(11, 170, 243, 318));
}

TEST(PageLayout, MarginsFollowTheWiderUnprintableStrip) {
  CPrinterJob job;
  // Strips of 40 left and 100 right, 300 top and 20 bottom.
  job.printableWidth = 2550 - 140;
  job.printableHeight = 3300 - 320;
  job.printableOffsetX = 40;
  job.printableOffsetY = 300;
  // Wider strip plus an eighth of an inch: 137 (raised to 150) and 337.
  EXPECT_EQ(ComputePageCells(1, job, CRect(0, 0, 2550, 3300)),
            std::vector<CRect>{CRect(150, 337, 2400, 2963)});
}

// A course of the given size drawn into a 200 x 200 cell at (100, 50).
struct CDrawnCell {
  CViewTransform view;
  size_t calls;
};

CDrawnCell DrawInCell(int32_t width, int32_t height) {
  CCourse course(L"Cell", L"");
  course.CourseWidth = width;
  course.CourseHeight = height;
  CRecordingGraphics graphics;
  DrawCourseInCell(graphics, course, CRect(100, 50, 300, 250));
  return {graphics.GetViewTransform(), graphics.calls.size()};
}

TEST(PageLayout, ACourseFillsItsCellAcrossTheSideThatDecides) {
  // The extent with borders and margin is 10 wider on every side.
  const CDrawnCell wide = DrawInCell(1000, 500);
  EXPECT_EQ(wide.view.deviceOrigin, CPoint(100, 150));
  EXPECT_EQ(wide.view.logicalOrigin, CPoint(-10, 250));
  EXPECT_EQ(wide.view.numerator, 200);
  EXPECT_EQ(wide.view.denominator, 1020);

  const CDrawnCell tall = DrawInCell(500, 1000);
  EXPECT_EQ(tall.view.deviceOrigin, CPoint(200, 50));
  EXPECT_EQ(tall.view.logicalOrigin, CPoint(250, -10));
  EXPECT_EQ(tall.view.numerator, 200);
  EXPECT_EQ(tall.view.denominator, 1020);
  EXPECT_GT(tall.calls, 0u);
}

}  // namespace
