#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

class CShape;

// One bit per portal kind; searches combine them into masks.
enum PortalKind : int32_t {
  kEntryPortal = 1,
  kExitPortal = 2,
  kJumpPortal = 4,
  kStartPortal = 8,
  kFinishPortal = 16,
};
constexpr int32_t kEntryOrJumpPortals = kEntryPortal | kJumpPortal;  // 5
constexpr int32_t kAnyPortal = 31;

// The jump heights the dog path's dialog accepts ("6 to 32 inches"). A
// height from a file can be anything; the fit clamps it so that every
// denominator stays positive.
constexpr int32_t kMinJumpHeight = 60;
constexpr int32_t kMaxJumpHeight = 320;
int32_t ClampJumpHeight(int32_t height);

// The path fitter's record for one dog-path node at a portal.
struct CFitNode {
  enum Index : int32_t {
    kParam0 = 0,
    kParam1 = 1,
    kJumpHeight = 2,
    kBeforeHandle = 3,  // P - (h + e)u, x at 3 and y at 4
    kTakeOff = 5,       // P - eu
    kCentre = 7,        // P, the place in the opening
    kLanding = 9,       // P + eu
    kAfterHandle = 11,  // P + (h + e)u
    kPenalty = 13,
  };
  std::array<int32_t, 14> values{};

  int32_t& operator[](int32_t i) { return values[static_cast<std::size_t>(i)]; }
  int32_t operator[](int32_t i) const { return values[static_cast<std::size_t>(i)]; }
  // The point stored at index i (x) and i + 1 (y).
  CPoint PointAt(int32_t i) const { return CPoint((*this)[i], (*this)[i + 1]); }
};

// Quadratic inside the threshold, linear beyond it with matching slope; a
// dead zone around 0 costs nothing. A scale below 1 counts as 1.
int32_t HuberPenalty(int32_t value, int32_t threshold, int32_t scale, int32_t deadZone);

// An opening of a shape through which the dog's path enters, leaves or jumps
// it. Portals are data members of their owner; the constructor enters the
// portal into the owner's portal set, and the owner's UpdateGeometry places,
// sizes and enables or disables it.
class CPortal {
 public:
  CPortal(const CPortal&) = delete;
  CPortal& operator=(const CPortal&) = delete;

  // slot 0: a PortalKind bit.
  virtual int32_t GetKind() const = 0;
  // slot 1: how many fit parameters the portal takes from the fitter.
  virtual int32_t GetFreedom() const = 0;
  // slot 2: turns the node's parameters into an offset across the opening,
  // an approach vector in the portal's frame, the straight half-length and
  // a penalty. The outputs arrive as 0, (0, -10000), 0 and 0.
  virtual void EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset,
                           CPoint& vector, int32_t& extra, int32_t& penalty) const = 0;

  CPoint GetPosition() const;
  // Origin at GetPosition, direction against the travel; returns the length
  // of that direction. Local x runs across the opening.
  int32_t GetFrame(CVectorFrame& frame) const;
  CPoint ToLocal(int32_t px, int32_t py) const;
  CPoint ToWorld(int32_t px, int32_t py) const;
  // Component of a course vector along the travel direction.
  int32_t DistanceAlong(int32_t vx, int32_t vy) const;
  CPoint NearestOpeningPoint(int32_t px, int32_t py) const;
  // Where the line through the point with the given direction crosses the
  // opening, clamped to it; far from the travel direction, the projection.
  CPoint CrossingPoint(int32_t px, int32_t py, int32_t dirX, int32_t dirY) const;
  int32_t DistanceTo(int32_t px, int32_t py) const;
  // The same two with the frame GetFrame gives, for a search that keeps the
  // frames of many portals while their owners stay put.
  int32_t DistanceAlong(const CVectorFrame& frame, int32_t vx, int32_t vy) const;
  int32_t DistanceTo(const CVectorFrame& frame, int32_t px, int32_t py) const;
  // Fills indices 3 to 13 from the parameters and the jump height.
  void LayoutFitNode(CFitNode& node) const;
  // The same with the frame GetFrame gives, for a fit that keeps it while
  // the owner stays put.
  void LayoutFitNode(CFitNode& node, const CVectorFrame& frame) const;

  CShape* owner;
  // In the owner's local coordinates.
  int32_t x = 0;
  int32_t y = 0;
  // Direction of travel, unit length 10000, local.
  int32_t dx;
  int32_t dy;
  // 0 or less: the opening is a point.
  int32_t halfWidth = 0;

 protected:
  CPortal(CShape* owner_, int32_t dx_, int32_t dy_);
  // Portals die with their owner's members, never through a base pointer.
  ~CPortal() = default;
};

class CInPortal final : public CPortal {
 public:
  CInPortal(CShape* owner_, int32_t dx_, int32_t dy_) : CPortal(owner_, dx_, dy_) {}
  int32_t GetKind() const override { return kEntryPortal; }
  int32_t GetFreedom() const override;
  void EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset, CPoint& vector,
                   int32_t& extra, int32_t& penalty) const override;
};

class COutPortal final : public CPortal {
 public:
  COutPortal(CShape* owner_, int32_t dx_, int32_t dy_) : CPortal(owner_, dx_, dy_) {}
  int32_t GetKind() const override { return kExitPortal; }
  int32_t GetFreedom() const override;
  void EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset, CPoint& vector,
                   int32_t& extra, int32_t& penalty) const override;
};

class CJumpPortal final : public CPortal {
 public:
  CJumpPortal(CShape* owner_, int32_t dx_, int32_t dy_) : CPortal(owner_, dx_, dy_) {}
  int32_t GetKind() const override { return kJumpPortal; }
  int32_t GetFreedom() const override;
  void EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset, CPoint& vector,
                   int32_t& extra, int32_t& penalty) const override;

  // Along the direction; an editable jump sets bar count x 60.
  int32_t depth = 60;
};

// The opening of a start or finish line.
class CEndLinePortal final : public CPortal {
 public:
  CEndLinePortal(CShape* owner_, int32_t dx_, int32_t dy_, bool isStart_)
      : CPortal(owner_, dx_, dy_), isStart(isStart_) {}
  int32_t GetKind() const override { return isStart ? kStartPortal : kFinishPortal; }
  int32_t GetFreedom() const override;
  void EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset, CPoint& vector,
                   int32_t& extra, int32_t& penalty) const override;

  bool isStart;
};
