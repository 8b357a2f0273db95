/*
 * Keeps a tyre jump's frame width and tyre diameter, brings them into range after a read or a
 * dialog, and derives from them the handles, the drawing and the half-width that both jump portals
 * share.
 */
#include "model/tire_jump.h"

#include <algorithm>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/fixed_obstacle.h"
#include "model/shape_type.h"

void CTireJump::RegisterType() { static CPlainShapeType<CTireJump> type(320, 2510, "TireJump", true); }

int32_t CTireJump::GetHandleMode() { return kMoveAndRotate; }

int32_t CTireJump::GetCategory() { return 3; }

int32_t CTireJump::GetHandleCount() { return 2; }

// The handles sit at the two ends of the frame: width 500 gives x = -250 for index 0 and 250 for
// index 1.
CPoint CTireJump::GetHandle(int32_t index) {
  return CPoint((2 * WrapHandleIndex(index, 2) - 1) * (width / 2), 0);
}

int32_t CTireJump::GetScoreGroup() { return 2; }

void CTireJump::ClampSizes() {
  // The dialog's ranges: 24 to 144 inches wide, a tyre of 12 to 48 inches.
  width = std::clamp(width, 240, 1440);
  tireDiameter = std::clamp(tireDiameter, 120, 480);
}

void CTireJump::Serialize(CSerial& serial) {
  serial.SerializeShort(&width);
  serial.SerializeShort(&tireDiameter);
  if (serial.IsReading()) ClampSizes();
}

void CTireJump::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{width, tireDiameter});
}

void CTireJump::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  // Starts from the current sizes, so one that take leaves alone is kept.
  CDlgValues values{width, tireDiameter};
  access.take(dialog, values);
  width = values.width;
  tireDiameter = values.tireDiameter;
  // A placing tool's values come from the settings store unchecked.
  ClampSizes();
}

void CTireJump::UpdateGeometry() {
  const int32_t t = tireDiameter / 4;
  const int32_t halfWidth = t < 120 ? 0 : t - 60;
  jumpUp.halfWidth = halfWidth;
  jumpDown.halfWidth = halfWidth;
}

void CTireJump::Draw(CGraphics& graphics) {
  const int32_t a = width / 2;
  // The circle's radius is 20 more than the tyre's: diameter 240 gives 140, and the side bars end
  // there.
  const int32_t b = tireDiameter / 2 + 20;
  graphics.fillColor = GetBackgroundColor();
  // The background goes first, or it would cover the frame and the circle.
  FillRectangles(graphics, false, {{-a, -b, a, b}});
  StrokeLines(graphics, {{-a, b, -a, -b}, {-a, 0, -b, 0}, {a, b, a, -b}, {a, 0, b, 0}});
  graphics.BeginPath(true, false);
  graphics.AddCircle(0, 0, b);
  graphics.EndPath();
}
