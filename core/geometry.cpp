#include "core/geometry.h"

#include <algorithm>

const int16_t kSineTable[91] = {
    0,    175,  349,  523,  698,  872,  1045, 1219, 1392, 1564, 1736, 1908, 2079, 2250, 2419, 2588,
    2756, 2924, 3090, 3256, 3420, 3584, 3746, 3907, 4067, 4226, 4384, 4540, 4695, 4848, 5000, 5150,
    5299, 5446, 5592, 5736, 5878, 6018, 6157, 6293, 6428, 6561, 6691, 6820, 6947, 7071, 7193, 7314,
    7431, 7547, 7660, 7771, 7880, 7986, 8090, 8192, 8290, 8387, 8480, 8572, 8660, 8746, 8829, 8910,
    8988, 9063, 9135, 9205, 9272, 9336, 9397, 9455, 9511, 9563, 9613, 9659, 9703, 9744, 9781, 9816,
    9848, 9877, 9903, 9925, 9945, 9962, 9976, 9986, 9994, 9998, 10000};

const int16_t kArctangentTable[31] = {
    0,    197,  409,  634,  875,  1131, 1404, 1693, 1998, 2320, 2657, 3007, 3369, 3741, 4119, 4500,
    4881, 5259, 5631, 5993, 6343, 6680, 7002, 7307, 7596, 7869, 8125, 8366, 8591, 8803, 9000};

namespace {

int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

// Newton's iteration from r down towards the square root of n; stops at the
// first step that no longer shrinks r. The result can be one above the
// rounded root; drawing and normalised directions depend on exactly that.
// The step (n + r (r + 1)) / 2r no longer shrinks r exactly when
// r (r - 1) <= n, which a product tells without the division. A step from
// above the largest such r never lands below it, so from any start at or
// above that r the result is that r itself.
int64_t SquareRootFromAbove(int64_t n, int64_t r) {
  while (r > 0 && r * (r - 1) > n) r = (n + r * (r + 1)) / (2 * r);
  return r;
}

// The normalising form of CAngle::Set, worked in 64 bits so that any input
// is safe.
int32_t NormalizeDegrees(int64_t a) {
  return static_cast<int32_t>(((a - 180) % 360 - 360) % 360 + 180);
}

}  // namespace

int32_t RightTriangleLeg(int32_t h, int32_t l) {
  if (Abs64(l) >= h) return 0;
  return static_cast<int32_t>(SquareRootFromAbove(int64_t{h} * h - int64_t{l} * l, h + Abs64(l)));
}

// 64-bit so that differences of two points (up to twice the coordinate
// range) do not overflow; results are unchanged within the range.
int32_t CPoint::Length(int32_t dx, int32_t dy) {
  const int64_t ax = Abs64(dx);
  const int64_t ay = Abs64(dy);
  const int64_t s = ax + ay;
  const int64_t squares = int64_t{dx} * dx + int64_t{dy} * dy;
  if (s <= 16384) {
    // s lies at or above the root the iteration ends on, and so does the
    // closer max + min / 2 + 1 of a slanted vector, from which it takes fewer
    // steps to the same result. An upright one starts on it.
    const int64_t longer = std::max(ax, ay);
    const int64_t shorter = std::min(ax, ay);
    const int64_t start = shorter == 0 ? longer : longer + shorter / 2 + 1;
    return static_cast<int32_t>(SquareRootFromAbove(squares, start));
  }
  // Worked on a quarter of the vector, so long lengths are multiples of 4.
  return static_cast<int32_t>(4 * SquareRootFromAbove(squares / 16, s / 4));
}

void CRect::Normalize() {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

CPoint CRect::Clamp(int32_t x, int32_t y) const {
  return CPoint(std::max(left, std::min(x, right)), std::max(top, std::min(y, bottom)));
}

bool CRect::Intersect(const CRect& a, const CRect& b) {
  const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
  *this = r.IsEmpty() ? CRect() : r;
  return !r.IsEmpty();
}

bool CRect::Subtract(const CRect& a, const CRect& b) {
  CRect i;
  if (!i.Intersect(a, b)) {
    *this = a;
    return !IsEmpty();
  }
  const int shared =
      (i.left == a.left) + (i.top == a.top) + (i.right == a.right) + (i.bottom == a.bottom);
  CRect rest = a;
  if (shared == 4) {
    rest = CRect();
  } else if (shared == 3) {
    // The one side of a that b does not reach is what remains.
    if (a.left < i.left) {
      rest.right = i.left;
    } else if (a.top < i.top) {
      rest.bottom = i.top;
    } else if (i.right < a.right) {
      rest.left = i.right;
    } else {
      rest.top = i.bottom;
    }
  }
  *this = rest;
  return !IsEmpty();
}

CAngle::CAngle(int32_t dx, int32_t dy) {
  const int64_t s = Abs64(dx) + Abs64(dy);
  if (s == 0) return;
  const int64_t t = Abs64(dy) * 1500 / s;
  const int64_t i = t / 50;
  const int64_t f = kArctangentTable[i];
  // A vertical vector gives i = 30, where the interpolation term is zero:
  // there is no entry beyond the table to read.
  const int64_t g = i < 30 ? kArctangentTable[i + 1] : f;
  int64_t m = (f + (g - f) * (t - 50 * i) / 50 + 50) / 100;
  if ((dx < 0) != (dy < 0)) m = -m;
  if (dx < 0) {
    Set(static_cast<int32_t>(m + 180));
  } else {
    degrees = static_cast<int32_t>(m);
  }
}

void CAngle::Set(int32_t a) { degrees = NormalizeDegrees(a); }

CPoint CAngle::Rotate(int32_t x, int32_t y, int32_t direction) const {
  // degrees is a public field; normalising again keeps the table lookups in
  // range whatever was stored. Angles set through Set need no second pass.
  const int32_t a = degrees > -180 && degrees <= 180 ? degrees : NormalizeDegrees(degrees);
  // Most shapes stand unturned, where the sums below give the point itself.
  if (a == 0) return CPoint(x, y);
  int64_t s;
  int64_t c;
  if (a >= 0 && a < 90) {
    s = kSineTable[a];
    c = kSineTable[90 - a];
  } else if (a >= 90) {
    s = kSineTable[180 - a];
    c = -kSineTable[a - 90];
  } else if (a >= -90) {
    s = -kSineTable[-a];
    c = kSineTable[90 + a];
  } else {
    s = -kSineTable[180 + a];
    c = -kSineTable[-a - 90];
  }
  const int64_t d = direction;
  return CPoint(RoundDiv(x * c - d * y * s, 10000), RoundDiv(d * x * s + y * c, 10000));
}

CVectorFrame::CVectorFrame(int32_t originX_, int32_t originY_, int32_t dirX_, int32_t dirY_)
    : dirX(dirX_),
      dirY(dirY_),
      length(CPoint::Length(dirX_, dirY_)),
      originX(originX_),
      originY(originY_) {}

// Directions need not have length 10000, so the products are worked in 64
// bits.
CPoint CVectorFrame::RotateToLocal(int32_t x, int32_t y) const {
  if (length <= 0) return CPoint(x, y);
  return CPoint(static_cast<int32_t>((int64_t{x} * dirY - int64_t{y} * dirX) / length),
                static_cast<int32_t>((int64_t{x} * dirX + int64_t{y} * dirY) / length));
}

CPoint CVectorFrame::RotateToWorld(int32_t x, int32_t y) const {
  if (length <= 0) return CPoint(x, y);
  return CPoint(static_cast<int32_t>((int64_t{x} * dirY + int64_t{y} * dirX) / length),
                static_cast<int32_t>((int64_t{y} * dirY - int64_t{x} * dirX) / length));
}

CPoint CVectorFrame::ToLocal(int32_t x, int32_t y) const {
  return RotateToLocal(x - originX, y - originY);
}

CPoint CVectorFrame::ToWorld(int32_t x, int32_t y) const {
  return RotateToWorld(x, y) + CPoint(originX, originY);
}
