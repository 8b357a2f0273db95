/*
 * Checks the fixed-point mapping between logical course units and device units, in which 16384
 * stands for a factor of 1. A view is built from the device origin, the logical origin and the
 * scale as numerator and denominator. Going to the device subtracts the logical origin, scales,
 * rounds and adds the device origin; the way back uses a separate inverse factor. Lengths and
 * sizes take only the scaling step.
 */
#include "core/view_transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(CViewTransform, DefaultIsTheIdentity) {
  const CViewTransform view;
  EXPECT_EQ(view.GetForwardFactor(), 16384);
  EXPECT_EQ(view.GetInverseFactor(), 16384);
  EXPECT_EQ(view.ToDevice(-123, 456), CPoint(-123, 456));
  EXPECT_EQ(view.ToLogical(-123, 456), CPoint(-123, 456));
  EXPECT_EQ(view.ToDeviceLength(-7), -7);
}

// Halves go towards positive infinity, not away from zero: at 1/2 a length of 3 gives 1.5 and then
// 2, but -3 gives -1.5 and then -1.
TEST(CViewTransform, LengthsRoundHalfUpThroughTheFixedPointFactor) {
  struct Case {
    int32_t numerator, denominator, length, device, logical;
  };
  const Case cases[] = {
      // F = 5461 for 1/3: 3 maps to 1 and 1 to 0.
      {1, 3, 3, 1, 9},    {1, 3, 1, 0, 3},
      {1, 3, -3, -1, -9}, {1, 2, 3, 2, 6},
      {1, 2, -1, 0, -2},  {1, 2, -3, -1, -6},
      {2, 1, -3, -6, -1}, {7, 2, 10, 35, 3},
      {3, 1, 5, 15, 2},   {1, 1, 32766, 32766, 32766},
  };
  for (const Case& c : cases) {
    const CViewTransform view({}, {}, c.numerator, c.denominator);
    EXPECT_EQ(view.ToDeviceLength(c.length), c.device) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(view.ToLogicalLength(c.length), c.logical) << c.numerator << "/" << c.denominator;
    // The second part is computed anew because rounding is not symmetric, so negating c.device
    // would be wrong: at 1/2 the length 3 gives 2 and -3 gives -1.
    EXPECT_EQ(view.ToDeviceSize(c.length, -c.length),
              CPoint(c.device, view.ToDeviceLength(-c.length)));
  }
  EXPECT_EQ(CViewTransform({}, {}, 1, 3).GetForwardFactor(), 5461);
  EXPECT_EQ(CViewTransform({}, {}, 1, 3).GetInverseFactor(), 49152);
}

TEST(CViewTransform, PointsMoveByBothOrigins) {
  const CViewTransform view({100, -50}, {1000, 2000}, 1, 2);
  EXPECT_EQ(view.ToDevice(1000, 2000), CPoint(100, -50));
  EXPECT_EQ(view.ToDevice(1200, 1900), CPoint(200, -100));
  EXPECT_EQ(view.ToDevice(999, 2001), CPoint(100, -49));  // -0.5 and 0.5 both round up
  EXPECT_EQ(view.ToLogical(200, -100), CPoint(1200, 1900));
  // Sizes ignore the origins.
  EXPECT_EQ(view.ToDeviceSize(200, -100), CPoint(100, -50));
  EXPECT_EQ(view.ToLogicalSize(100, -50), CPoint(200, -100));
}

// With scale 2 and device origin (10, 20) the corner (1, 2) becomes (12, 24) and (3, 4) becomes
// (16, 28). A rectangle given with its corners swapped must stay swapped.
TEST(CViewTransform, RectanglesConvertTheirCornersUnsorted) {
  const CViewTransform view({10, 20}, {0, 0}, 2, 1);
  EXPECT_EQ(view.ToDeviceRect(CRect(1, 2, 3, 4)), CRect(12, 24, 16, 28));
  EXPECT_EQ(view.ToDeviceRect(CRect(3, 4, 1, 2)), CRect(16, 28, 12, 24));
}

// An outside reference: taking a point to the device and back loses at most
// what one device unit holds in logical units.
TEST(CViewTransform, RoundTripStaysWithinOneDeviceUnit) {
  const int32_t scales[][2] = {{1, 1}, {1, 3}, {7, 2}, {16384, 16385}, {3, 7}, {25, 100}};
  for (const auto& scale : scales) {
    const CViewTransform view({37, -12}, {-400, 250}, scale[0], scale[1]);
    for (int32_t y = -8000; y <= 8000; y += 379) {
      for (int32_t x = -8000; x <= 8000; x += 97) {
        const CPoint device = view.ToDevice(x, y);
        const CPoint back = view.ToLogical(device.x, device.y);
        // This is error <= denominator / numerator, multiplied out to stay in integers. At 1/3 a
        // point may come back 3 units off; at 7/2 the bound is below one unit, so it must come
        // back exactly.
        ASSERT_LE(int64_t{std::abs(back.x - x)} * scale[0], scale[1])
            << scale[0] << "/" << scale[1] << " x=" << x;
        ASSERT_LE(int64_t{std::abs(back.y - y)} * scale[0], scale[1])
            << scale[0] << "/" << scale[1] << " y=" << y;
      }
    }
  }
}

// Zoom 4:1 gives the factor 65536, whose products with 30000 course units
// pass 2^31.
TEST(CViewTransform, HighZoomOnALargeCourseDoesNotWrap) {
  const CViewTransform view({}, {}, 4, 1);
  EXPECT_EQ(view.ToDevice(30000, -30000), CPoint(120000, -120000));
  EXPECT_EQ(view.ToLogical(120000, -120000), CPoint(30000, -30000));
  EXPECT_EQ(view.ToDeviceLength(30000), 120000);
  EXPECT_EQ(view.ToDeviceRect(CRect(0, 0, 30000, 30000)), CRect(0, 0, 120000, 120000));

  // Scrolled to the far corner: what is on screen is exact, and the far side
  // of the course stays far off screen instead of wrapping onto it.
  const CViewTransform scrolled({}, {29000, 29000}, 4, 1);
  EXPECT_EQ(scrolled.ToDevice(29500, 29750), CPoint(2000, 3000));
  EXPECT_EQ(scrolled.ToLogical(2000, 3000), CPoint(29500, 29750));
  EXPECT_EQ(scrolled.ToDevice(0, 0), CPoint(-116000, -116000));
  for (int32_t x = 0; x <= 30000; x += 250) {
    // Across the sweep both coordinates lie on either side of the origin 29000. At 4:1 each
    // logical unit is 4 device units, so the trip back must be exact.
    const CPoint device = scrolled.ToDevice(x, 30000 - x);
    EXPECT_EQ(scrolled.ToLogical(device.x, device.y), CPoint(x, 30000 - x)) << x;
  }
}

// A numerator of 0 leaves nothing to divide by for the inverse, which is expected to be 0. Both
// directions then collapse every offset, leaving just the target origin: (5, 6) on the device, (1,
// 2) in the course.
TEST(CViewTransform, AScaleThatIsNotPositiveDoesNotCrash) {
  const CViewTransform view({5, 6}, {1, 2}, 0, 1);
  EXPECT_EQ(view.GetInverseFactor(), 0);
  EXPECT_EQ(view.ToDevice(100, 100), CPoint(5, 6));
  EXPECT_EQ(view.ToLogical(100, 100), CPoint(1, 2));
}

}  // namespace
