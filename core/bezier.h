#pragma once
#include <cstdint>

#include "core/geometry.h"

// A cubic curve segment. Curve parameters are in thousandths: 0 is P0,
// 1000 is P3.
struct CBezier {
  CPoint P0;  // start
  CPoint P1;  // first control
  CPoint P2;  // second control
  CPoint P3;  // end

  // Bernstein weights x 512 for t = 0, 250, 500, 750, 1000; columns P0..P3.
  static constexpr int32_t kPointWeights[5][4] = {
      {512, 0, 0, 0}, {216, 216, 72, 8}, {64, 192, 192, 64}, {8, 72, 216, 216}, {0, 0, 0, 512}};
  // Derivative / 3, x 512, for the same rows.
  static constexpr int32_t kTangentWeights[5][4] = {{-512, 512, 0, 0},
                                                    {-288, 96, 160, 32},
                                                    {-128, -128, 128, 128},
                                                    {-32, -160, -96, 288},
                                                    {0, 0, -512, 512}};
  // Twice Boole's rule weights (7, 32, 12, 32, 7) for the five rows.
  static constexpr int32_t kBooleWeights[5] = {14, 64, 24, 64, 14};

  constexpr CBezier() = default;
  constexpr CBezier(CPoint p0, CPoint p1, CPoint p2, CPoint p3) : P0(p0), P1(p1), P2(p2), P3(p3) {}

  constexpr bool operator==(const CBezier& o) const {
    return P0 == o.P0 && P1 == o.P1 && P2 == o.P2 && P3 == o.P3;
  }
  constexpr bool operator!=(const CBezier& o) const { return !(*this == o); }

  // this = other run backwards.
  void SetReversed(const CBezier& other);
  // this = the part of other between the parameters a < b (thousandths).
  void SetSubSegment(const CBezier& other, int32_t a, int32_t b);
  // Box of the four points, right and bottom being the greatest coordinates.
  CRect GetBounds() const;
  // How far the control points stray from the chord.
  int32_t GetFlatness() const;
  // (sum of weight x point) / 512 per coordinate, truncating.
  CPoint Evaluate(const int32_t weights[4]) const;
  // Arc length by Boole's rule; never below 0.
  int32_t GetLength() const;
  // Point and tangent (derivative / 3) at t; either output may be null.
  // t is held to 0..1000.
  void GetPointAndTangent(int32_t t, CPoint* point, CPoint* tangent) const;
  CPoint GetPoint(int32_t t) const;
  CPoint GetTangent(int32_t t) const;
  // Sets P1 and P2 for a smooth path through P0 and P3, given the node
  // before P0 and the node after P3 (null when there is none).
  void SmoothControls(const CPoint* previous, const CPoint* next);
};

// The control point at C of a curve arriving from P through C towards A.
CPoint ComputeSmoothControl(CPoint A, CPoint C, CPoint P);
// The remaining control point of a segment from A, with control C at A,
// ending at E.
CPoint ComputeThirdControl(CPoint A, CPoint C, CPoint E);
