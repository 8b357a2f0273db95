#pragma once
// The line a dog takes through a run of obstacle openings: for every node it
// chooses where in the opening the dog passes and how it approaches, so that
// the path's length plus the penalties for leaving the openings is smallest.
// Everything is integer arithmetic with truncating division, so a course
// gives the same curve on every machine.
#include <cstdint>
#include <vector>

#include "model/dog_path.h"
#include "model/portal.h"

// A one-dimensional minimiser: brackets a minimum, then closes in on it by
// parabolic and golden-section steps. While bracketing, (p, x, q) are the
// bracket a, b, c; while minimising, x is the best point, q the second best
// and p the previous second best.
class CMinimize1D {
 public:
  virtual int32_t Evaluate(int32_t t) = 0;

  void Bracket(int32_t start, int32_t step, int32_t maxStep);
  void Minimize();
  // The vertex of the parabola through (p, x, q); false for three points on
  // a line or a parabola too flat to trust.
  bool ParabolicStep(int32_t& u) const;

  int32_t p = 0;
  int32_t x = 0;
  int32_t q = 0;
  int32_t fp = 0;
  int32_t fx = 0;
  int32_t fq = 0;

 protected:
  CMinimize1D() = default;
  ~CMinimize1D() = default;
};

// A conjugate-gradient minimiser over integer parameters (Polak-Ribiere
// directions, restarted once along the steepest descent when a line search
// gains nothing).
class CConjGrad {
 public:
  // The objective at x; with the gradient also fills g.
  virtual int32_t Evaluate(bool withGradient) = 0;
  // Returns the final objective; x holds the parameters that gave it.
  int32_t Minimize(int32_t step);

  std::vector<int32_t> x;
  std::vector<int32_t> x0;
  std::vector<int32_t> g;
  std::vector<int32_t> h;
  int32_t hmax = 0;
  // The gradient before the latest one, kept between passes.
  std::vector<int32_t> gOld;

 protected:
  CConjGrad() = default;
  ~CConjGrad() = default;

 private:
  // The search line x0 + t h / hmax, t being the move of h's largest part.
  class CLineMin final : public CMinimize1D {
   public:
    explicit CLineMin(CConjGrad& owner_) : owner(owner_) {}
    int32_t Evaluate(int32_t t) override;
    CConjGrad& owner;
  };
  void MoveAlong(int32_t t);
};

// The handle clamp of the leg from A to B: no handle reaches further along
// the chord than four tenths of it.
void ClampHandles(CFitNode& a, CFitNode& b);
// The length of the leg from A to B with clamped handles: A's straight exit,
// the curve, B's straight entry.
int32_t FitLeg(const CFitNode& a, const CFitNode& b);

// Fits the nodes of one run at once on construction. Afterwards LayoutNode,
// called once per node in order, hands out the fitted layouts.
class CDogPathFitter final : public CConjGrad {
 public:
  CDogPathFitter(CDogPathNodeList::iterator first_, CDogPathNodeList::iterator end_,
                 int32_t jumpHeight_);

  int32_t Evaluate(bool withGradient) override;
  // Lays out the current node from x and moves on to the next one.
  void LayoutNode(CFitNode& node);

 private:
  // What the fit needs of a node, found once: its portal (if any), the
  // portal's frame, which stays put while the run is fitted, and which
  // parameters of x are the node's.
  struct CRunNode {
    const CPortal* portal;
    CVectorFrame frame;
    size_t firstParam;
    int32_t paramCount;
  };
  // The node's parameters and height into node, leaving the rest as it was.
  void ReadParams(const CRunNode& runNode, CFitNode& node) const;

  int32_t jumpHeight;
  std::vector<CRunNode> runNodes;
  // The node LayoutNode hands out next.
  size_t current = 0;

  // Every node's layout and its cost with the leg after it, as the latest
  // evaluation made them; which layouts are still to be made (all of them
  // at first).
  std::vector<CFitNode> layouts;
  std::vector<int32_t> costs;
  std::vector<uint8_t> moved;
};
