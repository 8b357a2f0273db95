#include "model/unusable.h"

#include <algorithm>
#include <istream>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/shape_type.h"

namespace {

// The dialog's range; beyond it the rounding weights bulge the outline and
// the stored byte wraps.
int32_t ClampPercent(int32_t percent) { return std::clamp(percent, 0, 100); }

// The weighted sum of four corners, divided by the weights' total 10000.
CPoint Blend(const CPoint* p, int64_t a, int64_t b, int64_t c, int64_t d) {
  return CPoint(RoundDiv(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, 10000),
                RoundDiv(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y, 10000));
}

}  // namespace

void CUnusable::RegisterType() {
  static CPlainShapeType<CUnusable> type(350, 2516, "UnusableArea", true, true);
}

int32_t CUnusable::GetHandleMode() { return kReshape; }

int32_t CUnusable::GetCategory() { return 0; }

int32_t CUnusable::GetHandleCount() { return 4; }

CPoint CUnusable::GetHandle(int32_t index) { return Corner(index); }

void CUnusable::TrackCreate(int32_t x, int32_t y) {
  const int32_t dx = x - placement.x;
  const int32_t dy = y - placement.y;
  corners[1] = CPoint(dx, 0);
  corners[2] = CPoint(dx, dy);
  corners[3] = CPoint(0, dy);
}

void CUnusable::EndCreate() {
  Recentre();
  // A click without a drag still gives an area one can see and grab.
  if (corners[2] == corners[0]) {
    corners[0] = CPoint(-120, -120);
    corners[1] = CPoint(120, -120);
    corners[2] = CPoint(120, 120);
    corners[3] = CPoint(-120, 120);
  }
}

void CUnusable::Mirror() {
  for (CPoint& corner : corners) corner.x = -corner.x;
}

bool CUnusable::TakesPartInFlip(bool selectionOnly) {
  // The ring's unusable parts stay where they are when the whole course flips.
  return selectionOnly && CShape::TakesPartInFlip(selectionOnly);
}

int32_t CUnusable::MoveHandle(int32_t index, int32_t x, int32_t y) {
  Recentre();
  Corner(index) = placement.angle.Rotate(x - placement.x, y - placement.y, -1);
  Recentre();
  return index;
}

void CUnusable::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  int32_t v[5] = {0, 0, 0, 0, 0};
  for (int32_t& value : v) ReadLegacyNumber(line, value);
  const int64_t x0 = v[0] * 10, y0 = v[1] * 10, x1 = v[2] * 10, y1 = v[3] * 10;
  percentRounded = ClampPercent(v[4] * 50);
  // Rounded corners lie inside the rectangle the older format gave, pulled
  // in along its diagonal.
  const int64_t b = percentRounded * 1464 / 100;
  const int64_t c = 10000 - b;
  corners[0] = CPoint(RoundDiv(c * x1 + b * x0, 10000), RoundDiv(c * y1 + b * y0, 10000));
  corners[2] = CPoint(RoundDiv(b * x1 + c * x0, 10000), RoundDiv(b * y1 + c * y0, 10000));
  corners[1] = CPoint(corners[2].x, corners[0].y);
  corners[3] = CPoint(corners[0].x, corners[2].y);
}

void CUnusable::InitNew() {
  for (CPoint& corner : corners) corner = CPoint();
}

void CUnusable::Serialize(CSerial& serial) {
  for (CPoint& corner : corners) serial.SerializePoint(&corner);
  serial.SerializeByte(&percentRounded);
  if (serial.IsReading()) percentRounded = ClampPercent(percentRounded);
}

void CUnusable::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{percentRounded});
}

void CUnusable::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  CDlgValues values{percentRounded};
  access.take(dialog, values);
  // A placing tool's value comes from the settings store unchecked.
  percentRounded = ClampPercent(values.percentRounded);
}

void CUnusable::Draw(CGraphics& graphics) {
  graphics.fillMode = 1;
  graphics.fillColor = GetLineColor();
  graphics.BeginPath(false, true);
  const int64_t a = percentRounded;
  if (a == 0) {
    graphics.MoveTo(corners[0].x, corners[0].y);
    for (int k = 1; k < 4; ++k) graphics.LineTo(corners[k].x, corners[k].y);
  } else {
    const int64_t w1 = a * 6036 / 100;
    const int64_t w2 = (1000000 - a * 3964) / 100;
    const int64_t w3 = a * -1036 / 100;
    const int64_t u1 = a * 750 / 100;
    const int64_t u2 = (a * 1321 + 1000000) / 100;
    const int64_t u3 = a * -2416 / 100;
    const int64_t u4 = a * 345 / 100;
    // Each corner becomes one cubic from near the middle of its incoming
    // side to near the middle of its outgoing side.
    for (int k = 0; k < 4; ++k) {
      const CPoint p[4] = {corners[k], corners[(k + 1) & 3], corners[(k + 2) & 3],
                           corners[(k + 3) & 3]};
      const CPoint start = Blend(p, w1, w2, w3, w3);
      const CPoint control1 = Blend(p, u1, u2, u3, u4);
      const CPoint control2 = Blend(p, u3, u2, u1, u4);
      const CPoint end = Blend(p, w3, w2, w1, w3);
      if (k == 0)
        graphics.MoveTo(start.x, start.y);
      else
        graphics.LineTo(start.x, start.y);
      graphics.CurveTo(control1.x, control1.y, control2.x, control2.y, end.x, end.y);
    }
  }
  graphics.EndPath();
}

void CUnusable::Recentre() {
  CPoint origin(placement.x, placement.y);
  if (placement.angle.degrees != 0) {
    for (CPoint& corner : corners) corner = origin + placement.angle.Rotate(corner.x, corner.y, 1);
    origin = CPoint();
  }
  CRect box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const CPoint& corner : corners) box.Extend(corner.x, corner.y);
  const CPoint m(static_cast<int32_t>((int64_t{box.left} + box.right) / 2),
                 static_cast<int32_t>((int64_t{box.top} + box.bottom) / 2));
  for (CPoint& corner : corners) corner = corner - m;
  SetPlacement(CPlacement(origin.x + m.x, origin.y + m.y, CAngle()));
}
