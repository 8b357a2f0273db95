/*
 * Tests the smooth fitting of a dog's path through its openings, from the line search up to whole
 * runs. Searches over known functions check the parabolic step, the bracket and the closing in,
 * and the handle clamp is checked on single legs. Whole runs go through a fitter that already fits
 * in its constructor; the tests then read its parameters, take the layouts node by node and ask
 * for the objective. A slower fitter that recomputes everything is the reference, and one run is
 * pinned to exact numbers.
 */
#include "model/dog_path_fitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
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

// The points 0, 5 and 10 with the values 49, 4 and 9 put the vertex at 7. A line gives 5, 20 and
// 35, a constant gives 42 three times: neither has curvature, so there is no vertex to step to and
// the call must return false.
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
    // The bracket is written by hand, points and values both, so the step is tested without
    // Bracket.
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
    // With the minimum at -250 the values at 0 and 120 are 2500 and 3700, so the search has to
    // turn back; at 5000 it must walk on for many steps before the values rise.
    line.Bracket(0, 120, 120);
    // After a search that turned back q may be the smaller end, so the two are compared by size
    // and not by name.
    EXPECT_LE(std::min(line.p, line.q), m);
    EXPECT_GE(std::max(line.p, line.q), m);
    line.Minimize();
    // Positions are whole numbers, so one unit off is accepted; the stored value must still belong
    // exactly to the stored position.
    EXPECT_LE(std::abs(line.x - m), 1);
    EXPECT_EQ(line.fx, line.f(line.x));
  }
}

TEST(LineSearchTest, ExtrapolationStepsAreLimited) {
  // Always downhill: the bracket gives up after its passes, each step at most
  // the maximum.
  CFunctionMin line([](int32_t t) { return -t; });
  line.Bracket(0, 120, 120);
  // From 120, 500 passes of at most 120 reach 120 * 501 = 60120 at the furthest. The lower bound
  // of 48000 shows that the search did not stop early, and the calls are held to two for the first
  // points and two a pass.
  EXPECT_LE(line.q, 120 * 501);
  EXPECT_GT(line.q, 120 * 400);
  EXPECT_LE(line.calls, 2 + 2 * 500);
}

// The chord of 1000 lets the outer handle reach 400. One of 800 is halved and the inner handle
// goes with it, 200 to 100, which keeps their proportion. With both places equal the chord is zero
// and both handles collapse onto the centre.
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
    // A point takes two slots of the node, x and then y. The centre of A is not set, so the case
    // counts on a new node starting at zero.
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
    // The constructor does the fitting, so x holds the result at once.
    CDogPathFitter fitter(nodes.begin(), nodes.end(), 240);
    if (params != nullptr) *params = fitter.x;
    std::vector<CFitNode> layouts(nodes.size());
    // LayoutNode takes no index: successive calls give successive nodes of the run, so there must
    // be one call for each node, in order.
    for (CFitNode& layout : layouts) fitter.LayoutNode(layout);
    if (objective != nullptr) *objective = fitter.Evaluate(false);
    return layouts;
  }
  // The objective with every opening centred and every approach straight.
  static int32_t Unfitted(CDogPathNodeList& nodes) {
    CDogPathFitter centred(nodes.begin(), nodes.end(), 240);
    // Construction has fitted the run; putting the parameters back to zero makes Evaluate measure
    // the unfitted path by the same rules as the fitted one.
    std::fill(centred.x.begin(), centred.x.end(), 0);
    return centred.Evaluate(false);
  }
};

// The fitter as plainly written: every evaluation lays out every node and
// measures every leg afresh.
class CPlainFitter final : public CConjGrad {
 public:
  CPlainFitter(CDogPathNodeList& nodes_, int32_t jumpHeight_)
      : nodes(nodes_), jumpHeight(jumpHeight_) {
    size_t n = 0;
    for (const CDogPathNode& node : nodes)
      if (node.portal != nullptr) n += static_cast<size_t>(std::max(node.portal->GetFreedom(), 0));
    // With nothing but point openings and free nodes there is nothing to search: x stays empty and
    // Evaluate still gives the objective.
    if (n == 0) return;
    x.assign(n, 0);
    g.assign(n, 0);
    x0.assign(n, 0);
    h.assign(n, 0);
    // This calls the Evaluate below from within the constructor, which works because the nodes and
    // the height are set before the body runs.
    Minimize(120);
  }
  // Holds a sum at the ends of the 32-bit range instead of letting it wrap: 3000000000 becomes
  // 2147483647.
  static int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  // A null neighbour leaves its leg out, which serves both the ends of the run and the objective,
  // where a leg must not be counted twice.
  static int32_t Cost(const CFitNode* prev, const CFitNode& cur, const CFitNode* next) {
    int64_t cost = cur[CFitNode::kPenalty];
    if (prev != nullptr) cost += FitLeg(*prev, cur);
    if (next != nullptr) cost += FitLeg(cur, *next);
    return Clamp32(cost);
  }
  int32_t Evaluate(bool withGradient) override {
    std::vector<CFitNode> layouts;
    std::vector<size_t> firstParam;
    size_t offset = 0;
    for (const CDogPathNode& node : nodes) {
      // Recorded for nodes without a portal too, so that the index k fits both lists.
      firstParam.push_back(offset);
      CFitNode& layout = layouts.emplace_back();
      layout[CFitNode::kJumpHeight] = jumpHeight;
      if (node.portal == nullptr) continue;
      const int32_t freedom = std::clamp(node.portal->GetFreedom(), 0, 2);
      for (int32_t i = 0; i < freedom && offset < x.size(); ++i)
        layout[CFitNode::kParam0 + i] = x[offset++];
      // The parameters must be in the layout before this call, since the points are worked out
      // from them.
      node.portal->LayoutFitNode(layout);
    }
    // Passing null for the previous node counts a leg only from its earlier end: three nodes give
    // three penalties and two legs.
    int64_t objective = 0;
    for (size_t k = 0; k < layouts.size(); ++k)
      objective += Cost(nullptr, layouts[k], k + 1 < layouts.size() ? &layouts[k + 1] : nullptr);
    if (!withGradient) return Clamp32(objective);
    size_t k = 0;
    for (auto it = nodes.begin(); it != nodes.end(); ++it, ++k) {
      if (it->portal == nullptr) continue;
      const CFitNode* prev = k > 0 ? &layouts[k - 1] : nullptr;
      const CFitNode* next = k + 1 < layouts.size() ? &layouts[k + 1] : nullptr;
      const int32_t freedom = std::clamp(it->portal->GetFreedom(), 0, 2);
      for (int32_t i = 0; i < freedom && firstParam[k] + i < g.size(); ++i) {
        // A parameter shapes only its own node, so its penalty and the legs beside it are all that
        // can change; the rest of the objective would cancel in the difference. The copy keeps the
        // layouts intact for the neighbours.
        CFitNode copy = layouts[k];
        const int32_t value = copy[CFitNode::kParam0 + i];
        copy[CFitNode::kParam0 + i] = Clamp32(int64_t{value} + 60);
        it->portal->LayoutFitNode(copy);
        const int32_t c1 = Cost(prev, copy, next);
        copy[CFitNode::kParam0 + i] = Clamp32(int64_t{value} - 60);
        it->portal->LayoutFitNode(copy);
        // The plain difference over a span of 120, not divided by it: costs of 530 at +60 and 500
        // at -60 give 30. Both fitters must keep this scale to agree.
        g[firstParam[k] + i] = Clamp32(int64_t{c1} - Cost(prev, copy, next));
      }
    }
    return Clamp32(objective);
  }
  CDogPathNodeList& nodes;
  int32_t jumpHeight;
};

// Random runs of turned jumps, gates, point openings and free nodes, short
// and long, fit to the parameters and the objective of the plain fitter.
TEST_F(FitterTest, FitsAsThePlainFitter) {
  // C++ leaves open in which order the arguments of a call draw their numbers, so the runs may
  // differ between platforms despite the fixed seed. The test compares two fitters and needs no
  // fixed numbers.
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> place(1000, 9000), turn(0, 359), kind(0, 9),
      height(-100, 700), width(0, 3);
  for (int32_t round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    std::vector<CPortal*> portals;
    for (int32_t i = 0; i < 8; ++i) {
      CEditableJump* jump = AddJump(place(random), place(random) % 7000, turn(random));
      portals.push_back(&jump->frontPortal);
      portals.push_back(&jump->backPortal);
      CTestGate* gate = AddGate(place(random), place(random) % 7000);
      // Half widths of 0, 100, 200 or 300; 0 makes a point opening, which gives no parameters.
      gate->entry.halfWidth = gate->exit.halfWidth = 100 * width(random);
      portals.push_back(&gate->entry);
      portals.push_back(&gate->exit);
    }
    CDogPathNodeList nodes;
    // Every third round has 120 nodes; the others have 3 to 10, round 1 giving 3 and round 8
    // giving 10. An opening may be picked more than once, even twice running.
    const int32_t count = round % 3 == 0 ? 120 : 2 + round % 9;
    std::uniform_int_distribution<size_t> pick(0, portals.size() - 1);
    for (int32_t i = 0; i < count; ++i)
      nodes.emplace_back(CPoint(place(random), place(random)),
                         kind(random) == 0 ? nullptr : portals[pick(random)]);
    const int32_t jumpHeight = height(random);
    CDogPathFitter fitter(nodes.begin(), nodes.end(), jumpHeight);
    CPlainFitter plain(nodes, jumpHeight);
    EXPECT_EQ(fitter.x, plain.x);
    EXPECT_EQ(fitter.Evaluate(false), plain.Evaluate(false));
    // Moves both fitters away from the minimum to the same mixed-up parameters, where the
    // gradients have more to differ in. A fitter that answered from values kept for the earlier
    // parameters would show here.
    std::shuffle(fitter.x.begin(), fitter.x.end(), random);
    plain.x = fitter.x;
    EXPECT_EQ(fitter.Evaluate(true), plain.Evaluate(true));
    EXPECT_EQ(fitter.g, plain.g);
  }
}

TEST_F(FitterTest, PointOpeningsGiveNoParameters) {
  CTestGate* a = AddGate(2000, 2000);
  CTestGate* b = AddGate(5000, 2600);
  for (CPortal* p : {static_cast<CPortal*>(&a->exit), static_cast<CPortal*>(&b->entry)})
    p->halfWidth = 0;
  // The nodes' own points are left at the origin: an attached node is laid out from its portal, as
  // the centres below show.
  CDogPathNodeList nodes = {CDogPathNode(CPoint(), &a->exit), CDogPathNode(CPoint(), &b->entry)};
  std::vector<int32_t> params;
  int32_t objective = 0;
  const std::vector<CFitNode> layouts = Fit(nodes, &params, &objective);
  EXPECT_TRUE(params.empty());
  EXPECT_GT(objective, 0);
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
  // Two for each opening: where it is crossed and how the approach slants.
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
    // Y grows down the page and the middle jump stands below the other two, so moving toward their
    // line lowers y.
    EXPECT_LT(middle.y, b->frontPortal.GetPosition().y);
    EXPECT_LE(CPoint::Length(middle.x - b->frontPortal.GetPosition().x,
                             middle.y - b->frontPortal.GetPosition().y),
              b->frontPortal.halfWidth + 1);
    // The cases share one course, so each takes its jumps out and frees them. The nodes still
    // point to their openings and must not be fitted after this.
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
    // A handle that fell on the centre would leave the curve without a direction there.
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
  // A pair for each jump, the shift along its opening first. The first jump stands at (2000, 3000)
  // and shifts by 13, so its centre below is (2000, 3013); the third shifts by 9 and comes to
  // (6000, 3009).
  EXPECT_EQ(params, (std::vector<int32_t>{13, 100, -20, 278, 9, -84}));
  EXPECT_EQ(objective, 4080);
  // Ten numbers a node: five points, from the handle before to the handle after, symmetric about
  // the centre. The first node has its handles 1051 to either side of x 2000.
  EXPECT_EQ(points, (std::vector<int32_t>{949,  2914, 1618, 2977, 2000, 3013, 2382, 3049,
                                          3051, 3112, 2942, 3377, 3612, 3316, 3994, 3282,
                                          4376, 3248, 5046, 3187, 4947, 3092, 5618, 3039,
                                          6000, 3009, 6382, 2979, 7053, 2926}));
}

}  // namespace
}  // namespace path_test
