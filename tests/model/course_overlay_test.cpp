/*
 * Checks how a course carries pale copies of another course's shapes for comparison, and how its
 * own shapes are marked when a copy matches them. Two courses are filled alike, SetDiffOverlay
 * copies shapes from one into the other's overlayShapes, and the tests read the diffState left on
 * both sides. Later edits, pruning and undo must keep those marks, the overlay and the undo
 * history in step. The overlay is replaced, not extended, by each new comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape.h"
#include "tests/model/edit_fixture.h"

// Defined at global scope because inside the unnamed namespace below it would be a different type
// with the same name.
class CShapeDlg {};

namespace {

using namespace edit_test;

constexpr int32_t kLines = 2, kObstacles = 3, kContacts = 4, kNumbers = 6, kOther = 5;

// One shape of each kind the overlay knows, and one it does not copy.
std::vector<CEditShape*> FillCourse(CCourse& course) {
  std::vector<CEditShape*> shapes;
  // Raised before each use, so the shapes stand at x = 1500, 2500, 3500, 4500 and 5500. The
  // obstacle's 1500 is looked for again after it has been moved.
  int32_t x = 500;
  for (int32_t category : {kObstacles, kContacts, kNumbers, kLines, kOther}) {
    ShapeSpec spec;
    spec.x = x += 1000;
    spec.y = 2000;
    spec.category = category;
    shapes.push_back(AddShape(course, spec));
  }
  return shapes;
}

std::vector<int32_t> DiffStates(const std::vector<CEditShape*>& shapes) {
  std::vector<int32_t> states;
  for (CShape* shape : shapes) states.push_back(shape->diffState);
  return states;
}

// The base SetUp runs before the courses exist and the base TearDown after they are deleted, so
// both live wholly within the environment the base fixture prepares.
class CourseOverlay : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    original = new CCourse(L"Original", L"");
    copy = new CCourse(L"Copy", L"");
    Resize(*original, 9000, 9000);
    Resize(*copy, 9000, 9000);
    FillCourse(*original);
    copied = FillCourse(*copy);
  }
  void TearDown() override {
    delete copy;
    delete original;
    EditTest::TearDown();
  }

  CCourse* original = nullptr;
  CCourse* copy = nullptr;
  std::vector<CEditShape*> copied;
};

TEST_F(CourseOverlay, AnIdenticalCourseTurnsWhatWasCopiedPale) {
  struct Case {
    bool numbers, lines;
    size_t overlaid;
    std::vector<int32_t> states;  // obstacle, contact, number, line, other
  };
  const Case cases[] = {
      {false, false, 2, {1, 1, 0, 0, 0}},
      {true, false, 3, {1, 1, 1, 0, 0}},
      {false, true, 3, {1, 1, 0, 1, 0}},
      {true, true, 4, {1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numbers << c.lines);
    // Called on the same course for each row, so marks must also be withdrawn: the number goes
    // from 1 in the second row back to 0 in the third.
    copy->SetDiffOverlay(*original, c.numbers, c.lines);
    EXPECT_EQ(copy->overlayShapes.size(), c.overlaid);
    EXPECT_EQ(DiffStates(copied), c.states);
    for (CShape* shape : copy->overlayShapes) {
      EXPECT_EQ(shape->diffState, kInOverlay);
      // Overlay shapes belong to the course that shows them, not to the one they were copied from.
      EXPECT_EQ(shape->course, copy);
    }
  }
}

TEST_F(CourseOverlay, AMovedObstacleRegainsItsColoursAndARecolouredOneStaysPale) {
  copy->SetDiffOverlay(*original, false, false);
  copied[0]->selected = true;
  copy->MoveSelection(300, 0);
  EXPECT_EQ(copied[0]->diffState, kOrdinary);
  bool overlayAtOldPlace = false;
  // The obstacle itself is now at 1800; its overlay copy must stay behind at 1500 to show where it
  // was.
  for (CShape* shape : copy->overlayShapes)
    overlayAtOldPlace = overlayAtOldPlace || shape->placement.x == 1500;
  EXPECT_TRUE(overlayAtOldPlace);

  // Colour plays no part in matching a shape with its overlay copy, while size, changed below,
  // does. UpdateBounds is called after each direct field change so that the match is judged anew.
  copied[1]->colorIndex = 7;
  copied[1]->UpdateBounds();
  EXPECT_EQ(copied[1]->diffState, kTwinInOverlay);

  copied[1]->size = 50;
  copied[1]->UpdateBounds();
  EXPECT_EQ(copied[1]->diffState, kOrdinary);
}

TEST_F(CourseOverlay, PruningKeepsOnlyTheKindsAsked) {
  struct Case {
    bool obstacles, numbers, lines;
    std::vector<int32_t> kept;  // categories, in drawing order
  };
  const Case cases[] = {
      {true, true, true, {kLines, kObstacles, kContacts, kOther, kNumbers}},
      {true, false, false, {kObstacles, kContacts, kOther}},
      {false, true, true, {kLines, kNumbers}},
      {false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.obstacles << c.numbers << c.lines);
    copy->SetDiffOverlay(*original, true, true);
    // A shape of another kind, as an overlay read from a file may hold.
    for (CShape* shape : original->shapes) {
      if (shape->GetCategory() != kOther) continue;
      CShape* extra = shape->type->CreateShape();
      extra->Setup(copy, shape->type, shape->placement, kInOverlay);
      // Set before the insertion, since the set is ordered by category: the extra shape has to
      // land between contacts and numbers.
      static_cast<CEditShape*>(extra)->category = kOther;
      copy->overlayShapes.insert(extra);
    }
    copy->PruneDiffOverlay(c.obstacles, c.numbers, c.lines);
    std::vector<int32_t> kept;
    for (CShape* shape : copy->overlayShapes) kept.push_back(shape->GetCategory());
    EXPECT_EQ(kept, c.kept);
    for (CEditShape* shape : copied) {
      // The extra overlay shape is a twin of the course's shape of its kind.
      const bool twin = shape->category == kNumbers ? c.numbers
                        : shape->category == kLines ? c.lines
                                                    : c.obstacles;
      EXPECT_EQ(shape->diffState, twin ? kTwinInOverlay : kOrdinary) << shape->category;
    }
  }
}

TEST_F(CourseOverlay, ComparingWithItselfReplacesTheOverlay) {
  copy->SetDiffOverlay(*copy, false, false);
  // The second call reads from a course that already has an overlay. Two shapes, the obstacle and
  // the contact, must result again, not four.
  copy->SetDiffOverlay(*copy, false, false);
  EXPECT_EQ(copy->overlayShapes.size(), 2u);
  EXPECT_EQ(DiffStates(copied), (std::vector<int32_t>{1, 1, 0, 0, 0}));
}

// The course window records the comparison's step right after the overlay
// changes; a move or rotation still pending must stay a step of its own.
TEST_F(CourseOverlay, AnOverlayChangeEndsAPendingMoveOrRotation) {
  struct Case {
    const char* name;
    bool rotate;
    bool prune;
  };
  const Case cases[] = {
      {"move, then compare", false, false},
      {"rotate, then compare", true, false},
      {"move, then prune", false, true},
      {"rotate, then prune", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    copy->undoHistory.maxDepth = 5000;
    // Drops the overlay the previous case left. A compare case then goes from 0 overlay shapes to
    // 2, a prune case from 4 to 0.
    copy->PruneDiffOverlay(false, false, false);
    if (c.prune) copy->SetDiffOverlay(*original, true, true);
    // The history has to start empty in each case, or the count of exactly two steps below would
    // include earlier ones.
    copy->ResetChangeCount(true);
    const size_t overlayBefore = copy->overlayShapes.size();
    // Undo rebuilds the shapes, so each case takes the first one afresh.
    CShape* shape = *copy->shapes.begin();
    const CPlacement placed = shape->placement;
    for (CShape* other : copy->shapes) other->selected = other == shape;
    if (c.rotate) {
      CAngle step;
      step.Set(5);
      copy->RotateSelection(step);
    } else {
      copy->MoveSelection(300, 0);
    }
    // Without a pending edit here the rest of the case would prove nothing, so it stops.
    ASSERT_NE(copy->pendingEdit, kNoPendingEdit);
    // Copied by value, because the shape pointer can't be used after Undo. The placement includes
    // the angle, so the same comparison serves moves and rotations.
    const CPlacement edited = shape->placement;

    if (c.prune)
      copy->PruneDiffOverlay(false, false, false);
    else
      copy->SetDiffOverlay(*original, false, false);
    copy->PushUndoStep(L"overlay");
    const size_t overlayAfter = copy->overlayShapes.size();
    ASSERT_NE(overlayAfter, overlayBefore);

    EXPECT_EQ(copy->pendingEdit, kNoPendingEdit);
    // The overlay change closes the pending edit as step 0 under its own name, and PushUndoStep
    // then adds step 1.
    ASSERT_EQ(copy->undoHistory.steps.size(), 2u);
    EXPECT_EQ(copy->undoHistory.steps[0].GetName(), GetUiText(c.rotate ? 2018 : 2017));
    EXPECT_EQ(copy->undoHistory.steps[1].GetName(), L"overlay");
    EXPECT_EQ(copy->GetUndoDescription(), L"overlay");

    // Undoing the overlay change keeps the move; undoing again takes it back.
    copy->Undo();
    EXPECT_EQ(copy->overlayShapes.size(), overlayBefore);
    EXPECT_TRUE(std::any_of(copy->shapes.begin(), copy->shapes.end(),
                            [&](CShape* s) { return s->placement == edited; }));
    copy->Undo();
    EXPECT_TRUE(std::any_of(copy->shapes.begin(), copy->shapes.end(),
                            [&](CShape* s) { return s->placement == placed; }));
    EXPECT_FALSE(std::any_of(copy->shapes.begin(), copy->shapes.end(),
                             [&](CShape* s) { return s->placement == edited; }));
  }
}

}  // namespace
