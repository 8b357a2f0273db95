#include "model/dog_path_fitter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/bezier.h"

namespace {

constexpr int32_t kBracketPasses = 500;
constexpr int32_t kBrentPasses = 100;
constexpr int32_t kConjGradPasses = 200;
// How far the gradient looks to each side of a parameter.
constexpr int32_t kGradientStep = 60;
// Terms are scaled down to this before they are multiplied together.
constexpr int64_t kTermLimit = 10000;

// Products of the search are worked in 64 bits; what goes back into a
// parameter or an abscissa is held to 32 bits.
// Plain compares rather than std::clamp, which the checked builds do not
// inline and which the fitter calls for every value it works out.
int32_t Clamp32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

// How many parameters of the fit the portal takes, at most two.
int32_t FreedomOf(const CPortal& portal) {
  const int32_t freedom = portal.GetFreedom();
  return freedom < 0 ? 0 : freedom > 2 ? 2 : freedom;
}

// One side of the handle clamp: origin the node's place, inner and outer its
// handles towards t, clamped in place.
void ClampSide(CPoint origin, CPoint& inner, CPoint& outer, CPoint t) {
  const CVectorFrame frame(origin.x, origin.y, t.x - origin.x, t.y - origin.y);
  if (frame.length == 0) {
    inner = origin;
    outer = origin;
    return;
  }
  const CPoint outerLocal = frame.ToLocal(outer.x, outer.y);
  const int64_t m = int64_t{frame.length} * 4 / 10;
  if (outerLocal.y <= m) return;
  const CPoint innerLocal = frame.ToLocal(inner.x, inner.y);
  inner = frame.ToWorld(Clamp32(innerLocal.x * m / outerLocal.y),
                        Clamp32(innerLocal.y * m / outerLocal.y));
  outer = frame.ToWorld(Clamp32(outerLocal.x * m / outerLocal.y),
                        Clamp32(outerLocal.y * m / outerLocal.y));
}

void Put(CFitNode& node, int32_t index, CPoint p) {
  node[index] = p.x;
  node[index + 1] = p.y;
}

int32_t FitCost(const CFitNode* prev, const CFitNode& cur, const CFitNode* next) {
  int64_t cost = cur[CFitNode::kPenalty];
  if (prev != nullptr) cost += FitLeg(*prev, cur);
  if (next != nullptr) cost += FitLeg(cur, *next);
  return Clamp32(cost);
}

}  // namespace

bool CMinimize1D::ParabolicStep(int32_t& u) const {
  int64_t e = (int64_t{fx} - fp) * (int64_t{x} - q);
  int64_t f = (int64_t{fx} - fq) * (int64_t{x} - p);
  int64_t g = Abs64(e) + Abs64(f);
  while (g > kTermLimit) {
    e /= 100;
    f /= 100;
    g /= 100;
  }
  const int64_t h = 2 * (f - e);
  if (h == 0 || Abs64(h) * 1000 <= g) return false;
  u = Clamp32(x - ((int64_t{x} - p) * f - (int64_t{x} - q) * e) / h);
  return true;
}

void CMinimize1D::Bracket(int32_t start, int32_t step, int32_t maxStep) {
  // (p, x, q) serve as a, b, c.
  x = start;
  q = Clamp32(int64_t{start} + step);
  fx = Evaluate(x);
  fq = Evaluate(q);
  if (fx < fq) {
    std::swap(x, q);
    std::swap(fx, fq);
  }
  const int32_t dir = x < q ? 1 : -1;
  const int64_t reach = int64_t{dir} * maxStep;
  for (int32_t pass = 0; pass < kBracketPasses; ++pass) {
    int64_t move = 2 * (int64_t{q} - x);
    if (Abs64(move) > maxStep) move = reach;
    p = x;
    fp = fx;
    x = q;
    fx = fq;
    q = Clamp32(q + move);
    fq = Evaluate(q);
    if (fx < fq) return;
    int32_t u = 0;
    if (!ParabolicStep(u) || (int64_t{u} - x) * dir <= 0) continue;
    const int64_t limit = q + reach;
    if ((u - limit) * dir > 0) u = Clamp32(limit);
    const int32_t fu = Evaluate(u);
    if ((int64_t{q} - u) * dir > 0) {
      if (fu < fq) {
        p = x;
        fp = fx;
        x = u;
        fx = fu;
        return;
      }
      if (fx < fu) {
        q = u;
        fq = fu;
        return;
      }
    } else if (fq < fu) {
      p = x;
      fp = fx;
      x = q;
      fx = fq;
      q = u;
      fq = fu;
      return;
    }
  }
}

void CMinimize1D::Minimize() {
  int32_t lo = std::min(p, q);
  int32_t hi = std::max(p, q);
  // x stays the best point; q becomes w and p becomes v.
  q = p = x;
  fq = fp = fx;
  int64_t e = 0;
  for (int32_t pass = 0; pass < kBrentPasses; ++pass) {
    if (int64_t{x} - lo <= 1 && int64_t{hi} - x <= 1) return;
    const bool towardLo = int64_t{x} - lo > int64_t{hi} - x;
    int32_t u = 0;
    bool parabolic = false;
    if (e > 1 && ParabolicStep(u) && lo < u && u < hi && 2 * Abs64(int64_t{u} - x) < e) {
      parabolic = true;
      e = Abs64(int64_t{u} - x);
      if (int64_t{u} - lo < 2 || int64_t{hi} - u < 2)
        u = int64_t{hi} - x < int64_t{x} - lo ? x - 1 : x + 1;
    }
    if (!parabolic) {
      if (towardLo) {
        e = int64_t{x} - lo;
        u = Clamp32(lo + e * 618 / 1000);
      } else {
        e = int64_t{hi} - x;
        u = Clamp32(hi - e * 618 / 1000);
      }
    }
    if (u == x) u = towardLo ? x - 1 : x + 1;
    const int32_t fu = Evaluate(u);
    if (fu <= fx) {
      if (u < x)
        hi = x;
      else
        lo = x;
      p = q;
      fp = fq;
      q = x;
      fq = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x)
        lo = u;
      else
        hi = u;
      if (fu <= fq || q == x) {
        p = q;
        fp = fq;
        q = u;
        fq = fu;
      } else if (fu <= fp || p == x || p == q) {
        p = u;
        fp = fu;
      }
    }
  }
}

int32_t CConjGrad::CLineMin::Evaluate(int32_t t) {
  owner.MoveAlong(t);
  return owner.Evaluate(false);
}

void CConjGrad::MoveAlong(int32_t t) {
  // Through references: the checked builds verify this object's type at
  // every access to one of its own members.
  const int32_t scale = hmax;
  if (scale <= 0) return;
  std::vector<int32_t>& params = x;
  const std::vector<int32_t>& direction = h;
  const std::vector<int32_t>& start = x0;
  for (size_t i = 0; i < params.size(); ++i)
    params[i] = Clamp32(int64_t{t} * direction[i] / scale + start[i]);
}

int32_t CConjGrad::Minimize(int32_t step) {
  const int32_t s0 = step;
  int32_t f = Evaluate(true);
  x0 = x;
  const int32_t tolF = f / 1000000000;
  const int32_t tolX = step / 1000000000;
  for (size_t i = 0; i < h.size(); ++i) h[i] = Clamp32(-int64_t{g[i]});
  bool restarted = false;
  int32_t a = step;
  CLineMin line(*this);
  for (int32_t pass = 0; pass < kConjGradPasses; ++pass) {
    hmax = 0;
    for (int32_t v : h) hmax = std::max(hmax, Clamp32(Abs64(v)));
    bool restart = hmax == 0;
    if (!restart) {
      a = std::min(a, s0);
      const int32_t fOld = f;
      line.Bracket(0, a, s0);
      line.Minimize();
      f = line.fx;
      MoveAlong(line.x);
      restart = int64_t{fOld} - f <= tolF;
      if (!restart) {
        a = 0;
        for (size_t i = 0; i < x.size(); ++i)
          a = std::max(a, Clamp32(Abs64(int64_t{x[i]} - x0[i])));
        restart = a < tolX;
      }
      if (!restart) {
        restarted = false;
        gOld = g;
        f = Evaluate(true);
        x0 = x;
        // 64-bit sums: gradients of a long run overflow 32 bits when squared.
        int64_t num = 0;
        int64_t den = 0;
        for (size_t i = 0; i < g.size(); ++i) {
          num += int64_t{g[i]} * (int64_t{g[i]} - gOld[i]);
          den += int64_t{gOld[i]} * gOld[i];
        }
        while (den > kTermLimit || Abs64(num) > kTermLimit) {
          num /= 100;
          den /= 100;
        }
        if (den == 0) break;
        for (size_t i = 0; i < h.size(); ++i) h[i] = Clamp32(int64_t{h[i]} * num / den - g[i]);
        continue;
      }
    }
    if (restarted) break;
    restarted = true;
    f = Evaluate(true);
    x0 = x;
    bool flat = true;
    for (size_t i = 0; i < h.size(); ++i) {
      h[i] = Clamp32(-int64_t{g[i]});
      flat = flat && h[i] == 0;
    }
    if (flat) break;
    a = Clamp32(int64_t{a} * 4);
  }
  return f;
}

// The four handle points of the leg from a to b, clamped, taken from the
// nodes without copying them: copies of whole nodes cost more than a leg.
struct CClampedLeg {
  CPoint aCentre, landing, after, before, takeOff, bCentre;
};

inline CClampedLeg ClampedLeg(const CFitNode& a, const CFitNode& b) {
  CClampedLeg leg{a.PointAt(CFitNode::kCentre),      a.PointAt(CFitNode::kLanding),
                  a.PointAt(CFitNode::kAfterHandle), b.PointAt(CFitNode::kBeforeHandle),
                  b.PointAt(CFitNode::kTakeOff),     b.PointAt(CFitNode::kCentre)};
  ClampSide(leg.aCentre, leg.landing, leg.after, leg.bCentre);
  ClampSide(leg.bCentre, leg.takeOff, leg.before, leg.aCentre);
  return leg;
}

void ClampHandles(CFitNode& a, CFitNode& b) {
  const CClampedLeg leg = ClampedLeg(a, b);
  Put(a, CFitNode::kLanding, leg.landing);
  Put(a, CFitNode::kAfterHandle, leg.after);
  Put(b, CFitNode::kTakeOff, leg.takeOff);
  Put(b, CFitNode::kBeforeHandle, leg.before);
}

int32_t FitLeg(const CFitNode& a, const CFitNode& b) {
  const CClampedLeg leg = ClampedLeg(a, b);
  const CBezier curve(leg.landing, leg.after, leg.before, leg.takeOff);
  const int64_t length = int64_t{(leg.aCentre - leg.landing).Length()} + curve.GetLength() +
                         (leg.takeOff - leg.bCentre).Length();
  return Clamp32(length);
}

CDogPathFitter::CDogPathFitter(CDogPathNodeList::iterator first_,
                               CDogPathNodeList::iterator end_, int32_t jumpHeight_)
    : jumpHeight(jumpHeight_) {
  size_t n = 0;
  for (auto it = first_; it != end_; ++it)
    if (it->portal != nullptr) n += static_cast<size_t>(std::max(it->portal->GetFreedom(), 0));
  // Which parameters each node takes depends only on the portals, so it is
  // worked out once, as reading them in order would.
  size_t offset = 0;
  for (auto it = first_; it != end_; ++it) {
    CRunNode runNode{it->portal, CVectorFrame(), offset, 0};
    if (runNode.portal != nullptr) {
      runNode.portal->GetFrame(runNode.frame);
      const int32_t freedom = FreedomOf(*runNode.portal);
      while (runNode.paramCount < freedom && offset < n) {
        ++runNode.paramCount;
        ++offset;
      }
    }
    runNodes.push_back(runNode);
  }
  const size_t count = runNodes.size();
  layouts.assign(count, CFitNode());
  costs.assign(count, 0);
  moved.assign(count, 1);
  if (n > 0) {
    x.assign(n, 0);
    g.assign(n, 0);
    x0.assign(n, 0);
    h.assign(n, 0);
    Minimize(120);
  }
}

void CDogPathFitter::ReadParams(const CRunNode& runNode, CFitNode& node) const {
  node[CFitNode::kParam0] = 0;
  node[CFitNode::kParam1] = 0;
  node[CFitNode::kJumpHeight] = jumpHeight;
  for (int32_t i = 0; i < runNode.paramCount; ++i)
    node[CFitNode::kParam0 + i] = x[runNode.firstParam + static_cast<size_t>(i)];
}

void CDogPathFitter::LayoutNode(CFitNode& node) {
  if (current == runNodes.size()) return;
  const CRunNode& runNode = runNodes[current++];
  ReadParams(runNode, node);
  if (runNode.portal != nullptr) runNode.portal->LayoutFitNode(node, runNode.frame);
}

int32_t CDogPathFitter::Evaluate(bool withGradient) {
  // A node's layout follows from its own parameters alone and a node's cost
  // from its layout and the next one's, so only the layouts whose parameters
  // moved since the last evaluation and the costs next to them are made
  // again; a line search that closes in moves few parameters. The members
  // are reached through references: the checked builds verify this
  // object's type at every access to one of its own members.
  const std::vector<CRunNode>& run = runNodes;
  std::vector<CFitNode>& nodes = layouts;
  std::vector<int32_t>& cost = costs;
  std::vector<uint8_t>& changed = moved;
  const size_t count = run.size();
  current = 0;
  for (size_t k = 0; k < count; ++k) {
    const CRunNode& runNode = run[k];
    int32_t params[2] = {0, 0};
    for (int32_t i = 0; i < runNode.paramCount; ++i)
      params[i] = x[runNode.firstParam + static_cast<size_t>(i)];
    CFitNode& kept = nodes[k];
    changed[k] =
        changed[k] || params[0] != kept[CFitNode::kParam0] || params[1] != kept[CFitNode::kParam1];
    if (!changed[k]) continue;
    // A layout is made from the parameters and the height alone and fills
    // all the rest of a node with a portal; a node without keeps zeros.
    kept[CFitNode::kParam0] = params[0];
    kept[CFitNode::kParam1] = params[1];
    kept[CFitNode::kJumpHeight] = jumpHeight;
    if (runNode.portal != nullptr) runNode.portal->LayoutFitNode(kept, runNode.frame);
  }
  int64_t objective = 0;
  for (size_t k = 0; k < count; ++k) {
    const bool hasNext = k + 1 < count;
    if (changed[k] || (hasNext && changed[k + 1]))
      cost[k] = FitCost(nullptr, nodes[k], hasNext ? &nodes[k + 1] : nullptr);
    objective += cost[k];
  }
  std::fill(changed.begin(), changed.end(), 0);
  if (!withGradient) return Clamp32(objective);

  std::vector<int32_t>& gradient = g;
  for (size_t k = 0; k < count; ++k) {
    const CRunNode& runNode = run[k];
    if (runNode.portal == nullptr) continue;
    const CFitNode* prev = k > 0 ? &nodes[k - 1] : nullptr;
    const CFitNode* next = k + 1 < count ? &nodes[k + 1] : nullptr;
    for (int32_t i = 0; i < runNode.paramCount; ++i) {
      const size_t index = runNode.firstParam + static_cast<size_t>(i);
      if (index >= gradient.size()) break;
      CFitNode copy = nodes[k];
      const int32_t value = copy[CFitNode::kParam0 + i];
      copy[CFitNode::kParam0 + i] = Clamp32(int64_t{value} + kGradientStep);
      runNode.portal->LayoutFitNode(copy, runNode.frame);
      const int32_t c1 = FitCost(prev, copy, next);
      copy[CFitNode::kParam0 + i] = Clamp32(int64_t{value} - kGradientStep);
      runNode.portal->LayoutFitNode(copy, runNode.frame);
      const int32_t c2 = FitCost(prev, copy, next);
      gradient[index] = Clamp32(int64_t{c1} - c2);
    }
  }
  return Clamp32(objective);
}
