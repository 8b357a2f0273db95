/*
 * Checks the coordinate labels of a course: the origin and axes they count from, their text, how
 * they move away from obstacles and each other, their leaders and repaints, and the set-up view
 * built on them. Tests with a course change its settings or shapes, call UpdateCoordLabels or
 * MakeSetUpView, and then look at the labels the course keeps. A listener collects the rectangles
 * the course asks to repaint. Positions are in tenths of an inch.
 */
#include "model/coord_label.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/regional_settings.h"
#include "model/course.h"
#include "model/set_up_options.h"
#include "tests/model/drawing_fixture.h"
#include "tests/support/recording_graphics.h"

namespace {

// The native leg sets the locale's separator; under Wine the pinned locale
// has its own, and cases for another one are skipped.
bool UseDecimalSeparator(wchar_t separator) {
#ifdef _WIN32
  return GetDecimalSeparator() == separator;
#else
  // This replaces the settings for the whole process, so a case that depends on the separator has
  // to call here first. On Windows nothing is changed and the result just tells whether the locale
  // fits.
  SetRegionalSettings(CRegionalSettings(false, CRegionalSettings::kUsa, separator));
  return true;
#endif
}

CAngle Degrees(int32_t d) {
  CAngle a;
  a.Set(d);
  return a;
}

struct CRepaints {
  void OnRepaint(const CRect& rect) { rects.push_back(rect); }
  std::vector<CRect> rects;
};

class CoordLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawingDefaults(course);
    course.SetViewListener(MakeMemberListener(&repaints, &CRepaints::OnRepaint));
  }
  // Switched off, the course keeps no labels.
  void TearDown() override {
    course.ShowObsCoords = false;
    course.UpdateCoordLabels();
  }
  std::vector<CCoordLabel*> Labels() {
    // A course without labels may have no container at all. The pointers returned still belong to
    // the course and must not be used after labels are removed.
    if (course.coordLabels == nullptr) return {};
    return std::vector<CCoordLabel*>(course.coordLabels->begin(), course.coordLabels->end());
  }
  // A label's text box as drawn.
  CRect TextBox(const CCoordLabel& label) {
    CBoundsGraphics g;
    label.DrawText(g, course);
    return g.extent;
  }

  // Declared before the course so that it is destroyed after it; the course's listener points
  // here.
  CRepaints repaints;
  CCourse course{L"Test", L""};
};

TEST(CoordAxesTest, OriginsAndDirections) {
  // Origin 0 is the left or top edge, 1 the middle, 2 the right or bottom. x counts leftwards from
  // the right edge, and y counts upwards from the middle or bottom. Values outside 0..2 give the
  // bottom left corner, the same as origin (0, 2).
  struct Case {
    int32_t originX, originY, x0, y0, dx, dy;
  } cases[] = {
      {0, 0, 0, 0, 1, 1},       {1, 1, 500, 400, 1, -1}, {2, 2, 1000, 800, -1, -1},
      // Values only a hand-edited setting can hold.
      {7, 7, 0, 800, 1, -1},    {-1, -1, 0, 800, 1, -1},
  };
  for (const Case& c : cases) {
    CCoordAxes axes;
    axes.Set(1000, 800, c.originX, c.originY);
    EXPECT_EQ(axes.x0, c.x0) << c.originX;
    EXPECT_EQ(axes.y0, c.y0) << c.originY;
    EXPECT_EQ(axes.dx, c.dx) << c.originX;
    EXPECT_EQ(axes.dy, c.dy) << c.originY;
  }
}

TEST(CoordLabelMoveTest, ChangesAreMeasuredFromTheFirstPass) {
  CCoordLabel label(1000, 1000);
  label.MoveTo(1003, 1403, true);
  // The distance is taken from the search point, which lies (3, 3) from the target: 1403 - 1003 =
  // 400. The first pass stores it as the base, and a smoothed change of -1 stands for no change
  // measured yet.
  EXPECT_EQ(label.baseDistance, 400);
  EXPECT_EQ(label.smoothedChange, -1);
  EXPECT_FALSE(label.moved);
  label.MoveTo(1003, 1503, false);
  // The change is the squared difference from the base, (500 - 400)^2 = 10000. As the first one
  // measured it becomes the smoothed value whole.
  EXPECT_EQ(label.lastChange, 10000);
  EXPECT_EQ(label.smoothedChange, 10000);
  EXPECT_TRUE(label.moved);
  label.MoveTo(1003, 1403, false);
  EXPECT_EQ(label.lastChange, 0);
  // Back at the base the new change is 0, not the step just made. It counts for a quarter and the
  // old value for three, so the smoothed change falls gradually: 30003 / 4 = 7500.
  EXPECT_EQ(label.smoothedChange, (0 + 3 * 10000 + 3) / 4);
  // A change across a large course does not fit 32 bits squared.
  label.MoveTo(1003, 1403 + 60000, false);
  // 60000 squared is 3,600,000,000, above the 32-bit maximum of 2,147,483,647; the 64-bit first
  // factor keeps the expected product exact too.
  EXPECT_EQ(label.lastChange, int64_t{60000} * 60000);
}

TEST_F(CoordLabelTest, TextOrderUnitsAndSeparator) {
  struct Case {
    bool metric, baselineFirst;
    int32_t originX, originY;
    char decimal;
    std::wstring text;
  } cases[] = {
      // 14400 x 12000 course, point at (2400, 3600): 20 ft and 30 ft.
      {false, false, 0, 0, '.', L"(20, 30)"},
      {false, false, 0, 2, '.', L"(20, 70)"},
      // From the middle of the bottom edge the baseline distance comes first.
      {false, true, 1, 2, '.', L"(70, -40)"},
      {false, true, 1, 0, '.', L"(30, -40)"},
      // From the centre the order stays.
      {false, true, 1, 1, '.', L"(-40, 20)"},
      {false, false, 2, 0, '.', L"(100, 30)"},
      {false, false, 0, 0, ',', L"(20|30)"},
      {true, false, 0, 0, '.', L"(6.1, 9.1)"},
      {true, false, 0, 0, ',', L"(6,1|9,1)"},
  };
  CCoordLabel label(2400, 3600);
  for (const Case& c : cases) {
    if (!UseDecimalSeparator(static_cast<wchar_t>(c.decimal))) continue;
    course.Metric = c.metric;
    course.BaselineCoordFirst = c.baselineFirst;
    course.DisplayOriginX = c.originX;
    course.DisplayOriginY = c.originY;
    EXPECT_EQ(label.GetText(course), c.text) << c.originX << c.originY << c.decimal;
  }
  // The last case left a decimal comma set, so the point has to be chosen again before the plain
  // separator is checked.
  if (UseDecimalSeparator(L'.')) {
    EXPECT_EQ(GetCoordSeparator(), L", ");
  }
}

TEST_F(CoordLabelTest, LeaderStopsShortOfItsTarget) {
  CCoordLabel label(1000, 1000);
  label.MoveTo(1000, 1600, true);
  CRecordingGraphics g;
  label.DrawLeader(g);
  ASSERT_GE(g.calls.size(), 3u);
  EXPECT_EQ(g.calls[1], "move 1000 1600");
  EXPECT_EQ(g.calls[2], "line 1000 1080");
  // Within 80 of the target there is no leader at all.
  label.MoveTo(1040, 1040, true);
  CRecordingGraphics near;
  label.DrawLeader(near);
  EXPECT_TRUE(near.calls.empty());
}

TEST_F(CoordLabelTest, SingleLabelSettlesAtTheSearchPoint) {
  course.ShowObsCoords = true;
  course.coordPoints = {CPoint(3000, 4000)};
  course.UpdateCoordLabels();
  const std::vector<CCoordLabel*> labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->target, CPoint(3000, 4000));
  // With nothing in the way a label stays at the search point, (3, 3) from its target, and does
  // not count as moved.
  EXPECT_EQ(labels[0]->position, CPoint(3003, 4003));
  EXPECT_FALSE(labels[0]->moved);
}

TEST_F(CoordLabelTest, TooSmallCourseLeavesLabelsAtTheSearchPoint) {
  course.CourseWidth = 300;
  course.CourseHeight = 200;
  course.ShowObsCoords = true;
  // The points are just 20 apart, so their labels would normally have to separate. Here there is
  // no room to do so and both stay where the search began.
  course.coordPoints = {CPoint(100, 100), CPoint(120, 100)};
  course.UpdateCoordLabels();
  for (const CCoordLabel* label : Labels())
    EXPECT_EQ(label->position, label->target + CPoint(3, 3));
}

// Touching edges do not count: a box ending at x = 10 and one starting at x = 10 do not overlap.
bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(CoordLabelTest, LabelsAvoidObstaclesAndEachOther) {
  course.ShowObsCoords = true;
  // Two obstacles side by side whose points' labels would overlap.
  CBoxShape* left = AddBox(course, 4, CPlacement(5000, 5000, CAngle()), 300, 300);
  CBoxShape* right = AddBox(course, 4, CPlacement(5700, 5000, CAngle()), 300, 300);
  left->coordPoints = {CPoint(0, 0)};
  right->coordPoints = {CPoint(0, 0)};
  // A line is no obstacle to labels.
  AddBox(course, 2, CPlacement(5000, 4000, CAngle()), 2000, 2000);
  course.UpdateCoordLabels();
  const std::vector<CCoordLabel*> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  const CRect a = TextBox(*labels[0]), b = TextBox(*labels[1]);
  EXPECT_FALSE(Overlap(a, b));
  for (const CRect& box : {a, b}) {
    EXPECT_FALSE(Overlap(box, left->bounds));
    EXPECT_FALSE(Overlap(box, right->bounds));
  }
  // Labels stay near their points: right above, below or beside the boxes.
  for (const CCoordLabel* label : labels) EXPECT_LT((label->position - label->target).Length(), 1000);
}

TEST_F(CoordLabelTest, SwitchingOffRepaintsAndLeavesNone) {
  course.ShowObsCoords = true;
  course.coordPoints = {CPoint(2000, 2000), CPoint(8000, 8000)};
  course.UpdateCoordLabels();
  // A new label asks for one repaint.
  EXPECT_EQ(repaints.rects.size(), 2u);
  // Unchanged labels are not repainted.
  repaints.rects.clear();
  course.UpdateCoordLabels();
  EXPECT_TRUE(repaints.rects.empty());
  const std::vector<CCoordLabel*> before = Labels();
  std::vector<CRect> bounds;
  // The rectangles are copied now because switching off removes the labels they come from, and
  // those places must be repainted to erase the old text.
  for (const CCoordLabel* label : before) bounds.push_back(label->GetBounds());

  course.ShowObsCoords = false;
  course.UpdateCoordLabels();
  EXPECT_TRUE(Labels().empty());
  ASSERT_EQ(repaints.rects.size(), 2u);
  for (const CRect& r : bounds)
    EXPECT_NE(std::find(repaints.rects.begin(), repaints.rects.end(), r), repaints.rects.end());
  repaints.rects.clear();
  course.UpdateCoordLabels();
  EXPECT_TRUE(repaints.rects.empty());
}

TEST_F(CoordLabelTest, DrawingPutsLeadersBeforeTexts) {
  course.ShowObsCoords = true;
  CBoxShape* box = AddBox(course, 4, CPlacement(5000, 5000, CAngle()), 400, 400);
  // Two points 100 apart force their labels away from the box and each other, so that the first
  // label has a leader to find.
  box->coordPoints = {CPoint(0, 0), CPoint(100, 0)};
  course.UpdateCoordLabels();
  CRecordingGraphics g;
  course.Draw(g, false, false, false);
  // The starting values stand for not found: 0 for the leader, the number of calls for the text. A
  // leader is recognised by its first move, which goes to the label's position.
  size_t lastLeader = 0, firstText = g.calls.size();
  for (size_t i = 0; i < g.calls.size(); ++i) {
    if (g.calls[i].compare(0, 6, "text (") == 0 && i < firstText) firstText = i;
    if (g.calls[i] == "move " + std::to_string(Labels()[0]->position.x) + " " +
                          std::to_string(Labels()[0]->position.y))
      lastLeader = i;
  }
  EXPECT_GT(lastLeader, 0u);
  EXPECT_LT(lastLeader, firstText);
  // Drawing only the selection keeps the labels.
  CRecordingGraphics selection;
  course.Draw(selection, false, true, false);
  int texts = 0;
  for (const std::string& call : selection.calls) texts += call.compare(0, 6, "text (") == 0;
  EXPECT_EQ(texts, 2);
}

TEST(SetUpOptionsTest, BaselineCorner) {
  // Choices 0 and 5 take the nearest corner, with a point exactly in the middle going to the left
  // or top: 500 gives 0 but 501 gives 1000. In the rows for 1 and 3 x lands at the far side, in
  // those for 2 and 4 y does, so these rows would fail if the nearest corner were always taken.
  struct Case {
    int32_t choice, x, y;
    CPoint corner;
  } cases[] = {
      // 500 is not more than half of 1000.
      {0, 500, 600, CPoint(0, 800)}, {5, 501, 400, CPoint(1000, 0)},
      {1, 900, 100, CPoint(0, 0)},   {2, 900, 100, CPoint(1000, 800)},
      {3, 100, 100, CPoint(1000, 0)}, {4, 100, 700, CPoint(0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSetUpOptions{c.choice}.GetBaselineCorner(c.x, c.y, 1000, 800), c.corner) << c.choice;
}

TEST_F(CoordLabelTest, SetUpViewParksObstaclesAndKeepsLabelsAtTheirPlaces) {
  CBoxShape* small = AddBox(course, 3, CPlacement(9000, 3000, Degrees(30)), 100, 100);
  CBoxShape* large = AddBox(course, 3, CPlacement(10000, 4000, CAngle()), 400, 200);
  CBoxShape* note = AddBox(course, 1, CPlacement(7000, 7000, CAngle()));
  note->annotation = true;
  small->coordPoints = {CPoint(100, 0)};
  small->handleMode = kMoveAndRotate;
  large->coordPoints = {CPoint(0, 0)};
  (void)note;

  course.MakeSetUpView(CSetUpOptions{5});
  EXPECT_TRUE(course.ShowObsCoords);
  EXPECT_EQ(course.shapes.size(), 2u);
  EXPECT_TRUE(small->straightened);
  EXPECT_EQ(small->placement.angle, CAngle());
  // Computed from the original placement, since the call above has already moved and straightened
  // the obstacle. The course keeps the points where the obstacles stood, so the labels show where
  // to put them.
  const CPoint smallPoint = Degrees(30).Rotate(100, 0, 1) + CPoint(9000, 3000);
  EXPECT_EQ(course.coordPoints, (std::vector<CPoint>{smallPoint, CPoint(10000, 4000)}));
  std::vector<CPoint> targets;
  for (const CCoordLabel* label : Labels()) targets.push_back(label->target);
  // Two labels, not four: the parked obstacles' own points get none.
  EXPECT_EQ(targets.size(), 2u);
  // Both parked in the top right corner, the larger one first and nearest.
  const CRect l = large->bounds, s = small->bounds;
  EXPECT_LE(l.right, 14400);
  EXPECT_GE(l.top, 0);
  EXPECT_LT(14400 - l.right, 200);
  EXPECT_LT(l.top, 200);
  EXPECT_FALSE(Overlap(l, s));
  EXPECT_GE(s.top, 0);
}

TEST_F(CoordLabelTest, SetUpChoiceZeroOnlyDropsAnnotations) {
  CBoxShape* box = AddBox(course, 3, CPlacement(9000, 3000, Degrees(30)));
  box->coordPoints = {CPoint(0, 0)};
  AddBox(course, 1, CPlacement(7000, 7000, CAngle()))->annotation = true;
  course.MakeSetUpView(CSetUpOptions{0});
  EXPECT_EQ(course.shapes.size(), 1u);
  EXPECT_EQ(box->placement, CPlacement(9000, 3000, Degrees(30)));
  EXPECT_FALSE(box->straightened);
  // Nothing is parked, so the course stores no points of its own and the label comes from the box,
  // still at its place.
  EXPECT_TRUE(course.coordPoints.empty());
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels()[0]->target, CPoint(9000, 3000));
}

}  // namespace
