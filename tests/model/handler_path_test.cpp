/*
 * Checks how a handler path behaves once it lies on a course: dragging its handles, reversing it,
 * hiding it and drawing it. The paths get their points directly instead of through a drag, with
 * local coordinates around a placement of (1000, 1000). Handle moves are given in course
 * coordinates, and the index they return tells which point the drag goes on with.
 */
#include "model/handler_path.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/model/path_fixture.h"
#include "tests/support/recording_graphics.h"

namespace path_test {
namespace {

class HandlerPathTest : public PathTest {
 protected:
  CHumanPath* Add(std::deque<CPoint> points) {
    CShape* shape = FindShapeTypeById(CHumanPath::kTypeId)
                        ->NewShape(&course, CPlacement(1000, 1000, CAngle()), nullptr);
    auto* path = static_cast<CHumanPath*>(shape);
    // An empty stroke is the state a finished drag leaves behind; with a stroke still present,
    // Draw would show that as well as or instead of the points.
    path->stroke.clear();
    path->points = std::move(points);
    course.InsertShape(path);
    // The points were assigned directly, so the bounds have to be worked out again before a test
    // compares them.
    path->UpdateBounds();
    return path;
  }
};

TEST_F(HandlerPathTest, DraggedPointSplitsAndMerges) {
  struct CCase {
    const char* what;
    std::deque<CPoint> points;
    int32_t index;
    CPoint to;  // local
    int32_t wantIndex;
    size_t wantCount;
    CPoint wantPoint;  // where the drag goes on
  };
  // More than 2400 from the predecessor inserts a point between them, so index 1 becomes 2. Less
  // than 180 from a neighbour merges the two, provided more than two points exist. Merging with
  // the predecessor keeps its position and index 0; merging with the successor (1000 - 821 = 179)
  // keeps the dragged point.
  const CCase cases[] = {
      {"2401 from its predecessor", {CPoint(0, 0), CPoint(1000, 0)}, 1, CPoint(2401, 0), 2, 3,
       CPoint(2401, 0)},
      {"2400 from its predecessor", {CPoint(0, 0), CPoint(1000, 0)}, 1, CPoint(2400, 0), 1, 2,
       CPoint(2400, 0)},
      {"179 from its predecessor", {CPoint(0, 0), CPoint(1000, 0), CPoint(2000, 0)}, 1,
       CPoint(179, 0), 0, 2, CPoint(0, 0)},
      {"180 from its predecessor", {CPoint(0, 0), CPoint(1000, 0), CPoint(2000, 0)}, 1,
       CPoint(180, 0), 1, 3, CPoint(180, 0)},
      {"two points never merge", {CPoint(0, 0), CPoint(1000, 0)}, 1, CPoint(10, 0), 1, 2,
       CPoint(10, 0)},
      {"179 from its successor", {CPoint(0, 0), CPoint(1000, 0), CPoint(2000, 0)}, 0,
       CPoint(821, 0), 0, 2, CPoint(821, 0)},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CHumanPath* path = Add(c.points);
    // A planted stale length: any move has to reset it to -1, whether or not points were added or
    // removed.
    path->cachedLength = 5;
    const int32_t index = path->MoveHandle(c.index, 1000 + c.to.x, 1000 + c.to.y);
    EXPECT_EQ(index, c.wantIndex);
    EXPECT_EQ(path->points.size(), c.wantCount);
    EXPECT_EQ(path->points[static_cast<size_t>(index)], c.wantPoint);
    EXPECT_EQ(path->cachedLength, -1);
  }
}

TEST_F(HandlerPathTest, SplitPointLiesOnTheCurve) {
  CHumanPath* path = Add({CPoint(0, 0), CPoint(1000, 0)});
  path->MoveHandle(1, 1000 + 3000, 1000);
  // The drag ends 3000 from the first point, beyond 2400, and the new point lands halfway along
  // the straight curve.
  EXPECT_EQ(path->points[1], CPoint(1500, 0));
}

TEST_F(HandlerPathTest, ReverseTurnsTheDirectionOnly) {
  CHumanPath* path = Add({CPoint(0, 0), CPoint(1000, 500), CPoint(2000, 0)});
  const CRect bounds = path->bounds;
  course.ReverseDirection();
  EXPECT_EQ(path->points, (std::deque<CPoint>{CPoint(2000, 0), CPoint(1000, 500), CPoint(0, 0)}));
  EXPECT_EQ(path->bounds, bounds);
}

TEST_F(HandlerPathTest, HiddenPathKeepsBoundsAndHandles) {
  CHumanPath* path = Add({CPoint(0, 0), CPoint(1000, 500), CPoint(2000, 0)});
  const CRect bounds = path->bounds;
  // Hiding paths stops only the drawing; bounds and handles stay as they were.
  course.ShowPaths = false;
  path->UpdateBounds();
  EXPECT_EQ(path->bounds, bounds);
  EXPECT_EQ(path->GetHandleCount(), 3);
  CRecordingGraphics graphics;
  path->PrepareGraphics(graphics);
  path->Draw(graphics);
  EXPECT_TRUE(graphics.calls.empty());
}

TEST_F(HandlerPathTest, DrawsCurvesArrowAndLengthLabel) {
  struct CCase {
    const char* what;
    std::deque<CPoint> points;
    bool showLength;
    int arrows;
    int labels;
  };
  const CCase cases[] = {
      {"three points", {CPoint(0, 0), CPoint(1200, 0), CPoint(2400, 0)}, true, 1, 1},
      {"no label", {CPoint(0, 0), CPoint(1200, 0)}, false, 1, 0},
      {"a single point", {CPoint(0, 0)}, true, 0, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CHumanPath* path = Add(c.points);
    path->showLength = c.showLength;
    CRecordingGraphics graphics;
    path->PrepareGraphics(graphics);
    path->Draw(graphics);
    int arrows = 0;
    int labels = 0;
    for (const std::string& call : graphics.calls) {
      // The recorder's "begin 0 1" opens an arrowhead, and rfind at position 0 is a prefix test.
      // Two segments still give one head, and a single point has no segment to carry a head or
      // label.
      arrows += call.rfind("begin 0 1", 0) == 0 ? 1 : 0;
      labels += call.rfind("text ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(arrows, c.arrows);
    EXPECT_EQ(labels, c.labels);
  }
  // A straight path of 2400 measures 2400 and is labelled at its middle.
  CHumanPath* path = Add({CPoint(0, 0), CPoint(1200, 0), CPoint(2400, 0)});
  CRecordingGraphics graphics;
  path->PrepareGraphics(graphics);
  path->Draw(graphics);
  EXPECT_EQ(path->cachedLength, 2400);
  EXPECT_EQ(path->labelPosition, CPoint(600, 0));
}

}  // namespace
}  // namespace path_test
