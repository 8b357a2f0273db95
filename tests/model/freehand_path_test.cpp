/*
 * Takes a freehand stroke from InitNew through TrackCreate to EndCreate, after which the
 * simplified points have reached AddKeyPoint and the stroke is empty. A small subclass collects
 * those key points for comparison. Reading older point lines and drawing a segment with its
 * arrowhead are checked on their own, without a drag.
 */
#include "model/freehand_path.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/recording_graphics.h"

namespace {

// Keeps the key points it is handed.
class CTestPath final : public CPath {
 public:
  explicit CTestPath(int32_t tolerance_ = 10) : tolerance(tolerance_) {}
  // A negative tolerance keeps every point, while 0 still drops points lying exactly on a straight
  // line.
  int32_t GetSimplifyTolerance() override { return tolerance; }
  void AddKeyPoint(int32_t x, int32_t y) override { keys.push_back(CPoint(x, y)); }
  int32_t GetHandleCount() override { return static_cast<int32_t>(keys.size()); }
  CPoint GetHandle(int32_t index) override { return keys[static_cast<size_t>(index)]; }

  int32_t tolerance;
  std::vector<CPoint> keys;
};

TEST(FreehandPathTest, StrokeBecomesKeyPoints) {
  struct {
    const char* name;
    int32_t tolerance;
    std::vector<CPoint> drag;  // course points; the path lies at (1000, 1000)
    std::vector<CPoint> keys;
  } const cases[] = {
      {"click without drag", 10, {}, {{0, 0}, {240, 0}}},
      {"repeated points are not recorded", 10, {{1000, 1000}, {1000, 1000}}, {{0, 0}, {240, 0}}},
      {"straight drag", 0, {{1100, 1000}, {1200, 1000}, {1300, 1000}}, {{0, 0}, {300, 0}}},
      {"every point kept",
       -1,
       {{1100, 1000}, {1200, 1050}, {1300, 1000}},
       {{0, 0}, {100, 0}, {200, 50}, {300, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTestPath path(c.tolerance);
    // Drag points are in course coordinates and keys are relative to the placement, so (1100,
    // 1000) becomes (100, 0). A stroke that never leaves its start gets a second key 240 to the
    // right.
    path.placement = CPlacement(1000, 1000, CAngle());
    path.InitNew();
    for (const CPoint& p : c.drag) path.TrackCreate(p.x, p.y);
    path.EndCreate();
    EXPECT_EQ(path.keys, c.keys);
    EXPECT_TRUE(path.stroke.empty());
  }
}

TEST(FreehandPathTest, DrawsTheStrokeOnlyWhileDragging) {
  CTestPath path;
  path.InitNew();
  CRecordingGraphics dot;
  path.Draw(dot);
  EXPECT_EQ(dot.calls, (std::vector<std::string>{"begin 1 0", "move 0 0", "line 1 0", "end"}));
  path.TrackCreate(50, 60);
  CRecordingGraphics line;
  path.Draw(line);
  EXPECT_EQ(line.calls, (std::vector<std::string>{"begin 1 0", "move 0 0", "line 50 60", "end"}));
  path.EndCreate();
  CRecordingGraphics none;
  path.Draw(none);
  EXPECT_TRUE(none.calls.empty());
}

TEST(FreehandPathTest, OlderFormatPoints) {
  // Stored numbers are scaled by ten. Four points control one cubic curve and become points on it:
  // in the second case t = 0.333 gives (77.6, 199.9), cut to (77, 199). A negative count still
  // reads the first point.
  struct {
    int32_t count;
    const char* line;
    std::vector<CPoint> keys;
  } const cases[] = {
      {1, "1 2", {{10, 20}}},
      {4, "0 0 0 30 30 30 30 0", {{0, 0}, {77, 199}, {222, 199}, {300, 0}}},
      // At t = 333 and 667 thousandths, truncated. A count larger than the
      // line stops with the numbers.
      {100, "0 0 10 0 20 0 30 0 5", {{0, 0}, {99, 0}, {200, 0}, {300, 0}}},
      {4, "", {}},
      {-5, "7 8 9 9 9 9", {{70, 80}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CTestPath path;
    std::istringstream line(c.line);
    path.LoadLegacyPoints(c.count, line);
    EXPECT_EQ(path.keys, c.keys);
  }
}

TEST(FreehandPathTest, ArrowStopsShortOfTheEnd) {
  // A straight segment of 900: the line ends about 75 short, then the head.
  CRecordingGraphics graphics;
  graphics.drawsCurves = true;
  // DrawPathArrow ends the path but expects the caller to have begun it.
  graphics.BeginStrokePath();
  CPath::DrawPathArrow(graphics, CBezier({0, 0}, {300, 0}, {600, 0}, {900, 0}));
  ASSERT_GE(graphics.calls.size(), 4u);
  EXPECT_EQ(graphics.calls[1], "curve 1 0 0 275 0 550 0 825 0");
  EXPECT_EQ(graphics.calls[3], "begin 0 1");
  EXPECT_EQ(graphics.calls[4], "move 900 0");

  // No tangent at the end: the whole segment and no head.
  CRecordingGraphics flat;
  flat.drawsCurves = true;
  flat.BeginStrokePath();
  // The last three control points coincide, so the derivative at the end is zero and gives no
  // direction for a head.
  CPath::DrawPathArrow(flat, CBezier({0, 0}, {900, 0}, {900, 0}, {900, 0}));
  EXPECT_EQ(flat.calls,
            (std::vector<std::string>{"begin 1 0", "curve 1 0 0 900 0 900 0 900 0", "end"}));
}

}  // namespace
