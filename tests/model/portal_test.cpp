#include "model/portal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/shape.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The smallest owner: one portal of each kind, all leaving the origin
// towards +y until a test moves them.
class CPortalTestShape final : public CShape {
 public:
  CPortalTestShape()
      : entry(this, 0, 10000),
        exit(this, 0, 10000),
        jump(this, 0, 10000),
        start(this, 0, 10000, true),
        finish(this, 0, 10000, false) {}

  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 1; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics&) override {}

  CInPortal entry;
  COutPortal exit;
  CJumpPortal jump;
  CEndLinePortal start;
  CEndLinePortal finish;
};

TEST(HuberPenaltyTest, MatchesTheFormulaOnBothSidesOfTheThreshold) {
  struct Case {
    int32_t value, threshold, scale, deadZone, expected;
  };
  const Case cases[] = {
      {0, 50, 10, 0, 0},
      {30, 50, 10, 30, 0},     // inside the dead zone
      {-30, 50, 10, 30, 0},
      {30, 50, 10, 0, 45},     // 900 / 20
      {-30, 50, 10, 0, 45},
      {50, 50, 10, 0, 125},    // both formulas agree at the threshold
      {51, 50, 10, 0, 130},    // linear: 52 * 50 / 20
      {100, 50, 10, 0, 375},   // (200 - 50) * 50 / 20
      {30, 50, 10, 20, 5},     // 10 * 10 / 20
      {30, 50, 0, 0, 450},     // scale clamped to 1
      {30, 50, -7, 0, 450},
      {kMin, kMax, 1, 0, kMax},  // saturates instead of wrapping
      {kMax, 1, 1, kMin, kMax - 1},  // a capped at 2^31 - 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HuberPenalty(c.value, c.threshold, c.scale, c.deadZone), c.expected)
        << c.value << " " << c.threshold << " " << c.scale << " " << c.deadZone;
  }
}

TEST(PortalTest, KindAndFreedomFollowTheOpeningWidth) {
  CPortalTestShape shape;
  struct Case {
    CPortal* portal;
    int32_t halfWidth, kind, freedom;
  };
  const Case cases[] = {
      {&shape.entry, 0, 1, 0},     {&shape.entry, -5, 1, 0},   {&shape.entry, 1, 1, 1},
      {&shape.exit, 0, 2, 0},      {&shape.exit, 100, 2, 1},   {&shape.jump, 0, 4, 0},
      {&shape.jump, -1, 4, 0},     {&shape.jump, 10, 4, 2},    {&shape.start, 160, 8, 0},
      {&shape.start, 161, 8, 2},   {&shape.finish, 0, 16, 0},  {&shape.finish, 500, 16, 2},
  };
  for (const Case& c : cases) {
    c.portal->halfWidth = c.halfWidth;
    EXPECT_EQ(c.portal->GetKind(), c.kind);
    EXPECT_EQ(c.portal->GetFreedom(), c.freedom) << c.kind << " " << c.halfWidth;
  }
  EXPECT_EQ(kEntryOrJumpPortals, 5);
  EXPECT_EQ(kAnyPortal, kEntryPortal | kExitPortal | kJumpPortal | kStartPortal | kFinishPortal);
}

TEST(PortalTest, ConstructionEntersEveryPortalInMemberOrder) {
  CPortalTestShape shape;
  const CPortal* expected[] = {&shape.entry, &shape.exit, &shape.jump, &shape.start,
                               &shape.finish};
  ASSERT_EQ(shape.portals.size(), 5u);
  size_t i = 0;
  for (const CPortal* p : shape.portals) EXPECT_EQ(p, expected[i++]);
  EXPECT_EQ(shape.entry.owner, &shape);
  EXPECT_EQ(shape.jump.depth, 60);
}

// More openings than most shapes have, enabled and disabled out of order:
// the set keeps them in member order throughout, past its inline room.
class CManyPortalShape final : public CShape {
 public:
  CManyPortalShape() {
    for (auto& p : jumps) p = std::make_unique<CJumpPortal>(this, 0, 100);
  }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 1; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics&) override {}
  std::unique_ptr<CJumpPortal> jumps[20];
};

TEST(PortalTest, PortalSetKeepsAddressOrderPastItsInlineRoom) {
  CManyPortalShape shape;
  std::vector<CPortal*> all;
  for (auto& p : shape.jumps) all.push_back(p.get());
  std::sort(all.begin(), all.end(), std::less<CPortal*>());
  ASSERT_EQ(shape.portals.size(), all.size());
  // Away and back in a scrambled order, with doubles and strangers.
  const int order[] = {7, 0, 19, 3, 12, 3, 15, 1, 8, 9, 18, 2, 11, 4, 17, 5, 10, 16, 6, 13, 14, 0};
  for (CPortal* p : all) shape.EnablePortal(p, false);
  EXPECT_TRUE(shape.portals.empty());
  std::vector<CPortal*> expected;
  for (int i : order) {
    shape.EnablePortal(all[size_t(i)], true);
    if (std::find(expected.begin(), expected.end(), all[size_t(i)]) == expected.end())
      expected.push_back(all[size_t(i)]);
    std::sort(expected.begin(), expected.end(), std::less<CPortal*>());
    ASSERT_EQ(std::vector<CPortal*>(shape.portals.begin(), shape.portals.end()), expected) << i;
  }
  for (int i : {19, 0, 5, 5, 11}) {
    shape.EnablePortal(all[size_t(i)], false);
    expected.erase(std::remove(expected.begin(), expected.end(), all[size_t(i)]), expected.end());
    ASSERT_EQ(std::vector<CPortal*>(shape.portals.begin(), shape.portals.end()), expected) << i;
  }
  EXPECT_EQ(shape.portals.count(all[0]), 0u);
  EXPECT_EQ(shape.portals.count(all[1]), 1u);
  EXPECT_EQ(*shape.portals.find(all[12]), all[12]);
  EXPECT_EQ(shape.portals.find(all[19]), shape.portals.end());
}

// Owner at (1000, 500) turned 90 degrees; the portal sits at local (100, 0)
// and travels along local +y, which is course -x. The opening therefore runs
// along course y from (1000, 400) to (1000, 800) and its local x points to
// course -y.
class TurnedPortalTest : public ::testing::Test {
 protected:
  TurnedPortalTest() {
    CPlacement placement(1000, 500, CAngle());
    placement.angle.Set(90);
    shape.placement = placement;
    shape.entry.x = 100;
    shape.entry.halfWidth = 200;
  }
  CPortalTestShape shape;
  const CPortal& portal = shape.entry;
};

TEST_F(TurnedPortalTest, FrameAndPosition) {
  EXPECT_EQ(portal.GetPosition(), CPoint(1000, 600));
  CVectorFrame frame;
  EXPECT_EQ(portal.GetFrame(frame), 10000);
  EXPECT_EQ(CPoint(frame.dirX, frame.dirY), CPoint(10000, 0));
  EXPECT_EQ(portal.ToLocal(1300, 650), CPoint(-50, 300));
  EXPECT_EQ(portal.ToWorld(-50, 300), CPoint(1300, 650));
}

TEST_F(TurnedPortalTest, DistanceAlongMeasuresAgainstTheTravelDirection) {
  struct Case {
    int32_t vx, vy, expected;
  };
  const Case cases[] = {{-70, 0, 70}, {70, 5, -70}, {0, 30, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(portal.DistanceAlong(c.vx, c.vy), c.expected) << c.vx << "," << c.vy;
  }
}

TEST_F(TurnedPortalTest, NearestOpeningPointClampsToTheOpening) {
  struct Case {
    CPoint point, nearest;
    int32_t distance;
  };
  const Case cases[] = {
      {{1300, 650}, {1000, 650}, 300},
      {{1000, 0}, {1000, 400}, 400},     // far to the side: the end of the opening
      {{700, 1100}, {1000, 800}, 424},
      {{1000, 600}, {1000, 600}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(portal.NearestOpeningPoint(c.point.x, c.point.y), c.nearest) << c.point.x;
    EXPECT_EQ(portal.DistanceTo(c.point.x, c.point.y), c.distance) << c.point.x;
  }
}

TEST_F(TurnedPortalTest, CrossingPointFollowsLinesNearTheTravelDirection) {
  struct Case {
    CPoint point, direction, crossing;
  };
  const Case cases[] = {
      {{1300, 650}, {-10000, 1000}, {1000, 680}},   // along the line to x = 1000
      {{1300, 650}, {-10000, -1500}, {1000, 605}},
      {{1300, 900}, {-10000, 1900}, {1000, 800}},   // crosses beyond the end: clamped
      {{1300, 650}, {0, 100}, {1000, 650}},         // parallel to the opening: projection
      {{1300, 650}, {-100, 100}, {1000, 650}},      // 45 degrees is too steep
      {{1300, 650}, {0, 0}, {1000, 650}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(portal.CrossingPoint(c.point.x, c.point.y, c.direction.x, c.direction.y),
              c.crossing)
        << c.direction.x << "," << c.direction.y;
  }
}

TEST(PortalTest, PointOpeningAndNegativeWidthGiveThePosition) {
  CPortalTestShape shape;
  shape.exit.x = 30;
  shape.exit.y = -40;
  for (int32_t w : {0, -100}) {
    shape.exit.halfWidth = w;
    EXPECT_EQ(shape.exit.NearestOpeningPoint(500, 20), CPoint(30, -40));
    EXPECT_EQ(shape.exit.CrossingPoint(500, 20, 1, 10000), CPoint(30, -40));
  }
}

// One row per portal kind and situation: the node's parameters and jump
// height in, the place P, the straight half E and the handle reach F out.
struct LayoutCase {
  const char* name;
  int32_t kind;  // which member of the test shape
  int32_t halfWidth;
  int32_t param0, param1, jumpHeight;
  CPoint p, e, f;
  int32_t penalty;
};

CPortal& PortalOfKind(CPortalTestShape& shape, int32_t kind) {
  switch (kind) {
    case kEntryPortal: return shape.entry;
    case kExitPortal: return shape.exit;
    case kJumpPortal: return shape.jump;
    case kStartPortal: return shape.start;
    default: return shape.finish;
  }
}

void CheckLayout(CPortalTestShape& shape, const LayoutCase& c) {
  CPortal& portal = PortalOfKind(shape, c.kind);
  portal.halfWidth = c.halfWidth;
  CFitNode node;
  node[0] = c.param0;
  node[1] = c.param1;
  node[2] = c.jumpHeight;
  portal.LayoutFitNode(node);
  const CPoint expected[5] = {c.p - c.f, c.p - c.e, c.p, c.p + c.e, c.p + c.f};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(node.PointAt(CFitNode::kBeforeHandle + 2 * i), expected[i]) << c.name << " point " << i;
  }
  EXPECT_EQ(node[CFitNode::kPenalty], c.penalty) << c.name;
  // The inputs stay as the fitter wrote them.
  EXPECT_EQ(node[0], c.param0) << c.name;
  EXPECT_EQ(node[1], c.param1) << c.name;
  EXPECT_EQ(node[2], c.jumpHeight) << c.name;
}

TEST(LayoutFitNodeTest, EachPortalKindAtTheOrigin) {
  // Every portal at (0, 0) travelling +y. Height 240: h = 672, extra = 384.
  const LayoutCase cases[] = {
      {"point jump", kJumpPortal, 0, 0, 0, 240, {0, 0}, {0, 384}, {0, 1056}, 0},
      {"point entry", kEntryPortal, 0, 0, 0, 240, {0, 0}, {0, 0}, {0, 672}, 0},
      {"point exit", kExitPortal, 0, 7, 9, 240, {0, 0}, {0, 0}, {0, 672}, 0},
      // Scale 20000 / 872 = 22, penalty 2500 / 44; the vector (-50, -100)
      // becomes (50, 100) on the course, steering back to the centre.
      {"wide entry", kEntryPortal, 100, 50, 0, 240, {-50, 0}, {0, 0}, {300, 600}, 56},
      {"wide exit", kExitPortal, 100, 50, 0, 240, {-50, 0}, {0, 0}, {-300, 600}, 56},
      // Penalty 400 / 50 for the offset; slant 24000 / 1056 = 22 at scale
      // 6000 / 2112 = 2 adds 484 / 4.
      {"wide jump", kJumpPortal, 100, 20, 400, 240, {-20, 0}, {-136, 359}, {-374, 987}, 129},
      {"narrow start line", kStartPortal, 160, 50, 50, 240, {0, 0}, {0, 0}, {0, 672}, 0},
      // Tilt 100 at threshold 672, scale 336: 10000 / 672 = 14; offset 300
      // is 60 beyond the dead zone of 240: 3600 / 160 = 22.
      {"wide finish line", kFinishPortal, 400, 300, 100, 240, {-300, 0}, {0, 0}, {-98, 665}, 36},
  };
  for (const LayoutCase& c : cases) {
    CPortalTestShape shape;
    CheckLayout(shape, c);
  }
}

TEST(LayoutFitNodeTest, JumpHeightFromAFileIsClampedBeforeAnyDivision) {
  // Below 60 counts as 60 (h = 168, extra = 96), above 320 as 320 (h = 896,
  // extra = 512). Unclamped, 0 gives a zero-length jump approach and -80
  // makes the entry scale's divisor h + 2w zero for w = 112.
  const LayoutCase cases[] = {
      {"zero, point jump", kJumpPortal, 0, 0, 0, 0, {0, 0}, {0, 96}, {0, 264}, 0},
      {"zero, wide jump", kJumpPortal, 100, 0, 0, 0, {0, 0}, {0, 96}, {0, 264}, 0},
      {"negative, wide jump", kJumpPortal, 100, 0, 0, -500, {0, 0}, {0, 96}, {0, 264}, 0},
      {"most negative, jump", kJumpPortal, 100, 0, 0, kMin, {0, 0}, {0, 96}, {0, 264}, 0},
      {"too high, jump", kJumpPortal, 0, 0, 0, 9999, {0, 0}, {0, 512}, {0, 1408}, 0},
      // Scale 2·112·112 / 392 = 64: 2500 / 128.
      {"negative, wide entry", kEntryPortal, 112, 50, 0, -80, {-50, 0}, {0, 0}, {68, 152}, 19},
      {"zero, point exit", kExitPortal, 0, 0, 0, 0, {0, 0}, {0, 0}, {0, 168}, 0},
      {"zero, wide start", kStartPortal, 400, 0, 0, 0, {0, 0}, {0, 0}, {0, 168}, 0},
  };
  for (const LayoutCase& c : cases) {
    CPortalTestShape shape;
    CheckLayout(shape, c);
  }
}

TEST_F(TurnedPortalTest, LayoutFollowsTheOwnersPlacement) {
  // A point entry at (1000, 600) travelling course -x.
  shape.entry.halfWidth = 0;
  CFitNode node;
  node[2] = 240;
  portal.LayoutFitNode(node);
  const CPoint expected[5] = {{1672, 600}, {1000, 600}, {1000, 600}, {1000, 600}, {328, 600}};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(node.PointAt(3 + 2 * i), expected[i]) << i;
}

TEST(EvaluateFitTest, ANonPositiveApproachNeverDividesByZero) {
  CPortalTestShape shape;
  shape.entry.halfWidth = 100;
  shape.jump.halfWidth = 100;
  CFitNode node;
  node[0] = 50;
  node[1] = 400;
  node[2] = 240;  // extra 384
  struct Case {
    CPortal* portal;
    int32_t height;
    CPoint vector;
    int32_t penalty;
  };
  const Case cases[] = {
      // h + 2w = 0: the flattest scale, 2500 / 2.
      {&shape.entry, -200, {-50, -100}, 1250},
      // extra + h = 0: the tilt costs nothing, the offset 2500 / 50.
      {&shape.jump, -384, {400, 0}, 50},
      {&shape.jump, -1000, {400, 616}, 50},
  };
  for (const Case& c : cases) {
    int32_t offset = 0;
    CPoint vector(0, -10000);
    int32_t extra = 0;
    int32_t penalty = 0;
    c.portal->EvaluateFit(node, c.height, offset, vector, extra, penalty);
    EXPECT_EQ(offset, 50);
    EXPECT_EQ(vector, c.vector) << c.height;
    EXPECT_EQ(penalty, c.penalty) << c.height;
  }
}

}  // namespace
