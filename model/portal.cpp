#include "model/portal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/shape.h"

namespace {

// Parameters come from the fitter and heights from files, so products are
// worked in 64 bits and brought back into range instead of wrapping.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t Negate(int32_t v) { return Saturate(-int64_t{v}); }

// A negative half-width is a point opening like 0.
int32_t ClampToOpening(int64_t lx, int32_t halfWidth) {
  const int64_t w = std::max(halfWidth, 0);
  return static_cast<int32_t>(std::clamp<int64_t>(lx, -w, w));
}

CPoint NearestPoint(const CVectorFrame& frame, int32_t halfWidth, int32_t px, int32_t py) {
  return frame.ToWorld(ClampToOpening(frame.ToLocal(px, py).x, halfWidth), 0);
}

// Entry and exit portals differ only in which way an off-centre approach
// leans: towards the centre line (-1) or away from it (+1).
void EvaluateOpening(int32_t halfWidth, int32_t lean, const CFitNode& node, int32_t approachHeight,
                     int32_t& offset, CPoint& vector, int32_t& penalty) {
  const int64_t w = halfWidth;
  if (w <= 0) return;
  offset = node[CFitNode::kParam0];
  vector = CPoint(Saturate(int64_t{lean} * offset), Negate(halfWidth));
  // The clamped jump height keeps this positive; a caller passing a height
  // below -2w gets the flattest scale instead of a division by zero.
  const int64_t span = approachHeight + 2 * w;
  const int32_t scale = span > 0 ? Saturate(2 * w * w / span) : 1;
  penalty = HuberPenalty(offset, halfWidth, scale, 0);
}

}  // namespace

int32_t ClampJumpHeight(int32_t height) {
  return std::clamp(height, kMinJumpHeight, kMaxJumpHeight);
}

int32_t HuberPenalty(int32_t value, int32_t threshold, int32_t scale, int32_t deadZone) {
  const int64_t s = std::max(scale, 1);
  // Only a negative dead zone reaches beyond 32 bits; the cap keeps the
  // products below within 64.
  const int64_t a = std::min<int64_t>(std::llabs(int64_t{value}) - deadZone,
                                      std::numeric_limits<int32_t>::max());
  if (a <= 0) return 0;
  const int64_t t = threshold;
  if (a <= t) return Saturate(a * a / (2 * s));
  return Saturate((2 * a - t) * t / (2 * s));
}

CPortal::CPortal(CShape* owner_, int32_t dx_, int32_t dy_) : owner(owner_), dx(dx_), dy(dy_) {
  if (owner) owner->EnablePortal(this, true);
}

CPoint CPortal::GetPosition() const {
  const CPlacement& p = owner->placement;
  return p.angle.Rotate(x, y, 1) + CPoint(p.x, p.y);
}

int32_t CPortal::GetFrame(CVectorFrame& frame) const {
  const CPoint origin = GetPosition();
  const CPoint d = owner->placement.angle.Rotate(dx, dy, 1);
  frame = CVectorFrame(origin.x, origin.y, Negate(d.x), Negate(d.y));
  return frame.length;
}

CPoint CPortal::ToLocal(int32_t px, int32_t py) const {
  CVectorFrame frame;
  GetFrame(frame);
  return frame.ToLocal(px, py);
}

CPoint CPortal::ToWorld(int32_t px, int32_t py) const {
  CVectorFrame frame;
  GetFrame(frame);
  return frame.ToWorld(px, py);
}

int32_t CPortal::DistanceAlong(int32_t vx, int32_t vy) const {
  CVectorFrame frame;
  GetFrame(frame);
  return DistanceAlong(frame, vx, vy);
}

int32_t CPortal::DistanceAlong(const CVectorFrame& frame, int32_t vx, int32_t vy) const {
  return Negate(frame.RotateToLocal(vx, vy).y);
}

CPoint CPortal::NearestOpeningPoint(int32_t px, int32_t py) const {
  CVectorFrame frame;
  GetFrame(frame);
  return NearestPoint(frame, halfWidth, px, py);
}

CPoint CPortal::CrossingPoint(int32_t px, int32_t py, int32_t dirX, int32_t dirY) const {
  CVectorFrame frame;
  GetFrame(frame);
  const CPoint l = frame.ToLocal(px, py);
  const CPoint e = frame.RotateToLocal(dirX, dirY);
  int64_t lx = l.x;
  // |ex|·5 < |ey| implies ey != 0.
  if (std::llabs(int64_t{e.x}) * 5 < std::llabs(int64_t{e.y})) {
    lx -= int64_t{e.x} * l.y / e.y;
  }
  return frame.ToWorld(ClampToOpening(lx, halfWidth), 0);
}

int32_t CPortal::DistanceTo(int32_t px, int32_t py) const {
  CVectorFrame frame;
  GetFrame(frame);
  return DistanceTo(frame, px, py);
}

int32_t CPortal::DistanceTo(const CVectorFrame& frame, int32_t px, int32_t py) const {
  const CPoint n = NearestPoint(frame, halfWidth, px, py);
  return CPoint::Length(Saturate(int64_t{px} - n.x), Saturate(int64_t{py} - n.y));
}

void CPortal::LayoutFitNode(CFitNode& node) const {
  CVectorFrame frame;
  GetFrame(frame);
  LayoutFitNode(node, frame);
}

void CPortal::LayoutFitNode(CFitNode& node, const CVectorFrame& frame) const {
  // The height may come straight from a file; within the dialog's range
  // every approach vector has a length and every scale a positive divisor.
  // The portal sees the clamped height in the node itself, which gets its
  // own back afterwards, rather than in a copy of the whole node.
  const int32_t height = node[CFitNode::kJumpHeight];
  node[CFitNode::kJumpHeight] = ClampJumpHeight(height);
  const int32_t h = node[CFitNode::kJumpHeight] * 28 / 10;

  int32_t offset = 0;
  CPoint vector(0, -10000);
  int32_t extra = 0;
  int32_t penalty = 0;
  EvaluateFit(node, h, offset, vector, extra, penalty);
  node[CFitNode::kJumpHeight] = height;
  node[CFitNode::kPenalty] = penalty;

  const CPoint p = frame.ToWorld(offset, 0);
  const CPoint u = frame.RotateToWorld(vector.x, vector.y);
  const int64_t b = u.Length();
  CPoint e;
  CPoint f;
  // A vector lost to rounding leaves the node at P with no straight part.
  if (b > 0) {
    e = CPoint(Saturate(int64_t{extra} * u.x / b), Saturate(int64_t{extra} * u.y / b));
    const int64_t reach = int64_t{h} + extra;
    f = CPoint(Saturate(reach * u.x / b), Saturate(reach * u.y / b));
  }
  const CPoint points[5] = {p - f, p - e, p, p + e, p + f};
  for (int32_t i = 0; i < 5; ++i) {
    node[CFitNode::kBeforeHandle + 2 * i] = points[i].x;
    node[CFitNode::kBeforeHandle + 2 * i + 1] = points[i].y;
  }
}

int32_t CInPortal::GetFreedom() const { return halfWidth > 0 ? 1 : 0; }

void CInPortal::EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset,
                            CPoint& vector, int32_t& /*extra*/, int32_t& penalty) const {
  EvaluateOpening(halfWidth, -1, node, approachHeight, offset, vector, penalty);
}

int32_t COutPortal::GetFreedom() const { return halfWidth > 0 ? 1 : 0; }

void COutPortal::EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset,
                             CPoint& vector, int32_t& /*extra*/, int32_t& penalty) const {
  EvaluateOpening(halfWidth, 1, node, approachHeight, offset, vector, penalty);
}

int32_t CJumpPortal::GetFreedom() const { return halfWidth > 0 ? 2 : 0; }

void CJumpPortal::EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset,
                              CPoint& vector, int32_t& extra, int32_t& penalty) const {
  extra = Saturate(int64_t{node[CFitNode::kJumpHeight]} * 16 / 10);
  const int64_t w = halfWidth;
  if (w <= 0) return;
  offset = node[CFitNode::kParam0];
  const int32_t tilt = node[CFitNode::kParam1];
  const int64_t run = int64_t{extra} + approachHeight;
  vector = CPoint(tilt, Saturate(-run));
  const int64_t across = HuberPenalty(offset, halfWidth, halfWidth / 4, 0);
  // Without a run-up (only a caller's own non-positive height) a tilt
  // cannot be weighed, so it costs nothing.
  if (run <= 0) {
    penalty = Saturate(across);
    return;
  }
  const int32_t slant = Saturate(int64_t{tilt} * depth / run);
  const int32_t slantScale = Saturate(w * depth / (2 * run));
  penalty = Saturate(across + HuberPenalty(slant, halfWidth, slantScale, 0));
}

int32_t CEndLinePortal::GetFreedom() const { return halfWidth > 160 ? 2 : 0; }

void CEndLinePortal::EvaluateFit(const CFitNode& node, int32_t approachHeight, int32_t& offset,
                                 CPoint& vector, int32_t& /*extra*/, int32_t& penalty) const {
  if (halfWidth <= 160) return;
  offset = node[CFitNode::kParam0];
  const int32_t tilt = node[CFitNode::kParam1];
  vector = CPoint(tilt, Negate(approachHeight));
  penalty = Saturate(int64_t{HuberPenalty(tilt, approachHeight, approachHeight / 2, 0)} +
                     HuberPenalty(offset, 160, 80, halfWidth - 160));
}
