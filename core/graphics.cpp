/*
 * Maps shapes from placement-local units to device units and hands them to a back-end as moves,
 * lines, curves and text. The view and the placement are folded into one fixed-point matrix,
 * rebuilt whenever either changes, and every path point goes through it. Lines and curves then
 * pass through dashing and culling, which share the current point and a point state saying whether
 * the device really stands there. A path must be begun before its points and finished with
 * EndPath, which resets that state. Text takes its own route, because it is never rotated.
 */
#include "core/graphics.h"

#include <algorithm>

namespace {

// The biased form that rounds fixed-point 2.14 values half up, for negative
// values too.
const int64_t kFixedBias = 536846336;  // 32766 * 16384 + 8192

// The bias keeps the dividend positive, so truncation acts as flooring: v = -8192 (-0.5) gives 0
// and v = -8193 gives -1. This holds for results down to about -32766.
int32_t FixedToInt(int64_t v) { return static_cast<int32_t>((v + kFixedBias) / 16384 - 32766); }

// CViewTransform::ToDevice with the view's forward factor already worked out:
// the matrix is rebuilt for every placement, the factor only changes with the
// view.
int32_t MapToDevice(int32_t v, int32_t logicalOrigin, int32_t deviceOrigin, int64_t factor) {
  // The subtraction and the product are done in 64 bits. The device origin is added after
  // rounding, so it shifts the result by whole units and never changes how a point rounds.
  return static_cast<int32_t>(RoundDiv((int64_t{v} - logicalOrigin) * factor, 16384) +
                              int64_t{deviceOrigin});
}

}  // namespace

CPoint CGraphics::CState::ViewToDevice(int32_t x, int32_t y) const {
  return CPoint(MapToDevice(x, view.logicalOrigin.x, view.deviceOrigin.x, viewFactor),
                MapToDevice(y, view.logicalOrigin.y, view.deviceOrigin.y, viewFactor));
}

// Rounds once, after the sum, so the two products and the translation add no separate rounding
// errors.
CPoint CGraphics::CState::TransformPoint(int32_t x, int32_t y) const {
  return CPoint(FixedToInt(x * m11 + y * m12 + tx), FixedToInt(x * m21 + y * m22 + ty));
}

// Growing in 64 bits cannot wrap. The comparisons are strict, so a box that merely touches the
// clip's edge misses it, and an empty clip is never reached. A horizontal line has a box of zero
// height and needs a grow of at least 1: y 10..10 becomes 9..11.
bool CGraphics::CState::ReachesClip(const CRect& box, int32_t grow) const {
  return std::max<int64_t>(int64_t{box.left} - grow, clip.left) <
             std::min<int64_t>(int64_t{box.right} + grow, clip.right) &&
         std::max<int64_t>(int64_t{box.top} - grow, clip.top) <
             std::min<int64_t>(int64_t{box.bottom} + grow, clip.bottom);
}

bool CGraphics::CState::MeasureCurve(const CBezier& curve, bool moveFirst) {
  // Without a pending move the start was already measured by the operation that led there.
  if (moveFirst) MeasurePoint(curve.P0.x, curve.P0.y);
  MeasurePoint(curve.P1.x, curve.P1.y);
  MeasurePoint(curve.P2.x, curve.P2.y);
  MeasurePoint(curve.P3.x, curve.P3.y);
  return true;
}

void CGraphics::SetDeviceBounds(const CRect& bounds) {
  CState& s = m_state;
  s.deviceBounds = bounds;
  // The bounds are stored before this return because SetClip intersects with them even when the
  // clip itself stays the same. ApplyClip runs only on a real change.
  if (s.clip == bounds) return;
  s.clip = bounds;
  ApplyClip(s.clip);
}

void CGraphics::SetClip(const CRect& clip) {
  CState& s = m_state;
  CRect effective;
  effective.Intersect(s.deviceBounds, clip);
  // A rectangle outside the bounds gives the all-zero clip, so repeated misses compare equal and
  // do not reach the back-end again.
  if (effective == s.clip) return;
  s.clip = effective;
  ApplyClip(s.clip);
}

CGraphics::CGraphics() { CacheViewFactors(); }

void CGraphics::CacheViewFactors() {
  CState& s = m_state;
  // The whole part of the zoom plus one. At 4:1, k is 5 and the probe is RoundDiv(16384, 5) =
  // 3277; at 1:1 they are 2 and 8192. A denominator of 0 or less gives k = 1.
  s.axisScale = (s.view.denominator > 0 ? s.view.numerator / s.view.denominator : 0) + 1;
  s.axisProbe = RoundDiv(16384, s.axisScale);
  s.viewFactor = s.view.GetForwardFactor();
}

void CGraphics::SetViewTransform(const CViewTransform& view) {
  m_state.view = view;
  // The order matters: RebuildMatrix reads the factors cached here. The pen width is set again
  // because its device width depends on the view.
  CacheViewFactors();
  SetPenWidth(m_state.penWidth);
  RebuildMatrix();
}

void CGraphics::SetPlacement(const CPlacement& placement) {
  m_state.placement = placement;
  RebuildMatrix();
}

void CGraphics::SetPenWidth(int32_t width) {
  CState& s = m_state;
  s.penWidth = width;
  // The minimum of 1 also guarantees IsCulled a margin, without which exactly horizontal or
  // vertical lines would be dropped.
  s.devicePenWidth = std::max(1, s.view.ToDeviceLength(width));
}

bool CGraphics::IsRectVisible(const CRect& rect) const {
  const CState& s = m_state;
  return s.ReachesClip(s.view.ToDeviceRect(rect), 1);
}

// Tests the upright box around the turned rectangle, so it can return true when only an empty
// corner of that box reaches the clip.
bool CGraphics::IsLocalRectVisible(const CRect& rect) const {
  const CState& s = m_state;
  const CPoint corners[4] = {
      s.TransformPoint(rect.left, rect.top), s.TransformPoint(rect.right, rect.top),
      s.TransformPoint(rect.right, rect.bottom), s.TransformPoint(rect.left, rect.bottom)};
  // Starts at a real corner, since a default rectangle would pull device (0, 0) into the box.
  CRect box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const CPoint& corner : corners) box.Extend(corner.x, corner.y);
  return s.ReachesClip(box, 1);
}

// The coordinates go to the device as given, without view or placement.
void CGraphics::DrawRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  DeviceRubberBand(x1, y1, x2, y2);
}

// The probes of length 16384 / k keep the rotated axes within 32 bits at any
// scale, and the factor k restores their length in the matrix.
void CGraphics::RebuildMatrix() {
  CState& s = m_state;
  const int32_t k = s.axisScale;
  const int32_t probe = s.axisProbe;
  const int32_t px = s.placement.x;
  const int32_t py = s.placement.y;
  const CPoint origin = s.ViewToDevice(px, py);
  const CPoint xAxis = s.placement.angle.Rotate(probe, 0, 1);
  const CPoint yAxis = s.placement.angle.Rotate(0, probe, 1);
  const CPoint x = s.ViewToDevice(px + xAxis.x, py + xAxis.y);
  const CPoint y = s.ViewToDevice(px + yAxis.x, py + yAxis.y);
  // Each column is the mapped probe less the mapped origin, scaled back up by k. At 1:1 without
  // rotation the difference is 8192 and k is 2, so m11 is 16384, which is 1.0 in 2.14.
  s.m11 = int64_t{k} * (int64_t{x.x} - origin.x);
  s.m21 = int64_t{k} * (int64_t{x.y} - origin.y);
  s.m12 = int64_t{k} * (int64_t{y.x} - origin.x);
  s.m22 = int64_t{k} * (int64_t{y.y} - origin.y);
  const int64_t factor = s.viewFactor;
  // Built from the unrounded factor rather than from origin, so the fraction of the placement's
  // position survives until FixedToInt rounds the final point.
  s.tx = int64_t{s.view.deviceOrigin.x} * 16384 + factor * (int64_t{px} - s.view.logicalOrigin.x);
  s.ty = int64_t{s.view.deviceOrigin.y} * 16384 + factor * (int64_t{py} - s.view.logicalOrigin.y);
}

void CGraphics::BeginPath(bool stroke, bool fill) {
  CState& s = m_state;
  s.stroking = stroke;
  s.filling = fill;
  s.closesFigures = true;
  DeviceBeginPath(stroke, fill);
}

void CGraphics::BeginStrokePath() {
  CState& s = m_state;
  s.stroking = true;
  s.filling = false;
  // IsCulled tests this flag, so clearing it is what allows segments to be dropped.
  s.closesFigures = false;
  DeviceBeginPath(true, false);
}

void CGraphics::MoveTo(int32_t x, int32_t y) {
  CState& s = m_state;
  // The previous figure is closed before the current point is replaced. Consecutive moves close
  // nothing, because only drawing sets figureOpen.
  if (s.closesFigures && s.figureOpen && !s.measuresOnly) DeviceCloseFigure();
  s.figureOpen = false;
  s.current = s.TransformPoint(x, y);
  // The device move is deferred until something is drawn, so a move with no line after it causes
  // no device call.
  s.pointState = 1;
  s.dashPhase = 0;
}

void CGraphics::LineTo(int32_t x, int32_t y) {
  CState& s = m_state;
  s.figureOpen = true;
  DashLineToDevice(s.TransformPoint(x, y), -1);
}

bool CGraphics::DashingApplies() { return m_state.stroking && dashStyle != 0 && !IgnoresDashing(); }

// A length of -1 means the straight distance is measured here. Curve pieces pass their share of
// the curve's length instead, which can differ from that distance.
void CGraphics::DashLineToDevice(CPoint p, int32_t length) {
  if (!DashingApplies()) {
    LineToDevice(p);
    return;
  }
  CState& s = m_state;
  // The pattern is a cycle of equal slots whose last one is the gap: on, off for short dashes and
  // on, on, off for long ones.
  const int64_t period = dashStyle == 2 ? 3 : 2;
  const CPoint start = s.current;
  const int64_t dx = int64_t{p.x} - start.x;
  const int64_t dy = int64_t{p.y} - start.y;
  if (length < 0) length = CPoint::Length(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
  if (length == 0) {
    // A curve piece whose share rounded to 0 must still reach its end point, or the next piece
    // would start in the wrong place.
    if (p != start) LineToDevice(p);
    return;
  }
  // Six pen widths, held to 32 bits for absurd pens.
  const int32_t sixPens =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{6} * s.penWidth, 0, INT32_MAX));
  const int64_t unit = std::max(6, s.view.ToDeviceLength(sixPens));
  // j is the slot the pattern stands in and r the distance from the start to that slot's end. With
  // unit 6, period 2 and dashPhase 8, phase is 8, j is 1 and r is 4, so the line begins with the
  // last 4 units of a gap. On a slot boundary r would be 0 and becomes a full unit.
  const int64_t phase = s.dashPhase % (unit * period);
  int64_t j = phase / unit;
  int64_t r = (unit * period - phase) % unit;
  if (r == 0) r = unit;
  for (;;) {
    const bool last = r >= length;
    // Interpolated from the segment's start: the current point moves on.
    const CPoint stop =
        last ? p : CPoint(start.x + RoundDiv(dx * r, length), start.y + RoundDiv(dy * r, length));
    const int64_t slot = j % period;
    if (slot == period - 1) {
      // A gap only moves the current point; state 1 makes the next dash begin with a device move.
      s.current = stop;
      s.pointState = 1;
    } else if (slot == period - 2 || last) {
      // The first slot of a long dash draws nothing yet, so both slots come out as one line. The
      // last stretch is drawn whatever its slot, unless it is a gap.
      LineToDevice(stop);
    }
    if (last) break;
    ++j;
    r += unit;
  }
  // The phase runs on through the figure, so dashes continue round corners and across curve
  // pieces.
  s.dashPhase += length;
}

void CGraphics::LineToDevice(CPoint p) {
  CState& s = m_state;
  if (s.IsCulled(CRect(std::min(s.current.x, p.x), std::min(s.current.y, p.y),
                       std::max(s.current.x, p.x), std::max(s.current.y, p.y)))) {
    // The point advances without the device, so the next visible line moves there first.
    s.current = p;
    s.pointState = 1;
    return;
  }
  if (s.measuresOnly) {
    // The start is added only when no earlier segment measured it, mirroring the deferred device
    // move below.
    if (s.pointState != 2) s.MeasurePoint(s.current.x, s.current.y);
    s.MeasurePoint(p.x, p.y);
    s.pointState = 2;
    s.current = p;
    return;
  }
  if (s.pointState != 2) {
    DeviceMoveTo(s.current.x, s.current.y);
    s.pointState = 2;
  }
  DeviceLineTo(p.x, p.y);
  s.current = p;
}

void CGraphics::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  CState& s = m_state;
  s.figureOpen = true;
  const CBezier curve(s.current, s.TransformPoint(x1, y1), s.TransformPoint(x2, y2),
                      s.TransformPoint(x3, y3));
  if (DashingApplies()) {
    // Dashed curves are always flattened here, since the pattern needs lengths along the curve,
    // measured once for the whole curve and shared out among the pieces.
    SplitCurveToDevice(curve, curve, 0, 1000, curve.GetLength());
    return;
  }
  const bool moveFirst = s.pointState == 1;
  // The curve's box is wanted only where culling applies.
  const bool culled = !s.closesFigures && s.IsCulled(curve.GetBounds());
  const bool atEnd = !culled && (s.measuresOnly ? s.MeasureCurve(curve, moveFirst)
                                                : DeviceCurveTo(curve, moveFirst));
  s.current = curve.P3;
  // After a culled curve, or a back-end that did not reach the end, state 1 forces a move before
  // the next line.
  s.pointState = atEnd ? 2 : 1;
}

bool CGraphics::TakePathBox(CRect& box) {
  CState& s = m_state;
  if (!s.pathBoxValid) return false;
  box = s.pathBox;
  // Taking the box forgets it, so the next measured point starts a new one. When there is none,
  // the caller's box is left untouched.
  s.pathBoxValid = false;
  return true;
}

bool CGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  // A deferred move is still pending in the point state, so the first line
  // moves the device itself.
  (void)moveFirst;
  // The length of -1 skips the length sharing, because CurveTo handles dashed curves before it
  // calls the device.
  SplitCurveToDevice(curve, curve, 0, 1000, -1);
  return m_state.pointState == 2;
}

// Halves the parameter range until a piece is flat enough, at most ten levels deep from 0..1000.
// Each half is cut from the whole curve, not from its parent piece, so rounding errors do not
// build up with depth.
void CGraphics::SplitCurveToDevice(const CBezier& curve, const CBezier& piece, int32_t a, int32_t b,
                                   int32_t length) {
  CState& s = m_state;
  if (s.IsCulled(piece.GetBounds())) {
    s.current = piece.P3;
    s.pointState = 1;
    // Skipped pieces still use up the pattern, so the visible dashes do not shift when the clip
    // changes.
    if (length > 0) s.dashPhase += length;
    return;
  }
  // A piece one thousandth long is drawn as a line even when it is not flat:
  // far out (beyond about 8000 device units) halving would never end.
  if (b - a <= 1 || piece.GetFlatness() <= 1) {
    DashLineToDevice(piece.P3, length);
    return;
  }
  const int32_t m = (a + b) / 2;
  CBezier first;
  CBezier second;
  first.SetSubSegment(curve, a, m);
  second.SetSubSegment(curve, m, b);
  int32_t firstLength = -1;
  int32_t secondLength = -1;
  if (length >= 0) {
    const int64_t f = first.GetLength();
    const int64_t g = second.GetLength();
    // The second half takes the remainder, so the shares add up exactly: length 100 with halves
    // measuring 51 and 52 splits into 50 and 50.
    firstLength = f + g == 0 ? 0 : std::clamp(RoundDiv(length * f, f + g), 0, length);
    secondLength = length - firstLength;
  }
  // The halves must run in this order, as each line starts at the current point the previous one
  // left.
  SplitCurveToDevice(curve, first, a, m, firstLength);
  SplitCurveToDevice(curve, second, m, b, secondLength);
}

void CGraphics::AddBezier(const CBezier& curve) {
  CState& s = m_state;
  if (s.pointState == 0) {
    MoveTo(curve.P0.x, curve.P0.y);
  } else {
    const CPoint start = s.TransformPoint(curve.P0.x, curve.P0.y);
    // Compared in device units, so a gap that rounds away gets no joining line. CurveTo starts at
    // the current point, not at P0.
    if (start != s.current) {
      s.figureOpen = true;
      DashLineToDevice(start, -1);
    }
  }
  CurveTo(curve.P1.x, curve.P1.y, curve.P2.x, curve.P2.y, curve.P3.x, curve.P3.y);
}

void CGraphics::AddRectangle(const CRect& rect) {
  MoveTo(rect.left, rect.top);
  LineTo(rect.right, rect.top);
  LineTo(rect.right, rect.bottom);
  LineTo(rect.left, rect.bottom);
}

void CGraphics::AddCircle(int32_t cx, int32_t cy, int32_t r) {
  // The control offset 4r/3 rounded; two half circles.
  const int32_t d = RoundDiv(int64_t{4} * r, 3);
  // A cubic with both controls offset by d rises to 3/4 d: r = 30 gives d = 40 and a height of 30.
  MoveTo(cx - r, cy);
  CurveTo(cx - r, cy - d, cx + r, cy - d, cx + r, cy);
  CurveTo(cx + r, cy + d, cx - r, cy + d, cx - r, cy);
}

void CGraphics::EndPath() {
  CState& s = m_state;
  if (s.closesFigures && s.figureOpen && !s.measuresOnly) DeviceCloseFigure();
  // Runs before the flags are cleared, so a back-end can still ask IsStroking and IsFilling while
  // it paints.
  DeviceEndPath();
  s.stroking = false;
  s.filling = false;
  s.figureOpen = false;
  // With no current point, AddBezier begins the next path with a move instead of joining it to
  // this one.
  s.pointState = 0;
}

// Replaces the path state and ends the path, so it must not be called between BeginPath and
// EndPath. A zero direction gives an empty path.
void CGraphics::DrawArrowHead(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t length) {
  CState& s = m_state;
  const int32_t savedFillMode = fillMode;
  const CColor savedFillColor = fillColor;
  fillColor = penColor;
  fillMode = 0;
  s.filling = true;
  s.stroking = false;
  s.closesFigures = true;
  DeviceBeginPath(false, true);
  const int64_t b = CPoint::Length(dx, dy);
  if (b > 0) {
    // Half the base width: a 60-degree head.
    const int64_t h = int64_t{length} * 577 / 1000;
    const int64_t l = length;
    MoveTo(x, y);
    // The base corners lie length behind the tip and h to either side. For a tip at (0, 0),
    // direction (0, 10), b = 10 and length 100, h is 57 and the corners are (-57, -100) and (57,
    // -100).
    LineTo(static_cast<int32_t>(x - (h * dy + l * dx) / b),
           static_cast<int32_t>(y + (h * dx - l * dy) / b));
    LineTo(static_cast<int32_t>(x + (h * dy - l * dx) / b),
           static_cast<int32_t>(y - (h * dx + l * dy) / b));
  }
  EndPath();
  // Restored only after EndPath, because the device fills there.
  fillMode = savedFillMode;
  fillColor = savedFillColor;
}

void CGraphics::DrawText(const std::wstring& text, int32_t x, int32_t y) {
  const CState& s = m_state;
  // Text stays upright: only its anchor turns with the placement.
  const CViewTransform view(s.TransformPoint(0, 0), CPoint(0, 0), s.view.numerator,
                            s.view.denominator);
  // The temporary view starts at the placement's origin, so the anchor is turned but not moved.
  const CPoint anchor = s.placement.angle.Rotate(x, y, 1);

  // Widths are summed in 64 bits so that no text length can overflow them.
  // A measuring surface reads only the box, so it keeps no advances.
  const size_t count = text.size();
  int64_t width = 0;
  if (s.measuresOnly) {
    for (size_t i = 0; i < count; ++i) width += font.GetCharWidth(static_cast<uint16_t>(text[i]));
  } else {
    // The buffer only grows, with 100 entries to spare, so only its first count entries belong to
    // this text.
    if (m_advances.size() < count) m_advances.resize(count + 100);
    for (size_t i = 0; i < count; ++i) {
      m_advances[i] = font.GetCharWidth(static_cast<uint16_t>(text[i]));
      width += m_advances[i];
    }
  }

  int64_t left = anchor.x;
  if (textAlignH == 1) left -= width / 2;
  if (textAlignH == 2) left -= width;

  const int32_t height = font.GetHeight();
  const int32_t ascent = font.GetAscent();
  const int32_t leading = font.GetInternalLeading();
  int32_t above = 0;
  // above is the distance from the line box's top down to the anchor. With leading 2, ascent 10
  // and height 14, modes 2, 3 and 4 give 6, 8 and 7.
  switch (textAlignV) {
    case 1:
      above = leading;
      break;
    case 2:
      above = (leading + ascent) / 2;
      break;
    case 3:
      above = (leading + height) / 2;
      break;
    case 4:
      above = height / 2;
      break;
    case 5:
      above = ascent;
      break;
    case 6:
      above = height;
      break;
    default:
      break;
  }
  const int32_t top = anchor.y - above;

  const int64_t deviceSize =
      s.view.denominator > 0 ? int64_t{s.view.numerator} * font.GetSize() / s.view.denominator : 0;
  const CRect box = view.ToDeviceRect(
      CRect(static_cast<int32_t>(left), top, static_cast<int32_t>(left + width), top + height));
  CRect visible;
  // Text under one device unit in size, or wholly outside the clip, is dropped. The intersection
  // is only a test: the device receives the full box.
  if (deviceSize < 1 || !visible.Intersect(box, s.clip)) return;
  // A measuring surface takes the box alone.
  if (s.measuresOnly) {
    DeviceDrawText(text, box, 0, 0, static_cast<int32_t>(deviceSize), nullptr);
    return;
  }
  const CPoint baseline = view.ToDevice(static_cast<int32_t>(left), top + ascent);

  // Cumulative rounding: the device advances add up to the rounded width.
  int64_t sum = left;
  int32_t previous = view.ToDeviceLength(static_cast<int32_t>(sum));
  for (size_t i = 0; i < count; ++i) {
    // The logical width is read before its slot is overwritten with the device advance. Three
    // widths of 3 at half scale from 0 end at 2, 3 and 5, giving advances 2, 1 and 2, where
    // rounding each alone would total 6.
    sum += m_advances[i];
    const int32_t next = view.ToDeviceLength(static_cast<int32_t>(sum));
    m_advances[i] = next - previous;
    previous = next;
  }
  // The advances point into a buffer that the next DrawText overwrites, so a back-end that needs
  // them later must copy them.
  DeviceDrawText(text, box, baseline.x, baseline.y, static_cast<int32_t>(deviceSize),
                 m_advances.data());
}
