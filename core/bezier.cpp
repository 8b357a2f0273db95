#include "core/bezier.h"

#include <algorithm>

// Products of coordinates with parameters and weights are worked in 64 bits:
// device curves may reach beyond the course range, and results within the
// range are unchanged.

namespace {

struct CPoint64 {
  int64_t x;
  int64_t y;
};

CPoint64 Scaled(CPoint p, int64_t k) { return {p.x * k, p.y * k}; }

// (X (1000 - t) + Y t) / 1000, truncating.
CPoint64 Lerp(CPoint64 a, CPoint64 b, int64_t t) {
  return {(a.x * (1000 - t) + b.x * t) / 1000, (a.y * (1000 - t) + b.y * t) / 1000};
}

// Back from 64ths, rounded half up.
CPoint Unscaled(CPoint64 p) { return CPoint(RoundDiv(p.x, 64), RoundDiv(p.y, 64)); }

// |cross(p, v)| / length, truncating.
int64_t Distance(CPoint p, CPoint v, int64_t length) {
  const int64_t cross = int64_t{p.x} * v.y - int64_t{p.y} * v.x;
  return (cross < 0 ? -cross : cross) / length;
}

}  // namespace

void CBezier::SetReversed(const CBezier& other) {
  *this = CBezier(other.P3, other.P2, other.P1, other.P0);
}

void CBezier::SetSubSegment(const CBezier& other, int32_t a, int32_t b) {
  if (a == 0 && b == 1000) {
    *this = other;
    return;
  }
  // The control points of the part are the polar values B(a, a, a),
  // B(a, a, b), B(a, b, b) and B(b, b, b), on points scaled by 64.
  const CPoint64 p0 = Scaled(other.P0, 64);
  const CPoint64 p1 = Scaled(other.P1, 64);
  const CPoint64 p2 = Scaled(other.P2, 64);
  const CPoint64 p3 = Scaled(other.P3, 64);
  const CPoint64 r0 = Lerp(Lerp(p0, p1, a), Lerp(p1, p2, a), a);
  const CPoint64 r1 = Lerp(Lerp(p1, p2, a), Lerp(p2, p3, a), a);
  const CPoint64 u0 = Lerp(Lerp(p0, p1, b), Lerp(p1, p2, b), b);
  const CPoint64 u1 = Lerp(Lerp(p1, p2, b), Lerp(p2, p3, b), b);
  P0 = Unscaled(Lerp(r0, r1, a));
  P1 = Unscaled(Lerp(r0, r1, b));
  P2 = Unscaled(Lerp(u0, u1, a));
  P3 = Unscaled(Lerp(u0, u1, b));
}

CRect CBezier::GetBounds() const {
  // Plain compares: the checked builds keep the initializer-list forms of
  // std::min and std::max out of line, with a list on the stack per call.
  CRect box(P0.x, P0.y, P0.x, P0.y);
  box.Extend(P1.x, P1.y);
  box.Extend(P2.x, P2.y);
  box.Extend(P3.x, P3.y);
  return box;
}

int32_t CBezier::GetFlatness() const {
  const CPoint chord = P3 - P0;
  const int64_t length = chord.Length();
  if (length <= 0) return (P1 - P0).Length() + (P2 - P0).Length();
  return static_cast<int32_t>(Distance(P1 - P0, chord, length) + Distance(P2 - P0, chord, length));
}

CPoint CBezier::Evaluate(const int32_t weights[4]) const {
  const int64_t x = int64_t{weights[0]} * P0.x + int64_t{weights[1]} * P1.x +
                    int64_t{weights[2]} * P2.x + int64_t{weights[3]} * P3.x;
  const int64_t y = int64_t{weights[0]} * P0.y + int64_t{weights[1]} * P1.y +
                    int64_t{weights[2]} * P2.y + int64_t{weights[3]} * P3.y;
  return CPoint(static_cast<int32_t>(x / 512), static_cast<int32_t>(y / 512));
}

int32_t CBezier::GetLength() const {
  int64_t sum = 0;
  for (int k = 0; k < 5; ++k) {
    sum += int64_t{Evaluate(kTangentWeights[k]).Length()} * kBooleWeights[k];
  }
  return std::max(0, RoundDiv(sum, 60));
}

void CBezier::GetPointAndTangent(int32_t t, CPoint* point, CPoint* tangent) const {
  t = std::max(0, std::min(t, 1000));
  if (t % 250 == 0) {
    if (point) *point = Evaluate(kPointWeights[t / 250]);
    if (tangent) *tangent = Evaluate(kTangentWeights[t / 250]);
    return;
  }
  // de Casteljau in units of 1/50.
  const int64_t s = 1000 - t;
  const CPoint64 q0 = {(P0.x * s + P1.x * t) / 20, (P0.y * s + P1.y * t) / 20};
  const CPoint64 q1 = {(P1.x * s + P2.x * t) / 20, (P1.y * s + P2.y * t) / 20};
  const CPoint64 q2 = {(P2.x * s + P3.x * t) / 20, (P2.y * s + P3.y * t) / 20};
  const CPoint64 r0 = {(q0.x * s + q1.x * t) / 1000, (q0.y * s + q1.y * t) / 1000};
  const CPoint64 r1 = {(q1.x * s + q2.x * t) / 1000, (q1.y * s + q2.y * t) / 1000};
  if (point) {
    *point = CPoint(static_cast<int32_t>((r0.x * s + r1.x * t) / 50000),
                    static_cast<int32_t>((r0.y * s + r1.y * t) / 50000));
  }
  if (tangent) {
    *tangent =
        CPoint(static_cast<int32_t>((r1.x - r0.x) / 50), static_cast<int32_t>((r1.y - r0.y) / 50));
  }
}

CPoint CBezier::GetPoint(int32_t t) const {
  CPoint point;
  GetPointAndTangent(t, &point, nullptr);
  return point;
}

CPoint CBezier::GetTangent(int32_t t) const {
  CPoint tangent;
  GetPointAndTangent(t, nullptr, &tangent);
  return tangent;
}

void CBezier::SmoothControls(const CPoint* previous, const CPoint* next) {
  if (previous) {
    P1 = ComputeSmoothControl(P3, P0, *previous);
    if (!next) {
      P2 = ComputeThirdControl(P0, P1, P3);
      return;
    }
  } else if (!next) {
    // A straight segment.
    P1 = P3;
    P2 = P0;
    return;
  }
  P2 = ComputeSmoothControl(P0, P3, *next);
  if (!previous) P1 = ComputeThirdControl(P3, P2, P0);
}

CPoint ComputeSmoothControl(CPoint A, CPoint C, CPoint P) {
  const int64_t e = (A - C).Length();
  const int64_t f = (P - C).Length();
  if (e + f <= 0 || 3 * f <= 0) return A;
  const int64_t k = e * e / (e + f);
  const int64_t j = f * f / (e + f);
  const CPoint toP = P - C;
  const CPoint toA = A - C;
  return CPoint(static_cast<int32_t>(C.x - (k * toP.x - j * toA.x) / (3 * f)),
                static_cast<int32_t>(C.y - (k * toP.y - j * toA.y) / (3 * f)));
}

CPoint ComputeThirdControl(CPoint A, CPoint C, CPoint E) {
  const CPoint x(C.x + (E.x - A.x) / 3, C.y + (E.y - A.y) / 3);
  if (x != E) return x;
  return C == E ? A : C;
}
