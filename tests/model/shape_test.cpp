/*
 * Checks what CShape does for its derived kinds: colours, stacking, bounds, moves, flips, portals
 * and handles. Two small subclasses supply the drawing, handles and portals, so that expected
 * rectangles can be worked out by hand. In the fixture tests a shape is tied to a course by Setup,
 * and the course reports repaints to a listener that collects them; a test clears that list just
 * before the step it measures. The handle tests at the end use shapes without a course and look at
 * recorded drawing calls or hit results instead.
 */
#include "model/shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/hit_test_graphics.h"
#include "model/course.h"
#include "model/portal.h"
#include "tests/support/recording_graphics.h"

namespace {

// Draws a filled 200 x 100 box about its origin; handles and portals are
// whatever the test gives it.
class CTestShape final : public CShape {
 public:
  // The defaults suit tests that don't care about either value: a shape that may move and turn, in
  // a category that has coordinate points.
  explicit CTestShape(int32_t mode_ = kMoveAndRotate, int32_t category_ = 3)
      : mode(mode_), category(category_) {}

  int32_t GetHandleMode() override { return mode; }
  int32_t GetCategory() override { return category; }
  int32_t GetHandleCount() override { return static_cast<int32_t>(handles.size()); }
  // Handles are given in the shape's own coordinates, before its placement is applied. The index
  // is not checked, so it must be below GetHandleCount().
  CPoint GetHandle(int32_t index) override { return handles[static_cast<size_t>(index)]; }
  void Draw(CGraphics& graphics) override {
    // The path is filled but not stroked, so no pen width widens the measured box: placed at
    // (1000, 1000) unturned it gives exactly (900, 950, 1100, 1050).
    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(-100, -50, 100, 50));
    graphics.EndPath();
  }

  int32_t mode;
  int32_t category;
  std::vector<CPoint> handles;
};

// Portals in declaration order: entry, exit, jump.
class CPortalShape final : public CShape {
 public:
  CPortalShape() {
    // A portal counts as enabled from its construction, so all three are switched off here and a
    // test enables just the ones it needs. The members are already built when this body runs,
    // although they are declared further down.
    for (CPortal* p : std::vector<CPortal*>{&entry, &exit, &jump}) EnablePortal(p, false);
  }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 2; }
  // Two handles at (0, 0) and (100, 0), so a test can tell the second one from the origin returned
  // for a jump.
  CPoint GetHandle(int32_t index) override { return CPoint(index * 100, 0); }
  void Draw(CGraphics& graphics) override { (void)graphics; }

  CInPortal entry{this, 0, 10000};
  COutPortal exit{this, 0, 10000};
  CJumpPortal jump{this, 0, 10000};
};

// Keeps the reported rectangles in order and unmerged, so tests can check how many repaints there
// were as well as what they covered.
struct CRepaints {
  void OnRepaint(const CRect& rect) { rects.push_back(rect); }
  std::vector<CRect> rects;
};

class ShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    course.CourseWidth = 10000;
    course.CourseHeight = 8000;
    course.OldColored = true;
    course.OldColor = 20;
    // The listener points at the repaints member, which therefore has to outlive the course's use
    // of it.
    course.SetViewListener(MakeMemberListener(&repaints, &CRepaints::OnRepaint));
  }

  // Makes a shape on the heap and puts it in the course's set. The tests don't delete it
  // themselves, not even when they take it out of the set for a while.
  CTestShape* AddShape(int32_t mode, int32_t category, CPlacement placement) {
    CTestShape* shape = new CTestShape(mode, category);
    shape->Setup(&course, nullptr, placement, kOrdinary);
    course.InsertShape(shape);
    return shape;
  }

  // Declared before course and so destroyed after it: a repaint reported while the course is torn
  // down still finds a live target.
  CRepaints repaints;
  CCourse course{L"Test", L""};
};

// Turns the tables' palette index into a colour, with a negative index standing for white.
CColor Entry(int32_t index) {
  return index < 0 ? CColor(255, 255, 255) : GetPalette().GetColor(index);
}

TEST_F(ShapeTest, ColoursFollowTheComparisonState) {
  // Palette indices; -1 is white. Own colour 5, pale partner 136; overlay
  // colour 20, pale partner 151.
  struct {
    int32_t diffState;
    bool overlayColored;
    int32_t line, fill, background, fillMode;
  } const cases[] = {
      {kOrdinary, true, 5, 136, -1, 0},     {kOrdinary, false, 5, 136, -1, 0},
      {kTwinInOverlay, true, 136, -1, -1, 0}, {kTwinInOverlay, false, 136, -1, -1, 0},
      {kInOverlay, true, 20, 151, -1, 0},   {kInOverlay, false, 5, 5, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diffState << " " << c.overlayColored);
    // Only the shapes in the overlay react to this flag; the ordinary and twin rows expect the
    // same colours with it on and off.
    course.OldColored = c.overlayColored;
    CTestShape shape;
    shape.Setup(&course, nullptr, CPlacement(300, 400, CAngle()), c.diffState);
    shape.colorIndex = 5;
    EXPECT_EQ(shape.GetLineColor(), Entry(c.line));
    EXPECT_EQ(shape.GetFillColor(), Entry(c.fill));
    EXPECT_EQ(shape.GetBackgroundColor(), Entry(c.background));

    CRecordingGraphics graphics;
    // Starts with another dash style so that the 0 expected below proves PrepareGraphics resets it
    // and does not just leave it alone.
    graphics.dashStyle = 2;
    shape.PrepareGraphics(graphics);
    EXPECT_EQ(graphics.fillMode, c.fillMode);
    EXPECT_EQ(graphics.penColor, Entry(c.line));
    EXPECT_EQ(graphics.textColor, Entry(c.line));
    EXPECT_EQ(graphics.fillColor, Entry(c.fill));
    EXPECT_EQ(graphics.dashStyle, 0);
    EXPECT_EQ(graphics.GetPenWidth(), 30);
    EXPECT_EQ(graphics.textAlignH, 1);
    EXPECT_EQ(graphics.textAlignV, 4);
    EXPECT_EQ(graphics.font.GetSize(), 240);
    EXPECT_EQ(graphics.GetPlacement(), CPlacement(300, 400, CAngle()));
  }
}

TEST_F(ShapeTest, ColoursWithoutPaleGivenOnlyThroughThePalettesGuard) {
  // Greys have no pale partner; a damaged index draws black rather than
  // reading outside the palette.
  CTestShape shape;
  shape.Setup(&course, nullptr, CPlacement(), kOrdinary);
  shape.colorIndex = 127;
  EXPECT_EQ(shape.GetFillColor(), Entry(127));
  shape.colorIndex = 300;
  EXPECT_EQ(shape.GetLineColor(), CColor(0, 0, 0));
  EXPECT_EQ(shape.GetFillColor(), CColor(0, 0, 0));
}

TEST_F(ShapeTest, StackingCounterOrdersShapesWithinTheirCategory) {
  // The text shape is made last and has the highest serial, yet category 1 puts it before both
  // shapes of category 3. Category is compared first, and serial only within a category.
  CTestShape* low = AddShape(kMoveAndRotate, 3, CPlacement());
  CTestShape* high = AddShape(kMoveAndRotate, 3, CPlacement());
  CTestShape* text = AddShape(kMoveAndRotate, 1, CPlacement());
  EXPECT_EQ(high->serial, low->serial + 1);
  EXPECT_EQ(text->serial, high->serial + 1);
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{text, low, high}));

  low->bounds = CRect(10, 20, 30, 40);
  repaints.rects.clear();
  low->BringToFront();
  // Raising takes the next value of the same counter that numbered the new shapes, so the raised
  // shape sorts last in its category without renumbering the others.
  EXPECT_EQ(low->serial, text->serial + 1);
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{text, high, low}));
  EXPECT_EQ(repaints.rects, std::vector<CRect>{CRect(10, 20, 30, 40)});

  // One taken out of the set (to be deleted, say) is raised but stays out.
  course.EraseShape(high);
  high->BringToFront();
  EXPECT_EQ(high->serial, low->serial + 1);
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{text, low}));
  // Goes back into the set so that the course has all three shapes again when the test ends.
  course.InsertShape(high);
}

TEST_F(ShapeTest, BringingSeveralToFrontIsBringingEachInTurn) {
  // 200 shapes in three categories; the lists raise shapes next to each
  // other, far apart (past the walk's reach), out of the set's order, and
  // shapes taken out of the set.
  std::vector<CTestShape*> made;
  for (int32_t i = 0; i < 200; ++i) {
    // The test for 7 comes first: 21 falls in category 1 although 3 divides it too, 9 in category
    // 6 and 10 in category 3.
    made.push_back(AddShape(kMoveAndRotate, i % 7 == 0 ? 1 : i % 3 == 0 ? 6 : 3, CPlacement()));
    // Each shape gets its own one-unit column, so a repaint rectangle names the shape it came from
    // and the order of repaints can be compared.
    made.back()->bounds = CRect(i, 0, i + 1, 1);
  }
  // Gives the stacking as indices into made, from back to front, which stays comparable when the
  // serials change.
  const auto order = [&] {
    std::vector<int> at;
    for (CShape* shape : course.shapes)
      at.push_back(int(std::find(made.begin(), made.end(), shape) - made.begin()));
    return at;
  };
  // Runs near the end of a category, as the stacking stands when they are
  // raised, keep the set's nodes: the top category's last shapes latest
  // first, every other one of them with the rest left between, and the
  // middle category's last shapes, with the top category after them.
  const auto lastOf = [&](int32_t category, size_t count, size_t step) {
    std::vector<int> run;
    const std::vector<int> now = order();
    size_t seen = 0;
    // Walks from the front backwards. seen grows only for shapes of the wanted category, because
    // && stops before it for others; with step 2 the first, third, fifth and so on are taken.
    for (auto i = now.rbegin(); i != now.rend() && run.size() < count; ++i)
      if (made[size_t(*i)]->category == category && seen++ % step == 0) run.push_back(*i);
    return run;
  };
  // The lists are functions because the last three depend on the stacking that the earlier rounds
  // leave behind. No list names a shape twice, which the serial check at the end relies on.
  const std::vector<std::function<std::vector<int>()>> lists = {
      [] { return std::vector<int>{5}; },
      [] { return std::vector<int>{10, 11, 13, 14, 16}; },
      [] { return std::vector<int>{199, 150, 100, 3, 4, 180}; },
      [] { return std::vector<int>{0, 190, 7, 120, 60, 61, 62, 63}; },
      [&] { return lastOf(6, 8, 1); },
      [&] { return lastOf(6, 20, 2); },
      [&] { return lastOf(3, 50, 1); },
  };
  for (const auto& makeList : lists) {
    const std::vector<int> list = makeList();
    for (bool takeOut : {false, true}) {
      // In the second round the last listed shape is outside the set: it must still get a new
      // serial but must not be put back by the raising.
      if (takeOut) course.EraseShape(made[size_t(list.back())]);
      std::vector<int32_t> serials;
      // The old serials are kept for the way back, since raising one by one overwrites them.
      for (CShape* shape : made) serials.push_back(shape->serial);
      repaints.rects.clear();
      for (int i : list) made[size_t(i)]->BringToFront();
      const std::vector<int> oneByOne = order();
      const std::vector<CRect> oneByOneRepaints = repaints.rects;
      std::vector<int32_t> raised;
      for (CShape* shape : made) raised.push_back(shape->serial);

      // Back to the old stacking, then all at once.
      for (size_t i = 0; i < made.size(); ++i) {
        // The set is ordered by serial within a category, so a shape has to leave it before its
        // serial changes; altering it in place would break the order that lookups depend on.
        // Shapes that were outside stay outside.
        const bool inSet = course.shapes.count(made[i]) != 0;
        if (inSet) course.EraseShape(made[i]);
        made[i]->serial = serials[i];
        if (inSet) course.InsertShape(made[i]);
      }
      repaints.rects.clear();
      std::vector<CShape*> shapes;
      for (int i : list) shapes.push_back(made[size_t(i)]);
      // The call under test: raising the whole list at once has to match the loop above in
      // stacking, repaints and serials.
      CShape::BringToFront(shapes);
      EXPECT_EQ(order(), oneByOne);
      EXPECT_EQ(repaints.rects, oneByOneRepaints);
      // The counter went on from where the first way left it.
      for (size_t i = 0; i < made.size(); ++i) {
        const bool listed = std::find(list.begin(), list.end(), int(i)) != list.end();
        // Only the serials were put back, not the counter. For a list of five, the shape that got
        // n + 1 the first time gets n + 6 now, so listed shapes differ by the list's length and
        // the rest not at all.
        EXPECT_EQ(made[i]->serial, raised[i] + (listed ? int32_t(list.size()) : 0)) << i;
      }
      if (takeOut) course.InsertShape(made[size_t(list.back())]);
    }
  }
}

TEST_F(ShapeTest, BoundsGrowByTheHandleRectangle) {
  struct {
    const char* name;
    CPlacement placement;
    std::vector<CPoint> handles;
    CRect expected;
  } const cases[] = {
      // The drawn box alone (the fill-only path has no pen around it).
      {"none", CPlacement(1000, 1000, CAngle()), {}, CRect(900, 950, 1100, 1050)},
      {"one", CPlacement(1000, 1000, CAngle()), {CPoint(0, 0)}, CRect(849, 849, 1151, 1151)},
      {"far", CPlacement(1000, 1000, CAngle()), {CPoint(500, 0)}, CRect(900, 849, 1651, 1151)},
      // Handles turn with the shape: (500, 0) at 90 degrees lies below.
      {"turned", CPlacement(1000, 1000, CAngle(0, 1)), {CPoint(500, 0)},
       CRect(849, 900, 1151, 1651)},
      {"two", CPlacement(0, 0, CAngle()), {CPoint(-300, 0), CPoint(300, 20)},
       CRect(-451, -151, 451, 171)},
  };
  // A handle adds a square reaching 151 each way from its centre. In "far" the handle lies at
  // (1500, 1000), so the right edge is 1651 while the left edge stays the box's 900.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTestShape shape;
    shape.Setup(&course, nullptr, c.placement, kOrdinary);
    shape.handles = c.handles;
    shape.UpdateBounds();
    EXPECT_EQ(shape.bounds, c.expected);
  }
}

TEST_F(ShapeTest, UpdateBoundsRepaintsOldAndNewTogether) {
  CTestShape shape;
  shape.Setup(&course, nullptr, CPlacement(1000, 1000, CAngle()), kOrdinary);
  shape.bounds = CRect(0, 0, 10, 10);
  repaints.rects.clear();
  shape.UpdateBounds();
  // One repaint covers both places: the union of the old (0, 0, 10, 10) and the newly measured
  // (900, 950, 1100, 1050).
  EXPECT_EQ(repaints.rects, std::vector<CRect>{CRect(0, 0, 1100, 1050)});
}

TEST_F(ShapeTest, SetPlacementShiftsTurnsOrKeepsTheAngle) {
  struct {
    const char* name;
    int32_t mode;
    CPlacement target;
    CPlacement placement;
    CRect bounds;
  } const cases[] = {
      // Same angle: the stale bounds are shifted, not measured again.
      {"move", kMoveAndRotate, CPlacement(1100, 900, CAngle()), CPlacement(1100, 900, CAngle()),
       CRect(100, -100, 110, -90)},
      // A move-only shape never turns; it still moves.
      {"move only", kMoveOnly, CPlacement(1100, 900, CAngle(0, 1)),
       CPlacement(1100, 900, CAngle()), CRect(100, -100, 110, -90)},
      {"not movable", kNotMovable, CPlacement(1100, 900, CAngle(0, 1)),
       CPlacement(1100, 900, CAngle()), CRect(100, -100, 110, -90)},
      // A new angle measures the turned box.
      {"turn", kMoveAndRotate, CPlacement(1000, 1000, CAngle(0, 1)),
       CPlacement(1000, 1000, CAngle(0, 1)), CRect(950, 900, 1050, 1100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTestShape shape(c.mode);
    shape.Setup(&course, nullptr, CPlacement(1000, 1000, CAngle()), kOrdinary);
    // These bounds don't fit the drawn box on purpose. Moving by (100, -100) gives (100, -100,
    // 110, -90) if they are shifted, but (1000, 850, 1200, 950) if the box is measured again.
    shape.bounds = CRect(0, 0, 10, 10);
    repaints.rects.clear();
    shape.SetPlacement(c.target);
    EXPECT_EQ(shape.placement, c.placement);
    EXPECT_EQ(shape.bounds, c.bounds);
    CRect both;
    // Old and new bounds must arrive as a single rectangle, whether the shape was shifted or
    // measured.
    both.Union(CRect(0, 0, 10, 10), c.bounds);
    EXPECT_EQ(repaints.rects, std::vector<CRect>{both});
  }
}

TEST_F(ShapeTest, MoveOntoAnOverlayTwinMeasuresAgainInItsNewState) {
  CTestShape* twin = new CTestShape();
  twin->Setup(&course, nullptr, CPlacement(2000, 2000, CAngle()), kInOverlay);
  course.overlayShapes.insert(twin);
  CTestShape* shape = AddShape(kMoveAndRotate, 3, CPlacement(1000, 1000, CAngle()));
  // Stale bounds again: a mere shift by (1000, 1000) would leave (1000, 1000, 1010, 1010), so the
  // full box expected below proves a new measurement.
  shape->bounds = CRect(0, 0, 10, 10);

  shape->SetPlacement(CPlacement(2000, 2000, CAngle()));
  EXPECT_EQ(shape->diffState, kTwinInOverlay);
  EXPECT_EQ(shape->bounds, CRect(1900, 1950, 2100, 2050));

  // The way back also changes the state, from twin to ordinary, and so has to measure afresh too.
  shape->bounds = CRect(0, 0, 10, 10);
  shape->SetPlacement(CPlacement(1000, 1000, CAngle()));
  EXPECT_EQ(shape->diffState, kOrdinary);
  EXPECT_EQ(shape->bounds, CRect(900, 950, 1100, 1050));
}

TEST_F(ShapeTest, TakesPartInFlipByTheBoundsCentre) {
  struct {
    const char* name;
    int32_t mode;
    CRect bounds;
    bool selected;
    bool selectionOnly;
    bool expected;
  } const cases[] = {
      {"inside", kMoveAndRotate, CRect(100, 100, 300, 300), false, false, true},
      {"top left corner", kMoveAndRotate, CRect(-10, -10, 10, 10), false, false, true},
      // -1 / 2 truncates to 0, which is inside.
      {"just left, truncated", kMoveAndRotate, CRect(-1, 0, 0, 2), false, false, true},
      {"left", kMoveAndRotate, CRect(-4, 0, 0, 2), false, false, false},
      {"right edge", kMoveAndRotate, CRect(9990, 100, 10010, 300), false, false, false},
      {"before right edge", kMoveAndRotate, CRect(9989, 100, 10010, 300), false, false, true},
      {"bottom edge", kMoveAndRotate, CRect(100, 7990, 300, 8010), false, false, false},
      {"not movable", kNotMovable, CRect(100, 100, 300, 300), true, false, false},
      {"unselected, selection only", kMoveOnly, CRect(100, 100, 300, 300), false, true, false},
      {"selected, selection only", kMoveOnly, CRect(100, 100, 300, 300), true, true, true},
  };
  // The centre must lie from 0 up to but not including the course size. On the right, (9990 +
  // 10010) / 2 = 10000 is out, while (9989 + 10010) / 2 truncates to 9999 and is in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTestShape shape(c.mode);
    shape.Setup(&course, nullptr, CPlacement(), kOrdinary);
    shape.bounds = c.bounds;
    shape.selected = c.selected;
    EXPECT_EQ(shape.TakesPartInFlip(c.selectionOnly), c.expected);
  }
}

TEST_F(ShapeTest, ReverseTurnsOnlyAOneWayFirstPortal) {
  struct {
    const char* name;
    bool entry, exit, jump;
    int32_t exitX;
    int32_t degrees;
  } const cases[] = {
      {"no portal", false, false, false, 0, 30},
      {"entry and exit at one place", true, true, false, 0, 30},
      {"entry and exit apart", true, true, false, 50, -150},
      {"jump alone", false, false, true, 0, -150},
      // Only the first portal's place counts: exit and jump share theirs.
      {"exit and jump share, first is entry", true, true, true, 50, -150},
  };
  // A turn adds 180 degrees and wraps: 30 + 180 = 210 becomes -150. It happens when no other
  // enabled portal shares the first one's place; without portals the angle stays 30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPortalShape shape;
    shape.Setup(&course, nullptr, CPlacement(500, 500, CAngle()), kOrdinary);
    shape.placement.angle.Set(30);
    shape.exit.x = c.exitX;
    // Matches the exit's x of 50 in the last row, so that those two share a place while the entry
    // stands alone at 0.
    shape.jump.x = 50;
    shape.EnablePortal(&shape.entry, c.entry);
    shape.EnablePortal(&shape.exit, c.exit);
    shape.EnablePortal(&shape.jump, c.jump);
    shape.Reverse();
    EXPECT_EQ(shape.placement.angle.degrees, c.degrees);
  }
}

TEST_F(ShapeTest, FindMirroredPortalClearsItsFlag) {
  CPortalShape shape;
  shape.entry.x = -40;
  shape.exit.x = 40;
  shape.jump.x = 40;
  shape.EnablePortal(&shape.entry, true);
  shape.EnablePortal(&shape.exit, true);
  shape.EnablePortal(&shape.jump, true);

  // Starts as true so that the check shows the flag is cleared even when nothing is found.
  bool differs = true;
  // An exit mirrors to (-40, 0): only an entry sits there.
  EXPECT_EQ(shape.FindMirroredPortal(&shape.exit, differs), nullptr);
  EXPECT_FALSE(differs);

  differs = true;
  // The entry mirrors from -40 to 40, where the exit and the jump lie; neither is of the same
  // kind, so there is still no match.
  EXPECT_EQ(shape.FindMirroredPortal(&shape.entry, differs), nullptr);
  EXPECT_FALSE(differs);

  // A second entry at the mirrored place, first travelling the other way,
  // is returned with the flag set.
  CInPortal twin(&shape, 0, -10000);
  twin.x = 40;
  differs = false;
  EXPECT_EQ(shape.FindMirroredPortal(&shape.entry, differs), &twin);
  EXPECT_TRUE(differs);
  // Now both entries travel the same way. The flag is still true from the call before, so false
  // has to come from this one.
  twin.dy = 10000;
  EXPECT_EQ(shape.FindMirroredPortal(&shape.entry, differs), &twin);
  EXPECT_FALSE(differs);
  // twin is destroyed before shape, so it is taken off the shape's portals while it still exists.
  shape.EnablePortal(&twin, false);
}

TEST_F(ShapeTest, ScoreGroupAndCoordPointsByFirstPortal) {
  struct {
    const char* name;
    bool entry, exit, jump;
    int32_t scoreGroup, coordPoints;
    CPoint secondCoordPoint;
  } const cases[] = {
      {"no portal", false, false, false, 3, 2, CPoint(100, 0)},
      {"entry first", true, false, true, 2, 2, CPoint(100, 0)},
      {"exit first", false, true, true, 2, 2, CPoint(100, 0)},
      {"jump", false, false, true, 1, 1, CPoint(0, 0)},
  };
  // The first enabled portal in the order entry, exit, jump decides: an entry or exit gives group
  // 2 even with a jump behind it. A jump in front leaves one point, and asking for index 1 then
  // gives the origin.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPortalShape shape;
    shape.EnablePortal(&shape.entry, c.entry);
    shape.EnablePortal(&shape.exit, c.exit);
    shape.EnablePortal(&shape.jump, c.jump);
    EXPECT_EQ(shape.GetScoreGroup(), c.scoreGroup);
    EXPECT_EQ(shape.GetCoordPointCount(), c.coordPoints);
    EXPECT_EQ(shape.GetCoordPoint(1), c.secondCoordPoint);
  }
  // Only obstacles and contact obstacles have coordinate points.
  for (int32_t category : {1, 2, 4, 5}) {
    CTestShape shape(kMoveAndRotate, category);
    shape.handles = {CPoint(0, 0)};
    EXPECT_EQ(shape.GetCoordPointCount(), category == 4 ? 1 : 0) << category;
  }
}

TEST_F(ShapeTest, SetSelectedRepaintsTheBounds) {
  CTestShape shape;
  shape.Setup(&course, nullptr, CPlacement(1000, 1000, CAngle()), kOrdinary);
  shape.handles = {CPoint(0, 0)};
  // Bounds take in the handles even while the shape is unselected, so the same rectangle covers
  // their appearing and their vanishing.
  shape.UpdateBounds();
  repaints.rects.clear();
  shape.SetSelected(true);
  shape.SetSelected(false);
  EXPECT_EQ(repaints.rects,
            (std::vector<CRect>{CRect(849, 849, 1151, 1151), CRect(849, 849, 1151, 1151)}));
}

TEST_F(ShapeTest, DestructionRepaintsTheBounds) {
  {
    // The inner block ends the shape's life before the check, and the list is cleared inside it,
    // so the one repaint left comes from the destructor.
    CTestShape shape;
    shape.Setup(&course, nullptr, CPlacement(), kOrdinary);
    shape.bounds = CRect(1, 2, 3, 4);
    repaints.rects.clear();
  }
  EXPECT_EQ(repaints.rects, std::vector<CRect>{CRect(1, 2, 3, 4)});
}

TEST(ShapeHandles, GlyphsAreUnturnedFillOnlyFigures) {
  struct {
    int32_t glyph;
    std::vector<std::string> calls;
  } const cases[] = {
      {kStarGlyph,
       {"begin 0 1", "move 1000 1850", "line 1033 1954", "line 1142 1954", "line 1054 2017",
        "line 1088 2121", "line 1000 2057", "line 912 2121", "line 946 2017", "line 858 1954",
        "line 967 1954", "close", "end"}},
      {kSquareGlyph,
       {"begin 0 1", "move 894 1894", "line 1106 1894", "line 1106 2106", "line 894 2106",
        "close", "end"}},
      {kCircleGlyph,
       {"begin 0 1", "curve 1 850 2000 850 1800 1150 1800 1150 2000",
        "curve 0 1150 2000 1150 2200 850 2200 850 2000", "close", "end"}},
      {kDiamondGlyph,
       {"begin 0 1", "move 850 2000", "line 1000 2150", "line 1150 2000", "line 1000 1850",
        "close", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.glyph);
    CTestShape shape;
    // The handle lies at (1000, 2000) on the course; the shape's turn must
    // not reach the glyph.
    shape.placement = CPlacement(1000, 1000, CAngle(0, 1));
    shape.handles = {CPoint(1000, 0)};
    CRecordingGraphics graphics;
    // Lets the circle arrive as two curve calls, one for each half, which the table expects.
    graphics.drawsCurves = true;
    shape.DrawHandle(0, graphics, c.glyph);
    EXPECT_EQ(graphics.calls, c.calls);
  }
}

TEST(ShapeHandles, HitTestReturnsTheFirstHandleHit) {
  CTestShape shape(kReshape);
  shape.placement = CPlacement(1000, 1000, CAngle());
  shape.handles = {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 20)};
  shape.UpdateBounds();

  CRecordingGraphics unselected;
  // An unselected shape shows no handles, so nothing may be hit and nothing drawn.
  EXPECT_EQ(shape.HitTestHandles(unselected, false), -1);
  EXPECT_TRUE(unselected.calls.empty());

  shape.selected = true;
  struct {
    int32_t x, y;
    int32_t expected;
  } const cases[] = {{1000, 1000, 0}, {2000, 1000, 1}, {2000, 1020, 1}, {2000, 1170, 2},
                     {1500, 1000, -1}};
  // Handles 1 and 2 overlap. (2000, 1020) lies on both and gives the lower index; (2000, 1170) is
  // 20 beyond the tip of handle 1 at 1150 but just on the tip of handle 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CHitTestGraphics hitTest(c.x, c.y, 2);
    EXPECT_EQ(shape.HitTestHandles(hitTest, false), c.expected);
  }
}

TEST(ShapeHandles, DrawingSurfaceGetsEveryHandleInvertedAndMinusOne) {
  struct {
    int32_t mode;
    bool asCircles;
    const char* firstFigureCall;
  } const cases[] = {
      {kMoveOnly, false, "move 894 894"},
      {kMoveOnly, true, "curve 1 850 1000 850 800 1150 800 1150 1000"},
      {kMoveAndRotate, false, "curve 1 850 1000 850 800 1150 800 1150 1000"},
      {kReshape, true, "curve 1 850 1000 850 800 1150 800 1150 1000"},
      {kReshape, false, "move 850 1000"},
  };
  // Without asCircles the handle mode picks the figure: a square for move only, a circle for move
  // and rotate, a diamond for reshape. With it, move only and reshape get circles as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.asCircles);
    CTestShape shape(c.mode);
    shape.placement = CPlacement(1000, 1000, CAngle());
    shape.handles = {CPoint(0, 0), CPoint(1000, 0)};
    shape.UpdateBounds();
    shape.selected = true;
    CRecordingGraphics graphics;
    graphics.drawsCurves = true;
    // On a recording surface the loop can't stop at a hit, so the result is -1 and both handles
    // are drawn.
    EXPECT_EQ(shape.HitTestHandles(graphics, c.asCircles), -1);
    ASSERT_GE(graphics.calls.size(), 2u);
    // calls[0] is the begin of the path, so the first figure call is at index 1.
    EXPECT_EQ(graphics.calls[1], c.firstFigureCall);
    // One end state for each of the two handles, which shows that drawing went on past the first.
    ASSERT_EQ(graphics.endStates.size(), 2u);
    EXPECT_EQ(graphics.endStates[0].substr(0, 6), "0 1 2 ");
  }
}

}  // namespace
