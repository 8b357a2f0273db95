/*
 * Collects a freehand stroke and turns it into the key points a subclass keeps. InitNew starts the
 * stroke with one point, TrackCreate extends it, and EndCreate reduces it, passes the result to
 * AddKeyPoint and empties it. Draw shows only the stroke, so it draws nothing once EndCreate has
 * run. LoadLegacyPoints feeds AddKeyPoint from a text line instead and leaves the stroke alone.
 */
#include "model/freehand_path.h"

#include <istream>

#include "core/graphics.h"
#include "model/path_simplifier.h"

int32_t CPath::GetHandleMode() { return kReshape; }

// The sums are 64-bit, so large bounds can't overflow before they are halved.
CPoint CPath::GetAnchor() {
  return CPoint(static_cast<int32_t>((int64_t{bounds.left} + bounds.right) / 2),
                static_cast<int32_t>((int64_t{bounds.top} + bounds.bottom) / 2));
}

int32_t CPath::GetCategory() { return 5; }

bool CPath::IsAnnotation() { return true; }

void CPath::InitNew() { stroke.assign(1, CPoint()); }

void CPath::TrackCreate(int32_t x, int32_t y) {
  const CPoint p(x - placement.x, y - placement.y);
  if (stroke.empty() || stroke.back() != p) stroke.push_back(p);
}

void CPath::EndCreate() {
  // A click without a drag still makes a short straight path.
  if (stroke.size() < 2) stroke.push_back(CPoint(240, 0));
  CPathSimplifier simplifier;
  for (const CPoint& p : stroke) simplifier.AddPoint(p.x, p.y, false);
  simplifier.Simplify(GetSimplifyTolerance(), false);
  for (int32_t i = 0; i < simplifier.GetCount(); i = simplifier.NextKey(i)) {
    const CPoint p = simplifier.GetPoint(i);
    AddKeyPoint(p.x, p.y);
  }
  stroke.clear();
}

void CPath::Draw(CGraphics& graphics) {
  if (stroke.empty()) return;
  graphics.BeginStrokePath();
  graphics.MoveTo(stroke.front().x, stroke.front().y);
  if (stroke.size() == 1) graphics.LineTo(stroke.front().x + 1, stroke.front().y);
  for (size_t i = 1; i < stroke.size(); ++i) graphics.LineTo(stroke[i].x, stroke[i].y);
  graphics.EndPath();
}

// The count includes the start point: 7 gives (7 - 2) / 3 + 1 = 2 segments. A segment that can't
// be read in full adds nothing, but the points before it stay.
void CPath::LoadLegacyPoints(int32_t count, std::istream& line) {
  const auto readPoint = [&line](CPoint& p) {
    int32_t x = 0;
    int32_t y = 0;
    if (!ReadLegacyNumber(line, x) || !ReadLegacyNumber(line, y)) return false;
    p = CPoint(x * 10, y * 10);
    return true;
  };
  CPoint start;
  if (!readPoint(start)) return;
  AddKeyPoint(start.x, start.y);
  if (count < 2) return;
  // A damaged count ends with the line's numbers.
  for (int32_t segment = 0; segment < (count - 2) / 3 + 1; ++segment) {
    CBezier curve;
    curve.P0 = start;
    if (!readPoint(curve.P1) || !readPoint(curve.P2) || !readPoint(curve.P3)) return;
    // The parameter runs from 0 to 1000, so these are the points at one and two thirds.
    for (int32_t t : {333, 667}) {
      const CPoint p = curve.GetPoint(t);
      AddKeyPoint(p.x, p.y);
    }
    AddKeyPoint(curve.P3.x, curve.P3.y);
    start = curve.P3;
  }
}

void CPath::DrawPathArrow(CGraphics& graphics, const CBezier& segment) {
  const CPoint tangent = segment.GetTangent(1000);
  const int32_t a = 3 * tangent.Length();
  CBezier part;
  // The curve ends earlier the smaller a is: 750 stops it at 900, 300 at 750. Up to 80 it is drawn
  // whole, which also avoids dividing by zero and a negative end.
  part.SetSubSegment(segment, 0, a <= 80 ? 1000 : 1000 - 75000 / a);
  graphics.AddBezier(part);
  graphics.EndPath();
  if (a > 0) graphics.DrawArrowHead(segment.P3.x, segment.P3.y, tangent.x, tangent.y, 150);
}
