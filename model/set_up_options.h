#pragma once
#include <cstdint>

#include "core/geometry.h"

// What the set-up dialog hands to the set-up view: how the parked obstacles
// gather. 0 keeps every obstacle in place; 1 to 4 gather them along the
// left, bottom, right or top side; 5 in the nearest corner.
struct CSetUpOptions {
  int32_t choice = 0;

  // The point an obstacle whose box centre is (x, y) moves towards on a
  // course w wide and h long.
  CPoint GetBaselineCorner(int32_t x, int32_t y, int32_t w, int32_t h) const;
};
