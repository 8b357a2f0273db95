/*
 * Models a collapsed tunnel whose geometry follows from one length, centred on the origin along
 * the x axis. Handles, portals and drawing derive their ends from it, and lengths read from files
 * or taken from a dialog are brought into range as they come in.
 */
#include "model/collapsed_tunnel.h"

#include <algorithm>

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/fixed_obstacle.h"
#include "model/shape_type.h"

void CCollapsedTunnel::RegisterType() {
  static CPlainShapeType<CCollapsedTunnel> type(50, 2450, "CollapsedTunnel", true);
}

int32_t CCollapsedTunnel::GetHandleMode() { return kMoveAndRotate; }

int32_t CCollapsedTunnel::GetCategory() { return 3; }

int32_t CCollapsedTunnel::GetHandleCount() { return 2; }

CPoint CCollapsedTunnel::GetHandle(int32_t index) {
  // The wrapped index 0 or 1 becomes the factor -1 or 1, so a length of 1740 gives handles at -870
  // and 870, where UpdateGeometry also puts the portals.
  return CPoint((2 * WrapHandleIndex(index, 2) - 1) * length / 2, 0);
}

std::wstring CCollapsedTunnel::GetDescription() {
  const bool metric = course != nullptr && course->Metric;
  return FormatUiText1(2035,
                       FormatLength(length, metric ? kUnitCentimetres : kUnitFeetAndInches, true));
}

void CCollapsedTunnel::ClampLength() {
  // The dialog's range: 60 to 240 inches.
  length = std::clamp(length, 600, 2400);
}

void CCollapsedTunnel::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  int32_t inches = 96;
  ReadLegacyNumber(line, inches);
  // An input of 96 becomes 1260. Values under 60 give 900, as 60 does, and those over 180 give
  // 2100, so the result already lies within ClampLength's range.
  length = inches >= 60 ? std::min(inches, 180) * 10 + 300 : 900;
}

void CCollapsedTunnel::Serialize(CSerial& serial) {
  serial.SerializeShort(&length);
  if (serial.IsReading()) ClampLength();
}

void CCollapsedTunnel::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{length});
}

void CCollapsedTunnel::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  CDlgValues values{length};
  access.take(dialog, values);
  length = values.length;
  // A placing tool's value comes from the settings store unchecked.
  ClampLength();
}

void CCollapsedTunnel::UpdateGeometry() {
  PlacePortal(exit, length / 2, 0, 0);
  PlacePortal(entry, -(length / 2), 0, 0);
}

CAngle CCollapsedTunnel::GetMirrorTurn() {
  CAngle turn;
  turn.Set(180);
  return turn;
}

void CCollapsedTunnel::Draw(CGraphics& graphics) {
  // The barrel runs from c to b, 300 long; the chute widens from b to the end.
  const int32_t L = length;
  // For a length of 1740, b is -570, c is -870 and end is 870, so the drawing reaches from the
  // entry to the exit.
  const int32_t b = (600 - L) / 2;
  const int32_t c = b - 300;
  const int32_t end = L + b - 300;
  graphics.BeginPath(true, true);
  graphics.MoveTo(c, 120);
  graphics.LineTo(b, 120);
  graphics.LineTo(end, 240);
  graphics.LineTo(end, -240);
  graphics.LineTo(b, -120);
  graphics.LineTo(c, -120);
  graphics.EndPath();

  graphics.fillColor = GetLineColor();
  graphics.BeginPath(true, true);
  graphics.MoveTo(c, 120);
  // The two curves bow out 30 to either side of c and form the barrel's opening, filled in the
  // line colour.
  graphics.CurveTo(b - 260, 120, b - 260, -120, c, -120);
  graphics.CurveTo(b - 340, -120, b - 340, 120, c, 120);
  graphics.EndPath();

  StrokeLines(graphics, {{b, 120, b, -120}});
}
