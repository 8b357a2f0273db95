// Dragging one obstacle of a course that holds a dog path: only the dragged
// obstacle is selected and moved, and the path follows it at its opening.
#include "app/course_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/settings.h"
#include "model/dog_path.h"
#include "model/portal.h"
#include "tests/app/course_window_fixture.h"

using namespace course_window_test;

namespace {

constexpr int32_t kJumpTool = 2476;
constexpr int32_t kTyreTool = 2510;
constexpr int32_t kDogPathTool = 2458;
constexpr int32_t kMeasuringLineTool = 2500;

// Where a node of the path lies on the course, and whose opening holds it.
struct CNodeAt {
  CPoint at;
  const CShape* owner;
};

class CourseWindowDragTest : public CourseWindowTest {
 protected:
  // Three jumps down the middle crossed by a path drawn from top to bottom,
  // a tyre beside them, then a measuring line drawn last (and left selected).
  void SetUp() override {
    CourseWindowTest::SetUp();
    // The line is drawn without its dialog, like the fixture's kinds.
    SetSettingInt(L"270EditOnCreate", 0);
    Open();
    for (int i = 0; i < 3; ++i) jumps_.push_back(Place(kJumpTool, CPoint(6000, 2400 + 2400 * i)));
    tyre_ = Place(kTyreTool, CPoint(10000, 4800));
    Arm(kDogPathTool);
    Stroke({CPoint(6000, 600), CPoint(6000, 2400), CPoint(6000, 4800), CPoint(6000, 7200), CPoint(6000, 9000)});
    Arm(kMeasuringLineTool);
    Drag(CPoint(9000, 9000), CPoint(12000, 9000));
  }

  CDogPath& Path() { return *static_cast<CDogPath*>(OfType(CDogPath::kTypeId).at(0)); }
  std::vector<CNodeAt> Nodes() {
    CDogPath& path = Path();
    // Drawn as it is shown: any refit the drag left pending happens first.
    path.RefitChangedRuns();
    std::vector<CNodeAt> nodes;
    for (const CDogPathNode& node : path.GetNodes())
      nodes.push_back({node.GetAbsolute(path.placement), node.portal ? node.portal->owner : nullptr});
    return nodes;
  }
  std::vector<const CShape*> Selected() {
    std::vector<const CShape*> selected;
    for (CShape* shape : Course().shapes)
      if (shape->selected) selected.push_back(shape);
    return selected;
  }

  std::vector<CShape*> jumps_;
  CShape* tyre_ = nullptr;
};

TEST_F(CourseWindowDragTest, AnUnselectedObstacleDraggedAwayFromThePathMovesAlone) {
  const std::vector<CNodeAt> before = Nodes();
  for (CShape* jump : jumps_) {
    const bool attached = std::any_of(before.begin(), before.end(), [&](const CNodeAt& n) { return n.owner == jump; });
    EXPECT_TRUE(attached);
  }
  const CPoint from(tyre_->placement.x, tyre_->placement.y);
  Drag(from, from + CPoint(0, 1200));
  const CPoint moved = Predicted(from + CPoint(0, 1200)) - Predicted(from);
  EXPECT_EQ(CPoint(tyre_->placement.x, tyre_->placement.y), from + moved);
  EXPECT_EQ(Selected(), std::vector<const CShape*>{tyre_});
  const std::vector<CNodeAt> after = Nodes();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].at, before[i].at) << "node " << i;
    EXPECT_EQ(after[i].owner, before[i].owner) << "node " << i;
  }
}

TEST_F(CourseWindowDragTest, ThePathFollowsAJumpItPassesAndKeepsItsOtherOpenings) {
  CShape* middle = jumps_[1];
  // Beside the path, which lies on top of the jump's middle.
  const CPoint from(middle->placement.x + 200, middle->placement.y);
  Drag(from, from + CPoint(-1200, 0));
  EXPECT_EQ(Selected(), std::vector<const CShape*>{middle});
  const int32_t shift = middle->placement.x - 6000;
  EXPECT_LT(shift, -1000);
  int32_t atMiddle = 0;
  for (const CNodeAt& node : Nodes()) {
    if (node.owner == nullptr) continue;
    // Every attached node lies in its obstacle's opening: the moved jump's
    // node went with it, the others stayed where their jumps stand.
    const CPortal* opening = nullptr;
    for (const CDogPathNode& n : Path().GetNodes())
      if (n.portal && n.portal->owner == node.owner) opening = n.portal;
    ASSERT_NE(opening, nullptr);
    EXPECT_LE(opening->DistanceTo(node.at.x, node.at.y), 2);
    if (node.owner == middle) {
      ++atMiddle;
      EXPECT_NEAR(node.at.x, 6000 + shift, 240);
    } else {
      EXPECT_NEAR(node.at.x, 6000, 240);
    }
  }
  EXPECT_EQ(atMiddle, 1);
}

}  // namespace
