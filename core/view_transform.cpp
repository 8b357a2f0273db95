/*
 * Maps points, sizes and lengths by one fixed-point factor per direction, 16384 standing for 1:1.
 * Points have the source origin subtracted before scaling and the target origin added after it;
 * sizes and lengths are scaled alone. Both directions use the same helpers with the origins and
 * the ratio swapped.
 */
#include "core/view_transform.h"

// Products with the factors are worked in 64 bits: at zoom 4:1 (factor
// 65536) a course of 30000 units would otherwise wrap. Results within the
// device range are unchanged.

namespace {

// A zero or negative term gives 0, which also avoids a division by zero. A ratio of 1:3 gives
// 5461, the fraction being cut.
int64_t Factor(int32_t a, int32_t b) { return a > 0 && b > 0 ? int64_t{a} * 16384 / b : 0; }

int32_t Scale(int64_t n, int64_t factor) { return RoundDiv(n * factor, 16384); }

int32_t Map(int32_t v, int32_t fromOrigin, int32_t toOrigin, int64_t factor) {
  return static_cast<int32_t>(Scale(int64_t{v} - fromOrigin, factor) + int64_t{toOrigin});
}

}  // namespace

int32_t CViewTransform::GetForwardFactor() const {
  return static_cast<int32_t>(Factor(numerator, denominator));
}

int32_t CViewTransform::GetInverseFactor() const {
  return static_cast<int32_t>(Factor(denominator, numerator));
}

int32_t CViewTransform::ToDeviceLength(int32_t n) const { return Scale(n, GetForwardFactor()); }

CPoint CViewTransform::ToDevice(int32_t x, int32_t y) const {
  const int64_t f = GetForwardFactor();
  return CPoint(Map(x, logicalOrigin.x, deviceOrigin.x, f),
                Map(y, logicalOrigin.y, deviceOrigin.y, f));
}

CPoint CViewTransform::ToDeviceSize(int32_t dx, int32_t dy) const {
  const int64_t f = GetForwardFactor();
  return CPoint(Scale(dx, f), Scale(dy, f));
}

CRect CViewTransform::ToDeviceRect(const CRect& rect) const {
  // Each corner is rounded as a point, so rectangles sharing a logical edge share the device edge
  // too; the width can differ from what ToDeviceSize gives.
  const CPoint topLeft = ToDevice(rect.left, rect.top);
  const CPoint bottomRight = ToDevice(rect.right, rect.bottom);
  return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

int32_t CViewTransform::ToLogicalLength(int32_t n) const { return Scale(n, GetInverseFactor()); }

CPoint CViewTransform::ToLogical(int32_t x, int32_t y) const {
  const int64_t g = GetInverseFactor();
  return CPoint(Map(x, deviceOrigin.x, logicalOrigin.x, g),
                Map(y, deviceOrigin.y, logicalOrigin.y, g));
}

CPoint CViewTransform::ToLogicalSize(int32_t dx, int32_t dy) const {
  const int64_t g = GetInverseFactor();
  return CPoint(Scale(dx, g), Scale(dy, g));
}
