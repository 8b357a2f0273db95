#pragma once
#include <cstdint>

#include "core/geometry.h"

// Maps logical (course) units to device units and back: a device length is
// a logical length times numerator / denominator, applied as a 2.14
// fixed-point factor with the biased rounding of RoundDiv. Numerator and
// denominator are positive.
struct CViewTransform {
  CPoint deviceOrigin;
  CPoint logicalOrigin;
  int32_t numerator = 1;
  int32_t denominator = 1;

  constexpr CViewTransform() = default;
  constexpr CViewTransform(CPoint deviceOrigin_, CPoint logicalOrigin_, int32_t numerator_,
                           int32_t denominator_)
      : deviceOrigin(deviceOrigin_),
        logicalOrigin(logicalOrigin_),
        numerator(numerator_),
        denominator(denominator_) {}

  // numerator x 16384 / denominator, truncated (0 when the scale is not
  // positive).
  int32_t GetForwardFactor() const;
  // denominator x 16384 / numerator, truncated (0 when the scale is not
  // positive).
  int32_t GetInverseFactor() const;

  int32_t ToDeviceLength(int32_t n) const;
  CPoint ToDevice(int32_t x, int32_t y) const;
  CPoint ToDeviceSize(int32_t dx, int32_t dy) const;
  // Both corners as points, not normalised.
  CRect ToDeviceRect(const CRect& rect) const;
  int32_t ToLogicalLength(int32_t n) const;
  CPoint ToLogical(int32_t x, int32_t y) const;
  CPoint ToLogicalSize(int32_t dx, int32_t dy) const;
};
