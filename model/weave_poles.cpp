#include "model/weave_poles.h"

#include <algorithm>

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/fixed_obstacle.h"
#include "model/shape_type.h"

void CWeavePoles::RegisterType() {
  static CPlainShapeType<CWeavePoles> type(370, 2520, "WeavePoles", true, true);
}

int32_t CWeavePoles::GetHandleMode() { return kMoveAndRotate; }

int32_t CWeavePoles::GetCategory() { return 3; }

int32_t CWeavePoles::GetHandleCount() { return 2; }

CPoint CWeavePoles::GetHandle(int32_t index) {
  // The outermost poles.
  return CPoint((2 * WrapHandleIndex(index, 2) - 1) * ((poleCount - 1) * spacing / 2), 0);
}

std::wstring CWeavePoles::GetDescription() {
  const bool metric = course != nullptr && course->Metric;
  return FormatUiText2(2038, std::to_wstring(poleCount),
                       FormatLength(spacing, metric ? kUnitCentimetres : kUnitInches, true));
}

void CWeavePoles::ClampSizes() {
  // The dialog's ranges: 2 to 70 poles, 12 to 36 inches apart. Unchecked, a
  // count from an older file could make drawing loop for ever.
  poleCount = std::clamp(poleCount, 2, 70);
  spacing = std::clamp(spacing, 120, 360);
}

void CWeavePoles::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  ReadLegacyNumber(line, poleCount);
  // A spacing the line does not give keeps the default; only inches read
  // are turned into tenths.
  int32_t inches = 0;
  if (ReadLegacyNumber(line, inches)) spacing = inches * 10;
  ClampSizes();
  // The older format placed an even row by its middle pole.
  if (poleCount % 2 == 0) {
    const CPoint shift = placement.angle.Rotate(spacing / 2, 0, 1);
    SetPlacement(CPlacement(placement.x + shift.x, placement.y + shift.y, placement.angle));
  }
}

void CWeavePoles::Serialize(CSerial& serial) {
  serial.SerializeByte(&poleCount);
  serial.SerializeShort(&spacing);
  serial.SerializeBool(&showWeaveLine);
  if (serial.IsReading()) ClampSizes();
}

void CWeavePoles::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{poleCount, spacing, showWeaveLine});
}

void CWeavePoles::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  CDlgValues values{poleCount, spacing, showWeaveLine};
  access.take(dialog, values);
  poleCount = values.poleCount;
  spacing = values.spacing;
  showWeaveLine = values.showWeaveLine;
  // A placing tool's values come from the settings store unchecked.
  ClampSizes();
}

void CWeavePoles::UpdateGeometry() {
  // The gaps between the two outermost poles at each end.
  const int32_t b = (poleCount - 2) * spacing / 2;
  const bool even = poleCount % 2 == 0;
  for (int i = 0; i < 4; ++i) PlacePortal(exits[i], i < 2 ? -b : b, 0, 0);
  PlacePortal(entries[0], -b, 0, 0);
  PlacePortal(entries[1], b, 0, 0);
  EnablePortal(&exits[0], !even && !showWeaveLine);
  EnablePortal(&exits[1], even);
  EnablePortal(&exits[2], !even);
  EnablePortal(&exits[3], even);
  EnablePortal(&entries[1], even || !showWeaveLine);
}

void CWeavePoles::Draw(CGraphics& graphics) {
  const int32_t n = poleCount;
  const int32_t s = spacing;
  const int32_t c = (n - 1) * s / 2;
  const bool weaving = showWeaveLine && n >= 3;

  graphics.fillColor = GetBackgroundColor();
  graphics.BeginPath(false, true);
  if (weaving) {
    // Lobes over every second gap, along the top and back along the bottom.
    const int32_t e = s * -4 / 3;
    int32_t x = -c;
    graphics.MoveTo(x, 0);
    for (int32_t k = 0; k < n - 2; k += 2, x += 2 * s) graphics.CurveTo(x, e, x + 2 * s, e, x + 2 * s, 0);
    x = c - (n % 2) * s;
    graphics.LineTo(x, 0);
    for (int32_t k = n % 2; k < n - 2; k += 2, x -= 2 * s)
      graphics.CurveTo(x, -e, x - 2 * s, -e, x - 2 * s, 0);
  } else {
    graphics.AddRectangle(CRect(-c - 30, -60, c + 30, 60));
  }
  graphics.EndPath();

  graphics.fillColor = GetLineColor();
  graphics.BeginPath(false, true);
  for (int32_t k = 0; k < n; ++k) graphics.AddCircle(-c + k * s, 0, 30);
  graphics.EndPath();

  if (!weaving) return;
  graphics.BeginStrokePath();
  int32_t h = s * -4 / 3;
  for (int32_t k = 0; k <= n - 3; ++k, h = -h) {
    const int32_t x = -c + k * s;
    graphics.MoveTo(x, 0);
    graphics.CurveTo(x, h, x + 2 * s, h, x + 2 * s, 0);
  }
  graphics.EndPath();
}
