/*
 * Drives a CCourse through its editing operations and checks the resulting placements, selection,
 * repaints, notifications and undo state. The CourseEditing fixture gives each test a fresh 1200
 * by 1000 course, which the tests fill through Add and At and then edit by calling the course
 * directly. CourseTools extends it with plain functions standing in for the dialogs layer; they
 * share their settings and counts through Stage(). The order of teardown matters: the course goes
 * first, while the dialog functions are still registered, so that the count of live dialogs can be
 * checked afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hit_test_graphics.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "tests/model/edit_fixture.h"

// The model only passes dialogs through; the tests' own stand-in records
// which one it is.
class CShapeDlg {
 public:
  explicit CShapeDlg(int32_t commandId_) : commandId(commandId_) {}
  // Tells dialogs apart in the tests: one made for a tool carries the tool's command, one made for
  // editing a shape carries kEditShapeCommand.
  int32_t commandId;
};

namespace {

using namespace edit_test;

// The listener is a plain function without a context argument, so the rectangles it collects live
// in a function static. They outlast a test, which is why SetUp clears them.
std::vector<CRect>& Repaints() {
  static std::vector<CRect> repaints;
  return repaints;
}

void RecordRepaint(const CRect& rect) { Repaints().push_back(rect); }

class CourseEditing : public EditTest {
 protected:
  // The course is allocated here and not held as a member so that TearDown can destroy it at a
  // chosen point, before the base fixture is torn down.
  void SetUp() override {
    EditTest::SetUp();
    course = new CCourse(L"Test", L"");
    Resize(*course, 1200, 1000);
    Repaints().clear();
  }
  void TearDown() override {
    delete course;
    EditTest::TearDown();
  }

  // The specs are filled by position: x, y and degrees come first, the handle mode is fifth and
  // the selected flag last. Trailing fields left out keep their defaults.
  CEditShape* Add(const ShapeSpec& spec, CShapeType& type = EditType()) {
    return AddShape(*course, spec, type);
  }
  // Leaves the other fields at the defaults of ShapeSpec, which give a shape that can be moved and
  // turned; the move, rotate and flip tests depend on that.
  CEditShape* At(int32_t x, int32_t y, bool selected = false) {
    ShapeSpec spec;
    spec.x = x;
    spec.y = y;
    spec.selected = selected;
    return Add(spec);
  }
  // By address: the shape may be gone, and the set's order would read it.
  bool Holds(CShape* shape) const {
    return std::find(course->shapes.begin(), course->shapes.end(), shape) != course->shapes.end();
  }

  // Owned by the fixture from SetUp to TearDown.
  CCourse* course = nullptr;
};

// The fixed shape is selected but has no handles, so the count is 1 and bounds and centre come
// from the turning shape alone.
TEST_F(CourseEditing, SelectionQueriesCountOnlyShapesWithHandles) {
  CEditShape* turning = At(300, 300, true);
  CEditShape* fixed = Add({800, 800, 0, 100, kNotMovable, 3, 0, true});
  CEditShape* moving = Add({900, 300, 0, 50, kMoveOnly, 3, 0, false});
  turning->colorIndex = fixed->colorIndex = 5;

  EXPECT_TRUE(course->HasSelection());
  EXPECT_EQ(course->CountSelected(), 1);
  EXPECT_EQ(course->GetSelectionBounds(), turning->bounds);
  EXPECT_EQ(course->GetSelectionCentre(), CPoint(300, 300));
  EXPECT_EQ(course->GetSelectionColor(), 5);
  // The type name, unlike the count, takes the fixed shape into account: with two shapes selected
  // it is empty, and further down, once only the turning shape is left, it is "Table".
  EXPECT_EQ(course->GetSelectedTypeName(), L"");

  moving->selected = true;
  // No shape of the mixed selection has colour 0 itself.
  fixed->colorIndex = moving->colorIndex = 6;
  EXPECT_EQ(course->CountSelected(), 2);
  CRect both;
  both.Union(turning->bounds, moving->bounds);
  EXPECT_EQ(course->GetSelectionBounds(), both);
  EXPECT_EQ(course->GetSelectionCentre(), GetBoundsCentre(both));
  // Colours 5 and 6 are mixed here, and 0 is the answer for that. An empty selection gives 0 as
  // well, as the last check shows.
  EXPECT_EQ(course->GetSelectionColor(), 0);

  fixed->selected = moving->selected = false;
  EXPECT_EQ(course->GetSelectedTypeName(), L"Table");
  // During a rotation the centre is the stored one and not the middle of the bounds, because the
  // bounds change with each step and the pivot would wander.
  course->pendingEdit = kPendingRotate;
  course->rotationCentre = CPoint(7, 8);
  EXPECT_EQ(course->GetSelectionCentre(), CPoint(7, 8));
  course->pendingEdit = kNoPendingEdit;
  turning->selected = false;
  EXPECT_FALSE(course->HasSelection());
  EXPECT_EQ(course->GetSelectionColor(), 0);
}

// A corner shape counts on both axes: (-100, -100) adds to above and to left, giving 2 each. The
// shape at (1200, 1000) lies exactly on the right and bottom edges and counts as neither.
TEST_F(CourseEditing, ShapesOutsideCountByTheirCentreOnEachAxis) {
  for (CPoint p : {CPoint(-100, 500), CPoint(1300, 500), CPoint(500, -50), CPoint(500, 1100),
                   CPoint(-100, -100), CPoint(600, 500), CPoint(1200, 1000)})
    At(p.x, p.y);
  int32_t above = 0, below = 0, left = 0, right = 0;
  course->CountShapesOutside(above, below, left, right);
  EXPECT_EQ(above, 2);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 1);
}

TEST_F(CourseEditing, RubberBandSetsOrTogglesAgainstTheSavedSelection) {
  struct Case {
    const char* what;
    CRect band;
    bool toggle;
    std::vector<bool> selected;
  };
  // The saved state is selected, selected, unselected. A shape under the band is inverted or set
  // from that state, and one outside the band returns to it.
  const Case cases[] = {
      {"toggle over all three", CRect(0, 0, 1200, 1000), true, {false, false, true}},
      {"set over all three", CRect(0, 0, 1200, 1000), false, {true, true, true}},
      {"toggle over the first only", CRect(0, 0, 400, 1000), true, {false, true, false}},
      {"band over none keeps the saved state", CRect(0, 900, 10, 910), false, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Iterates over a copy, since EraseShape changes the set. The shape is erased before it is
    // deleted because the set's order reads the shapes it holds.
    for (CShape* shape : std::vector<CShape*>(course->shapes.begin(), course->shapes.end())) {
      course->EraseShape(shape);
      delete shape;
    }
    const std::vector<CShape*> shapes = {At(200, 500, true), At(600, 500, true),
                                         At(1000, 500, false)};
    course->SaveSelectionState();
    // A band is dragged through several rectangles; only the last counts.
    course->SelectInRect(CRect(0, 0, 1200, 1000), !c.toggle);
    course->SelectInRect(c.band, c.toggle);
    for (size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i]->selected, c.selected[i]) << i;
  }
}

TEST_F(CourseEditing, RubberBandRepaintsHandlesThatChangeForm) {
  CEditShape* moveOnly = Add({200, 500, 0, 100, kMoveOnly, 3, 0, true});
  CEditShape* turning = Add({600, 500, 0, 100, kMoveAndRotate, 3, 0, false});
  Add({1000, 500, 0, 100, kReshape, 3, 2, false});
  // Installed after the shapes are added, so that only the changes of selection are recorded.
  course->SetViewListener(MakeStaticListener(&RecordRepaint));
  course->SaveSelectionState();

  // One selected becomes two: the move-only shape's handles change form.
  Repaints().clear();
  course->SelectInRect(CRect(0, 0, 800, 1000), false);
  // The newly selected shape is repainted first, then the one whose handles change form. The
  // assertion also guards the two indexed reads below.
  ASSERT_EQ(Repaints().size(), 2u);
  EXPECT_EQ(Repaints()[0], turning->bounds);
  EXPECT_EQ(Repaints()[1], moveOnly->bounds);

  // Two become three: no shape's handles change form.
  Repaints().clear();
  course->SelectInRect(CRect(0, 0, 1200, 1000), false);
  // The single repaint belongs to the third shape. The turning shape was selected by the previous
  // band already, so it isn't repainted although the saved state has it unselected.
  EXPECT_EQ(Repaints().size(), 1u);
}

// Results are 1 for a handle, 0 for a body and 2 for a miss. The first shape's handles lie at
// (100, -100) and (100, 100) from its anchor, thus at (1100, 900) and (1100, 1100) on the course.
TEST_F(CourseEditing, HitTestFindsHandlesFirstThenTheTopmostBody) {
  struct Case {
    const char* what;
    std::vector<bool> selected;
    CPoint point;
    int32_t result;
    int32_t mode;
    int32_t shape;  // index, -1 for none
    int32_t handle;
  };
  // With three shapes selected the same handle reports kMoveAndRotate instead of kReshape. With
  // none selected the point falls through to the body, so the result is 0 and the handle -1. The
  // point (3050, 1000) is 50 units from the centres of both overlapping shapes.
  const Case cases[] = {
      {"reshape handle alone", {true, false, false}, {1100, 900}, 1, kReshape, 0, 0},
      {"reshape handle among three", {true, true, true}, {1100, 900}, 1, kMoveAndRotate, 0, 0},
      {"second handle", {true, false, false}, {1100, 1100}, 1, kReshape, 0, 1},
      {"handles of unselected shapes are not hit", {false, false, false}, {1100, 900}, 0,
       kReshape, 0, -1},
      {"the later of two overlapping bodies", {false, false, false}, {3050, 1000}, 0,
       kMoveAndRotate, 2, -1},
      {"nothing", {true, true, true}, {8000, 8000}, 2, kNotMovable, -1, -1},
  };
  // Enlarged so that the three shapes and the point of the miss at (8000, 8000) all lie inside the
  // course.
  Resize(*course, 9000, 9000);
  const std::vector<CEditShape*> shapes = {
      Add({1000, 1000, 0, 100, kReshape, 3, 2, false}),
      Add({3000, 1000, 0, 100, kMoveAndRotate, 3, 0, false}),
      Add({3100, 1000, 0, 100, kMoveAndRotate, 3, 0, false}),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < shapes.size(); ++i) shapes[i]->selected = c.selected[i];
    CHitTestGraphics graphics(c.point.x, c.point.y, 10);
    bool selected = false;
    int32_t mode = -1;
    EXPECT_EQ(course->HitTestShapes(graphics, &selected, &mode), c.result);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(course->currentShape, c.shape < 0 ? nullptr : shapes[c.shape]);
    EXPECT_EQ(course->currentHandle, c.handle);
    if (c.shape >= 0) {
      EXPECT_EQ(selected, c.selected[c.shape]);
    }
    if (c.handle >= 0) {
      // The drag offset holds the handle's position on the course. It equals the point here
      // because the cases aim exactly at the handles.
      EXPECT_EQ(course->dragOffset, c.point);
    }
  }
}

// Without the turn, the point (1100, 1100) would belong to handle 1, so finding handle 0 shows
// that the angle is applied. The null arguments show that both outputs are optional.
TEST_F(CourseEditing, HitHandleOfATurnedShapeGivesItsCoursePosition) {
  Add({1000, 1000, 90, 100, kReshape, 3, 2, true});
  // Handle 0 at (100, -100) turned a quarter clockwise.
  CHitTestGraphics graphics(1100, 1100, 10);
  EXPECT_EQ(course->HitTestShapes(graphics, nullptr, nullptr), 1);
  EXPECT_EQ(course->currentHandle, 0);
  EXPECT_EQ(course->dragOffset, CPoint(1100, 1100));

  // The arguments are distances from the drag offset: 1100 + 10 and 1100 - 20 give the target
  // (1110, 1080), in course units and not in the shape's turned ones.
  course->DragHandle(10, -20);
  CEditShape* shape = static_cast<CEditShape*>(course->currentShape);
  EXPECT_EQ(shape->movedHandle, 0);
  EXPECT_EQ(shape->handleTarget, CPoint(1110, 1080));
  EXPECT_EQ(course->pendingEdit, kPendingHandleDrag);
}

TEST_F(CourseEditing, MoveTakesOnlyMovableSelectedShapes) {
  CEditShape* moved = At(300, 300, true);
  CEditShape* unselected = At(600, 300, false);
  CEditShape* fixed = Add({900, 300, 0, 100, kNotMovable, 3, 0, true});
  CEditShape* doomed = At(300, 700, false);
  // The unselected shape asks to be removed when told of the move, which shows that the
  // notification goes beyond the selection. Afterwards its pointer may only be compared, not
  // followed.
  doomed->dieOn = &CShape::OnSelectionMoved;
  const CRect before = moved->bounds;

  course->MoveSelection(50, -20);
  course->MoveSelection(5, 5);
  // The two moves add up within one pending edit: 50 + 5 = 55 to the right and -20 + 5 = -15 in y.
  // The bounds must shift by the same amounts.
  EXPECT_EQ(moved->placement, CPlacement(355, 285, CAngle()));
  EXPECT_EQ(unselected->placement.x, 600);
  EXPECT_EQ(fixed->placement.x, 900);
  EXPECT_FALSE(Holds(doomed));
  EXPECT_EQ(course->pendingEdit, kPendingMove);
  EXPECT_EQ(moved->bounds,
            CRect(before.left + 55, before.top - 15, before.right + 55, before.bottom - 15));
}

TEST_F(CourseEditing, RotationStepsTurnFromWhereTheRotationBegan) {
  CCourse once(L"Once", L"");
  Resize(once, 1200, 1000);
  std::vector<CEditShape*> stepped, single;
  for (CPoint p : {CPoint(200, 500), CPoint(700, 300)}) {
    stepped.push_back(AddShape(*course, {p.x, p.y, 10, 100, kMoveAndRotate, 3, 0, true}));
    single.push_back(AddShape(once, {p.x, p.y, 10, 100, kMoveAndRotate, 3, 0, true}));
  }
  // Read before the first step, while the centre still comes from the bounds of the untouched
  // selection.
  const CPoint centre = course->GetSelectionCentre();
  CAngle five, fifteen;
  five.Set(5);
  fifteen.Set(15);
  // Three steps of 5 must land exactly where one turn of 15 does, 10 + 15 = 25 degrees. That holds
  // when each step is computed from savedPlacement, which stays at 10; turning the rounded result
  // of the previous step could drift.
  for (int i = 0; i < 3; ++i) course->RotateSelection(five);
  once.RotateSelection(fifteen);

  EXPECT_EQ(course->rotationCentre, centre);
  for (size_t i = 0; i < stepped.size(); ++i) {
    EXPECT_EQ(stepped[i]->placement.angle.degrees, 25);
    EXPECT_EQ(stepped[i]->placement, single[i]->placement);
    EXPECT_EQ(stepped[i]->savedPlacement.angle.degrees, 10);
  }
}

// With one shape selected the pivot is its anchor, so two steps of -30 change the angle to -60 and
// leave the position alone.
TEST_F(CourseEditing, ASingleShapeTurnsAboutItsAnchor) {
  CEditShape* shape = At(400, 600, true);
  CAngle step;
  step.Set(-30);
  course->RotateSelection(step);
  course->RotateSelection(step);
  EXPECT_EQ(shape->placement.x, 400);
  EXPECT_EQ(shape->placement.y, 600);
  EXPECT_EQ(shape->placement.angle.degrees, -60);
}

TEST_F(CourseEditing, FlipChoosesBetweenTheSelectionAndTheWholeCourse) {
  struct Case {
    const char* what;
    bool horizontal;
    std::vector<bool> selected;
    bool selectionOnly;
    CPlacement first;
    CPlacement second;
  };
  auto at = [](int32_t x, int32_t y, int32_t degrees) {
    CAngle angle;
    angle.Set(degrees);
    return CPlacement(x, y, angle);
  };
  // A horizontal flip of the whole course takes x to 1200 - x and the angle to its negative: 300
  // becomes 900 and 30 becomes -30. A vertical one takes y to 1000 - y and the angle to 180 minus
  // itself: 200 becomes 800 and 30 becomes 150. The selection flips alone only if some, but not
  // all, of the shapes taking part are selected.
  const Case cases[] = {
      {"nothing selected", true, {false, false, false}, false, at(900, 200, -30),
       at(400, 600, 0)},
      {"everything selected", true, {true, true, true}, false, at(900, 200, -30),
       at(400, 600, 0)},
      {"one selected mirrors about its anchor", true, {true, false, false}, true,
       at(300, 200, -30), at(800, 600, 0)},
      {"vertical, nothing selected", false, {false, false, false}, false, at(300, 800, 150),
       at(800, 400, 180)},
      {"vertical, both that take part selected", false, {true, true, false}, false,
       at(300, 800, 150), at(800, 400, 180)},
      {"only a shape that takes no part selected", true, {false, false, true}, false,
       at(900, 200, -30), at(400, 600, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCourse flipped(L"Flip", L"");
    Resize(flipped, 1200, 1000);
    CEditShape* first = AddShape(flipped, {300, 200, 30, 100, kMoveAndRotate, 3, 0, false});
    CEditShape* second = AddShape(flipped, {800, 600, 0, 100, kMoveAndRotate, 3, 0, false});
    // Centred on the right edge: outside the half-open course.
    CEditShape* onEdge = AddShape(flipped, {1200, 500, 0, 100, kMoveAndRotate, 3, 0, false});
    first->selected = c.selected[0];
    second->selected = c.selected[1];
    onEdge->selected = c.selected[2];
    flipped.Flip(c.horizontal);
    EXPECT_EQ(flipped.flipSelectionOnly, c.selectionOnly);
    EXPECT_EQ(first->placement, c.first);
    EXPECT_EQ(second->placement, c.second);
    // Had it taken part, a horizontal flip would have carried it from x 1200 to 0.
    EXPECT_EQ(onEdge->placement, at(1200, 500, 0));
    EXPECT_EQ(first->heard.back(), &CShape::OnFlipped);
  }
}

TEST_F(CourseEditing, ASelectionOfTwoFlipsAboutTheCentreOfTheirBounds) {
  At(1000, 800);  // unselected, so the selection flips alone
  CEditShape* a = At(200, 300, true);
  CEditShape* b = At(400, 300, true);
  course->Flip(true);
  EXPECT_TRUE(course->flipSelectionOnly);
  // The bounds of the two are centred on x 300, so 200 and 400 change places.
  EXPECT_EQ(a->placement.x, 400);
  EXPECT_EQ(b->placement.x, 200);
}

TEST_F(CourseEditing, ShapesInTheBordersKeepTheirDistanceFromTheNearerEdge) {
  struct Case {
    const char* what;
    int32_t newWidth, newHeight;
    CPoint centre;
    CPoint expected;
  };
  // The old size is 1200 by 1000. A shape past the right or bottom edge shifts by the full change.
  // Along a border, the first third stays, the middle third shifts by half and the last third by
  // all: widening by 600 takes x 800 to 1100 but x 801 to 1401. The upper limit of each third
  // belongs to that third.
  const Case cases[] = {
      {"right border moves with the right edge", 1800, 1000, {1300, 500}, {1900, 500}},
      {"left border stays", 1800, 1000, {-100, 500}, {-100, 500}},
      {"inside never moves", 1800, 1000, {1150, 500}, {1150, 500}},
      {"top border, middle third moves half", 1800, 1000, {500, -100}, {800, -100}},
      {"top border, last third moves all", 1800, 1000, {801, -100}, {1401, -100}},
      {"top border, third itself stays", 1800, 1000, {400, -100}, {400, -100}},
      {"top border, two-thirds line itself moves half", 1800, 1000, {800, -100}, {1100, -100}},
      {"left border, lower third follows the bottom", 1200, 1600, {-100, 900}, {-100, 1500}},
      {"left border, middle third moves half", 1200, 1600, {-100, 500}, {-100, 800}},
      {"shrinking pulls a right border shape in", 900, 1000, {1300, 500}, {1000, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCourse resized(L"Resize", L"");
    Resize(resized, 1200, 1000);
    CEditShape* shape = AddShape(resized, {c.centre.x, c.centre.y, 45, 50, kMoveAndRotate, 3});
    Resize(resized, c.newWidth, c.newHeight);
    bool above, below, left, right;
    // The course already has its new size here, so the old width and height are passed in. The
    // four flags are outputs and start uninitialised; the call has to set each of them.
    resized.RepositionShapesAfterResize(1200, 1000, false, above, below, left, right);
    EXPECT_EQ(CPoint(shape->placement.x, shape->placement.y), c.expected);
    EXPECT_EQ(shape->placement.angle.degrees, 45);
  }
}

TEST_F(CourseEditing, RepositioningReportsTheBordersThatHoldShapes) {
  At(-100, 500);
  At(500, 1100, true);
  CEditShape* unselected = At(1300, 500);
  Resize(*course, 1800, 1300);
  bool above, below, left, right;
  // With selectedOnly true, unselected shapes are neither moved nor reported, so only the shape
  // below the course sets a flag.
  course->RepositionShapesAfterResize(1200, 1000, true, above, below, left, right);
  EXPECT_FALSE(above);
  EXPECT_TRUE(below);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_EQ(unselected->placement.x, 1300);

  // The old size is passed again, so the unselected shapes, still where they were, now count
  // against the old edges and set left and right.
  course->RepositionShapesAfterResize(1200, 1000, false, above, below, left, right);
  EXPECT_TRUE(below && left && right);
  EXPECT_FALSE(above);
}

// Five shapes shrink to one: two are selected, one gives up when told before the deletion and one
// when told after it. The watcher hears both notifications, in that order.
TEST_F(CourseEditing, DeletionSweepsBeforeAndAfter) {
  CEditShape* chosen = At(300, 300, true);
  At(500, 300, true);
  CEditShape* watcher = At(700, 300);
  CEditShape* dependent = At(900, 300);
  dependent->dieOn = &CShape::OnAfterDelete;
  CEditShape* early = At(1100, 300);
  early->dieOn = &CShape::OnBeforeDelete;
  course->currentShape = chosen;

  course->DeleteSelection();
  EXPECT_EQ(course->shapes.size(), 1u);
  EXPECT_TRUE(Holds(watcher));
  // The current shape was among those deleted, so the pointer has to be cleared or it would
  // dangle.
  EXPECT_EQ(course->currentShape, nullptr);
  EXPECT_EQ(watcher->heard,
            (std::vector<ShapeNotification>{&CShape::OnBeforeDelete, &CShape::OnAfterDelete}));
}

TEST_F(CourseEditing, ShapesOutsideTheCourseAreDeletedUnlessSpared) {
  CEditShape* inside = At(600, 500, true);
  CEditShape* spared = At(-500, 500);
  At(2000, 500);
  At(600, -300, true);
  course->currentShape = spared;
  // True spares the current shape at (-500, 500) while the other two outside are deleted. The call
  // also clears the selection, even of the shape inside.
  course->RemoveShapesOutside(true);
  EXPECT_EQ(course->shapes.size(), 2u);
  EXPECT_TRUE(Holds(inside) && Holds(spared));
  EXPECT_FALSE(inside->selected || spared->selected);

  course->RemoveShapesOutside(false);
  EXPECT_EQ(course->shapes.size(), 1u);
}

// Reversal reaches unselected shapes too, and a shape that asks to go when notified is removed in
// the same call.
TEST_F(CourseEditing, ReversingTurnsEveryShapeAndSweeps) {
  CEditShape* a = At(300, 300);
  CEditShape* b = At(600, 300, true);
  b->dieOn = &CShape::OnCourseReversed;
  course->ReverseDirection();
  EXPECT_EQ(a->reversals, 1);
  EXPECT_FALSE(Holds(b));
}

TEST_F(CourseEditing, SelectingChangesBeginADiscreteEdit) {
  At(300, 300, true);
  course->MoveSelection(10, 0);
  // Selecting by category closes the pending move first, which leaves "Move" as the name of the
  // step to undo.
  course->SelectCategory(3);
  EXPECT_EQ(course->pendingEdit, kNoPendingEdit);
  EXPECT_EQ(course->undoHistory.GetUndoName(), L"Move");
}

// The dialogs layer's part, as the tests play it.
struct DialogStage {
  // What RunDialog returns: 1 accepts the dialog, 2 cancels it.
  int32_t result = 1;
  // When false, an accepted dialog puts its shape on the course at once and the tool isn't armed.
  bool needsPlacement = true;
  int32_t made = 0;
  // Dialogs made minus dialogs deleted; it has to be 0 again once the course is gone.
  int32_t alive = 0;
  // Command ids of the dialogs run, in order. A dialog that is made but not run doesn't appear.
  std::vector<int32_t> runs;
};

DialogStage& Stage() {
  static DialogStage stage;
  return stage;
}

// The course takes over the new dialog and hands it back through DeleteDialog, so the two
// functions keep the live count balanced.
CShapeDlg* MakeDialog(CShapeType&, CCourse*, int32_t commandId) {
  ++Stage().made;
  ++Stage().alive;
  return new CShapeDlg(commandId);
}

void DeleteDialog(CShapeDlg* dialog) {
  --Stage().alive;
  delete dialog;
}

int32_t RunDialog(CShapeDlg& dialog) {
  Stage().runs.push_back(dialog.commandId);
  return Stage().result;
}

bool NeedsPlacement(CShapeDlg&) { return Stage().needsPlacement; }

class CourseTools : public CourseEditing {
 protected:
  // The stage is a static shared by the tests, so it is reset before the functions that read it
  // are registered.
  void SetUp() override {
    CourseEditing::SetUp();
    Stage() = DialogStage();
    SetShapeDlgFactory(&MakeDialog);
    SetShapeDlgDeleter(&DeleteDialog);
    SetShapeDlgRunner(&RunDialog);
    SetShapeDlgPlacementQuery(&NeedsPlacement);
  }
  void TearDown() override {
    // Must come first: deleting the course releases its tool dialog through DeleteDialog, which
    // has to be registered still. Only then can the live count be 0. The functions are
    // unregistered last, so that later tests without a dialogs layer really run without one.
    CourseEditing::TearDown();
    EXPECT_EQ(Stage().alive, 0);
    SetShapeDlgFactory(nullptr);
    SetShapeDlgDeleter(nullptr);
    SetShapeDlgRunner(nullptr);
    SetShapeDlgPlacementQuery(nullptr);
  }
};

TEST_F(CourseTools, SelectingAToolMayRunItsDialogFirst) {
  struct Case {
    const char* what;
    bool editOnCreate;
    int32_t result;
    bool needsPlacement;
    bool armed;
    size_t shapes;
  };
  // A tool whose type doesn't edit on create is armed with a dialog that was made but not run.
  // Cancelling leaves neither tool nor dialog, and neither does accepting for a shape placed at
  // once.
  const Case cases[] = {
      {"no dialog on create", false, 1, true, true, 0},
      {"dialog cancelled", true, 2, true, false, 0},
      {"dialog accepted", true, 1, true, true, 0},
      {"accepted for a shape placed at once", true, 1, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A course per case, so that no tool, dialog or shape carries over. Its destructor runs at the
    // end of each round and releases the dialog.
    CCourse tooled(L"Tools", L"");
    EditType().SetEditOnCreate(c.editOnCreate);
    Stage().result = c.result;
    Stage().needsPlacement = c.needsPlacement;
    Stage().runs.clear();
    EXPECT_EQ(tooled.SelectTool(kEditCommand), c.armed);
    EXPECT_EQ(tooled.toolType, c.armed ? &EditType() : nullptr);
    EXPECT_EQ(tooled.toolDialog != nullptr, c.armed);
    EXPECT_EQ(Stage().runs.size(), c.editOnCreate ? 1u : 0u);
    EXPECT_EQ(tooled.shapes.size(), c.shapes);
    if (c.shapes > 0) {
      EXPECT_TRUE((*tooled.shapes.begin())->selected);
    }
  }
}

// The tool is disarmed but its dialog stays owned by the course, so the pointer remains valid and
// is released in TearDown.
TEST_F(CourseTools, AnUnknownCommandArmsNothingAndKeepsTheDialog) {
  ASSERT_TRUE(course->SelectTool(kEditCommand));
  CShapeDlg* dialog = course->toolDialog;
  EXPECT_FALSE(course->SelectTool(12345));
  EXPECT_EQ(course->toolType, nullptr);
  EXPECT_EQ(course->toolDialog, dialog);
}

TEST_F(CourseTools, EditingReplacesTheToolDialogOnlyForTheSameKindAndOnlyOnOK) {
  CEditShape* shape = At(300, 300, true);
  CEditShape* other = At(600, 300);
  ASSERT_TRUE(course->SelectTool(kOtherCommand));
  CShapeDlg* otherTool = course->toolDialog;

  Stage().result = 2;
  EXPECT_FALSE(course->EditSelectedShape());
  EXPECT_EQ(course->toolDialog, otherTool);
  EXPECT_TRUE(other->heard.empty());

  ASSERT_TRUE(course->SelectTool(kEditCommand));
  // A cancelled edit of the tool's own kind leaves the tool as it was.
  CShapeDlg* sameTool = course->toolDialog;
  Stage().result = 2;
  EXPECT_FALSE(course->EditSelectedShape());
  EXPECT_EQ(course->toolDialog, sameTool);

  // Accepting replaces the tool's dialog with the one used for editing, recognisable by
  // kEditShapeCommand. The notification then reaches the unselected shape as well as the edited
  // one.
  Stage().result = 1;
  EXPECT_TRUE(course->EditSelectedShape());
  ASSERT_NE(course->toolDialog, nullptr);
  EXPECT_EQ(course->toolDialog->commandId, kEditShapeCommand);
  EXPECT_EQ(other->heard, std::vector<ShapeNotification>{&CShape::OnShapeEdited});
  EXPECT_EQ(shape->heard, std::vector<ShapeNotification>{&CShape::OnShapeEdited});
}

TEST_F(CourseTools, ANewShapeIsSparedWhileOthersOutsideGo) {
  CEditShape* outside = At(3000, 500, true);
  CEditShape* inside = At(600, 500, true);
  ASSERT_TRUE(course->SelectTool(kEditCommand));
  // The new shape starts left of the course at x -800 and is kept, while the old one at x 3000 is
  // deleted and the selection cleared.
  course->StartNewShape(-800, 500);
  CShape* made = course->newShape;
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(Holds(outside));
  EXPECT_FALSE(inside->selected);
  EXPECT_EQ(course->currentShape, nullptr);

  course->DragNewShape(-700, 400);
  // The final position comes from this call, not from the last drag. The shape is then selected
  // and told that it was added, and the tool stays armed for another.
  course->FinishNewShape(-600, 300);
  EXPECT_TRUE(Holds(made));
  EXPECT_EQ(course->newShape, nullptr);
  EXPECT_TRUE(made->selected);
  EXPECT_EQ(made->placement, CPlacement(-600, 300, CAngle()));
  EXPECT_EQ(static_cast<CEditShape*>(made)->heard.back(), &CShape::OnShapesAdded);
  EXPECT_EQ(course->toolType, &EditType());
}

TEST_F(CourseEditing, WithoutTheDialogsLayerToolsAndEditsGoOn) {
  // Asks for a dialog on create although no factory is registered. The tool is armed anyway and a
  // shape can be placed, but editing it reports false for want of a dialog.
  EditType().SetEditOnCreate(true);
  EXPECT_TRUE(course->SelectTool(kEditCommand));
  EXPECT_EQ(course->toolDialog, nullptr);
  course->StartNewShape(500, 500);
  course->FinishNewShape(500, 500);
  EXPECT_EQ(course->shapes.size(), 1u);
  EXPECT_FALSE(course->EditSelectedShape());
}

}  // namespace
