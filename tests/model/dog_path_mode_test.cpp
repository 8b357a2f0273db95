/*
 * Exercises the two ways a dog path gets tied to obstacle openings: Revalidate builds its nodes
 * from a sequence of obstacle numbers, and Reconnect attaches a hand-drawn line to the openings it
 * crosses. The tests put jumps on the fixture's course, run one of these calls and read the nodes
 * back, where a null portal marks a free node. The CanBuildFromNumbers table works on courses of
 * its own and fills its sequence by hand.
 */
#include "model/dog_path_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "tests/model/path_fixture.h"

namespace path_test {
namespace {

TEST(ConnectionTypeTest, KindsAndTolerances) {
  struct CCase {
    int32_t asked;
    int32_t kind;
    int32_t tolerance;
  };
  // Requests outside 0 to 2, such as 7 and -1, must fall back to kind 1 and its tolerance of 40.
  const CCase cases[] = {{0, 0, 90}, {1, 1, 40}, {2, 2, -1}, {7, 1, 40}, {-1, 1, 40}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(GetConnectionType(c.asked).GetKind(), c.kind);
    EXPECT_EQ(GetConnectionType(c.asked).GetSimplifyTolerance(), c.tolerance);
  }
}

class ConnectionModeTest : public PathTest {
 protected:
  // The label and the place in the course are settled before JoinSequence runs. A test that
  // deletes a number must take it out of both the sequence and the course first.
  CObsNum* Number(const std::wstring& label, CPoint at) {
    CShapeType* type = FindShapeTypeById(CObsNum::kTypeId);
    auto* number = static_cast<CObsNum*>(type->CreateShape());
    number->Setup(&course, type, CPlacement(at.x, at.y, CAngle()), kOrdinary);
    number->label = label;
    course.InsertShape(number);
    number->JoinSequence(true);
    return number;
  }
  void AddEndLine(CPoint at) {
    CShape* line = FindShapeTypeById(110)->NewShape(&course, CPlacement(at.x, at.y, CAngle()), nullptr);
    course.InsertShape(line);
    line->UpdateBounds();
  }
};

// A path needs a jump and two stops: two numbers, or one number plus an end line. Two numbers with
// an end line still give false when there is nothing to jump.
TEST_F(ConnectionModeTest, WhenNumbersCanMakeAPath) {
  struct CCase {
    const char* what;
    int numbers;
    bool jump;
    bool endLine;
    bool can;
  };
  const CCase cases[] = {
      {"no numbers", 0, true, true, false},    {"one number alone", 1, true, false, false},
      {"one number and a line", 1, true, true, true}, {"two numbers", 2, true, false, true},
      {"nothing to jump", 2, false, true, false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CCourse here(L"Test", L"");
    here.specList = &GetSpecList(1);
    here.CourseWidth = here.CourseHeight = 10000;
    CObsNumSequence sequence(&here, &GetObsNumStyle(1), false, kDigitLabel);
    std::vector<CObsNum*> numbers;
    for (int i = 0; i < c.numbers; ++i) {
      auto* number = new CObsNum;
      number->Setup(&here, FindShapeTypeById(CObsNum::kTypeId), CPlacement(), kOrdinary);
      number->label = std::to_wstring(i + 1);
      // The numbers go straight into the sequence and never into the course's shapes, so this test
      // has to delete them itself.
      sequence.numbers.insert(number);
      numbers.push_back(number);
    }
    if (c.jump) {
      CShape* jump = FindShapeTypeById(260)->NewShape(&here, CPlacement(2000, 2000, CAngle()), nullptr);
      here.InsertShape(jump);
      jump->UpdateBounds();
    }
    if (c.endLine) {
      CShape* line = FindShapeTypeById(110)->NewShape(&here, CPlacement(500, 500, CAngle()), nullptr);
      here.InsertShape(line);
      line->UpdateBounds();
    }
    EXPECT_EQ(CanBuildFromNumbers(&sequence), c.can);
    // The sequence lives until the end of the loop body, so it is emptied before its numbers are
    // deleted and holds no dangling pointers.
    sequence.numbers.clear();
    for (CObsNum* number : numbers) delete number;
  }
  EXPECT_FALSE(CanBuildFromNumbers(nullptr));
}

TEST_F(ConnectionModeTest, PathFollowsTheNumbering) {
  CEditableJump* a = AddJump(3000, 3000, 90);
  CEditableJump* b = AddJump(6000, 3000, 90);
  CEditableJump* c = AddJump(9000, 3000, 90);
  // Numbered against the order of the jumps on the page.
  CObsNum* one = Number(L"1", CPoint(9000, 3500));
  CObsNum* two = Number(L"2", CPoint(3000, 3500));
  Number(L"3", CPoint(6000, 3500));
  CDogPath* path = AddDogPath({}, 2);
  path->sequence = one->sequence;
  ASSERT_FALSE(path->Revalidate());
  std::vector<const CShape*> owners;
  for (const CDogPathNode& node : path->GetNodes()) {
    // Free nodes between the jumps are skipped, which leaves the attached ones in travelling
    // order.
    if (node.portal == nullptr) continue;
    owners.push_back(node.portal->owner);
    // On its opening after the fit.
    const CPoint p = node.GetAbsolute(path->placement);
    EXPECT_LE(node.portal->DistanceTo(p.x, p.y), 2);
  }
  // Number 1 stands 500 from c, number 2 from a and number 3 from b, so the path visits the jumps
  // at x = 9000, 3000 and 6000.
  EXPECT_EQ(owners, (std::vector<const CShape*>{c, a, b}));

  // Unchanged stretches keep their nodes as they were when nothing moved.
  const std::vector<CPoint> before = Points(*path);
  ASSERT_FALSE(path->Revalidate());
  EXPECT_EQ(Points(*path), before);

  // Down to one number on a course without an end line: the course drops
  // the path at the next change.
  for (CObsNum* number : {one, two}) {
    // Leaving the sequence comes first, while the number still exists, so that neither sequence
    // nor course points at it after the delete.
    number->LeaveSequence();
    course.EraseShape(number);
    delete number;
  }
  // Number 3 is left alone, too few without an end line. RemoveShapesIf asks through OnShapeEdited
  // and takes out the shapes that answer true.
  course.RemoveShapesIf(&CShape::OnShapeEdited);
  EXPECT_EQ(std::count_if(course.shapes.begin(), course.shapes.end(),
                          [](CShape* s) { return dynamic_cast<CDogPath*>(s) != nullptr; }),
            0);
}

TEST_F(ConnectionModeTest, ManualLineCapturesTheOpeningsItPasses) {
  CEditableJump* jump = AddJump(5000, 3100, 90);
  CDogPath* path = AddDogPath({{CPoint(2000, 3000), nullptr}, {CPoint(8000, 3000), nullptr}});
  path->connection->Reconnect(*path, 0);
  const std::vector<const CPortal*> portals = Portals(*path);
  // The jump's centre lies 100 off the line, near enough for the line to cross its opening. The
  // front opening is wanted because the quarter turn makes it face +x, the way this line runs.
  EXPECT_NE(std::find(portals.begin(), portals.end(), &jump->frontPortal), portals.end());

  // Back to no connection: the nodes let go and stay where they are.
  const std::vector<CPoint> before = Points(*path);
  path->connection = &GetConnectionType(0);
  path->connection->Reconnect(*path, 1);
  EXPECT_EQ(Points(*path), before);
  for (const CPortal* portal : Portals(*path)) EXPECT_EQ(portal, nullptr);
}

// Counts nodes at either opening of the owner; free nodes have a null portal and are passed over.
long NodesOn(const std::vector<const CPortal*>& portals, const CShape* owner) {
  return std::count_if(portals.begin(), portals.end(),
                       [owner](const CPortal* p) { return p != nullptr && p->owner == owner; });
}

TEST_F(ConnectionModeTest, ManualLineTurningAtAJumpTakesItOnce) {
  // Over the jump and straight back again at it: one node, at one opening.
  CEditableJump* jump = AddJump(5000, 3060, 90);
  // The line crosses x = 5000 twice, at y = 3000 and y = 3120, both 60 from the jump's centre, and
  // turns just 160 beyond it.
  CDogPath* hairpin = AddDogPath({{CPoint(2000, 3000), nullptr},
                                  {CPoint(4000, 3000), nullptr},
                                  {CPoint(5100, 3000), nullptr},
                                  {CPoint(5160, 3060), nullptr},
                                  {CPoint(5100, 3120), nullptr},
                                  {CPoint(4000, 3120), nullptr},
                                  {CPoint(2000, 3120), nullptr}});
  hairpin->connection->Reconnect(*hairpin, 0);
  EXPECT_EQ(NodesOn(Portals(*hairpin), jump), 1);
}

// Away over another jump and back: each jump is taken on the way out and
// again on the way back.
TEST_F(ConnectionModeTest, ManualLineComingBackOverAJumpTakesItAgain) {
  CEditableJump* first = AddJump(4000, 3050, 90);
  CEditableJump* second = AddJump(6000, 3050, 90);
  // Out along y = 3000 and back along y = 3100, the line crosses x = 4000 and x = 6000 once in
  // each direction, hence two nodes per jump.
  CDogPath* outAndBack = AddDogPath({{CPoint(2000, 3000), nullptr},
                                     {CPoint(3000, 3000), nullptr},
                                     {CPoint(5000, 3000), nullptr},
                                     {CPoint(7000, 3000), nullptr},
                                     {CPoint(7400, 3050), nullptr},
                                     {CPoint(7000, 3100), nullptr},
                                     {CPoint(5000, 3100), nullptr},
                                     {CPoint(3000, 3100), nullptr},
                                     {CPoint(2000, 3100), nullptr}});
  outAndBack->connection->Reconnect(*outAndBack, 0);
  const std::vector<const CPortal*> portals = Portals(*outAndBack);
  EXPECT_EQ(NodesOn(portals, first), 2);
  EXPECT_EQ(NodesOn(portals, second), 2);
}

TEST_F(ConnectionModeTest, ManualLinePassingNothingStaysFree) {
  AddJump(5000, 6000, 90);
  CDogPath* path = AddDogPath({{CPoint(2000, 3000), nullptr}, {CPoint(8000, 3000), nullptr}});
  path->connection->Reconnect(*path, 0);
  for (const CPortal* portal : Portals(*path)) EXPECT_EQ(portal, nullptr);
  // With nothing to attach to, Reconnect must leave both ends where they were drawn.
  EXPECT_EQ(Points(*path).front(), CPoint(2000, 3000));
  EXPECT_EQ(Points(*path).back(), CPoint(8000, 3000));
}

}  // namespace
}  // namespace path_test
