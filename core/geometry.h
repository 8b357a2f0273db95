#pragma once
#include <cstdint>

// Division rounded half up, also for negative dividends: the same results as
// (a + b/2 + 32766 b) / b - 32766 with truncating division, without its limit
// at -32766 b. Every scaled division of the drawing code rounds this way.
// Worked in 64 bits so large divisors and products do not wrap. A zero
// divisor gives 0. Inline, so that constant divisors become multiplications.
inline int32_t RoundDiv(int64_t a, int64_t b) {
  if (b == 0) return 0;
  if (b < 0) {
    a = -a;
    b = -b;
  }
  // Flooring (a + b/2) / b equals the biased truncating form wherever the
  // bias reaches, and stays right for quotients below -32766.
  const int64_t n = a + b / 2;
  const int64_t q = n / b;
  return static_cast<int32_t>(n % b < 0 ? q - 1 : q);
}

// The other leg of a right triangle with hypotenuse h and leg l, by the same
// integer square root as CPoint::Length; 0 when l is not shorter than h.
int32_t RightTriangleLeg(int32_t h, int32_t l);

// round(sin(i degrees) * 10000), i = 0..90.
extern const int16_t kSineTable[91];
// round(atan(i / (30 - i)) in hundredths of a degree), i = 0..30.
extern const int16_t kArctangentTable[31];

// A point or a vector in course units or device pixels.
struct CPoint {
  int32_t x = 0;
  int32_t y = 0;

  constexpr CPoint() = default;
  constexpr CPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  constexpr bool Equals(int32_t px, int32_t py) const { return x == px && y == py; }
  constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const CPoint& o) const { return !(*this == o); }
  constexpr CPoint operator+(const CPoint& o) const { return CPoint(x + o.x, y + o.y); }
  constexpr CPoint operator-(const CPoint& o) const { return CPoint(x - o.x, y - o.y); }

  // Integer Euclidean length, used to normalise directions. It can exceed
  // the rounded square root by one ((1, 1) gives 2).
  int32_t Length() const { return Length(x, y); }
  static int32_t Length(int32_t dx, int32_t dy);
};

// Half-open rectangle: holds (x, y) when left <= x < right and
// top <= y < bottom. Operations with an empty result store all zeros.
struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b)
      : left(l), top(t), right(r), bottom(b) {}

  // Used where there is no limit.
  static constexpr CRect Unbounded() { return CRect(-32766, -32766, 32766, 32766); }

  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
  constexpr bool Contains(int32_t x, int32_t y) const {
    return left <= x && x < right && top <= y && y < bottom;
  }
  constexpr bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  constexpr bool operator!=(const CRect& o) const { return !(*this == o); }

  void Normalize();
  // For a normalised rectangle: the point lands on the edge, not inside the
  // half-open area; bounds accumulators rely on this.
  void Extend(int32_t x, int32_t y) {
    left = x < left ? x : left;
    right = x > right ? x : right;
    top = y < top ? y : top;
    bottom = y > bottom ? y : bottom;
  }
  // Nearest point of the closed rectangle.
  CPoint Clamp(int32_t x, int32_t y) const;
  // Each returns whether the result is not empty. The operands may be this.
  bool Intersect(const CRect& a, const CRect& b);
  bool Union(const CRect& a, const CRect& b) {
    if (a.IsEmpty() || b.IsEmpty()) {
      const CRect& only = a.IsEmpty() ? b : a;
      *this = only.IsEmpty() ? CRect() : only;
    } else {
      *this = CRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                    a.right > b.right ? a.right : b.right,
                    a.bottom > b.bottom ? a.bottom : b.bottom);
    }
    return !IsEmpty();
  }
  // a less b when the rest is one rectangle, else a.
  bool Subtract(const CRect& a, const CRect& b);
};

// Whole degrees, always normalised to -179..180; positive turns clockwise on
// the screen (y grows downwards).
struct CAngle {
  int32_t degrees = 0;

  constexpr CAngle() = default;
  // The angle of the vector (dx, dy); the zero vector gives 0.
  CAngle(int32_t dx, int32_t dy);

  void Set(int32_t a);
  // direction +1 turns by the angle, -1 turns back (the inverse rotation).
  CPoint Rotate(int32_t x, int32_t y, int32_t direction) const;

  constexpr bool operator==(const CAngle& o) const { return degrees == o.degrees; }
  constexpr bool operator!=(const CAngle& o) const { return !(*this == o); }
};

// Where a shape's local origin lies on the course and how it is turned.
struct CPlacement {
  int32_t x = 0;
  int32_t y = 0;
  CAngle angle;

  constexpr CPlacement() = default;
  constexpr CPlacement(int32_t x_, int32_t y_, CAngle angle_) : x(x_), y(y_), angle(angle_) {}

  constexpr bool operator==(const CPlacement& o) const {
    return x == o.x && y == o.y && angle == o.angle;
  }
  constexpr bool operator!=(const CPlacement& o) const { return !(*this == o); }
};

// A frame whose local +y axis points along (dirX, dirY); local +x is that
// direction turned 90 degrees counter-clockwise on the screen. A direction
// of zero length leaves points unrotated.
struct CVectorFrame {
  int32_t dirX = 0;
  int32_t dirY = 1;
  int32_t length = 1;
  int32_t originX = 0;
  int32_t originY = 0;

  constexpr CVectorFrame() = default;
  CVectorFrame(int32_t originX_, int32_t originY_, int32_t dirX_, int32_t dirY_);

  CPoint RotateToLocal(int32_t x, int32_t y) const;
  CPoint RotateToWorld(int32_t x, int32_t y) const;
  CPoint ToLocal(int32_t x, int32_t y) const;
  CPoint ToWorld(int32_t x, int32_t y) const;
};
