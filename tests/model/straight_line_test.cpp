/*
 * Drives a straight line through its life: created by a press and a release, edited through a
 * dialog, tied to an obstacle's opening, drawn, and stored. The fixture owns a course and installs
 * two functions that copy values between a line and the small CShapeDlg defined here, so no real
 * dialog is needed. The line's ends are relative to its placement, and CourseEnd turns them into
 * course coordinates where a test cares about the spot on the course. Drawing is checked against
 * the calls kept by a recording graphics object, which needs PrepareGraphics before Draw.
 */
#include "model/straight_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/portal.h"
#include "model/shape_type.h"
#include "tests/support/recording_graphics.h"

// Stands outside the unnamed namespace because the access functions name the global class. Only
// the functions installed in SetUp look inside it.
class CShapeDlg {
 public:
  CStraightLine::CDlgValues values{1, 0, false, 3, false};
};

namespace {

// An obstacle with two entries facing each other's mirror image, or with
// only the left one.
class CObstacle final : public CShape {
 public:
  explicit CObstacle(bool withRight) {
    // Both openings are already constructed when this body runs, so the right one can be switched
    // off here. The left one then has no partner to swap with in a flip.
    if (!withRight) EnablePortal(&right, false);
  }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(-400, -100, 400, 100));
    graphics.EndPath();
  }
  CInPortal left{this, 0, -10000};
  CInPortal right{this, 0, -10000};
};

class StraightLineTest : public testing::Test {
 protected:
  void SetUp() override {
    course.CourseWidth = 14400;
    course.CourseHeight = 12000;
    // The access object is shared by the whole program, so SetUp fills it for each test and
    // TearDown empties it, leaving no functions behind for other tests.
    auto& access = ShapeDlgValueAccess<CStraightLine::CDlgValues>();
    access.put = [](CShapeDlg& dialog, const CStraightLine::CDlgValues& values) { dialog.values = values; };
    access.take = [](CShapeDlg& dialog, CStraightLine::CDlgValues& values) { values = dialog.values; };
  }
  void TearDown() override { ShapeDlgValueAccess<CStraightLine::CDlgValues>() = {}; }

  // Owned by the course.
  CStraightLine* Place(CPoint press, CPoint release, CShapeDlg* dialog = nullptr) {
    // Repeats the steps of a mouse drag in order: the shape is made at the press, joins the
    // course, follows the pointer to the release and is then finished. A null dialog leaves the
    // line with its own default values.
    CShape* shape = FindShapeTypeById(270)->NewShape(&course, CPlacement(press.x, press.y, CAngle()), dialog);
    course.InsertShape(shape);
    shape->TrackCreate(release.x, release.y);
    shape->EndCreate();
    shape->UpdateBounds();
    // Holds as long as kind 270 creates straight lines.
    return static_cast<CStraightLine*>(shape);
  }

  CObstacle* AddObstacle(bool withRight, CPoint at) {
    auto* obstacle = new CObstacle(withRight);
    obstacle->Setup(&course, nullptr, CPlacement(at.x, at.y, CAngle()), kOrdinary);
    // Puts the openings 300 to either side of the obstacle: at (6000, 3000) the left one lies at
    // (5700, 3000) and the right one at (6300, 3000).
    obstacle->left.x = -300;
    obstacle->right.x = 300;
    obstacle->UpdateBounds();
    course.InsertShape(obstacle);
    return obstacle;
  }

  static CPoint CourseEnd(const CStraightLine& line, const CPoint& end) {
    // Rotates first and then shifts by the placement. An unrotated line at (3150, 2000) with an
    // end at (150, 0) has that end at (3300, 2000).
    return line.placement.angle.Rotate(end.x, end.y, 1) + CPoint(line.placement.x, line.placement.y);
  }

  CCourse course{L"Test", L""};
};

TEST_F(StraightLineTest, AClickWithoutADragMakesAShortHorizontalLine) {
  CStraightLine* line = Place(CPoint(3000, 2000), CPoint(3000, 2000));
  EXPECT_EQ(line->placement, CPlacement(3000, 2000, CAngle()));
  // Without a drag the line is 240 long and centred on the click, so there is still something to
  // see and grab.
  EXPECT_EQ(line->end1, CPoint(-120, 0));
  EXPECT_EQ(line->end2, CPoint(120, 0));
}

TEST_F(StraightLineTest, AHorizontalOrVerticalLineTakesTheLongerSideOfTheDrag) {
  struct CCase {
    CPoint release;
    CPoint position, end1, end2;
  };
  // The first drag goes 300 across and 200 down, so the line is 300 long, horizontal and centred
  // at x 3150. The second goes further down than across and becomes vertical, centred at y 2150.
  // In the third the release is left of the press, so end1, which stays at the press, gets the
  // positive offset.
  const CCase cases[] = {
      {{3300, 2200}, {3150, 2000}, {-150, 0}, {150, 0}},
      {{3200, 2300}, {3000, 2150}, {0, -150}, {0, 150}},
      {{2700, 1700}, {2850, 2000}, {150, 0}, {-150, 0}},  // a tie is horizontal
  };
  CShapeDlg dialog;
  dialog.values.horVert = true;
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.release.x);
    CStraightLine* line = Place(CPoint(3000, 2000), c.release, &dialog);
    EXPECT_EQ(CPoint(line->placement.x, line->placement.y), c.position);
    EXPECT_EQ(line->end1, c.end1);
    EXPECT_EQ(line->end2, c.end2);
  }
}

TEST_F(StraightLineTest, SwitchingToHorizontalOrVerticalStraightensTheLine) {
  struct CCase {
    CPoint release;
    CPoint end1, end2;
  };
  // These lines are first drawn slanted. The first drag covers 1000 by 400, so straightening keeps
  // the 1000 across as 500 to either side; the second covers 400 by 1000 and becomes vertical.
  for (const CCase& c : {CCase{{4000, 2400}, {-500, 0}, {500, 0}}, CCase{{3400, 3000}, {0, -500}, {0, 500}}}) {
    CStraightLine* line = Place(CPoint(3000, 2000), c.release);
    CShapeDlg dialog;
    // Loading first gives the dialog the line's own values, so storing it back changes nothing but
    // horVert.
    line->LoadDialog(dialog);
    dialog.values.horVert = true;
    line->StoreDialog(dialog);
    EXPECT_EQ(line->end1, c.end1);
    EXPECT_EQ(line->end2, c.end2);
    EXPECT_EQ(line->placement.angle, CAngle());
  }
}

TEST_F(StraightLineTest, AHorizontalLineTurnsBackAfterASelectionRotation) {
  CShapeDlg dialog;
  dialog.values.horVert = true;
  CStraightLine* line = Place(CPoint(3000, 2000), CPoint(4000, 2000), &dialog);
  line->selected = true;
  CPlacement turned = line->placement;
  turned.angle.Set(30);
  line->SetPlacement(turned);
  line->OnSelectionRotated();
  // The position reached by the rotation is kept and only the angle returns to zero.
  EXPECT_EQ(line->placement, CPlacement(turned.x, turned.y, CAngle()));
  EXPECT_EQ(line->end2, CPoint(500, 0));
}

TEST_F(StraightLineTest, AnAttachedEndFollowsItsObstacleOnlyWhenTheyMoveApart) {
  CObstacle* obstacle = AddObstacle(true, CPoint(6000, 3000));
  // The press falls exactly on the left opening, so end1 starts out in place before it is
  // attached.
  CStraightLine* line = Place(CPoint(5700, 3000), CPoint(5700, 5000));
  line->attached1 = &obstacle->left;

  // Both selected: they move together, nothing to follow.
  obstacle->selected = line->selected = true;
  // Moves the left opening to (5800, 3000). The line itself has not been moved, so an end still at
  // 5700 shows that the call below did nothing.
  obstacle->SetPlacement(CPlacement(6100, 3000, CAngle()));
  line->OnSelectionMoved();
  EXPECT_EQ(CourseEnd(*line, line->end1), CPoint(5700, 3000));

  // The obstacle alone: the end goes to the opening's centre.
  line->selected = false;
  line->OnSelectionMoved();
  EXPECT_EQ(CourseEnd(*line, line->end1), CPoint(5800, 3000));
  EXPECT_EQ(CourseEnd(*line, line->end2), CPoint(5700, 5000));

  // Edits and handle drags of the selected obstacle pull the end along too.
  obstacle->SetPlacement(CPlacement(6100, 3500, CAngle()));
  line->OnShapeEdited();
  EXPECT_EQ(CourseEnd(*line, line->end1), CPoint(5800, 3500));
  obstacle->SetPlacement(CPlacement(6100, 3600, CAngle()));
  line->OnHandleMoved();
  EXPECT_EQ(CourseEnd(*line, line->end1), CPoint(5800, 3600));

  // Deleting the obstacle frees the end; the line stays.
  EXPECT_FALSE(line->OnBeforeDelete());
  EXPECT_EQ(line->attached1, nullptr);
}

TEST_F(StraightLineTest, AFlippedObstacleHandsTheEndToTheMirroredOpening) {
  struct CCase {
    bool partner;
    bool keepsAttachment;
  };
  for (const CCase& c : {CCase{true, true}, CCase{false, false}}) {
    SCOPED_TRACE(c.partner);
    CObstacle* obstacle = AddObstacle(c.partner, CPoint(6000, 3000));
    CStraightLine* line = Place(CPoint(5700, 3000), CPoint(5700, 5000));
    line->attached1 = &obstacle->left;
    // With only the obstacle selected, the flip concerns the obstacle and not the line. The
    // obstacle is not really mirrored here, so its right opening is still at x 6300 when the end
    // moves there.
    course.flipSelectionOnly = true;
    obstacle->selected = true;
    line->OnFlipped();
    if (c.keepsAttachment) {
      EXPECT_EQ(line->attached1, &obstacle->right);
      EXPECT_EQ(CourseEnd(*line, line->end1), CPoint(6300, 3000));
    } else {
      // No partner: the end stays where it was and sticks to nothing.
      EXPECT_EQ(line->attached1, nullptr);
      EXPECT_EQ(CourseEnd(*line, line->end1), CPoint(5700, 3000));
    }
    // Both leave the course before they are deleted, because the course would otherwise delete
    // them again. The line goes first, as it may still point to an opening inside the obstacle.
    course.EraseShape(obstacle);
    course.EraseShape(line);
    delete line;
    delete obstacle;
  }
}

TEST_F(StraightLineTest, ArrowHeadsShortenTheLineAtTheirEnds) {
  struct CCase {
    CPoint end1, end2;
    int32_t arrowHeads;
    std::vector<std::string> calls;
  };
  // A head reaches 150 back from the tip and 86 to either side. The line stops halfway into it, at
  // 1000 - 75 = 925, so its square end does not show at the tip. One head sits at end2, two sit at
  // both ends. In the last case the line is only 80 long, so the head reaches back past its start,
  // to 40 - 150 = -110.
  const CCase cases[] = {
      {{-1000, 0}, {1000, 0}, 0, {"begin 1 0", "move -1000 0", "line 1000 0", "end"}},
      {{-1000, 0}, {1000, 0}, 1,
       {"begin 0 1", "move 1000 0", "line 850 86", "line 850 -86", "close", "end",
        "begin 1 0", "move -1000 0", "line 925 0", "end"}},
      {{-1000, 0}, {1000, 0}, 2,
       {"begin 0 1", "move 1000 0", "line 850 86", "line 850 -86", "close", "end",
        "begin 0 1", "move -1000 0", "line -850 -86", "line -850 86", "close", "end",
        "begin 1 0", "move -925 0", "line 925 0", "end"}},
      // Up to 80 long the line keeps its length and raw direction.
      {{-40, 0}, {40, 0}, 1,
       {"begin 0 1", "move 40 0", "line -110 86", "line -110 -86", "close", "end",
        "begin 1 0", "move -40 0", "line 40 0", "end"}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.arrowHeads);
    // Used without a course: at the default placement the recorded coordinates equal the ends.
    CStraightLine line;
    line.end1 = c.end1;
    line.end2 = c.end2;
    line.arrowHeads = c.arrowHeads;
    line.penStyle = 0;
    CRecordingGraphics graphics;
    line.PrepareGraphics(graphics);
    line.Draw(graphics);
    EXPECT_EQ(graphics.calls, c.calls);
  }
}

TEST_F(StraightLineTest, ThePenStyleDashesTheLine) {
  for (int32_t pen : {0, 1, 2}) {
    CStraightLine line;
    line.end1 = CPoint(-1000, 0);
    line.end2 = CPoint(1000, 0);
    line.penStyle = pen;
    CRecordingGraphics graphics;
    line.PrepareGraphics(graphics);
    line.Draw(graphics);
    size_t moves = 0;
    // Adds one for each call that begins with "move".
    for (const std::string& call : graphics.calls) moves += call.rfind("move", 0) == 0;
    // A solid line needs one move, while a dashed one moves again for each new dash.
    EXPECT_EQ(moves > 1, pen != 0) << pen;
  }
}

TEST_F(StraightLineTest, TheLengthIsWrittenAtTheMiddleInTheLinesUnit) {
  struct CCase {
    bool metric;
    int32_t unit;
    std::wstring text;
  };
  // A metric course writes metres even though the line's unit is 3, which means feet on an
  // imperial course.
  const CCase cases[] = {
      {true, 3, FormatLength(2000, kUnitMetres, false)},
      {false, 2, FormatLength(2000, kUnitFeetAndInches, true)},
      {false, 3, FormatLength(2000, kUnitFeet, true)},
      {false, 4, FormatLength(2000, kUnitYards, false)},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.unit);
    course.Metric = c.metric;
    CStraightLine* line = Place(CPoint(0, 0), CPoint(0, 0));
    line->SetPlacement(CPlacement());
    // The slant puts the ends about 2001.6 apart, yet the text must equal the one for 2000.
    line->end1 = CPoint(-1000, 40);
    line->end2 = CPoint(1000, -40);
    line->showLength = true;
    line->lengthUnit = c.unit;
    CRecordingGraphics graphics;
    line->PrepareGraphics(graphics);
    line->Draw(graphics);
    ASSERT_FALSE(graphics.calls.empty());
    // The length is written last, after the line. The space behind the expected text keeps a
    // longer number from passing as a match.
    const std::string& text = graphics.calls.back();
    EXPECT_EQ(text.rfind("text " + std::string(c.text.begin(), c.text.end()) + " ", 0), 0u) << text;
  }
}

TEST_F(StraightLineTest, StoredChoicesOutsideTheDialogsListsAreBroughtIntoThem) {
  struct CCase {
    int32_t stored;
    int32_t pen, arrows, unit;
  };
  // Pen style and arrow heads go to the nearest value from 0 to 2. A unit outside its list becomes
  // 4 instead, so 0 and 127 both read as 4 while 2 and 5 are kept.
  const CCase cases[] = {{-128, 0, 0, 4}, {0, 0, 0, 4}, {2, 2, 2, 2}, {5, 2, 2, 5}, {127, 2, 2, 4}};
  for (const CCase& c : cases) {
    CStraightLine written;
    written.end1 = CPoint(-300, 0);
    written.end2 = CPoint(300, 0);
    written.penStyle = written.arrowHeads = written.lengthUnit = c.stored;
    COutSerial out(16);
    written.Serialize(out);
    CInSerial in(out.GetData());
    CStraightLine read;
    read.Serialize(in);
    EXPECT_EQ(read.penStyle, c.pen) << c.stored;
    EXPECT_EQ(read.arrowHeads, c.arrows) << c.stored;
    EXPECT_EQ(read.lengthUnit, c.unit) << c.stored;
    // An intact end shows that correcting the choices did not disturb the reading of the other
    // fields.
    EXPECT_EQ(read.end2, written.end2);
  }
}

}  // namespace
