#include "model/dog_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/serial.h"
#include "tests/model/path_fixture.h"
#include "tests/support/recording_graphics.h"

namespace path_test {
namespace {

int Count(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  for (const std::string& call : calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

class DogPathTest : public PathTest {
 protected:
  // A free start, three jumps across the page, a free end.
  CDogPath* ThroughThreeJumps() {
    jumps = {AddJump(3000, 3000, 90), AddJump(5000, 3000, 90), AddJump(7000, 3000, 90)};
    return AddDogPath({{CPoint(1000, 3000), nullptr},
                       {CPoint(3000, 3000), &jumps[0]->frontPortal},
                       {CPoint(5000, 3000), &jumps[1]->frontPortal},
                       {CPoint(7000, 3000), &jumps[2]->frontPortal},
                       {CPoint(9000, 3000), nullptr}});
  }
  static std::vector<std::string> Drawn(CDogPath& path) {
    CRecordingGraphics graphics;
    path.PrepareGraphics(graphics);
    path.Draw(graphics);
    return graphics.calls;
  }

  std::vector<CEditableJump*> jumps;
};

TEST_F(DogPathTest, ArrowsAndLabelsFollowTheFrequency) {
  struct CCase {
    int32_t frequency;
    int arrows;
    int labels;
  };
  // Arrowheads are filled paths of their own.
  const CCase cases[] = {{0, 1, 1}, {1, 4, 4}, {2, 1, 1}};
  CDogPath* path = ThroughThreeJumps();
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.frequency);
    path->arrowFrequency = c.frequency;
    const std::vector<std::string> calls = Drawn(*path);
    EXPECT_EQ(Count(calls, "begin 0 1"), c.arrows);
    EXPECT_EQ(Count(calls, "text "), c.labels);
  }
  path->showDistances = false;
  EXPECT_EQ(Count(Drawn(*path), "text "), 0);
  course.ShowPaths = false;
  EXPECT_TRUE(Drawn(*path).empty());
}

// A long path, more nodes than a drawing keeps on the stack: each stretch's
// label gives its length, through the gate too, at the middle of the leg
// nearest its middle step.
TEST_F(DogPathTest, LabelsOfALongPathMeasureEachStretch) {
  jumps = {AddJump(3000, 2000, 90), AddJump(7000, 5000, 0)};
  CTestGate* gate = AddGate(9000, 3000);
  std::vector<CNodeSpec> specs;
  for (int32_t i = 0; i < 8; ++i)
    specs.push_back({CPoint(600 + 300 * i, 1000 + 250 * (i % 3)), nullptr});
  specs.push_back({CPoint(3000, 2000), &jumps[0]->frontPortal});
  for (int32_t i = 0; i < 5; ++i)
    specs.push_back({CPoint(3500 + 600 * i, 2600 + 400 * (i % 2)), nullptr});
  specs.push_back({CPoint(7000, 5000), &jumps[1]->frontPortal});
  specs.push_back({CPoint(8200, 4100), nullptr});
  specs.push_back({CPoint(9000, 2600), &gate->entry});
  specs.push_back({CPoint(9000, 3400), &gate->exit});
  for (int32_t i = 0; i < 3; ++i)
    specs.push_back({CPoint(9600 + 400 * i, 4000 + 500 * i), nullptr});
  CDogPath* path = AddDogPath(specs);
  ASSERT_GT(path->GetNodes().size(), 16u);
  struct CCase {
    int32_t frequency;
    std::vector<std::string> labels;
  };
  // One stretch from end to end through the gate, or one per attached node;
  // the gate's own stretch, without a leg, keeps no label then.
  const CCase cases[] = {
      {0, {"text 140' 4178 2652 4623 2920 4178 2869 240 133 133 133 46"}},
      {1,
       {"text 33' 1798 1256 2110 1524 1798 1473 240 133 133 46",
        "text 55' 4844 2652 5156 2920 4844 2869 240 133 133 46",
        "text 27' 8517 3266 8829 3534 8517 3483 240 133 133 46",
        "text 18' 9646 4099 9958 4367 9646 4316 240 133 133 46"}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.frequency);
    path->arrowFrequency = c.frequency;
    std::vector<std::string> labels;
    for (const std::string& call : Drawn(*path))
      if (call.rfind("text ", 0) == 0) labels.push_back(call);
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(DogPathTest, NoLegThroughAnObstacle) {
  CTestGate* gate = AddGate(5000, 3000);
  CDogPath* path = AddDogPath({{CPoint(5000, 1000), nullptr},
                               {CPoint(5000, 2600), &gate->entry},
                               {CPoint(5000, 3400), &gate->exit},
                               {CPoint(5000, 5000), nullptr}});
  auto it = path->NodesBegin();
  EXPECT_TRUE(path->HasLegAfter(it));
  EXPECT_FALSE(path->HasLegAfter(std::next(it)));
  EXPECT_TRUE(path->HasLegAfter(std::next(it, 2)));
  EXPECT_FALSE(path->HasLegAfter(std::next(it, 3)));
  // Two stroked pieces: before the gate and after it; the labels measure
  // through the gate.
  const std::vector<std::string> calls = Drawn(*path);
  EXPECT_EQ(Count(calls, "begin 1 0"), 2);
  EXPECT_EQ(Count(calls, "text "), 1);
}

TEST_F(DogPathTest, FewNodesDrawWithoutLegs) {
  for (size_t count : {0u, 1u}) {
    SCOPED_TRACE(count);
    std::vector<CNodeSpec> specs(count, CNodeSpec{CPoint(100, 100), nullptr});
    CDogPath* path = AddDogPath(specs);
    const std::vector<std::string> calls = Drawn(*path);
    EXPECT_EQ(Count(calls, "text "), 0);
    EXPECT_EQ(Count(calls, "curve"), 0);
  }
}

TEST_F(DogPathTest, DraggedNodeSnapsSplitsAndMerges) {
  struct CCase {
    const char* what;
    CPoint to;
    int32_t wantIndex;
    size_t wantCount;
    bool attached;
  };
  // Nodes at (2000, 1000), (4000, 1000), (6000, 1000); node 1 is dragged.
  // The jump at (4000, 2000) is turned to be taken along the path, so its
  // opening runs down the page.
  const CCase cases[] = {
      {"onto the opening", CPoint(4100, 2100), 1, 3, true},
      {"far from both", CPoint(4000, 3500), 2, 5, false},
      {"onto the first, far from the last", CPoint(2100, 1000), 0, 3, false},
      {"a little", CPoint(4000, 1200), 1, 3, false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CEditableJump* jump = AddJump(4000, 2000, 90);
    CDogPath* path = AddDogPath({{CPoint(2000, 1000), nullptr},
                                 {CPoint(4000, 1000), nullptr},
                                 {CPoint(6000, 1000), nullptr}});
    const int32_t index = path->MoveHandle(1, c.to.x, c.to.y);
    EXPECT_EQ(index, c.wantIndex);
    EXPECT_EQ(path->GetNodes().size(), c.wantCount);
    const CDogPathNode& dragged = *std::next(path->GetNodes().begin(), index);
    EXPECT_EQ(dragged.portal != nullptr, c.attached);
    if (c.attached) {
      // The opening that faces the way the path runs, straight across from
      // where the node was let go.
      EXPECT_EQ(dragged.portal, &jump->frontPortal);
      EXPECT_EQ(CPoint(dragged.x, dragged.y), CPoint(4000, 2100));
    }
    course.EraseShape(jump);
    course.EraseShape(path);
    delete jump;
    delete path;
  }
}

// A course written and read back, with the jumps moved in between.
TEST_F(DogPathTest, LinksFindTheirPortalsAgain) {
  struct CCase {
    const char* what;
    int32_t moveBy;
    bool attached;
  };
  const CCase cases[] = {{"unmoved", 0, true}, {"moved a little", 150, true}, {"moved away", 400, false}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CEditableJump* jump = AddJump(4000, 3000, 90);
    CDogPath* path = AddDogPath({{CPoint(1000, 3000), nullptr},
                                 {CPoint(4000, 3000), &jump->backPortal},
                                 {CPoint(7000, 3000), nullptr}});
    const std::string data = Write(*path);
    jump->SetPlacement(CPlacement(4000, 3000 + c.moveBy, jump->placement.angle));
    jump->UpdateBounds();
    CInSerial in(data);
    std::unique_ptr<CShape> read(
        path->type->LoadShape(&course, path->placement, in, false));
    auto* copy = static_cast<CDogPath*>(read.get());
    // Read nodes only keep their stored places until the links resolve.
    for (const CDogPathNode& node : copy->GetNodes()) EXPECT_EQ(node.portal, nullptr);
    copy->OnShapesAdded();
    const std::vector<const CPortal*> portals = Portals(*copy);
    const bool found = std::find(portals.begin(), portals.end(), &jump->backPortal) != portals.end();
    EXPECT_EQ(found, c.attached);
    if (!c.attached) {
      // Refitted free: the run without openings keeps only its ends.
      EXPECT_EQ(copy->GetNodes().size(), 2u);
    }
    course.EraseShape(jump);
    course.EraseShape(path);
    delete jump;
    delete path;
  }
}

}  // namespace
}  // namespace path_test
