#include "model/dog_path_fitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/model/path_fixture.h"

namespace path_test {
namespace {

// A line search over a function given by the test, counting its calls.
class CFunctionMin final : public CMinimize1D {
 public:
  explicit CFunctionMin(std::function<int32_t(int32_t)> f_) : f(std::move(f_)) {}
  int32_t Evaluate(int32_t t) override {
    ++calls;
    return f(t);
  }
  std::function<int32_t(int32_t)> f;
  int32_t calls = 0;
};

TEST(ParabolicStepTest, FindsTheVertexAndRefusesLines) {
  struct CCase {
    const char* what;
    std::function<int32_t(int32_t)> f;
    bool found;
    int32_t vertex;
  };
  const CCase cases[] = {
      {"parabola", [](int32_t t) { return (t - 7) * (t - 7); }, true, 7},
      {"collinear", [](int32_t t) { return 3 * t + 5; }, false, 0},
      {"flat", [](int32_t) { return 42; }, false, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CFunctionMin line(c.f);
    line.p = 0;
    line.x = 5;
    line.q = 10;
    line.fp = c.f(0);
    line.fx = c.f(5);
    line.fq = c.f(10);
    int32_t u = -1;
    EXPECT_EQ(line.ParabolicStep(u), c.found);
    if (c.found) {
      EXPECT_EQ(u, c.vertex);
    }
  }
}

TEST(LineSearchTest, BracketsAndClosesInOnTheMinimum) {
  struct CCase {
    const char* what;
    int32_t minimum;
  };
  // Minima ahead, behind and far beyond a single step.
  const CCase cases[] = {{"ahead", 300}, {"behind", -250}, {"far", 5000}, {"at start", 0}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t m = c.minimum;
    CFunctionMin line([m](int32_t t) { return std::abs(t - m) * 10; });
    line.Bracket(0, 120, 120);
    EXPECT_LE(std::min(line.p, line.q), m);
    EXPECT_GE(std::max(line.p, line.q), m);
    line.Minimize();
    EXPECT_LE(std::abs(line.x - m), 1);
    EXPECT_EQ(line.fx, line.f(line.x));
  }
}

TEST(LineSearchTest, ExtrapolationStepsAreLimited) {
  // Always downhill: the bracket gives up after its passes, each step at most
  // the maximum.
  CFunctionMin line([](int32_t t) { return -t; });
  line.Bracket(0, 120, 120);
  EXPECT_LE(line.q, 120 * 501);
  EXPECT_GT(line.q, 120 * 400);
  EXPECT_LE(line.calls, 2 + 2 * 500);
}

TEST(ClampHandlesTest, HandlesStayWithinFourTenthsOfTheChord) {
  struct CCase {
    const char* what;
    CPoint bCentre;
    CPoint inner;
    CPoint outer;
    CPoint wantInner;
    CPoint wantOuter;
  };
  // A's place at the origin; B's place given. Handles of A point along +x.
  const CCase cases[] = {
      {"short enough", CPoint(1000, 0), CPoint(100, 0), CPoint(400, 0), CPoint(100, 0),
       CPoint(400, 0)},
      {"too long", CPoint(1000, 0), CPoint(200, 0), CPoint(800, 0), CPoint(100, 0),
       CPoint(400, 0)},
      {"same place", CPoint(0, 0), CPoint(200, 0), CPoint(800, 0), CPoint(0, 0), CPoint(0, 0)},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CFitNode a;
    CFitNode b;
    a[CFitNode::kLanding] = c.inner.x;
    a[CFitNode::kLanding + 1] = c.inner.y;
    a[CFitNode::kAfterHandle] = c.outer.x;
    a[CFitNode::kAfterHandle + 1] = c.outer.y;
    for (int32_t i : {CFitNode::kBeforeHandle, CFitNode::kTakeOff, CFitNode::kCentre}) {
      b[i] = c.bCentre.x;
      b[i + 1] = c.bCentre.y;
    }
    ClampHandles(a, b);
    EXPECT_EQ(a.PointAt(CFitNode::kLanding), c.wantInner);
    EXPECT_EQ(a.PointAt(CFitNode::kAfterHandle), c.wantOuter);
  }
}

class FitterTest : public PathTest {
 protected:
  // Fits the given nodes and returns their layouts, with the parameters.
  std::vector<CFitNode> Fit(CDogPathNodeList& nodes, std::vector<int32_t>* params = nullptr,
                            int32_t* objective = nullptr) {
    CDogPathFitter fitter(nodes.begin(), nodes.end(), 240);
    if (params != nullptr) *params = fitter.x;
    std::vector<CFitNode> layouts(nodes.size());
    for (CFitNode& layout : layouts) fitter.LayoutNode(layout);
    if (objective != nullptr) *objective = fitter.Evaluate(false);
    return layouts;
  }
  // The objective with every opening centred and every approach straight.
  static int32_t Unfitted(CDogPathNodeList& nodes) {
    CDogPathFitter centred(nodes.begin(), nodes.end(), 240);
    std::fill(centred.x.begin(), centred.x.end(), 0);
    return centred.Evaluate(false);
  }
};

TEST_F(FitterTest, PointOpeningsGiveNoParameters) {
  CTestGate* a = AddGate(2000, 2000);
  CTestGate* b = AddGate(5000, 2600);
  for (CPortal* p : {static_cast<CPortal*>(&a->exit), static_cast<CPortal*>(&b->entry)})
    p->halfWidth = 0;
  CDogPathNodeList nodes = {CDogPathNode(CPoint(), &a->exit), CDogPathNode(CPoint(), &b->entry)};
  std::vector<int32_t> params;
  const std::vector<CFitNode> layouts = Fit(nodes, &params);
  EXPECT_TRUE(params.empty());
  EXPECT_EQ(layouts[0].PointAt(CFitNode::kCentre), a->exit.GetPosition());
  EXPECT_EQ(layouts[1].PointAt(CFitNode::kCentre), b->entry.GetPosition());
  // Straight along the travel, down the page.
  EXPECT_EQ(layouts[0].PointAt(CFitNode::kAfterHandle).x, a->exit.GetPosition().x);
  EXPECT_GT(layouts[0].PointAt(CFitNode::kAfterHandle).y, a->exit.GetPosition().y);
}

TEST_F(FitterTest, SymmetricRunStaysCentred) {
  // Jumps in a line across the page, all facing the same way: any move of a
  // parameter costs as much to one side as to the other.
  std::vector<CEditableJump*> jumps = {AddJump(2000, 3000, 90), AddJump(4000, 3000, 90),
                                       AddJump(6000, 3000, 90)};
  CDogPathNodeList nodes;
  for (CEditableJump* jump : jumps) nodes.emplace_back(CPoint(), &jump->frontPortal);
  std::vector<int32_t> params;
  Fit(nodes, &params);
  ASSERT_EQ(params.size(), 6u);
  for (int32_t v : params) EXPECT_EQ(v, 0);
}

TEST_F(FitterTest, FitShortensAZigZag) {
  struct CCase {
    const char* what;
    int32_t middleY;
    int32_t middleDegrees;
  };
  const CCase cases[] = {{"offset", 3400, 90}, {"offset and turned", 3300, 70}, {"far", 3800, 90}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    CEditableJump* a = AddJump(2000, 3000, 90);
    CEditableJump* b = AddJump(4000, c.middleY, c.middleDegrees);
    CEditableJump* d = AddJump(6000, 3000, 90);
    CDogPathNodeList nodes = {CDogPathNode(CPoint(), &a->frontPortal),
                              CDogPathNode(CPoint(), &b->frontPortal),
                              CDogPathNode(CPoint(), &d->frontPortal)};
    const int32_t before = Unfitted(nodes);
    int32_t after = 0;
    const std::vector<CFitNode> layouts = Fit(nodes, nullptr, &after);
    EXPECT_LT(after, before);
    // The middle crossing moves toward the line of the other two, and stays
    // within its opening.
    const CPoint middle = layouts[1].PointAt(CFitNode::kCentre);
    EXPECT_LT(middle.y, b->frontPortal.GetPosition().y);
    EXPECT_LE(CPoint::Length(middle.x - b->frontPortal.GetPosition().x,
                             middle.y - b->frontPortal.GetPosition().y),
              b->frontPortal.halfWidth + 1);
    for (CShape* jump : {static_cast<CShape*>(a), static_cast<CShape*>(b), static_cast<CShape*>(d)}) {
      course.EraseShape(jump);
      delete jump;
    }
  }
}

TEST_F(FitterTest, ZeroJumpHeightIsHarmless) {
  CEditableJump* a = AddJump(2000, 3000, 90);
  CEditableJump* b = AddJump(4000, 3500, 90);
  CDogPathNodeList nodes = {CDogPathNode(CPoint(), &a->frontPortal),
                            CDogPathNode(CPoint(), &b->frontPortal)};
  for (int32_t height : {0, -500, 32767}) {
    SCOPED_TRACE(height);
    CDogPathFitter fitter(nodes.begin(), nodes.end(), height);
    CFitNode layout;
    fitter.LayoutNode(layout);
    EXPECT_NE(layout.PointAt(CFitNode::kBeforeHandle), layout.PointAt(CFitNode::kCentre));
  }
}

}  // namespace
}  // namespace path_test

namespace path_test {
namespace {

// Every constant of the fitter shapes the curve, so one fixed run is held
// to its exact result.
TEST_F(FitterTest, AFixedRunFitsExactly) {
  CEditableJump* a = AddJump(2000, 3000, 90);
  CEditableJump* b = AddJump(4000, 3300, 70);
  CEditableJump* d = AddJump(6000, 3000, 90);
  CDogPathNodeList nodes = {CDogPathNode(CPoint(), &a->frontPortal),
                            CDogPathNode(CPoint(), &b->frontPortal),
                            CDogPathNode(CPoint(), &d->frontPortal)};
  std::vector<int32_t> params;
  int32_t objective = 0;
  const std::vector<CFitNode> layouts = Fit(nodes, &params, &objective);
  std::vector<int32_t> points;
  for (const CFitNode& layout : layouts)
    for (int32_t i : {CFitNode::kBeforeHandle, CFitNode::kTakeOff, CFitNode::kCentre,
                      CFitNode::kLanding, CFitNode::kAfterHandle}) {
      points.push_back(layout[i]);
      points.push_back(layout[i + 1]);
    }
  EXPECT_EQ(params, (std::vector<int32_t>{13, 100, -20, 278, 9, -84}));
  EXPECT_EQ(objective, 4080);
  EXPECT_EQ(points, (std::vector<int32_t>{949,  2914, 1618, 2977, 2000, 3013, 2382, 3049,
                                          3051, 3112, 2942, 3377, 3612, 3316, 3994, 3282,
                                          4376, 3248, 5046, 3187, 4947, 3092, 5618, 3039,
                                          6000, 3009, 6382, 2979, 7053, 2926}));
}

}  // namespace
}  // namespace path_test
