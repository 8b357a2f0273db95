/*
 * Checks quadrilateral areas from creation to drawing, loading, flipping and mirroring. An area
 * keeps four corners relative to its placement, in order around the outline, and a rounding
 * percentage that bends the outline from a polygon at 0 to four curves at 100. The percentage can
 * arrive from an old text line, a serialized record or the dialog, and each of these routes must
 * bring it into 0 to 100. The tests share one dialog access table, which the test that fills it
 * has to clear again.
 */
#include "model/unusable.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "model/shape_type.h"
#include "tests/support/recording_graphics.h"

// Stands for the dialog by holding just the values, which the access functions set in the rounding
// test copy in and out.
class CShapeDlg {
 public:
  CUnusable::CDlgValues values{0};
};

namespace {

std::vector<CPoint> Corners(const CUnusable& area) {
  return std::vector<CPoint>(std::begin(area.corners), std::end(area.corners));
}

// Goes around the square from (-half, -half), since drawing joins the corners in index order.
void SetSquare(CUnusable& area, int32_t half) {
  area.corners[0] = CPoint(-half, -half);
  area.corners[1] = CPoint(half, -half);
  area.corners[2] = CPoint(half, half);
  area.corners[3] = CPoint(-half, half);
}

TEST(Unusable, AClickWithoutADragMakesASmallSquareAroundIt) {
  std::unique_ptr<CShape> shape(FindShapeTypeById(350)->NewShape(nullptr, CPlacement(3000, 2000, CAngle()), nullptr));
  // Tracks to the very point where the shape was placed, a drag of length zero. EndCreate then
  // gives corners 120 away on both axes, a square of 240 centred on the unchanged placement.
  shape->TrackCreate(3000, 2000);
  shape->EndCreate();
  EXPECT_EQ(shape->placement, CPlacement(3000, 2000, CAngle()));
  EXPECT_EQ(Corners(*static_cast<CUnusable*>(shape.get())),
            (std::vector<CPoint>{{-120, -120}, {120, -120}, {120, 120}, {-120, 120}}));
}

TEST(Unusable, SquareCornersDrawThePolygonAndRoundOnesFourCubics) {
  struct CCase {
    int32_t percent;
    std::vector<std::string> calls;
  };
  // At 100 percent the curves form the circle through the corners, of radius 1000 * sqrt(2) =
  // 1414. The 781 is about 0.5523 * 1414, the usual control distance for a quarter circle. Each
  // line call there has no length, as it ends where the curve before it ended.
  const CCase cases[] = {
      {0, {"begin 0 1", "move -1000 -1000", "line 1000 -1000", "line 1000 1000", "line -1000 1000", "close", "end"}},
      // Through (0, -1414), (1414, 0), (0, 1414), (-1414, 0), each control 781 from its end.
      {100,
       {"begin 0 1", "curve 1 0 -1414 781 -1414 1414 -781 1414 0", "line 1414 0",
        "curve 0 1414 0 1414 781 781 1414 0 1414", "line 0 1414", "curve 0 0 1414 -781 1414 -1414 781 -1414 0",
        "line -1414 0", "curve 0 -1414 0 -1414 -781 -781 -1414 0 -1414", "close", "end"}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.percent);
    CUnusable area;
    SetSquare(area, 1000);
    area.percentRounded = c.percent;
    CRecordingGraphics graphics;
    graphics.drawsCurves = true;
    area.PrepareGraphics(graphics);
    area.Draw(graphics);
    EXPECT_EQ(graphics.calls, c.calls);
    // Hatched in the line colour, never outlined.
    EXPECT_EQ(graphics.endStates, std::vector<std::string>{"0 1 1 0 0 0"});
  }
}

TEST(Unusable, OlderAreasPullTheirRoundedCornersInAlongTheDiagonal) {
  struct CCase {
    const char* line;
    int32_t percent;
    std::vector<CPoint> corners;
  };
  // Lengths are multiplied by 10 and the levels 0, 1, 2 become 0, 50, 100 percent. Full rounding
  // passes outside the corners, so they move in by about 14.6 percent of each side: for a width of
  // 1000, from 0 to 146. The half width of 354 times sqrt(2) is again about 500, so the curve fits
  // the old rectangle. A missing height reads as 0.
  const CCase cases[] = {
      {"0 0 100 50 0", 0, {{1000, 500}, {0, 500}, {0, 0}, {1000, 0}}},
      {"0 0 100 50 1", 50, {{927, 463}, {73, 463}, {73, 37}, {927, 37}}},
      {"0 0 100 50 2", 100, {{854, 427}, {146, 427}, {146, 73}, {854, 73}}},
      // Beyond what the dialog offers, and damaged values.
      {"0 0 100 50 3", 100, {{854, 427}, {146, 427}, {146, 73}, {854, 73}}},
      {"0 0 100 50 -1", 0, {{1000, 500}, {0, 500}, {0, 0}, {1000, 0}}},
      {"0 0 100", 0, {{1000, 0}, {0, 0}, {0, 0}, {1000, 0}}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.line);
    CUnusable area;
    std::istringstream line(c.line);
    area.LoadLegacy(L"UnusableArea", line);
    EXPECT_EQ(area.percentRounded, c.percent);
    EXPECT_EQ(Corners(area), c.corners);
  }
}

TEST(Unusable, RoundingFromAFileOrTheToolIsKeptWithinAWholeCurve) {
  // A reference to the shared table, so the functions set here stay in force until it is cleared
  // at the end.
  auto& access = ShapeDlgValueAccess<CUnusable::CDlgValues>();
  access.put = [](CShapeDlg& dialog, const CUnusable::CDlgValues& values) { dialog.values = values; };
  access.take = [](CShapeDlg& dialog, CUnusable::CDlgValues& values) { values = dialog.values; };
  struct CCase {
    int32_t given;
    int32_t kept;
  };
  for (const CCase& c : {CCase{-128, 0}, CCase{0, 0}, CCase{50, 50}, CCase{100, 100}, CCase{127, 100}}) {
    SCOPED_TRACE(c.given);
    CUnusable written;
    SetSquare(written, 500);
    written.percentRounded = c.given;
    COutSerial out(32);
    written.Serialize(out);
    CInSerial in(out.GetData());
    CUnusable read;
    read.Serialize(in);
    EXPECT_EQ(read.percentRounded, c.kept);
    EXPECT_EQ(Corners(read), Corners(written));

    CShapeDlg dialog;
    dialog.values.percentRounded = c.given;
    // The second route: the shape takes its rounding from the dialog, and must limit it just as
    // the serialized one does.
    std::unique_ptr<CShape> placed(FindShapeTypeById(350)->NewShape(nullptr, CPlacement(), &dialog));
    EXPECT_EQ(static_cast<CUnusable*>(placed.get())->percentRounded, c.kept);
  }
  access = {};
}

TEST(Unusable, OnlyAFlipOfTheSelectionMovesIt) {
  CCourse course(L"Test", L"");
  course.CourseWidth = 10000;
  course.CourseHeight = 8000;
  CUnusable area;
  area.Setup(&course, FindShapeTypeById(350), CPlacement(3000, 2000, CAngle()), kOrdinary);
  SetSquare(area, 500);
  area.UpdateBounds();
  area.selected = true;
  EXPECT_TRUE(area.TakesPartInFlip(true));
  // A flip of the whole course leaves the area where it is even when it is selected.
  EXPECT_FALSE(area.TakesPartInFlip(false));
  area.selected = false;
  EXPECT_FALSE(area.TakesPartInFlip(true));
}

TEST(Unusable, MirroringNegatesTheCornersAcross) {
  CUnusable area;
  // The outline is lopsided, so a mirror that swapped corners or changed y would show. Each corner
  // keeps its index and y: (500, -100) becomes (-500, -100).
  area.corners[0] = CPoint(-300, -100);
  area.corners[1] = CPoint(500, -100);
  area.corners[2] = CPoint(200, 100);
  area.corners[3] = CPoint(-300, 100);
  area.Mirror();
  EXPECT_EQ(Corners(area), (std::vector<CPoint>{{300, -100}, {-500, -100}, {-200, 100}, {300, 100}}));
}

}  // namespace
