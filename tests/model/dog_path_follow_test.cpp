// Dog paths following the course's edits: moves, turns, flips, deletions and
// reversals, on courses with real jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/dog_path.h"
#include "tests/model/path_fixture.h"

namespace path_test {
namespace {

// Two jumps in a line with a path attached to both, and a second path attached to nothing, so that
// a test can tell what an edit does to a path with obstacles from what it does to one without. The
// pointers name the shapes of the latest Build.
class DogPathFollowTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    Build();
  }
  // Two jumps with a path through them, and a free path below.
  void Build() {
    a = AddJump(3000, 3000, 90);
    b = AddJump(6000, 3000, 90);
    attached = AddDogPath({{CPoint(1000, 3000), nullptr},
                           {CPoint(3000, 3000), &a->frontPortal},
                           {CPoint(6000, 3000), &b->frontPortal},
                           {CPoint(8000, 3000), nullptr}});
    free = AddDogPath({{CPoint(1000, 6000), nullptr}, {CPoint(8000, 6500), nullptr}});
  }
  // Adds to the selection by setting the flags; whatever was selected before stays so.
  static void Select(std::initializer_list<CShape*> shapes) {
    for (CShape* shape : shapes) shape->selected = true;
  }
  // Compares the axes separately, so a point may be off by the whole tolerance in both.
  static bool Near(CPoint p, CPoint q, int32_t tolerance) {
    return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance;
  }
  // Every attached node sits on its opening.
  static void ExpectOnOpenings(const CDogPath& path) {
    // Free nodes are skipped, so a path that has lost all its openings passes too; tests that care
    // look at the portals as well. Nodes are turned into course points by the path's placement
    // before the distance is taken, with 2 units allowed for rounding.
    for (const CDogPathNode& node : path.GetNodes()) {
      if (node.portal == nullptr) continue;
      const CPoint p = node.GetAbsolute(path.placement);
      EXPECT_LE(node.portal->DistanceTo(p.x, p.y), 2);
    }
  }

  CEditableJump* a = nullptr;
  CEditableJump* b = nullptr;
  CDogPath* attached = nullptr;
  CDogPath* free = nullptr;
};

TEST_F(DogPathFollowTest, MovesFollowWhatIsSelected) {
  struct CCase {
    const char* what;
    bool selectA;
    bool selectPaths;
    // Whether each path moved as a whole.
    bool attachedMoves;
    bool freeMoves;
  };
  // A selected path does not move while it hangs on jumps that stay: in the second case only the
  // free path goes. In the first the jump moves, and the path is refitted rather than shifted.
  const CCase cases[] = {
      {"one jump", true, false, false, false},
      {"the paths alone", false, true, false, true},
      {"nothing but the paths' obstacles", false, false, false, false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives the case fresh shapes at the starting places; those of earlier cases stay in the
    // course.
    Build();
    const std::vector<CPoint> attachedBefore = Points(*attached);
    const std::vector<CPoint> freeBefore = Points(*free);
    if (c.selectA) Select({a});
    if (c.selectPaths) Select({attached, free});
    course.MoveSelection(0, 500);
    std::vector<CPoint> freeMoved = freeBefore;
    for (CPoint& p : freeMoved) p.y += 500;
    EXPECT_EQ(Points(*free), c.freeMoves ? freeMoved : freeBefore);
    if (c.selectA) {
      // Refitted through the moved jump: the node is on its new opening.
      EXPECT_NE(Points(*attached), attachedBefore);
      ExpectOnOpenings(*attached);
      // Being on the openings says nothing of a node that has let go, so the moved jump's opening
      // must also still be among the portals.
      const std::vector<const CPortal*> portals = Portals(*attached);
      EXPECT_NE(std::find(portals.begin(), portals.end(), &a->frontPortal), portals.end());
    } else {
      EXPECT_EQ(Points(*attached), attachedBefore);
    }
    // The shapes stay in the course, and any left selected would move with the next case.
    for (CShape* shape : course.shapes) shape->selected = false;
  }
}

TEST_F(DogPathFollowTest, WholeSelectionTurnsWithThePath) {
  Select({a, b, attached, free});
  const std::vector<CPoint> before = Points(*attached);
  course.RotateSelection(CAngle(0, 1));  // 90 degrees
  const std::vector<CPoint> after = Points(*attached);
  ASSERT_EQ(after.size(), before.size());
  // Read from the course after the turn. With y growing down the page, a point 1000 to the left of
  // the centre ends 1000 above it.
  const CPoint centre = course.rotationCentre;
  for (size_t i = 0; i < before.size(); ++i) {
    // Turned clockwise about the centre of the selection.
    const CPoint want(centre.x - (before[i].y - centre.y), centre.y + (before[i].x - centre.x));
    EXPECT_TRUE(Near(after[i], want, 2)) << i;
  }
  ExpectOnOpenings(*attached);
}

TEST_F(DogPathFollowTest, FlipOfTheCourseMirrorsThePath) {
  const std::vector<CPoint> before = Points(*attached);
  course.SelectAll();
  // True mirrors from left to right: x becomes the course width less x, and y stays.
  course.Flip(true);
  const std::vector<CPoint> after = Points(*attached);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(Near(after[i], CPoint(course.CourseWidth - before[i].x, before[i].y), 2)) << i;
  ExpectOnOpenings(*attached);
}

TEST_F(DogPathFollowTest, FlipOfOneJumpRefitsThroughItsMirroredOpening) {
  Select({a});
  course.Flip(true);
  // The run holds the flipped jump and the kept one: refitted through both.
  const std::vector<const CPortal*> portals = Portals(*attached);
  // Matched by owner, so either opening of the mirrored jump will do, but the path has to hold
  // exactly one of them.
  EXPECT_EQ(std::count_if(portals.begin(), portals.end(),
                          [this](const CPortal* p) { return p != nullptr && p->owner == a; }),
            1);
  EXPECT_NE(std::find(portals.begin(), portals.end(), &b->frontPortal), portals.end());
  ExpectOnOpenings(*attached);
  // The free path stays put.
  EXPECT_EQ(Points(*free), (std::vector<CPoint>{CPoint(1000, 6000), CPoint(8000, 6500)}));
}

TEST_F(DogPathFollowTest, DeletedObstacleLetsThePathGo) {
  Select({a});
  course.DeleteSelection();
  const std::vector<const CPortal*> portals = Portals(*attached);
  // All nodes but one are free, the one left being on the remaining jump. The total is not pinned,
  // only that single attachment.
  EXPECT_EQ(std::count(portals.begin(), portals.end(), nullptr) + 1,
            static_cast<long>(portals.size()));
  ExpectOnOpenings(*attached);
  // With the other jump gone too, only the ends are left: one curve.
  b->selected = true;
  course.DeleteSelection();
  EXPECT_EQ(attached->GetNodes().size(), 2u);
  EXPECT_EQ(Portals(*attached), (std::vector<const CPortal*>{nullptr, nullptr}));
}

TEST_F(DogPathFollowTest, ReversalTakesTheJumpsOtherWay) {
  course.ReverseDirection();
  const std::vector<const CPortal*> portals = Portals(*attached);
  // The run turns round and each jump is taken through its other opening, so the old end at (8000,
  // 3000) becomes the start.
  EXPECT_EQ(portals, (std::vector<const CPortal*>{nullptr, &b->backPortal, &a->backPortal, nullptr}));
  EXPECT_EQ(Points(*attached).front(), CPoint(8000, 3000));
}

// A spread jump has one opening, at its origin, which is its own mirror: the
// reversed path keeps it, and keeps following the jump afterwards.
TEST_F(DogPathFollowTest, ReversalKeepsEveryKindOfJumpAttached) {
  CEditableJump* spread = AddJump(3000, 5000, 90, 20);
  CEditableJump* single = AddJump(6000, 5000, 90, 260);
  CEditableJump* oneWay = AddJump(9000, 5000, 90, 330);
  CDogPath* path = AddDogPath({{CPoint(1000, 5000), nullptr},
                               {CPoint(3000, 5000), &spread->frontPortal},
                               {CPoint(6000, 5000), &single->frontPortal},
                               {CPoint(9000, 5000), &oneWay->frontPortal},
                               {CPoint(11000, 5000), nullptr}});
  course.ReverseDirection();
  const std::vector<const CPortal*> portals = Portals(*path);
  ASSERT_EQ(portals.size(), 5u);
  // The run is now read from its far end, so the jump that was last comes first. The single jump
  // changes from front to back, while the one-way jump and the spread keep their front opening.
  EXPECT_EQ(portals[1], &oneWay->frontPortal);
  EXPECT_EQ(portals[2], &single->backPortal);
  EXPECT_EQ(portals[3], &spread->frontPortal);
  ExpectOnOpenings(*path);

  // Each attached node still follows its jump.
  for (CEditableJump* jump : {spread, single, oneWay}) {
    // Clears the selection first, so that each move tests one jump's own tie to the path.
    for (CShape* shape : course.shapes) shape->selected = false;
    jump->selected = true;
    course.MoveSelection(0, 400);
    ExpectOnOpenings(*path);
    const std::vector<const CPortal*> after = Portals(*path);
    EXPECT_NE(std::find_if(after.begin(), after.end(),
                           [jump](const CPortal* p) { return p != nullptr && p->owner == jump; }),
              after.end());
  }
}

}  // namespace
}  // namespace path_test

namespace path_test {
namespace {

TEST_F(PathTest, AReadPathFindsItsOpeningsWithin180OfTheStoredPoints) {
  // The limit itself still counts: 180 attaches and 181 does not. The jump is not turned, so its
  // opening lies across the page and a move down the page is the full distance from the stored
  // point.
  const struct {
    int32_t moved;
    bool attached;
  } cases[] = {{0, true}, {170, true}, {180, true}, {181, false}, {400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    CCourse source(L"Source", L"");
    source.CourseWidth = 12000;
    source.CourseHeight = 8000;
    CShape* jump =
        FindShapeTypeById(260)->NewShape(&source, CPlacement(5000, 4000, CAngle()), nullptr);
    source.InsertShape(jump);
    jump->UpdateBounds();
    CPortal* front = &static_cast<CEditableJump*>(jump)->frontPortal;
    auto* path = static_cast<CDogPath*>(
        FindShapeTypeById(CDogPath::kTypeId)->NewShape(&source, CPlacement(), nullptr));
    path->stroke.clear();
    path->connection = &GetConnectionType(1);
    for (const CDogPathNode& node : {CDogPathNode(CPoint(2000, 2000), nullptr),
                                     CDogPathNode(front->GetPosition(), front),
                                     CDogPathNode(CPoint(8000, 2000), nullptr)})
      path->InsertNode(path->NodesEnd(), node);
    source.InsertShape(path);
    path->Revalidate();
    // The jump alone moves, so the stored point stays where its opening was.
    jump->placement.y += c.moved;
    jump->UpdateBounds();

    CCourse course(L"Read", L"");
    // Pointers cannot pass through the bytes, so the read course has to find the opening again
    // from the stored point and the jump's new place.
    ASSERT_TRUE(course.Deserialize(source.Serialize(false), false));
    const CDogPath* read = nullptr;
    for (CShape* shape : course.shapes)
      if (auto* p = dynamic_cast<CDogPath*>(shape)) read = p;
    ASSERT_NE(read, nullptr);
    // A portal owned by the path itself does not count as an attachment, hence the check of the
    // owner.
    bool attached = false;
    for (const CDogPathNode& node : read->GetNodes())
      attached = attached || (node.portal != nullptr && node.portal->owner != read);
    EXPECT_EQ(attached, c.attached);
  }
}

// A leg shorter than two sampling steps is still sampled at its middle, so
// the refitted path keeps a point there.
TEST_F(PathTest, AShortLegKeepsItsMiddlePoint) {
  // In the first case both crossings slide 14 toward each other, from y 3000 to 3014 and from 3050
  // to 3036, and the middle point is halfway at (5050, 3025). With the second jump at 60 degrees
  // the leg bends, and its middle no longer lies on the straight line between the ends.
  const struct {
    CPoint second;
    int32_t degrees;
    std::vector<CPoint> points;
  } cases[] = {
      {{5100, 3050}, 90, {{5000, 3014}, {5050, 3025}, {5100, 3036}}},
      {{5100, 3050}, 60, {{5000, 3020}, {5041, 3026}, {5081, 3018}}},
      {{5150, 3075}, 90, {{5000, 3020}, {5075, 3037}, {5150, 3055}}},
  };
  for (const auto& c : cases) {
    CEditableJump* a = AddJump(5000, 3000, 90);
    CEditableJump* b = AddJump(c.second.x, c.second.y, c.degrees);
    CDogPath* path = AddDogPath({{CPoint(), &a->frontPortal}, {CPoint(), &b->frontPortal}});
    // Flags the attached nodes as changed, so that Revalidate refits the leg between them.
    path->FlagAllAttached();
    path->Revalidate();
    EXPECT_EQ(Points(*path), c.points);
    // The path goes first because its nodes point to openings that are part of the jumps.
    for (CShape* shape : {static_cast<CShape*>(path), static_cast<CShape*>(a), static_cast<CShape*>(b)}) {
      course.EraseShape(shape);
      delete shape;
    }
  }
}

}  // namespace
}  // namespace path_test
