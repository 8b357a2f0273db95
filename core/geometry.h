#pragma once
#include <cstdint>

// A point or a vector in course units or device pixels.
struct CPoint {
  int32_t x = 0;
  int32_t y = 0;

  constexpr CPoint() = default;
  constexpr CPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  constexpr bool Equals(int32_t px, int32_t py) const { return x == px && y == py; }
  constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const CPoint& o) const { return !(*this == o); }
};
